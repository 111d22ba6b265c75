/*
 * Runs the deinterlacer over generated frames and checks the bytes it writes, either against
 * arithmetic done here or against the picture of another mode or kernel set. Nearly all tests go
 * through deinterlaced(), which sizes a picture to the frame, adds the frame before if there is
 * one, and runs a single job with the plain kernels unless told otherwise. Lines count from the
 * top of the picture, and kept is the parity, 0 or 1, of the lines that bob leaves as they are.
 * For a moving square the comb figure is measured instead of the bytes.
 */
#include "frames/Deinterlace.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "frames/CombFigure.h"
#include "tests/unit/FrameTestPictures.h"

namespace {

using frames::DeinterlaceMode;
using frames::PixelFormat;
using frametest::TestFrame;

// Off is left out, so a loop over this runs only the modes that name a way to treat the two
// fields.
constexpr DeinterlaceMode everyMode[] = {DeinterlaceMode::weave, DeinterlaceMode::bob, DeinterlaceMode::blend,
                                         DeinterlaceMode::motionAdaptive};

// The image points into bytes, so the two belong together. Moving a Picture keeps the vector's
// buffer and the image stays valid, but a copy's image would still point at the buffer of the
// picture it was copied from.
struct Picture {
  std::vector<uint8_t> bytes;
  frames::MutableImage image;

  Picture(size_t rowBytes, int32_t rows) { image = frametest::imageOf(bytes, rowBytes, rows); }
  const uint8_t* line(int32_t y) const { return image.row(y); }
};

Picture deinterlaced(DeinterlaceMode mode, const TestFrame& frame, const TestFrame* previous, int32_t kept,
                     const frames::RowKernels& kernels = frames::plainRowKernels()) {
  // Rows are as long as the visible part of a frame's row, without its padding, so the bytes of
  // two pictures can be compared whole.
  Picture out(frame.view().rowBytes, frame.layout.height);
  // The job holds only the address of this view, so it has to live until deinterlace() returns.
  const frames::ImageView before = previous ? previous->view() : frames::ImageView{};
  frames::DeinterlaceJob job{mode, frame.view(), previous ? &before : nullptr, kept};
  frames::deinterlace(job, kernels, out.image);
  return out;
}

std::vector<uint8_t> lineOf(const frames::ImageView& view, int32_t y) {
  return std::vector<uint8_t>(view.row(y), view.row(y) + view.rowBytes);
}
std::vector<uint8_t> lineOf(const Picture& picture, int32_t y) { return lineOf(picture.image.view(), y); }

}  // namespace

TEST(Deinterlace, Sse2GivesThePlainPictureForEveryModeAndLayout) {
  // Row lengths run from 4 to 192 bytes, to meet the 16-byte registers in different ways: 5 rgb24
  // pixels make 15 bytes, less than one register, 33 make 99, six registers and a tail of 3, and
  // 96 uyvy pixels make 192, twelve registers exactly. Pictures of 1, 2 and 3 lines are nearly all
  // edge.
  const struct {
    PixelFormat pixel;
    int32_t width, height;
    bool bottomUp;
  } layouts[] = {
      {PixelFormat::rgb24, 7, 9, true},   {PixelFormat::rgb24, 33, 16, true}, {PixelFormat::rgb24, 5, 1, true},
      {PixelFormat::rgb24, 13, 2, false}, {PixelFormat::rgb32, 9, 12, true},  {PixelFormat::rgb32, 1, 3, false},
      {PixelFormat::yuy2, 18, 11, false}, {PixelFormat::uyvy, 96, 20, false},
  };
  uint32_t seed = 7;
  for (const auto& l : layouts) {
    // The frame and the frame before get different seeds, so that motion adaptive has two pictures
    // that differ to compare.
    const TestFrame frame = frametest::randomFrame(l.pixel, l.width, l.height, l.bottomUp, ++seed);
    const TestFrame previous = frametest::randomFrame(l.pixel, l.width, l.height, l.bottomUp, ++seed);
    for (DeinterlaceMode mode : everyMode) {
      for (int32_t kept : {0, 1}) {
        const Picture plain = deinterlaced(mode, frame, &previous, kept);
        const Picture sse2 = deinterlaced(mode, frame, &previous, kept, frames::sse2RowKernels());
        EXPECT_EQ(sse2.bytes, plain.bytes) << frames::deinterlaceModeName(mode) << " of "
                                           << frames::pixelFormatName(l.pixel) << " " << l.width << " x "
                                           << l.height << ", kept " << kept;
      }
    }
  }
}

TEST(Deinterlace, WeaveKeepsTheFrameAndBobMakesTheOtherFieldsLines) {
  for (int32_t rows : {8, 9}) {
    const TestFrame frame = frametest::randomFrame(PixelFormat::rgb24, 11, rows, true, 3);
    const frames::ImageView in = frame.view();
    const Picture weave = deinterlaced(DeinterlaceMode::weave, frame, nullptr, 0);
    for (int32_t y = 0; y < rows; ++y) EXPECT_EQ(lineOf(weave, y), lineOf(in, y)) << "weave, line " << y;
    for (int32_t kept : {0, 1}) {
      const Picture bob = deinterlaced(DeinterlaceMode::bob, frame, nullptr, kept);
      for (int32_t y = 0; y < rows; ++y) {
        if ((y & 1) == kept) {
          EXPECT_EQ(lineOf(bob, y), lineOf(in, y)) << rows << " lines, kept " << kept << ", line " << y;
          continue;
        }
        // At the edges the one neighbour stands in for both.
        const int32_t up = y == 0 ? 1 : y - 1, down = y == rows - 1 ? rows - 2 : y + 1;
        for (size_t x = 0; x < in.rowBytes; ++x) {
          // The average rounds up at a half: neighbours of 10 and 13 give 24 / 2 = 12. With one
          // neighbour standing in for both, the result is that neighbour's byte unchanged.
          ASSERT_EQ(bob.line(y)[x], (in.row(up)[x] + in.row(down)[x] + 1) / 2)
              << rows << " lines, kept " << kept << ", line " << y;
        }
      }
    }
  }
}

TEST(Deinterlace, BlendTakesHalfOfEachLineFromTheOtherField) {
  const TestFrame frame = frametest::randomFrame(PixelFormat::yuy2, 6, 5, false, 4);
  const frames::ImageView in = frame.view();
  const Picture blend = deinterlaced(DeinterlaceMode::blend, frame, nullptr, 0);
  for (int32_t y = 0; y < 5; ++y) {
    const int32_t up = y == 0 ? 1 : y - 1, down = y == 4 ? 3 : y + 1;
    for (size_t x = 0; x < in.rowBytes; ++x) {
      // The weights are 1, 2 and 1, and adding 2 rounds to the nearest: 31 between 10 and 22 gives
      // 96 / 4 = 24. On the first and last line the single neighbour counts twice, so the other
      // field still makes up half.
      ASSERT_EQ(blend.line(y)[x], (in.row(up)[x] + 2 * in.row(y)[x] + in.row(down)[x] + 2) / 4) << y;
    }
  }
}

// The top field is on the picture's even lines however the driver laid the rows out in memory.
TEST(Deinterlace, ABottomUpFrameKeepsTheSameFieldAsItsTopDownTwin) {
  const TestFrame topDown = frametest::randomFrame(PixelFormat::rgb24, 9, 6, false, 5);
  TestFrame bottomUp = frametest::blankFrame(PixelFormat::rgb24, 9, 6, true);
  // Both sides count lines from the top, so this stores the same picture with its rows in the
  // opposite order. The check below makes sure that memory really differs, as otherwise equal
  // results would prove nothing.
  for (int32_t y = 0; y < 6; ++y) std::memcpy(bottomUp.line(y), topDown.view().row(y), topDown.view().rowBytes);
  ASSERT_NE(bottomUp.bytes, topDown.bytes);
  for (DeinterlaceMode mode : everyMode) {
    EXPECT_EQ(deinterlaced(mode, bottomUp, &bottomUp, 0).bytes, deinterlaced(mode, topDown, &topDown, 0).bytes)
        << frames::deinterlaceModeName(mode);
  }
}

// The frame is passed as its own frame before, so no byte differs between the two and the result
// has to equal the woven one exactly.
TEST(Deinterlace, MotionAdaptiveWeavesAStillPicture) {
  const frametest::Square square{10, 12, 20, 20};
  const TestFrame frame = frametest::squareFrame(PixelFormat::rgb24, 64, 40, square);
  EXPECT_EQ(deinterlaced(DeinterlaceMode::motionAdaptive, frame, &frame, 0).bytes,
            deinterlaced(DeinterlaceMode::weave, frame, nullptr, 0).bytes);
}

// The square moves 8 pixels a field: the frame before has it 16 pixels further left on both fields.
TEST(Deinterlace, AMovingEdgeShowsCombsOnlyWhenWoven) {
  const int32_t top = 16, size = 32;
  for (int32_t first : {0, 1}) {
    // The last two numbers of the square are its left edge in the first and in the second field.
    // Over the four fields it stands at 4, 12, 20 and 28, which is the even movement of 8 pixels.
    const TestFrame frame = frametest::squareFrame(PixelFormat::rgb24, 96, 64, {top, size, 20, 28}, first, false);
    const TestFrame previous = frametest::squareFrame(PixelFormat::rgb24, 96, 64, {top, size, 4, 12}, first, false);
    const frames::LineBand band{top, size};
    const double woven =
        frames::combFigure(deinterlaced(DeinterlaceMode::weave, frame, nullptr, first).image.view(), band);
    // The woven picture must show clear combs first, or the limit of an eighth of its figure would
    // say nothing about the other modes.
    EXPECT_GT(woven, 20) << "first field " << first;
    for (DeinterlaceMode mode : {DeinterlaceMode::bob, DeinterlaceMode::blend, DeinterlaceMode::motionAdaptive}) {
      const Picture picture = deinterlaced(mode, frame, &previous, first);
      EXPECT_LT(frames::combFigure(picture.image.view(), band), woven / 8)
          << frames::deinterlaceModeName(mode) << ", first field " << first;
    }
  }
}

TEST(Deinterlace, MotionAdaptiveLeavesTheStillPartsOfAMovingPictureWoven) {
  const int32_t top = 16, size = 32;
  const TestFrame frame = frametest::squareFrame(PixelFormat::rgb24, 96, 64, {top, size, 20, 28});
  const TestFrame previous = frametest::squareFrame(PixelFormat::rgb24, 96, 64, {top, size, 4, 12});
  const Picture motion = deinterlaced(DeinterlaceMode::motionAdaptive, frame, &previous, 0);
  const frames::ImageView in = frame.view();
  for (int32_t y = 0; y < 64; ++y) {
    // The square was somewhere in columns 4 to 59 of these lines in one of the four fields.
    const bool reached = y >= top - 2 && y < top + size + 2;
    for (int32_t x = 0; x < 96; ++x) {
      if (reached && x >= 4 && x < 60) continue;
      for (int32_t i = 0; i < 3; ++i) ASSERT_EQ(motion.line(y)[3 * x + i], in.row(y)[3 * x + i]) << x << ", " << y;
    }
  }
}

TEST(Deinterlace, MotionAdaptiveWithoutAFrameBeforeInterpolatesAsBob) {
  const TestFrame frame = frametest::randomFrame(PixelFormat::rgb32, 10, 9, true, 6);
  // One line shorter than the frame, so it must count as no frame before at all, just like the
  // null pointer.
  const TestFrame otherSize = frametest::randomFrame(PixelFormat::rgb32, 10, 8, true, 7);
  for (int32_t kept : {0, 1}) {
    const Picture bob = deinterlaced(DeinterlaceMode::bob, frame, nullptr, kept);
    EXPECT_EQ(deinterlaced(DeinterlaceMode::motionAdaptive, frame, nullptr, kept).bytes, bob.bytes) << kept;
    EXPECT_EQ(deinterlaced(DeinterlaceMode::motionAdaptive, frame, &otherSize, kept).bytes, bob.bytes) << kept;
  }
}

TEST(Deinterlace, APictureTooSmallForTheFrameIsLeftAsItWas) {
  const TestFrame frame = frametest::randomFrame(PixelFormat::rgb24, 8, 6, true, 8);
  // The frame needs 24 bytes by 6 lines. One picture is a single byte too narrow and the other a
  // single line too short, so testing only one of the two sizes would not be enough.
  for (const auto& size : {std::pair<size_t, int32_t>{23, 6}, {24, 5}}) {
    Picture out(size.first, size.second);
    std::memset(out.bytes.data(), 0x5A, out.bytes.size());
    // Called directly, because deinterlaced() makes a picture that fits.
    frames::deinterlace({DeinterlaceMode::bob, frame.view(), nullptr, 0}, frames::sse2RowKernels(), out.image);
    EXPECT_EQ(out.bytes, std::vector<uint8_t>(out.bytes.size(), 0x5A)) << size.first << " x " << size.second;
  }
}

TEST(Deinterlace, MirroredLinesKeepTheirParity) {
  const struct {
    int32_t y, rows, line;
  } cases[] = {{-1, 8, 1}, {-2, 8, 2}, {8, 8, 6}, {9, 8, 5}, {3, 8, 3}, {-1, 1, 0}, {2, 2, 0}, {-2, 2, 0}};
  for (const auto& c : cases) EXPECT_EQ(frames::mirroredLine(c.y, c.rows), c.line) << c.y << " of " << c.rows;
}
