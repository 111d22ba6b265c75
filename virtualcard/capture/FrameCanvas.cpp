/*
 * Makes a 24-bit DIB with a memory context to draw on, and frees both. The constructor selects the
 * bitmap and the caption font and sets the text's colour and background mode once, so drawCaption
 * only has to draw.
 */
#include "virtualcard/capture/FrameCanvas.h"

namespace vcap {

namespace {
constexpr COLORREF captionColour = RGB(255, 255, 255);
constexpr int captionHeightDivisor = 10;  // the caption is a tenth of the picture high
}  // namespace

FrameCanvas::FrameCanvas(FrameSize size) : size_(size) {
  info_.bmiHeader.biSize = sizeof info_.bmiHeader;
  info_.bmiHeader.biWidth = size.width;
  info_.bmiHeader.biHeight = size.height;  // bottom-up, as an AVI frame is stored
  info_.bmiHeader.biPlanes = 1;
  info_.bmiHeader.biBitCount = 24;
  info_.bmiHeader.biCompression = BI_RGB;
  // stride needs only the width, so buffer() can be asked before the bits exist. A row of 322
  // pixels has 966 bytes and takes 968.
  info_.bmiHeader.biSizeImage = static_cast<DWORD>(buffer().stride() * size.height);
  dc_ = CreateCompatibleDC(nullptr);
  bitmap_ = CreateDIBSection(dc_, &info_, DIB_RGB_COLORS, &bits_, nullptr, 0);
  if (!dc_ || !bitmap_) {
    // valid() looks at bits_ alone, so it is cleared even if just the context failed; the
    // destructor frees whichever handle was made.
    bits_ = nullptr;
    return;
  }
  oldBitmap_ = SelectObject(dc_, bitmap_);
  // A negative height asks for the character height without the internal leading: 240 rows give
  // -24.
  font_ = CreateFontA(-size.height / captionHeightDivisor, 0, 0, 0, FW_BOLD, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                      OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, NONANTIALIASED_QUALITY, DEFAULT_PITCH, "Arial");
  if (font_) oldFont_ = SelectObject(dc_, font_);
  SetBkMode(dc_, TRANSPARENT);
  SetTextColor(dc_, captionColour);
}

FrameCanvas::~FrameCanvas() {
  if (dc_) {
    // Font and bitmap must leave the context before they can be deleted.
    if (oldFont_) SelectObject(dc_, oldFont_);
    if (oldBitmap_) SelectObject(dc_, oldBitmap_);
    DeleteDC(dc_);
  }
  if (font_) DeleteObject(font_);
  if (bitmap_) DeleteObject(bitmap_);
}

void FrameCanvas::drawCaption(const char* text, int left, int top, int width, int height) {
  if (!valid()) return;
  RECT box{left, top, left + width, top + height};
  DrawTextA(dc_, text, -1, &box, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
  GdiFlush();
}

}  // namespace vcap
