// The cards' colour-keyed overlay: the picture appears only where the window's own pixels are the key
// colour. The hardware keys on the frame buffer while it scans out; here the driver keeps what the window's
// pixels would be without the picture (what the program drew into it) and notices the program's drawing as
// the pixels that differ from what the driver put there itself. So a text drawn with GDI stays over the
// moving picture until the program paints the key colour over it again.
#pragma once

#include <cstdint>
#include <vector>

#include <windows.h>

#include "virtualcard/capture/DibSurface.h"
#include "virtualcard/capture/FrameCanvas.h"

namespace vcap {

constexpr COLORREF overlayKeyColour = RGB(255, 0, 255);

class ColourKeyOverlay {
 public:
  // Paints the key colour over the whole client area, as the driver does when the overlay is turned on.
  void fillKey(HWND window);
  // Forgets the window's pixels; the next frame reads them all again (after a resize).
  void reset() { known_ = false; }
  // Shows the frame, scaled to the client area, where the window's pixels are the key colour.
  void present(HWND window, const FrameCanvas& frame);

 private:
  void compose(int width, int height);

  DibSurface screen_, picture_;
  std::vector<uint32_t> drawn_;    // the window's pixels as the program left them
  std::vector<uint32_t> written_;  // what the driver last put on the screen
  bool known_ = false;
};

}  // namespace vcap
