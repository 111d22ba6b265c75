/*
 * Works out the box and the colour of each stamp cell and fills the cells as plain rectangles, so
 * the stamp depends on nothing but the frame's size and the number.
 */
#include "virtualcard/capture/FrameStamp.h"

namespace vcap {

namespace {

constexpr Rgb black{0, 0, 0};
constexpr Rgb white{255, 255, 255};
constexpr int bandTopSixteenths = 11, bandSixteenths = 1;
constexpr int firstBitCell = 2;
constexpr int parityCell = firstBitCell + stampBits;

bool cellIsWhite(uint32_t number, int cell) {
  if (cell == 0) return true;
  if (cell < firstBitCell || cell > parityCell) return false;
  uint32_t bits = number & ((1u << stampBits) - 1);
  if (cell == parityCell) {
    int ones = 0;
    // Each round clears the lowest set bit, so the loop runs once per one in the number.
    for (uint32_t b = bits; b; b &= b - 1) ++ones;
    return ones % 2 == 1;
  }
  // Cell 2 shifts by 23 and cell 25 by 0. Number 5 makes cells 23 and 25 white, and its two ones
  // leave the parity cell black.
  return (bits >> (stampBits - 1 - (cell - firstBitCell))) & 1;
}

}  // namespace

Box stampBand(int width, int height) {
  int top = height * bandTopSixteenths / 16;
  return {0, top, width * stampCells / stampCellsAcross, height * (bandTopSixteenths + bandSixteenths) / 16 - top};
}

Box stampCell(int width, int height, int cell) {
  Box band = stampBand(width, height);
  int left = width * cell / stampCellsAcross, right = width * (cell + 1) / stampCellsAcross;
  return {left, band.top, right - left, band.height};
}

void drawFrameStamp(const FrameBuffer& frame, uint32_t number) {
  for (int cell = 0; cell < stampCells; ++cell)
    fillRect(frame, stampCell(frame.width, frame.height, cell), cellIsWhite(number, cell) ? white : black);
}

}  // namespace vcap
