/*
 * Gives each picture of a frame its due time in microseconds, then picks from such a schedule by
 * the clock.
 */
#include "frames/BobTiming.h"

#include "frames/PictureRenderer.h"

namespace frames {

PictureSchedule pictureSchedule(DeinterlaceMode mode, const Fields& fields, VideoStandard standard,
                                uint32_t capturedMilliseconds) {
  PictureSchedule schedule;
  schedule.count = picturesPerFrame(mode, fields);
  // Widened before multiplying: in 32 bits the product would wrap after about 71 minutes of
  // capture.
  const uint64_t captured = static_cast<uint64_t>(capturedMilliseconds) * 1000;
  for (int32_t i = 0; i < schedule.count; ++i) {
    schedule.pictures[i].index = i;
    schedule.pictures[i].dueMicroseconds = captured + static_cast<uint64_t>(i) * fieldMicroseconds(standard);
  }
  return schedule;
}

int32_t pictureDueAt(const PictureSchedule& schedule, uint64_t nowMicroseconds) {
  int32_t due = -1;
  for (int32_t i = 0; i < schedule.count; ++i) {
    // Due times rise with i, so the last match is the latest picture due.
    if (schedule.pictures[i].dueMicroseconds <= nowMicroseconds) due = schedule.pictures[i].index;
  }
  return due;
}

}  // namespace frames
