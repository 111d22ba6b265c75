#include "frames/PictureRenderer.h"

#include <gtest/gtest.h>

#include <vector>

#include "tests/unit/FrameTestPictures.h"

namespace {

using frames::DeinterlaceMode;
using frames::PixelFormat;
using frametest::TestFrame;

constexpr DeinterlaceMode everyMode[] = {DeinterlaceMode::off, DeinterlaceMode::weave, DeinterlaceMode::bob,
                                         DeinterlaceMode::blend, DeinterlaceMode::motionAdaptive};

// Small frames of two fields, so that a failure prints a readable picture.
frames::Fields bothFields(frames::FieldOrder order = frames::FieldOrder::topFirst) { return {true, order}; }

frames::PictureSource sourceOf(const TestFrame& frame, const TestFrame* previous, frames::Fields fields) {
  return {frame.layout, fields, frame.bytes.data(), previous ? previous->bytes.data() : nullptr};
}

std::vector<uint8_t> rendered(frames::PictureRenderer& renderer, DeinterlaceMode mode,
                              const frames::PictureSource& source, int32_t index) {
  std::vector<uint8_t> bytes;
  const frames::MutableImage out = frametest::imageOf(bytes, 4 * source.layout.width, source.layout.height);
  EXPECT_TRUE(renderer.render(mode, source, index, out));
  return bytes;
}

// The same picture made the long way: the whole frame deinterlaced, then converted.
std::vector<uint8_t> deinterlacedThenConverted(const frames::DeinterlaceJob& job, const frames::FrameLayout& layout) {
  std::vector<uint8_t> made, bytes;
  const frames::MutableImage between = frametest::imageOf(made, layout.rowBytes(), layout.height);
  frames::deinterlace(job, frames::plainRowKernels(), between);
  const frames::MutableImage out = frametest::imageOf(bytes, 4 * layout.width, layout.height);
  frames::convertToBgrx(layout.pixel, between.view(), layout.width, out, frames::plainConvertKernels());
  return bytes;
}

}  // namespace

TEST(PictureRenderer, EachModeMakesItsPicturesFromTheFieldsOfTheFormat) {
  const TestFrame frame = frametest::randomFrame(PixelFormat::yuy2, 16, 10, false, 21);
  const TestFrame previous = frametest::randomFrame(PixelFormat::yuy2, 16, 10, false, 22);
  const frames::ImageView now = frame.view(), before = previous.view();
  const struct {
    DeinterlaceMode mode;
    frames::FieldOrder order;
    int32_t index;
    frames::DeinterlaceJob job;
  } cases[] = {
      {DeinterlaceMode::weave, frames::FieldOrder::topFirst, 0, {DeinterlaceMode::weave, now, nullptr, 0}},
      {DeinterlaceMode::bob, frames::FieldOrder::topFirst, 0, {DeinterlaceMode::bob, now, nullptr, 0}},
      {DeinterlaceMode::bob, frames::FieldOrder::topFirst, 1, {DeinterlaceMode::bob, now, nullptr, 1}},
      {DeinterlaceMode::bob, frames::FieldOrder::bottomFirst, 0, {DeinterlaceMode::bob, now, nullptr, 1}},
      {DeinterlaceMode::bob, frames::FieldOrder::bottomFirst, 1, {DeinterlaceMode::bob, now, nullptr, 0}},
      {DeinterlaceMode::blend, frames::FieldOrder::topFirst, 0, {DeinterlaceMode::blend, now, nullptr, 0}},
      {DeinterlaceMode::motionAdaptive, frames::FieldOrder::topFirst, 0,
       {DeinterlaceMode::motionAdaptive, now, &before, 0}},
      {DeinterlaceMode::motionAdaptive, frames::FieldOrder::bottomFirst, 0,
       {DeinterlaceMode::motionAdaptive, now, &before, 1}},
  };
  frames::PictureRenderer renderer;
  for (const auto& c : cases) {
    const frames::PictureSource source = sourceOf(frame, &previous, bothFields(c.order));
    EXPECT_EQ(rendered(renderer, c.mode, source, c.index), deinterlacedThenConverted(c.job, frame.layout))
        << frames::deinterlaceModeName(c.mode) << ", bottom first " << (c.order == frames::FieldOrder::bottomFirst)
        << ", picture " << c.index;
  }
}

TEST(PictureRenderer, AFrameOfOneFieldIsShownAsItCameInEveryMode) {
  const TestFrame frame = frametest::randomFrame(PixelFormat::rgb24, 24, 12, true, 23);
  const frames::PictureSource source =
      sourceOf(frame, &frame, frames::fieldsOf(frame.layout.height, frames::VideoStandard::pal));
  ASSERT_FALSE(source.fields.interlaced);
  frames::PictureRenderer renderer;
  const std::vector<uint8_t> woven = rendered(renderer, DeinterlaceMode::weave, source, 0);
  for (DeinterlaceMode mode : everyMode) {
    EXPECT_EQ(frames::picturesPerFrame(mode, source.fields), 1) << frames::deinterlaceModeName(mode);
    EXPECT_EQ(rendered(renderer, mode, source, 0), woven) << frames::deinterlaceModeName(mode);
  }
}

TEST(PictureRenderer, PlainAndSse2RenderersDrawTheSamePictures) {
  const TestFrame frame = frametest::randomFrame(PixelFormat::uyvy, 50, 30, false, 24);
  const TestFrame previous = frametest::randomFrame(PixelFormat::uyvy, 50, 30, false, 25);
  const frames::PictureSource source = sourceOf(frame, &previous, bothFields());
  frames::PictureRenderer plain(frames::plainRowKernels(), frames::plainConvertKernels());
  frames::PictureRenderer sse2;
  for (DeinterlaceMode mode : everyMode) {
    for (int32_t index = 0; index < frames::picturesPerFrame(mode, source.fields); ++index) {
      EXPECT_EQ(rendered(sse2, mode, source, index), rendered(plain, mode, source, index))
          << frames::deinterlaceModeName(mode) << ", picture " << index;
    }
  }
}

TEST(PictureRenderer, RefusesAPictureTooSmallOrNoFrame) {
  const TestFrame frame = frametest::randomFrame(PixelFormat::rgb32, 8, 4, true, 26);
  frames::PictureSource source = sourceOf(frame, nullptr, bothFields());
  frames::PictureRenderer renderer;
  std::vector<uint8_t> bytes;
  for (const auto& size : {std::pair<size_t, int32_t>{31, 4}, {32, 3}}) {
    const frames::MutableImage out = frametest::imageOf(bytes, size.first, size.second);
    EXPECT_FALSE(renderer.render(DeinterlaceMode::weave, source, 0, out)) << size.first << " x " << size.second;
    EXPECT_EQ(bytes, std::vector<uint8_t>(bytes.size(), 0));
  }
  source.current = nullptr;
  EXPECT_FALSE(renderer.render(DeinterlaceMode::weave, source, 0, frametest::imageOf(bytes, 32, 4)));
}
