#include "frames/FrameStream.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "frames/FrameHistory.h"
#include "tests/unit/FrameStreamDriver.h"

namespace {

using frames::FrameRef;
using frames::PublishResult;
using frametest::Driver;
using frametest::holds;
using frametest::layoutOf;
using frametest::small;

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
