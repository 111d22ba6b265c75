// The sizes the capture window takes inside the main window: fitted to the client area, and the zoom steps
// measured on the 768 x 576 picture of a full PAL frame.
#pragma once

namespace capture {

struct Size {
  int width;
  int height;
};

// The client area less one pixel each way.
Size fittedToClient(int clientRight, int clientBottom);
// percent x 7.68 by percent x 5.76 in double precision, cut toward zero.
Size zoomed(double percent);

}  // namespace capture
