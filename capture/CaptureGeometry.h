// The sizes the capture window takes inside the main window: fitted to the client area, and the zoom steps
// measured on the 768 x 576 picture of a full PAL frame.
#pragma once

#include "capture/PictureShape.h"

namespace capture {

struct Size {
  int width;
  int height;
};

// The capture window's place in the main window's client area.
struct Placement {
  int x, y, width, height;
};

// The client area less one pixel each way.
Size fittedToClient(int clientRight, int clientBottom);
// percent x 7.68 by percent x 5.76 in double precision, cut toward zero.
Size zoomed(double percent);

// The picture in the client area for the aspect: 4:3 and 16:9 fill it less a pixel each way (16:9 stretches
// the picture); 16:9 Zoom is as wide as the client area and three quarters of that high, centred, so its top
// and bottom lie outside (a negative y). In full screen on a screen that is not 16:9, the 16:9 picture takes
// the largest 16:9 area in the middle, with black bars beside it, rather than a stretch to the screen's shape.
Placement pictureInClient(Aspect aspect, int clientRight, int clientBottom, bool fullScreen = false);
// A zoom step's or the capture format's size as the window takes it: 4:3 as it is; the 16:9 modes keep the
// height and take the width from 16:9, cut toward zero.
Size shapedForWindow(Aspect aspect, Size picture);

}  // namespace capture
