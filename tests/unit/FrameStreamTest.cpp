#include "frames/FrameStream.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "frames/FrameHistory.h"

namespace {

using frames::FrameRef;
using frames::PublishResult;

frames::FrameLayout layoutOf(int32_t width, int32_t height) {
  return frames::readFrameFormat({width, -height, 16, frames::compression::yuy2, 0}).layout;
}

const frames::FrameLayout small = layoutOf(4, 2);  // 16 bytes

// A frame whose every byte is its number, so a frame overwritten while held shows.
struct Driver {
  frames::FrameStream& stream;
  uint8_t next = 1;

  PublishResult deliver(const frames::FrameLayout& layout = small) {
    const std::vector<uint8_t> bytes(layout.frameBytes, next);
    const PublishResult result = stream.publish(layout, bytes.data(), bytes.size(), 40u * next, next + 1000u);
    ++next;
    return result;
  }
};

bool holds(const FrameRef& frame, uint8_t number) {
  const frames::FrameLayout& layout = frame.info().layout;
  for (size_t i = 0; i < layout.frameBytes; ++i) {
    if (frame.bytes()[i] != number) return false;
  }
  return true;
}

}  // namespace

TEST(FrameStream, TheDrawingTakesTheNewestFrameAndCountsTheOnesItMissed) {
  frames::FrameStream stream;
  auto drawing = stream.attach(frames::drawingNeeds);
  Driver driver{stream};
  EXPECT_FALSE(drawing->take());
  for (int i = 0; i < 3; ++i) EXPECT_EQ(driver.deliver(), PublishResult::published);
  FrameRef frame = drawing->take();
  ASSERT_TRUE(frame);
  EXPECT_TRUE(holds(frame, 3));
  EXPECT_EQ(frame.info().sequence, 3u);
  EXPECT_EQ(frame.info().capturedMilliseconds, 120u);
  EXPECT_EQ(frame.info().driverFlags, 1003u);
  EXPECT_EQ(frame.info().layout.frameBytes, small.frameBytes);
  EXPECT_EQ(drawing->dropped(), 2u);
  EXPECT_FALSE(drawing->take());
  EXPECT_EQ(stream.counts().published, 3u);
}

TEST(FrameStream, AReaderWithALongerLineTakesEveryFrameInOrderUntilItIsFull) {
  frames::FrameStream stream;
  auto recorder = stream.attach({3, 1});
  Driver driver{stream};
  for (int i = 0; i < 5; ++i) driver.deliver();
  EXPECT_EQ(recorder->dropped(), 2u);  // frames 1 and 2 made room
  for (uint8_t number : {3, 4, 5}) {
    FrameRef frame = recorder->take();
    ASSERT_TRUE(frame);
    EXPECT_TRUE(holds(frame, number));
  }
  EXPECT_FALSE(recorder->take());
}

TEST(FrameStream, EveryReaderSharesTheOneCopyAndHeldFramesStayIntact) {
  frames::FrameStream stream;
  auto drawing = stream.attach(frames::drawingNeeds);
  auto recorder = stream.attach({4, 2});
  Driver driver{stream};
  driver.deliver();
  FrameRef shown = drawing->take();
  FrameRef recorded = recorder->take();
  EXPECT_EQ(shown.bytes(), recorded.bytes());
  for (int i = 0; i < 20; ++i) ASSERT_EQ(driver.deliver(), PublishResult::published) << i;
  EXPECT_TRUE(holds(shown, 1));
  EXPECT_TRUE(holds(drawing->take(), 21));
  EXPECT_EQ(stream.counts().noRoom, 0u);
}

TEST(FrameStream, ShortFramesAreRefusedAndAReaderHoldingTooMuchCostsFramesNotAWait) {
  frames::FrameStream stream;
  auto reader = stream.attach({1, 1});  // three slots: one filled, one waiting, one held
  Driver driver{stream};
  const std::vector<uint8_t> bytes(small.frameBytes);
  EXPECT_EQ(stream.publish(small, bytes.data(), bytes.size() - 1, 0, 0), PublishResult::refused);
  EXPECT_EQ(stream.publish(small, nullptr, bytes.size(), 0, 0), PublishResult::refused);
  EXPECT_EQ(stream.publish(frames::FrameLayout{}, bytes.data(), bytes.size(), 0, 0), PublishResult::refused);
  frames::FrameLayout rowsTooLong = small;
  rowsTooLong.stride = 4;  // narrower than its 8 bytes of pixels
  rowsTooLong.frameBytes = 8;
  EXPECT_EQ(stream.publish(rowsTooLong, bytes.data(), bytes.size(), 0, 0), PublishResult::refused);
  driver.deliver();
  FrameRef first = reader->take();
  driver.deliver();
  FrameRef second = reader->take();  // one more than it said it would hold
  driver.deliver();
  EXPECT_EQ(driver.deliver(), PublishResult::noRoom);
  const frames::StreamCounts counts = stream.counts();
  EXPECT_EQ(counts.published, 3u);
  EXPECT_EQ(counts.refused, 4u);
  EXPECT_EQ(counts.noRoom, 1u);
  first.reset();
  EXPECT_EQ(driver.deliver(), PublishResult::published);
  EXPECT_TRUE(holds(second, 2));
}

TEST(FrameStream, ReadersComeAndGoWithoutDisturbingTheOthers) {
  frames::FrameStream stream;
  auto drawing = stream.attach(frames::drawingNeeds);
  Driver driver{stream};
  driver.deliver();
  auto late = stream.attach({2, 1});
  EXPECT_FALSE(late->take());  // only frames after it attached
  driver.deliver();
  driver.deliver();
  FrameRef kept = late->take();
  late.reset();  // its waiting frame is let go, the one it took stays
  EXPECT_TRUE(holds(kept, 2));
  for (int i = 0; i < 10; ++i) ASSERT_EQ(driver.deliver(), PublishResult::published);
  EXPECT_TRUE(holds(drawing->take(), 13));
  EXPECT_TRUE(holds(kept, 2));
}

TEST(FrameStream, ReadersAreBoundedInNumberAndNeeds) {
  frames::FrameStream stream;
  std::vector<std::unique_ptr<frames::FrameReader>> readers;
  for (int i = 0; i < 8; ++i) readers.push_back(stream.attach({1, 0}));
  EXPECT_EQ(stream.attach({1, 0}), nullptr);
  readers.pop_back();
  auto noPlace = stream.attach({0, -5});  // taken as one waiting place, nothing held
  ASSERT_NE(noPlace, nullptr);
  Driver driver{stream};
  driver.deliver();
  driver.deliver();
  EXPECT_TRUE(holds(noPlace->take(), 2));
  EXPECT_EQ(noPlace->dropped(), 1u);
}

TEST(FrameStream, FramesOutliveTheirStreamAndReader) {
  FrameRef frame;
  {
    frames::FrameStream stream;
    auto reader = stream.attach({1, 1});
    Driver{stream}.deliver();
    frame = reader->take();
  }
  EXPECT_TRUE(holds(frame, 1));
}

TEST(FrameStream, WakesAReaderOnceForEachEmptyLine) {
  frames::FrameStream stream;
  int wakes = 0;
  auto reader = stream.attach({2, 1}, [&] { ++wakes; });
  Driver driver{stream};
  driver.deliver();
  driver.deliver();
  EXPECT_EQ(wakes, 1);
  reader->take();
  driver.deliver();
  EXPECT_EQ(wakes, 1);  // one frame was still waiting
  reader->take();
  reader->take();
  driver.deliver();
  EXPECT_EQ(wakes, 2);
}

TEST(FrameStream, AFormatChangeComesWithTheFrame) {
  frames::FrameStream stream;
  auto reader = stream.attach(frames::drawingNeeds);
  Driver driver{stream};
  driver.deliver();
  FrameRef before = reader->take();
  const frames::FrameLayout large = layoutOf(64, 48);
  EXPECT_EQ(driver.deliver(large), PublishResult::published);
  FrameRef after = reader->take();
  EXPECT_EQ(after.info().layout.frameBytes, large.frameBytes);
  EXPECT_TRUE(holds(after, 2));
  EXPECT_TRUE(holds(before, 1));
}

TEST(FrameHistory, KeepsTheFrameBeforeForMotionAdaptiveWhileTheLayoutStays) {
  frames::FrameStream stream;
  auto reader = stream.attach(frames::drawingNeeds);
  Driver driver{stream};
  frames::FrameHistory history;
  const frames::Fields fields = frames::fieldsOf(2, frames::VideoStandard::pal);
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
  driver.deliver(layoutOf(8, 2));
  ASSERT_TRUE(history.advance(*reader));
  EXPECT_EQ(history.previous(), nullptr);
  EXPECT_EQ(history.source(fields).previous, nullptr);
  history.clear();
  EXPECT_FALSE(history.current());
}
