#include "video/win32/Mosaic.h"

#include <windows.h>
#include <vfw.h>

#include <algorithm>
#include <atomic>
#include <optional>
#include <vector>

#include "base/AppState.h"
#include "base/BoundedText.h"
#include "base/win32/InterfaceThread.h"
#include "base/win32/Shell.h"
#include "capture/win32/CaptureWindow.h"
#include "channels/win32/AudioMixer.h"
#include "channels/Channel.h"
#include "channels/ChannelList.h"
#include "channels/win32/ChannelSwitching.h"
#include "platform/win32/OwnedHandles.h"
#include "video/MosaicGrid.h"
#include "osd/win32/OnScreenDisplay.h"

namespace {

constexpr DWORD settleMilliseconds = 250;
constexpr COLORREF labelColour = RGB(255, 255, 128);
constexpr char labelFace[] = "Arial";

// What the click handling reads of the current run; written on the interface thread when a run begins.
video::MosaicGrid grid;
// One mosaic thread at most: a run asked for while one is ending is taken over by that thread.
std::atomic<bool> threadRunning{false};
// Between a run's beginning and its end, on the interface thread: while a run is open, its thread tunes.
bool runOpen = false;
std::vector<MosaicView*> views;
constexpr char notStartedText[] = "Cannot show the mosaic: no thread could be started";

// The main window's context with the label font selected, and a memory context for the grabbed frames.
// Members go in reverse order: the font is taken out of the context before it is deleted.
struct Drawing {
  win::WindowDc window;
  win::MemoryDc memory;
  win::Font font;
  win::SelectedObject fontSelected;

  Drawing(HWND mainWindow, HWND pictureWindow, const osd::FontSize& size)
      : window(mainWindow),
        memory(win::WindowDc(pictureWindow).get()),
        font(CreateFontA(size.height, size.width, 0, 0, FW_SEMIBOLD, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                         OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH, labelFace)),
        fontSelected(window.get(), font.get()) {}
};

// The state of one run; its drawing is made and released on the interface thread.
struct Run {
  video::MosaicLayout layout;
  int channels = 0;  // n, the tuner channels when the run began
  int pictureWidth = 0, pictureHeight = 0;
  bool osdWasOn = false;
  uint32_t savedLineVolume = 0;
  std::optional<Drawing> drawing;
};

void beginRun(Run& run) {
  runOpen = true;
  run.channels = app.channels->count() - 1;
  run.osdWasOn = app.osdEnabled != 0;
  osd::disable();
  RECT client;
  GetClientRect(app.mainWindow, &client);
  run.layout = video::mosaicLayout(client.right, client.bottom, run.channels);
  grid = run.layout.grid;
  CAPSTATUS status{};
  app.captureWindow->getStatus(status);
  run.pictureWidth = static_cast<int>(status.uiImageWidth);
  run.pictureHeight = static_cast<int>(status.uiImageHeight);
  SetWindowPos(app.videoWindow, nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOZORDER);
  app.mosaicPick = app.currentChannel;
  run.savedLineVolume = readVolume(lineInLine());
  writeVolume(lineInLine(), 0);
  run.drawing.emplace(app.mainWindow, app.videoWindow, video::mosaicLabelFont(grid));
  HDC windowDc = run.drawing->window.get();
  SetTextColor(windowDc, labelColour);
  SetBkMode(windowDc, TRANSPARENT);
}

// Grabs the current frame through the clipboard and draws it with its label into the cell. A grab that
// gives no bitmap leaves the cell as it was.
void drawCell(const Run& run, const video::MosaicCell& cell) {
  if (IsWindow(app.videoWindow)) SendMessageA(app.videoWindow, WM_CAP_EDIT_COPY, 0, 0);
  win::OpenedClipboard clipboard(nullptr);
  if (!clipboard.isOpen()) return;
  HDC windowDc = run.drawing->window.get(), memoryDc = run.drawing->memory.get();
  if (HGDIOBJ frame = GetClipboardData(CF_BITMAP)) {
    win::SelectedObject frameSelected(memoryDc, frame);
    StretchBlt(windowDc, cell.x, cell.y, grid.cellWidth, grid.cellHeight, memoryDc, 0, 0, run.pictureWidth,
               run.pictureHeight, SRCCOPY);
  }
  // The entry may be gone since the switch if the list shrank meanwhile: label only what is still there.
  if (cell.channel < app.channels->count()) {
    Text label = formatText("%i - %s", cell.channel, app.channels->get(cell.channel)->name());
    ExtTextOutA(windowDc, cell.x, cell.y, 0, nullptr, label.chars, lstrlenA(label.chars), nullptr);
  }
}

void endRun(Run& run) {
  if (run.osdWasOn) osd::enable();
  app.captureWindow->fitToMain();
  applyChannel(app.mosaicPick);
  writeVolume(lineInLine(), run.savedLineVolume);
  run.drawing.reset();
  runOpen = false;
}

// The next cell, following a list that shrank during the run: a channel that is gone restarts the walk.
video::MosaicCell nextCell(const Run& run, const video::MosaicCell& cell) {
  video::MosaicCell next = video::nextMosaicCell(run.layout, run.channels, cell);
  if (next.channel >= app.channels->count()) next = video::MosaicCell{};
  return next;
}

// True when a run was made and ended because the flag was cleared.
bool runMosaic() {
  Run run;
  bool begun = false;
  // The list is read on the interface thread only, where the TV page and the scan change it.
  runOnInterfaceThread([&] {
    begun = app.channels->count() >= 2;  // else nothing to show; the flag stays set until the next command
    if (begun) beginRun(run);
  });
  if (!begun) return false;
  video::MosaicCell cell;
  while (app.mosaicActive) {
    applyChannel(cell.channel);
    Sleep(settleMilliseconds);
    runOnInterfaceThread([&] {
      drawCell(run, cell);
      cell = nextCell(run, cell);
    });
  }
  runOnInterfaceThread([&] { endRun(run); });
  return true;
}

void mosaicThread() {
  bool again;
  do {
    bool stopped = runMosaic();
    threadRunning = false;
    // Started again while this run was ending: no other thread was started for it, so this one goes on.
    again = stopped && app.mosaicActive && !threadRunning.exchange(true);
  } while (again);
}

// A run that no thread would carry out is no run: the flag, the cursor and the box go back.
void startRun() {
  app.mosaicActive = 1;
  ShowCursor(TRUE);
  if (threadRunning.exchange(true) || startDetachedThread(mosaicThread)) return;
  threadRunning = false;
  app.mosaicActive = 0;
  ShowCursor(FALSE);
  showInfo("%s", notStartedText);
}

}  // namespace

void addMosaicView(MosaicView& view) { views.push_back(&view); }

void removeMosaicView(MosaicView& view) { views.erase(std::remove(views.begin(), views.end(), &view), views.end()); }

void toggleMosaic() {
  if (app.mosaicActive) {
    app.mosaicActive = 0;
    ShowCursor(FALSE);
  } else {
    startRun();
  }
  for (MosaicView* view : views) view->showMosaicActive(app.mosaicActive != 0);
}

bool mosaicRunning() { return app.mosaicActive || threadRunning; }

void endMosaicOnto(int channel) {
  if (app.mosaicActive) toggleMosaic();
  if (channel < 0) return;
  app.mosaicPick = channel;
  if (!runOpen) applyChannel(channel);
}

bool mosaicChannelAt(int x, int y, int& channel) {
  auto found = video::mosaicChannelAt(grid, app.channels->count(), x, y);
  if (!found) return false;
  channel = *found;
  return true;
}
