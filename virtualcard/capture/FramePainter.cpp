/*
 * Draws the test card, the colour bars, the moving square and the noise straight into the frame's
 * 24-bit pixels. The painters work from back to front: the background or the bars cover the whole
 * frame, then the caption box and the square go over them, so changing the order would hide
 * shapes. Rectangles end in paintRow, which checks no bounds; fillRect and fillFieldRect clip to
 * the frame before calling it. Nothing is kept between calls, so the same arguments give the same
 * shapes and the same noise.
 */
#include "virtualcard/capture/FramePainter.h"

#include <algorithm>

namespace vcap {

namespace {

constexpr Rgb black{0, 0, 0};
constexpr Rgb white{255, 255, 255};
constexpr int greySteps = 8;
constexpr uint32_t framesPerCrossing = 50;  // the square crosses the picture in two seconds at 25 fps
constexpr uint32_t fieldsPerFrame = 2;
constexpr int topField = 0, bottomField = 1;
constexpr Rgb colourBars[] = {{191, 191, 191}, {191, 191, 0}, {0, 191, 191}, {0, 191, 0},
                              {191, 0, 191},   {191, 0, 0},   {0, 0, 191},   {0, 0, 0}};
constexpr int barCount = sizeof colourBars / sizeof colourBars[0];

void paintRow(uint8_t* row, int from, int to, Rgb colour) {
  for (int x = from; x < to; ++x) {
    row[3 * x] = colour.blue;
    row[3 * x + 1] = colour.green;
    row[3 * x + 2] = colour.red;
  }
}

void paintGreySteps(const FrameBuffer& frame) {
  int left = frame.width / 8, span = frame.width * 6 / 8;
  for (int step = 0; step < greySteps; ++step) {
    // Dividing by one less than the number of steps makes the last one full white: step 0 gives 0,
    // step 1 gives 36, step 7 gives 255.
    uint8_t level = static_cast<uint8_t>(step * 255 / (greySteps - 1));
    // Each step ends where the next begins, as both edges come from the same formula; rounding
    // leaves no gap even when the span is not a multiple of eight.
    int from = left + span * step / greySteps, to = left + span * (step + 1) / greySteps;
    fillRect(frame, {from, frame.height / 2, to - from, frame.height / 8}, {level, level, level});
  }
}

// Only the rows of one field: the even rows (counted from the top) for the top field, the odd ones for the
// bottom field.
void fillFieldRect(const FrameBuffer& frame, Box box, Rgb colour, int field) {
  int left = std::max(0, box.left), right = std::min(frame.width, box.left + box.width);
  int top = std::max(0, box.top), bottom = std::min(frame.height, box.top + box.height);
  // Moves top to the first row of the field's parity: from top 432 field 0 starts at 432 and field
  // 1 at 433. field must be 0 or 1.
  for (int y = top + ((top & 1) != field); y < bottom; y += 2) paintRow(frame.row(y), left, right, colour);
}

void paintSquare(const FrameBuffer& frame, uint32_t phase) {
  if (!isInterlaced(frame.height)) {
    fillRect(frame, movingSquare(frame.width, frame.height, phase), white);
    return;
  }
  for (int field : {topField, bottomField})
    fillFieldRect(frame, movingSquare(frame.width, frame.height, phase, field), white, field);
}

uint32_t nextNoise(uint32_t& state) {
  state ^= state << 13;
  state ^= state >> 17;
  state ^= state << 5;
  return state;
}

}  // namespace

Box captionBox(int width, int height) { return {width / 8, height / 8, width * 6 / 8, height / 4}; }

// The path in half frames: the first field's places are the frame's as ever, the second field's lie
// halfway to the next frame's; the last frame's second field stays at the right edge, where the path ends.
Box movingSquare(int width, int height, uint32_t phase, int field) {
  int side = std::max(1, height / 8);
  int travel = std::max(0, width - side);
  // For 768x576 the travel is 696 and the last half step 98: phase 10 puts field 0 at 20 * 696 /
  // 98 = 142 and field 1 at 149. Phase 49 with field 1 gives half step 99, which the minimum below
  // holds at 696.
  long long halfSteps = static_cast<long long>(phase % framesPerCrossing) * fieldsPerFrame + (field != 0);
  long long lastHalfStep = (framesPerCrossing - 1) * fieldsPerFrame;
  int left = static_cast<int>(std::min<long long>(travel, halfSteps * travel / lastHalfStep));
  return {left, height * 3 / 4, side, side};
}

void fillRect(const FrameBuffer& frame, Box box, Rgb colour) {
  int left = std::max(0, box.left), right = std::min(frame.width, box.left + box.width);
  int top = std::max(0, box.top), bottom = std::min(frame.height, box.top + box.height);
  for (int y = top; y < bottom; ++y) paintRow(frame.row(y), left, right, colour);
}

void fillFrame(const FrameBuffer& frame, Rgb colour) { fillRect(frame, {0, 0, frame.width, frame.height}, colour); }

void paintTestCard(const FrameBuffer& frame, Rgb background, uint32_t phase) {
  fillFrame(frame, background);
  fillRect(frame, captionBox(frame.width, frame.height), black);
  paintGreySteps(frame);
  paintSquare(frame, phase);
}

void paintColourBars(const FrameBuffer& frame, uint32_t phase) {
  for (int bar = 0; bar < barCount; ++bar) {
    int from = frame.width * bar / barCount, to = frame.width * (bar + 1) / barCount;
    fillRect(frame, {from, 0, to - from, frame.height}, colourBars[bar]);
  }
  fillRect(frame, captionBox(frame.width, frame.height), black);
  paintSquare(frame, phase);
}

void mixSnow(const FrameBuffer& frame, int signal, uint32_t seed) {
  if (signal >= 100) return;
  int clean = std::max(0, signal), noisy = 100 - clean;
  // The lowest bit is forced on because a xorshift generator that starts at zero yields nothing
  // but zeros.
  uint32_t state = seed * 2654435761u | 1u;
  for (int y = 0; y < frame.height; ++y) {
    uint8_t* p = frame.row(y);
    for (int x = 0; x < frame.width; ++x, p += 3) {
      // One grain serves all three channels, which keeps the noise grey. The weights add up to
      // 100, so the result fits a byte: at signal 60, a channel of 191 and a noise byte of 200
      // give (11460 + 8000) / 100 = 194.
      int grain = static_cast<int>(nextNoise(state) & 0xFF) * noisy;
      for (int c = 0; c < 3; ++c) p[c] = static_cast<uint8_t>((p[c] * clean + grain) / 100);
    }
  }
}

}  // namespace vcap
