/*
 * Draws a stream's frames into a child window on the interface thread. The reader's wake and the
 * timer only post messages, which procedure() turns into onFrames() and onDuePicture(). Both
 * render through makePicture() into bits_ and put that on the screen with present(), which
 * repaints and text changes reuse without rendering again. shownIndex_ tells whether bits_ holds a
 * picture, pendingIndex_ whether a second one is awaited.
 */
#include "frames/win32/PictureWindow.h"

#include "platform/Platform.h"

namespace frames {

namespace {

constexpr char windowClass[] = "ZeloPicture";
constexpr UINT framesArrived = WM_APP + 10;
constexpr UINT pictureDue = WM_APP + 11;
constexpr uint64_t microsecondsPerMillisecond = 1000;
constexpr uint32_t settlingFrames = 25;

void registerClass(HINSTANCE instance) {
  WNDCLASSA picture{};
  picture.lpfnWndProc = DefWindowProcA;  // until the window knows its object
  picture.hInstance = instance;
  picture.hCursor = LoadCursorA(nullptr, IDC_ARROW);
  picture.hbrBackground = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
  picture.lpszClassName = windowClass;
  RegisterClassA(&picture);
}

BITMAPINFO topDownInfo(int32_t width, int32_t height) {
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = width;
  // A negative height makes the DIB top-down, as the renderer's rows are: 576 rows give -576.
  info.bmiHeader.biHeight = -height;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  return info;
}

// The system's timer queue calls from one of its threads: the picture is made on the interface thread.
void CALLBACK onSecondPictureDue(PVOID window, BOOLEAN) { PostMessageA(static_cast<HWND>(window), pictureDue, 0, 0); }

}  // namespace

PictureWindow::PictureWindow(HINSTANCE instance, HWND mainWindow) {
  registerClass(instance);
  // Created hidden and without a size; until it is given one, present() finds an empty client area
  // and returns.
  window_.reset(CreateWindowExA(0, windowClass, "", WS_CHILD | WS_CLIPSIBLINGS, 0, 0, 0, 0, mainWindow, nullptr,
                                instance, nullptr));
  // The object must be in place before the procedure is: procedure() uses it without a check, and
  // messages can come as soon as it is installed.
  SetWindowLongPtrA(window_.get(), GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
  SetWindowLongPtrA(window_.get(), GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(procedure));
}

PictureWindow::~PictureWindow() {
  hide();
  // window_ is the first member and so destroyed last. The messages its end sends must not reach
  // procedure(), whose object has lost its other members by then.
  SetWindowLongPtrA(window_.get(), GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(DefWindowProcA));
}

void PictureWindow::show(FrameStream& stream, DeinterlaceMode mode, VideoStandard standard) {
  mode_ = mode;
  standard_ = standard;
  HWND window = window_.get();
  // The wake captures the window handle alone, as it runs on the thread that publishes the frame
  // and must not touch this object's state.
  reader_ = stream.attach(drawingNeeds, [window] { PostMessageA(window, framesArrived, 0, 0); });
  SetWindowPos(window, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_SHOWWINDOW);
}

void PictureWindow::hide() {
  // Ends the wait for a second picture first, so that a pictureDue message still in the queue
  // finds nothing pending once the frame is gone.
  cancelSecondPicture();
  ShowWindow(window_.get(), SW_HIDE);
  reader_.reset();
  history_.clear();
  shownIndex_ = -1;
  droppedWhileSettling_ = 0;
}

void PictureWindow::setMode(DeinterlaceMode mode) {
  mode_ = mode;
  cancelSecondPicture();
  // Renders the frame already held in the new mode, so the change shows without waiting for the
  // next one.
  if (makePicture(0)) present();
}

uint32_t PictureWindow::droppedFrames() const { return reader_ ? reader_->dropped() - droppedWhileSettling_ : 0; }

void PictureWindow::textChanged() {
  if (shownIndex_ >= 0) present();
}

bool PictureWindow::currentPicture(DrawnPicture& picture) {
  const FrameRef& frame = history_.current();
  if (!frame) return false;
  const FrameLayout& layout = frame.info().layout;
  picture.width = layout.width;
  picture.height = layout.height;
  picture.bgrx.assign(static_cast<size_t>(layout.width) * 4 * static_cast<size_t>(layout.height), 0);
  const ptrdiff_t stride = static_cast<ptrdiff_t>(layout.width) * 4;
  MutableImage out{picture.bgrx.data(), stride, static_cast<size_t>(stride), layout.height};
  // Renders anew because bits_ is only the window's copy; the index keeps the snapshot on the same
  // one of the frame's pictures, the first if none has been made.
  return renderer_.render(mode_, history_.source(fieldsNow()), shownIndex_ < 0 ? 0 : shownIndex_, out);
}

Fields PictureWindow::fieldsNow() const {
  const FrameRef& frame = history_.current();
  return frame ? fieldsOf(frame.info().layout.height, standard_) : Fields{};
}

// The newest frame's first picture now; Bob's second one when its field is due.
void PictureWindow::onFrames() {
  // A wake message left in the queue after hide() finds no reader, and one whose frame an earlier
  // message already took finds nothing newer.
  if (!reader_ || !history_.advance(*reader_)) return;
  // The second picture still awaited belongs to the frame just replaced.
  cancelSecondPicture();
  const FrameInfo& info = history_.current().info();
  const PictureSchedule schedule = pictureSchedule(mode_, fieldsNow(), standard_, info.capturedMilliseconds);
  if (!makePicture(schedule.pictures[0].index)) return;
  present();
  // The first second is the stream's start, not its pace.
  const uint32_t latency = platform::milliseconds() - info.publishedMilliseconds;
  if (info.sequence == settlingFrames) droppedWhileSettling_ = reader_->dropped();
  if (info.sequence > settlingFrames && latency > worstLatency_) worstLatency_ = latency;
  if (schedule.count > 1)
    armSecondPicture(info.sequence, schedule.pictures[1].index,
                     schedule.pictures[1].dueMicroseconds - schedule.pictures[0].dueMicroseconds);
}

void PictureWindow::onDuePicture(uint32_t sequence, int32_t index) {
  const FrameRef& frame = history_.current();
  if (!frame || frame.info().sequence != sequence) return;  // a newer frame came first
  if (makePicture(index)) present();
}

bool PictureWindow::makePicture(int32_t index) {
  const FrameRef& frame = history_.current();
  if (!frame) return false;
  const FrameLayout& layout = frame.info().layout;
  const ptrdiff_t stride = static_cast<ptrdiff_t>(layout.width) * 4;
  // A row is width times 4 bytes without padding: 720 by 576 gives a stride of 2880 and 1658880
  // bytes. Frames of an unchanged size reuse the memory.
  bits_.resize(static_cast<size_t>(stride) * static_cast<size_t>(layout.height));
  MutableImage out{bits_.data(), stride, static_cast<size_t>(stride), layout.height};
  if (!renderer_.render(mode_, history_.source(fieldsNow()), index, out)) return false;
  bitsLayout_ = layout;
  shownIndex_ = index;
  return true;
}

void PictureWindow::present() {
  HWND window = window_.get();
  // Nothing rendered yet or a hidden window means nothing to draw, and picturesShown_ stays as it
  // is.
  if (shownIndex_ < 0 || !IsWindowVisible(window)) return;
  RECT client;
  GetClientRect(window, &client);
  if (client.right <= 0 || client.bottom <= 0) return;
  win::WindowDc screen(window);
  win::MemoryDc back(screen.get());
  win::GdiObject<HBITMAP> backBitmap(CreateCompatibleBitmap(screen.get(), client.right, client.bottom));
  // Declared after the bitmap and the memory DC, so it is destroyed before them: GDI does not
  // delete a bitmap while it is selected into a DC.
  win::SelectedObject selected(back.get(), backBitmap.get());
  const BITMAPINFO info = topDownInfo(bitsLayout_.width, bitsLayout_.height);
  // Drops or repeats pixels instead of averaging them, which keeps the stretch cheap.
  SetStretchBltMode(back.get(), COLORONCOLOR);
  StretchDIBits(back.get(), 0, 0, client.right, client.bottom, 0, 0, bitsLayout_.width, bitsLayout_.height,
                bits_.data(), &info, DIB_RGB_COLORS, SRCCOPY);
  osd::paintOver(back.get());
  BitBlt(screen.get(), 0, 0, client.right, client.bottom, back.get(), 0, 0, SRCCOPY);
  ++picturesShown_;
}

void PictureWindow::armSecondPicture(uint32_t sequence, int32_t index, uint64_t afterMicroseconds) {
  pendingSequence_ = sequence;
  pendingIndex_ = index;
  // Whole milliseconds, rounded down: 16683 microseconds wait 16.
  const DWORD milliseconds = static_cast<DWORD>(afterMicroseconds / microsecondsPerMillisecond);
  // A period of 0 makes the timer fire once. The handle stays set after that, so onFrames()
  // cancels before it arms again; otherwise the old timer would never be deleted. The callback
  // only posts a message, which is short enough for the timer thread itself.
  CreateTimerQueueTimer(&secondPicture_, nullptr, onSecondPictureDue, window_.get(), milliseconds, 0,
                        WT_EXECUTEONLYONCE | WT_EXECUTEINTIMERTHREAD);
}

void PictureWindow::cancelSecondPicture() {
  pendingIndex_ = -1;
  if (!secondPicture_) return;
  DeleteTimerQueueTimer(nullptr, secondPicture_, nullptr);  // one that fires meanwhile finds none pending
  secondPicture_ = nullptr;
}

LRESULT CALLBACK PictureWindow::procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* self = reinterpret_cast<PictureWindow*>(GetWindowLongPtrA(window, GWLP_USERDATA));
  // Registered messages get their number at run time, so this one is compared before the switch
  // and cannot be a case label.
  static const UINT figures = RegisterWindowMessageA(pictureFiguresMessage);
  if (message == figures) {
    switch (static_cast<PictureFigure>(wParam)) {
      case PictureFigure::droppedFrames: return self->droppedFrames();
      case PictureFigure::picturesShown: return self->picturesShown();
      case PictureFigure::worstLatencyMilliseconds: return self->worstLatencyMilliseconds();
    }
    return 0;
  }
  switch (message) {
    case framesArrived:
      self->onFrames();
      return 0;
    case pictureDue:
      if (self->pendingIndex_ >= 0) {
        const int32_t index = self->pendingIndex_;
        // Cleared before drawing, so a further pictureDue message does not draw the same picture
        // twice.
        self->pendingIndex_ = -1;
        self->onDuePicture(self->pendingSequence_, index);
      }
      return 0;
    case WM_ERASEBKGND:
      return 1;  // the picture covers it all; erasing first would flicker
    case WM_PAINT: {
      // The pair marks the window as painted, without which WM_PAINT would keep coming. The
      // drawing then goes through present()'s own DC, as the paint DC is clipped to the invalid
      // part.
      PAINTSTRUCT paint;
      BeginPaint(window, &paint);
      EndPaint(window, &paint);
      self->present();
      return 0;
    }
  }
  return DefWindowProcA(window, message, wParam, lParam);
}

}  // namespace frames
