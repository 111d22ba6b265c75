/*
 * Checks a size given as text against the offered list and finds a size's place in it.
 */
#include "virtualcard/capture/FrameSizes.h"

#include <cstdio>

namespace vcap {

bool parseFrameSize(const std::string& text, FrameSize& size) {
  int width = 0, height = 0;
  char tail = 0;
  // The last conversion catches trailing text: "320x240" converts two items and passes, "320x240a"
  // converts three and fails. size is written only on success.
  if (std::sscanf(text.c_str(), " %d x %d %c", &width, &height, &tail) != 2) return false;
  FrameSize parsed{width, height};
  if (frameSizeIndex(parsed) < 0) return false;
  size = parsed;
  return true;
}

int frameSizeIndex(FrameSize size) {
  for (size_t i = 0; i < frameSizeCount; ++i)
    if (frameSizes[i] == size) return static_cast<int>(i);
  return -1;
}

}  // namespace vcap
