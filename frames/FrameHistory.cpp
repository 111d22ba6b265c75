/*
 * Keeps the two latest frames taken from a reader and describes them to the renderer. advance
 * shifts them along, and source passes on the earlier one only if previous finds its layout equal.
 */
#include "frames/FrameHistory.h"

#include <utility>

namespace frames {

bool sameLayout(const FrameLayout& a, const FrameLayout& b) {
  return a.pixel == b.pixel && a.width == b.width && a.height == b.height && a.bottomUp == b.bottomUp &&
         a.stride == b.stride && a.frameBytes == b.frameBytes;
}

bool FrameHistory::advance(FrameReader& reader) {
  FrameRef next = reader.take();
  // With nothing waiting, both held frames stay as they are.
  if (!next) return false;
  previous_ = std::move(current_);
  current_ = std::move(next);
  return true;
}

void FrameHistory::clear() {
  current_.reset();
  previous_.reset();
}

const FrameRef* FrameHistory::previous() const {
  if (!current_ || !previous_ || !sameLayout(previous_.info().layout, current_.info().layout)) return nullptr;
  return &previous_;
}

PictureSource FrameHistory::source(const Fields& fields) const {
  PictureSource source;
  source.fields = fields;
  if (!current_) return source;
  source.layout = current_.info().layout;
  // These bytes lie in the stream's slots, held only until advance or clear lets the frames go.
  source.current = current_.bytes();
  if (const FrameRef* before = previous()) source.previous = before->bytes();
  return source;
}

}  // namespace frames
