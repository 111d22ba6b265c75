#include <gtest/gtest.h>

#include <vector>

#include "frames/BobTiming.h"
#include "frames/CombFigure.h"
#include "frames/FrameHistory.h"
#include "frames/FrameStream.h"
#include "frames/PictureRenderer.h"
#include "tests/unit/FrameTestPictures.h"

// The frame path end to end on frames as the card gives them: a square moving 6 pixels a field over the
// still card, published by the driver's thread, kept by the drawing's history and drawn in each mode.
namespace {

using frames::DeinterlaceMode;

constexpr int32_t width = 192, height = 96, squareTop = 40, squareSize = 24;
constexpr frames::LineBand squareBand{squareTop, squareSize};
constexpr frames::CountedBytes bgr{4, 3};

int32_t leftAtField(int32_t field) { return 8 + 6 * field; }

// The still card above and below the square's band; in the band, as on the virtual card, a flat colour.
frametest::TestFrame cardFrame(int32_t frame, bool moving = true) {
  const int32_t first = moving ? leftAtField(2 * frame) : 100, second = moving ? leftAtField(2 * frame + 1) : 100;
  frametest::TestFrame picture = frametest::squareFrame(frames::PixelFormat::rgb24, width, height,
                                                        {squareTop, squareSize, first, second});
  for (int32_t y = squareTop - 4; y < squareTop + squareSize + 4; ++y) {
    const int32_t left = y % 2 ? second : first;
    for (int32_t x = 0; x < width; ++x) {
      const bool inSquare = y >= squareTop && y < squareTop + squareSize && x >= left && x < left + squareSize;
      if (!inSquare) frametest::paintPixel(picture, x, y, frametest::flatLevel);
    }
  }
  return picture;
}

struct Drawn {
  std::vector<uint8_t> bytes;
  frames::MutableImage image;

  Drawn() { image = frametest::imageOf(bytes, 4 * width, height); }
  frames::ImageView view() const { return image.view(); }
  // The first white pixel of a line of the square's band.
  int32_t squareLeft(int32_t y) const {
    for (int32_t x = 0; x < width; ++x) {
      if (image.row(y)[4 * x] == 255 && image.row(y)[4 * x + 1] == 255) return x;
    }
    return -1;
  }
};

}  // namespace

TEST(FramePath, EachModeDrawsTheMovingSquareOverTheStillCard) {
  frames::FrameStream stream;
  auto reader = stream.attach(frames::drawingNeeds);
  frames::FrameHistory history;
  frames::PictureRenderer renderer;
  const frames::Fields fields = frames::fieldsOf(height, frames::VideoStandard::pal);
  ASSERT_FALSE(fields.interlaced);  // 96 lines would be one field: the test's frames stand for full ones
  const frames::Fields both{true, frames::FieldOrder::topFirst};
  for (int32_t n = 0; n < 4; ++n) {
    const frametest::TestFrame frame = cardFrame(n);
    ASSERT_EQ(stream.publish(frame.layout, frame.bytes.data(), frame.bytes.size(), 40 * n, 0),
              frames::PublishResult::published);
    ASSERT_TRUE(history.advance(*reader));
    const frames::PictureSource source = history.source(both);
    Drawn weave, motion, blend, bob[2];
    renderer.render(DeinterlaceMode::weave, source, 0, weave.image);
    renderer.render(DeinterlaceMode::motionAdaptive, source, 0, motion.image);
    renderer.render(DeinterlaceMode::blend, source, 0, blend.image);
    renderer.render(DeinterlaceMode::bob, source, 0, bob[0].image);
    renderer.render(DeinterlaceMode::bob, source, 1, bob[1].image);

    const double combed = frames::combFigure(weave.view(), squareBand, bgr);
    const double still = frames::combFigure(cardFrame(n, false).view(), squareBand);
    EXPECT_GT(combed, still + 8) << "frame " << n;
    for (const Drawn* drawn : {&motion, &blend, &bob[0], &bob[1]}) {
      EXPECT_LT(frames::combFigure(drawn->view(), squareBand, bgr), still + 3) << "frame " << n;
    }
    // Motion adaptive draws the card as sharp as Weave: the lines the square never reached are the same,
    // once there is a frame before (the first frame is interpolated throughout).
    for (int32_t y : {4, 20, 33, 70, 90}) {
      if (n == 0) break;
      EXPECT_EQ(std::vector<uint8_t>(motion.image.row(y), motion.image.row(y) + 4 * width),
                std::vector<uint8_t>(weave.image.row(y), weave.image.row(y) + 4 * width))
          << "frame " << n << ", line " << y;
    }
    // Bob's square moves on every field: each picture shows it where its own field saw it.
    const int32_t line = squareTop + squareSize / 2;
    EXPECT_EQ(bob[0].squareLeft(line), leftAtField(2 * n)) << "frame " << n;
    EXPECT_EQ(bob[1].squareLeft(line), leftAtField(2 * n + 1)) << "frame " << n;
    const frames::PictureSchedule schedule =
        frames::pictureSchedule(DeinterlaceMode::bob, both, frames::VideoStandard::pal, 40 * n);
    EXPECT_EQ(schedule.pictures[1].dueMicroseconds - schedule.pictures[0].dueMicroseconds, 20000u);
  }
  EXPECT_EQ(reader->dropped(), 0u);
}
