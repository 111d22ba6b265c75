#include "frames/BobTiming.h"

#include <gtest/gtest.h>

using frames::DeinterlaceMode;
using frames::VideoStandard;

TEST(BobTiming, BobShowsTheSecondFieldOneFieldPeriodAfterTheFirst) {
  const struct {
    const char* what;
    DeinterlaceMode mode;
    VideoStandard standard;
    int32_t lines;
    int32_t count;
    uint64_t first, second;
  } cases[] = {
      {"Bob, PAL", DeinterlaceMode::bob, VideoStandard::pal, 576, 2, 1240000, 1260000},
      {"Bob, NTSC", DeinterlaceMode::bob, VideoStandard::ntsc, 480, 2, 1240000, 1256683},
      {"Bob of one field", DeinterlaceMode::bob, VideoStandard::pal, 288, 1, 1240000, 0},
      {"Motion adaptive", DeinterlaceMode::motionAdaptive, VideoStandard::pal, 576, 1, 1240000, 0},
      {"Weave", DeinterlaceMode::weave, VideoStandard::ntsc, 480, 1, 1240000, 0},
  };
  for (const auto& c : cases) {
    const frames::PictureSchedule schedule =
        frames::pictureSchedule(c.mode, frames::fieldsOf(c.lines, c.standard), c.standard, 1240);
    ASSERT_EQ(schedule.count, c.count) << c.what;
    EXPECT_EQ(schedule.pictures[0].index, 0) << c.what;
    EXPECT_EQ(schedule.pictures[0].dueMicroseconds, c.first) << c.what;
    if (c.count == 2) {
      EXPECT_EQ(schedule.pictures[1].index, 1) << c.what;
      EXPECT_EQ(schedule.pictures[1].dueMicroseconds, c.second) << c.what;
    }
  }
}

TEST(BobTiming, ThePictureDueIsTheLastOneWhoseTimeHasCome) {
  const frames::PictureSchedule bob = frames::pictureSchedule(
      DeinterlaceMode::bob, frames::fieldsOf(576, VideoStandard::pal), VideoStandard::pal, 40);
  const struct {
    uint64_t now;
    int32_t picture;
  } cases[] = {{39999, -1}, {40000, 0}, {59999, 0}, {60000, 1}, {1000000, 1}};
  for (const auto& c : cases) EXPECT_EQ(frames::pictureDueAt(bob, c.now), c.picture) << c.now;
  // The capture clock's whole range: 2^32 - 1 ms.
  const frames::PictureSchedule late = frames::pictureSchedule(
      DeinterlaceMode::bob, frames::fieldsOf(576, VideoStandard::pal), VideoStandard::pal, UINT32_MAX);
  EXPECT_EQ(late.pictures[1].dueMicroseconds, uint64_t{UINT32_MAX} * 1000 + 20000);
}
