// Draws the virtual card's current picture into a frame of the capture format: the station's test card
// with its name, snow, the "AV" bars, black for no video, or the plain "No card" picture, with the
// decoder's levels applied to everything but the last, and, when asked, the frame's number stamped over it
// (FrameStamp.h) after the levels, so it stays black and white.
#pragma once

#include <cstdint>

#include "virtualcard/capture/CardPicture.h"
#include "virtualcard/capture/FrameCanvas.h"

namespace vcap {

class FrameSource {
 public:
  explicit FrameSource(FrameSize size, bool stamp = false) : canvas_(size), stamp_(stamp) {}

  // phase counts frames: it moves the test card's square, changes the snow and is the stamp's number.
  const CardPicture& render(uint32_t phase);
  const FrameCanvas& canvas() const { return canvas_; }
  FrameSize size() const { return canvas_.size(); }

 private:
  void caption(const char* text);
  void paint(uint32_t phase);

  FrameCanvas canvas_;
  bool stamp_;
  CardPicture picture_;
};

}  // namespace vcap
