// The on-screen display: short texts and a clock written over the live picture in the capture window's
// top left corner, erased a little over three seconds after they were drawn. Over the driver's picture
// the display draws on the capture window itself, erasing with the overlay's key colour; over a picture
// that the program draws frame by frame, it keeps its text for that picture to paint over every frame.
//
// Texts may be shown from worker threads (channel switching runs on the mosaic and schedule threads): the
// drawing and the display's state are carried over to the interface thread, which alone touches the
// drawing context, so no two threads ever draw or erase at the same time.
#pragma once

#include <windows.h>

namespace osd {

// Keeps a drawing context of window for the whole run, sets its colours, makes the pen and brush of the
// erasing box and starts the one-second thread timer. Call once, on the interface thread.
void init(HWND window);
// Sizes the font to the window's outer rectangle; the font it replaces is deleted.
void updateFont();
// Formats into 256 bytes and draws the text at (16, 16) over a freshly erased box, while enabled.
void show(const char* format, ...)
#if defined(__GNUC__)
    __attribute__((format(printf, 1, 2)))
#endif
    ;
// Fills the box at the top of the window with the overlay key colour, which lets the picture show again.
void clearBox();
void enable();
// A text on the screen stays until the timer erases it.
void disable();
void setClockMode(int on);
// Whether the timer shows the clock rather than erasing texts.
bool inClockMode();
// The one-second timer: redraws the clock, or erases a text shown more than 3000 ms before systemTime.
void CALLBACK onTimer(HWND, UINT, UINT_PTR, DWORD systemTime);

// A picture drawn frame by frame: it is told when the text changes, and paints the text itself.
class Surface {
 public:
  virtual ~Surface() = default;
  virtual void textChanged() = 0;
};
// The texts go to surface from now on; none: back onto the capture window.
void drawOn(Surface* surface);
// The text shown now, if any, over a picture of the capture window's size in dc, where it would stand on
// the capture window. Interface thread.
void paintOver(HDC dc);

}  // namespace osd
