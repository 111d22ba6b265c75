#include "osd/win32/OnScreenDisplay.h"

#include <atomic>
#include <utility>

#include "base/BoundedText.h"
#include "base/win32/InterfaceThread.h"
#include "platform/win32/OwnedHandles.h"
#include "osd/OsdRules.h"

namespace osd {

namespace {

constexpr COLORREF overlayKey = 0xff00ff;  // where the window shows this colour the card's picture appears
constexpr COLORREF textColour = 0x80ffff;
constexpr int textX = 16, textY = 16;
constexpr int boxInset = 1;
constexpr int boxBottom = 64;
constexpr UINT timerPeriod = 1000;
constexpr char fontFace[] = "Arial";

struct Display {
  HWND window = nullptr;
  win::Pen nullPen;
  win::Brush boxBrush;
  win::Font font;      // selected into dc for as long as it is the display's font
  win::WindowDc dc;    // after the objects: given back before they are deleted
  bool visible = false;
  DWORD shownAt = 0;
  Text text{};              // what is shown, for a surface to paint
  Surface* surface = nullptr;
  // Switched from worker threads too (the mosaic, a recording started by the schedule).
  std::atomic<bool> enabled{false};
  std::atomic<bool> clockMode{false};
};

Display display;  // touched only on the interface thread, except for the two switches

// The rows of the picture the main window shows; all of them unless 16:9 Zoom cuts the top and bottom.
osd::VisibleRows visibleRows() {
  RECT outer, parentClient{};
  GetWindowRect(display.window, &outer);
  HWND parent = GetParent(display.window);
  POINT topLeft{outer.left, outer.top};
  if (parent) {
    ScreenToClient(parent, &topLeft);
    GetClientRect(parent, &parentClient);
  }
  return osd::visibleRowsOf(parent ? topLeft.y : 0, outer.bottom - outer.top, parentClient.bottom);
}

void eraseBox() {
  if (!display.window) return;
  if (display.surface) {
    display.visible = false;
    display.surface->textChanged();
    return;
  }
  RECT client;
  GetClientRect(display.window, &client);
  win::SelectedObject pen(display.dc.get(), display.nullPen.get());
  win::SelectedObject brush(display.dc.get(), display.boxBrush.get());
  const int top = visibleRows().top;
  Rectangle(display.dc.get(), boxInset, top + boxInset, client.right - boxInset, top + boxBottom);
  display.visible = false;
}

void writeText(HDC dc, const Text& text) {
  ExtTextOutA(dc, textX, visibleRows().top + textY, 0, nullptr, text.chars, static_cast<UINT>(lstrlenA(text.chars)),
              nullptr);
}

void drawText(const Text& text) {
  if (!display.window || !display.enabled) return;
  display.text = text;
  display.shownAt = GetTickCount();
  if (display.surface) {
    display.visible = true;
    display.surface->textChanged();
    return;
  }
  eraseBox();
  writeText(display.dc.get(), text);
  display.visible = true;
}

void replaceFont() {
  if (!display.window) return;
  RECT outer;
  GetWindowRect(display.window, &outer);
  const osd::FontSize size = osd::fontSizeFor(outer.right - outer.left, visibleRows().height);
  win::Font next(CreateFontA(size.height, size.width, 0, 0, FW_BOLD, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                             OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                             DEFAULT_PITCH | FF_DONTCARE, fontFace));
  SelectObject(display.dc.get(), next.get());
  display.font = std::move(next);  // the font it replaces is out of the context now, and is deleted
}

void showClock() {
  SYSTEMTIME now;
  GetLocalTime(&now);
  show("%i:%02i:%02i", now.wHour, now.wMinute, now.wSecond);
}

}  // namespace

void init(HWND window) {
  display.window = window;
  display.dc = win::WindowDc(window);
  SetBkColor(display.dc.get(), overlayKey);
  SetBkMode(display.dc.get(), TRANSPARENT);
  SetTextColor(display.dc.get(), textColour);
  display.nullPen.reset(CreatePen(PS_NULL, 0, 0));
  display.boxBrush.reset(CreateSolidBrush(overlayKey));
  SetTimer(nullptr, 0, timerPeriod, onTimer);
}

void updateFont() {
  runOnInterfaceThread(replaceFont);
}

void show(const char* format, ...) {
  va_list arguments;
  va_start(arguments, format);
  Text text;
  formatInto(text.chars, sizeof text.chars, format, arguments);
  va_end(arguments);
  runOnInterfaceThread([&text] { drawText(text); });
}

void clearBox() {
  runOnInterfaceThread(eraseBox);
}

void enable() { display.enabled = true; }
void disable() { display.enabled = false; }
void setClockMode(int on) { display.clockMode = on != 0; }
bool inClockMode() { return display.clockMode; }

void drawOn(Surface* surface) {
  if (display.surface == surface) return;
  display.surface = surface;
  // A text shown over the other picture stays until it expires, now on this one.
  if (display.visible && surface) surface->textChanged();
  else if (display.visible) writeText(display.dc.get(), display.text);
}

void paintOver(HDC dc) {
  if (!display.visible || !display.window) return;
  win::SelectedObject font(dc, display.font.get());
  SetTextColor(dc, textColour);
  SetBkMode(dc, TRANSPARENT);
  writeText(dc, display.text);
}

void CALLBACK onTimer(HWND, UINT, UINT_PTR, DWORD systemTime) {
  if (display.clockMode) {
    showClock();
  } else if (display.visible && osd::textExpired(display.shownAt, systemTime)) {
    eraseBox();
  }
}

}  // namespace osd
