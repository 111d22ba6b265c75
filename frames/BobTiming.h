// When the pictures of a frame are due, on the capture clock (VIDEOHDR.dwTimeCaptured, milliseconds since
// the sequence started): a frame's picture at its capture time; Bob's two pictures one field period apart,
// the first field's at the capture time and the second field's a field later, so the picture moves at
// the field rate (50 or 60 a second) while the frames come at half of it.
#pragma once

#include <cstdint>

#include "frames/DeinterlaceMode.h"
#include "frames/FieldOrder.h"

namespace frames {

struct TimedPicture {
  int32_t index = 0;                // the picture of PictureRenderer::render
  uint64_t dueMicroseconds = 0;     // on the capture clock
};

struct PictureSchedule {
  int32_t count = 0;
  TimedPicture pictures[2];
};

PictureSchedule pictureSchedule(DeinterlaceMode mode, const Fields& fields, VideoStandard standard,
                                uint32_t capturedMilliseconds);
// The picture to show at `now` on the capture clock: the last one due by then, or -1 before the first.
int32_t pictureDueAt(const PictureSchedule& schedule, uint64_t nowMicroseconds);

}  // namespace frames
