/*
 * Delivers frames to a stream with one reader and checks that the history holds the newest frame
 * it took and the one it took before that, and offers both as the source of a picture.
 */
#include "frames/FrameHistory.h"

#include <gtest/gtest.h>

#include "tests/unit/FrameStreamDriver.h"

namespace {

using frames::PublishResult;
using frametest::Driver;
using frametest::holds;
using frametest::layoutOf;
using frametest::small;

}  // namespace

TEST(FrameHistory, KeepsTheFrameBeforeForMotionAdaptiveWhileTheLayoutStays) {
  frames::FrameStream stream;
  auto reader = stream.attach(frames::drawingNeeds);
  Driver driver{stream};
  frames::FrameHistory history;
  const frames::Fields fields = frames::fieldsOf(2, frames::VideoStandard::pal);
  // Before the first delivery there is nothing to take, and the source has a null current frame.
  EXPECT_FALSE(history.advance(*reader));
  EXPECT_EQ(history.source(fields).current, nullptr);
  driver.deliver();
  ASSERT_TRUE(history.advance(*reader));
  EXPECT_EQ(history.previous(), nullptr);
  driver.deliver();
  driver.deliver();
  ASSERT_TRUE(history.advance(*reader));  // frame 3; frame 2 was dropped
  ASSERT_NE(history.previous(), nullptr);
  EXPECT_TRUE(holds(history.current(), 3));
  // The frame before is the last one this history took, not the last one delivered.
  EXPECT_TRUE(holds(*history.previous(), 1));
  const frames::PictureSource source = history.source(fields);
  EXPECT_EQ(source.current, history.current().bytes());
  EXPECT_EQ(source.previous, history.previous()->bytes());
  EXPECT_EQ(source.layout.frameBytes, small.frameBytes);
  // Three frames held at once (the new one before the oldest goes) never run the stream out of slots.
  for (int i = 0; i < 10; ++i) {
    ASSERT_EQ(driver.deliver(), PublishResult::published);
    ASSERT_TRUE(history.advance(*reader));
  }
  // Frames of different layouts cannot be compared, so the new frame is taken and the old one let
  // go, as after the very first.
  driver.deliver(layoutOf(8, 2));
  ASSERT_TRUE(history.advance(*reader));
  EXPECT_EQ(history.previous(), nullptr);
  EXPECT_EQ(history.source(fields).previous, nullptr);
  history.clear();
  EXPECT_FALSE(history.current());
}
