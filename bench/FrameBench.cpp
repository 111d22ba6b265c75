// The frame path's cost per frame at 768 x 576: each deinterlacer, plain and SSE2, writing whole pictures
// (Bob two a frame) against a plain memcpy of the same frame timed in the same run, and the SSE2 made lines
// alone, which is what deinterlacing adds to the drawing; the conversions to the drawing's BGRx; the whole picture
// as the drawing makes it (deinterlaced and converted line by line into a DIB-sized buffer). Rounds of the
// work and of the copy take turns, and each figure is the median over the rounds, each ratio the median
// of the rounds' ratios, so a busy moment of a shared machine moves them little.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <functional>
#include <random>
#include <vector>

#include "frames/Deinterlace.h"
#include "frames/FrameFormat.h"
#include "frames/PictureRenderer.h"
#include "frames/PixelConversion.h"

namespace {

using Clock = std::chrono::steady_clock;
using frames::DeinterlaceMode;
using frames::PixelFormat;

constexpr int32_t width = 768, height = 576;
constexpr int rounds = 15;
constexpr int framesPerRound = 40;

// What each deinterlacer may cost against the copy.
struct Target {
  DeinterlaceMode mode;
  double ratio;
};
constexpr Target targets[] = {{DeinterlaceMode::weave, 2}, {DeinterlaceMode::bob, 2}, {DeinterlaceMode::blend, 3},
                              {DeinterlaceMode::motionAdaptive, 8}};

uint64_t checksum = 0;  // read at the end, so no timed work is thrown away

double roundMicroseconds(const std::function<void()>& work) {
  const Clock::time_point start = Clock::now();
  for (int i = 0; i < framesPerRound; ++i) work();
  return std::chrono::duration<double, std::micro>(Clock::now() - start).count() / framesPerRound;
}

double median(std::vector<double> values) {
  std::nth_element(values.begin(), values.begin() + values.size() / 2, values.end());
  return values[values.size() / 2];
}

struct Measured {
  double microseconds = 0;  // per frame
  double copyMicroseconds = 0;
  double ratio = 0;         // against the copy
};

Measured measure(const std::function<void()>& work, const std::function<void()>& copy) {
  work();  // the caches warm, the buffers touched
  copy();
  std::vector<double> times, copies, ratios;
  for (int r = 0; r < rounds; ++r) {
    copies.push_back(roundMicroseconds(copy));
    times.push_back(roundMicroseconds(work));
    ratios.push_back(times.back() / copies.back());
  }
  return {median(times), median(copies), median(ratios)};
}

uint32_t compressionOf(PixelFormat pixel) {
  if (pixel == PixelFormat::yuy2) return frames::compression::yuy2;
  if (pixel == PixelFormat::uyvy) return frames::compression::uyvy;
  return frames::compression::rgb;
}

// A card-like frame: steps, bands, noise, and the second field shifted as a moving picture's is.
struct BenchFrame {
  frames::FrameLayout layout;
  std::vector<uint8_t> bytes;
};

BenchFrame makeFrame(PixelFormat pixel, uint32_t seed) {
  frames::DriverVideoFormat driver{width, height, static_cast<uint16_t>(8 * frames::bytesPerPixel(pixel)),
                                   compressionOf(pixel), 0};
  BenchFrame frame{frames::readFrameFormat(driver).layout, {}};
  frame.bytes.resize(frame.layout.frameBytes);
  std::mt19937 random(seed);
  for (size_t row = 0; row < static_cast<size_t>(height); ++row) {
    for (size_t x = 0; x < frame.layout.stride; ++x) {
      const size_t shifted = x + (row % 2) * 24;
      frame.bytes[row * frame.layout.stride + x] =
          static_cast<uint8_t>(40 + 20 * (shifted / 96 % 8) + (row / 48 % 2) * 60 + random() % 8);
    }
  }
  return frame;
}

struct Kernels {
  const char* name;
  const frames::RowKernels& rows;
  const frames::ConvertKernels& converters;
};

std::function<void()> deinterlacing(DeinterlaceMode mode, const BenchFrame& frame, const BenchFrame& previous,
                                    const frames::RowKernels& kernels, std::vector<uint8_t>& out) {
  const frames::ImageView now = frames::pictureOf(frame.layout, frame.bytes.data());
  const frames::ImageView before = frames::pictureOf(previous.layout, previous.bytes.data());
  const frames::MutableImage picture{out.data(), static_cast<ptrdiff_t>(now.rowBytes), now.rowBytes, height};
  const int pictures = mode == DeinterlaceMode::bob ? 2 : 1;
  return [=, &kernels, &out] {
    for (int32_t index = 0; index < pictures; ++index) {
      const frames::ImageView* earlier = &before;
      frames::deinterlace({mode, now, earlier, index}, kernels, picture);
      checksum += out[static_cast<size_t>(index) * 4099 % out.size()];
    }
  };
}

// What deinterlacing adds to the drawing: the drawing converts kept lines straight from the frame, so only
// the made lines cost anything, each into one line's buffer.
std::function<void()> makingLines(DeinterlaceMode mode, const BenchFrame& frame, const BenchFrame& previous,
                                  const frames::RowKernels& kernels, std::vector<uint8_t>& line) {
  const frames::ImageView now = frames::pictureOf(frame.layout, frame.bytes.data());
  const frames::ImageView before = frames::pictureOf(previous.layout, previous.bytes.data());
  const int pictures = mode == DeinterlaceMode::bob ? 2 : 1;
  return [=, &kernels, &line] {
    for (int32_t index = 0; index < pictures; ++index) {
      const frames::DeinterlacedRows rows({mode, now, &before, index}, kernels);
      for (int32_t y = 0; y < height; ++y) checksum += rows.row(y, line.data())[y];
    }
  };
}

std::function<void()> copying(const BenchFrame& frame, std::vector<uint8_t>& copy) {
  return [&] {
    std::memcpy(copy.data(), frame.bytes.data(), frame.bytes.size());
    checksum += copy[checksum % copy.size()];
  };
}

void printDeinterlacers(PixelFormat pixel, const Kernels* kernels, size_t kernelCount) {
  const BenchFrame frame = makeFrame(pixel, 1), previous = makeFrame(pixel, 2);
  std::vector<uint8_t> copy(frame.bytes.size()), out(frame.bytes.size()), line(frame.layout.rowBytes());
  std::printf("\n%s %dx%d, %zu bytes a frame\n", frames::pixelFormatName(pixel), width, height, frame.bytes.size());
  std::printf("  %-16s %8s %8s %8s %8s %8s %7s %4s %12s\n", "deinterlacer", "memcpy", "plain us", "ratio", "SSE2 us",
              "ratio", "target", "", "made lines");
  for (const Target& target : targets) {
    Measured measured[2];
    for (size_t k = 0; k < kernelCount; ++k) {
      measured[k] = measure(deinterlacing(target.mode, frame, previous, kernels[k].rows, out), copying(frame, copy));
    }
    const Measured made =
        measure(makingLines(target.mode, frame, previous, kernels[kernelCount - 1].rows, line), copying(frame, copy));
    // Over only as far as the figure printed shows.
    const bool over = std::lround(measured[1].ratio * 100) > std::lround(target.ratio * 100);
    std::printf("  %-16s %8.1f %8.1f %8.2f %8.1f %8.2f %6.0fx %-4s %6.1f %5.2f\n",
                frames::deinterlaceModeName(target.mode), measured[1].copyMicroseconds, measured[0].microseconds,
                measured[0].ratio, measured[1].microseconds, measured[1].ratio, target.ratio,
                over ? "over" : "", made.microseconds, made.ratio);
  }
}

void printConversions(const Kernels* kernels, size_t kernelCount) {
  std::printf("\nconversion to BGRx %dx%d, per frame; the copy is of the source frame\n", width, height);
  std::printf("  %-8s %8s %8s %8s %8s %8s\n", "format", "memcpy", "plain us", "ratio", "SSE2 us", "ratio");
  std::vector<uint8_t> out(static_cast<size_t>(width) * height * frames::drawingBytesPerPixel);
  const frames::MutableImage picture{out.data(), width * frames::drawingBytesPerPixel,
                                     static_cast<size_t>(width) * frames::drawingBytesPerPixel, height};
  for (PixelFormat pixel : {PixelFormat::rgb24, PixelFormat::rgb32, PixelFormat::yuy2, PixelFormat::uyvy}) {
    const BenchFrame frame = makeFrame(pixel, 3);
    std::vector<uint8_t> copy(frame.bytes.size());
    const frames::ImageView source = frames::pictureOf(frame.layout, frame.bytes.data());
    Measured measured[2];
    for (size_t k = 0; k < kernelCount; ++k) {
      const frames::ConvertKernels& converters = kernels[k].converters;
      measured[k] = measure(
          [&] {
            frames::convertToBgrx(pixel, source, width, picture, converters);
            checksum += out[checksum % out.size()];
          },
          copying(frame, copy));
    }
    std::printf("  %-8s %8.1f %8.1f %8.2f %8.1f %8.2f\n", frames::pixelFormatName(pixel),
                measured[1].copyMicroseconds, measured[0].microseconds, measured[0].ratio, measured[1].microseconds,
                measured[1].ratio);
  }
}

void printDrawing(PixelFormat pixel) {
  const BenchFrame frame = makeFrame(pixel, 4), previous = makeFrame(pixel, 5);
  std::vector<uint8_t> copy(frame.bytes.size());
  std::vector<uint8_t> out(static_cast<size_t>(width) * height * frames::drawingBytesPerPixel);
  const frames::MutableImage picture{out.data(), width * frames::drawingBytesPerPixel,
                                     static_cast<size_t>(width) * frames::drawingBytesPerPixel, height};
  const frames::PictureSource source{frame.layout, {true, frames::FieldOrder::topFirst}, frame.bytes.data(),
                                     previous.bytes.data()};
  frames::PictureRenderer renderer;
  std::printf("\nthe drawing's pictures of a %s frame (deinterlaced and converted to BGRx, SSE2)\n",
              frames::pixelFormatName(pixel));
  std::printf("  %-16s %8s %8s %8s\n", "mode", "memcpy", "us", "ratio");
  for (const Target& target : targets) {
    const int32_t pictures = frames::picturesPerFrame(target.mode, source.fields);
    const Measured measured = measure(
        [&] {
          for (int32_t index = 0; index < pictures; ++index) renderer.render(target.mode, source, index, picture);
          checksum += out[checksum % out.size()];
        },
        copying(frame, copy));
    std::printf("  %-16s %8.1f %8.1f %8.2f\n", frames::deinterlaceModeName(target.mode), measured.copyMicroseconds,
                measured.microseconds, measured.ratio);
  }
}

}  // namespace

int main() {
  const Kernels kernels[] = {{"plain", frames::plainRowKernels(), frames::plainConvertKernels()},
                             {"SSE2", frames::sse2RowKernels(), frames::sse2ConvertKernels()}};
  std::printf("frame path, %d rounds of %d frames, medians%s\n", rounds, framesPerRound,
              frames::haveSse2() ? "" : " (no SSE2 in this build: both columns are plain)");
  for (PixelFormat pixel : {PixelFormat::yuy2, PixelFormat::rgb24, PixelFormat::rgb32}) printDeinterlacers(pixel, kernels, 2);
  printConversions(kernels, 2);
  printDrawing(PixelFormat::yuy2);
  std::printf("\nchecksum %llu\n", static_cast<unsigned long long>(checksum));
  return 0;
}
