// Draws the virtual card's current picture into a frame of the capture format: the station's test card
// with its name, snow, the "AV" bars, black for no video, or the plain "No card" picture, with the
// decoder's levels applied to everything but the last.
#pragma once

#include <cstdint>

#include "virtualcard/capture/CardPicture.h"
#include "virtualcard/capture/FrameCanvas.h"

namespace vcap {

class FrameSource {
 public:
  explicit FrameSource(FrameSize size) : canvas_(size) {}

  // phase counts frames: it moves the test card's square and changes the snow.
  const CardPicture& render(uint32_t phase);
  const FrameCanvas& canvas() const { return canvas_; }
  FrameSize size() const { return canvas_.size(); }

 private:
  void caption(const char* text);

  FrameCanvas canvas_;
  CardPicture picture_;
};

}  // namespace vcap
