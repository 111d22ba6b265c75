// What the drawing keeps of the stream: the frame it shows and the one before it, which motion adaptive
// reads, both held in the stream's own slots, so keeping them copies nothing. A reader for it needs one
// waiting place and three held frames (the new one while the two are still held).
#pragma once

#include "frames/FieldOrder.h"
#include "frames/FrameStream.h"
#include "frames/PictureRenderer.h"

namespace frames {

constexpr ReaderNeeds drawingNeeds = {1, 3};

class FrameHistory {
 public:
  // Takes the newest waiting frame, if there is one: it becomes the current frame, the current one the
  // previous. True when there was one.
  bool advance(FrameReader& reader);
  // Lets both frames go (the stream stops, the format changes).
  void clear();

  const FrameRef& current() const { return current_; }
  // The frame before the current one when it has the current one's layout; otherwise none.
  const FrameRef* previous() const;
  // What the renderer needs of the current frame; no current frame gives a source without bytes.
  PictureSource source(const Fields& fields) const;

 private:
  FrameRef current_;
  FrameRef previous_;
};

bool sameLayout(const FrameLayout& a, const FrameLayout& b);

}  // namespace frames
