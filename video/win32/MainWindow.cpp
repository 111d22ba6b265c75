#include "video/win32/MainWindow.h"

#include "base/AppState.h"
#include "base/win32/InterfaceThread.h"
#include "base/win32/Shell.h"
#include "capture/win32/CaptureWindow.h"
#include "channels/win32/ChannelSwitching.h"
#include "video/win32/PictureShapeCommands.h"
#include "video/FourThreeSizing.h"
#include "video/KeepOnScreen.h"
#include "video/win32/CaptureSizeCommand.h"
#include "video/win32/MainMenu.h"
#include "video/win32/MainWindowCommands.h"
#include "video/InputTables.h"
#include "video/win32/MainWindowKeys.h"
#include "video/win32/MediaCommands.h"
#include "video/win32/Mosaic.h"
#include "video/win32/NoDriverNotice.h"
#include "osd/win32/OnScreenDisplay.h"
#include "res/resource.h"

namespace {

constexpr int minimumWidth = 32, minimumHeight = 24;

// The keys of media keyboards (browser, volume, media and launch keys): the default handling makes them
// WM_APPCOMMAND, which comes back here.
bool isMediaKey(WPARAM key) { return key >= VK_BROWSER_BACK && key <= VK_LAUNCH_APP2; }

video::Rect fromRect(const RECT& r) { return {r.left, r.top, r.right, r.bottom}; }
RECT toRect(const video::Rect& r) { return {r.left, r.top, r.right, r.bottom}; }

void onSize() {
  if (app.captureWindow) app.captureWindow->fitToMain();
  if (!takeCaptureSizeKept()) app.atCaptureSize = 0;
  osd::updateFont();
  if (noDriverNoticeShown()) InvalidateRect(app.mainWindow, nullptr, TRUE);  // the notice stays centred
}

void onParentNotify(WPARAM wParam) {
  const video::MouseRow* row = video::mouseRowFor(LOWORD(wParam), false);
  if (!row) return;
  switch (row->action) {
    case video::MouseAction::dragWindow:
      // The picture is dragged like a caption, except in full screen.
      if (!app.fullScreen) PostMessageA(app.mainWindow, WM_NCLBUTTONDOWN, HTCAPTION, 0);
      break;
    case video::MouseAction::mainMenu:
      openPopupMenu(app.mainMenu);
      break;
    case video::MouseAction::channelMenu:
      openPopupMenu(app.channelMenu);
      HiliteMenuItem(app.mainWindow, app.channelMenu, app.currentChannel, MF_BYPOSITION | MF_HILITE);
      break;
    case video::MouseAction::pickMosaicCell:
      break;
  }
}

// The main window's own client area shows only while the mosaic covers it.
void onMosaicClick(LPARAM lParam) {
  const video::MouseRow* row = app.mosaicActive ? video::mouseRowFor(WM_LBUTTONDOWN, true) : nullptr;
  if (!row || row->action != video::MouseAction::pickMosaicCell) return;
  int channel;
  if (!mosaicChannelAt(static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam)), channel)) return;
  app.mosaicPick = channel;
  // Posted, as the Mosaic button's command: the run ends once this click is done.
  postToInterfaceThread(toggleMosaic);
}

}  // namespace

LRESULT CALLBACK mainWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_MOVE:
      InvalidateRect(app.videoWindow, nullptr, FALSE);
      return 1;
    case WM_SIZE:
      onSize();
      return 1;
    case WM_CLOSE:
      // Posted, as the Exit button's command.
      postToInterfaceThread(requestQuit);
      return 1;
    case WM_GETMINMAXINFO:
      reinterpret_cast<MINMAXINFO*>(lParam)->ptMinTrackSize = {minimumWidth, minimumHeight};
      return 1;
    case WM_KEYDOWN:
      if (isMediaKey(wParam)) break;
      if (!app.componentsReleased) onKeyDown(static_cast<int>(wParam));
      return 1;
    case WM_KEYUP:
      if (isMediaKey(wParam)) break;
      if (!app.componentsReleased) onKeyUp(static_cast<int>(wParam));
      return 1;
    case WM_COMMAND:
      if (!app.componentsReleased) onCommand(LOWORD(wParam));
      return 1;
    case WM_LBUTTONDOWN:
      onMosaicClick(lParam);
      return 1;
    case WM_APPCOMMAND:
      if (!app.componentsReleased && onAppCommand(GET_APPCOMMAND_LPARAM(lParam))) return TRUE;
      break;
    case WM_PARENTNOTIFY:
      onParentNotify(wParam);
      return 1;
    case WM_SIZING: {
      RECT* proposed = reinterpret_cast<RECT*>(lParam);
      *proposed = toRect(video::keepAspectWhileSizing(static_cast<int>(wParam), fromRect(*proposed),
                                                      currentWindowRatio()));
      return 1;
    }
    case WM_MOVING: {
      RECT* proposed = reinterpret_cast<RECT*>(lParam);
      *proposed = toRect(video::keepOnScreen(fromRect(*proposed), app.screenWidth, app.screenHeight));
      return 1;
    }
    case WM_PAINT:
      if (!noDriverNoticeShown()) break;
      paintNoDriverNotice(window);
      return 0;
    case WM_ENDSESSION:
      // A shutdown that the system gave up after the teardown ran: end as that shutdown would have.
      if (!wParam && app.componentsReleased) ExitProcess(0);
      break;
  }
  return DefWindowProcA(window, message, wParam, lParam);
}
