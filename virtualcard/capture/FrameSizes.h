// The frame sizes the virtual card's capture driver offers: the format dialog's list, the current format
// of pictures, recordings and clipboard copies.
#pragma once

#include <cstddef>
#include <string>

namespace vcap {

struct FrameSize {
  int width;
  int height;
};

constexpr FrameSize frameSizes[] = {{160, 120}, {320, 240}, {384, 288}, {640, 480}, {768, 576}};
constexpr size_t frameSizeCount = sizeof frameSizes / sizeof frameSizes[0];
constexpr FrameSize defaultFrameSize{320, 240};

inline bool operator==(FrameSize a, FrameSize b) { return a.width == b.width && a.height == b.height; }

// Reads "768x576" (spaces allowed around the x); only the offered sizes are taken.
bool parseFrameSize(const std::string& text, FrameSize& size);
// The position of size in frameSizes, or -1.
int frameSizeIndex(FrameSize size);

}  // namespace vcap
