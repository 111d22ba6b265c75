#include "video/win32/MainWindowKeys.h"

#include <windows.h>

#include "base/AppState.h"
#include "channels/ProgrammeTitle.h"
#include "channels/Channel.h"
#include "channels/ChannelList.h"
#include "channels/win32/ChannelSwitching.h"
#include "video/win32/PictureShapeCommands.h"
#include "video/win32/ProgramPicture.h"
#include "video/InputTables.h"
#include "video/KeypadEntry.h"
#include "video/LevelSteps.h"
#include "video/win32/MainMenu.h"
#include "video/win32/SoundCommands.h"
#include "osd/win32/OnScreenDisplay.h"
#include "video/win32/PictureAdjust.h"
#include "video/PictureLevels.h"
#include "video/win32/Snapshot.h"

namespace {

video::KeypadEntry keypad;

bool shiftDown() { return GetKeyState(VK_SHIFT) < 0; }
bool controlDown() { return GetKeyState(VK_CONTROL) < 0; }

void stepPicture(const video::PictureLevel& level, bool up) {
  setPictureLevel(level, video::stepLevel(level, app.*level.level, up, shiftDown()));
}

void showInformationLine() {
  const char* name = app.currentChannel < app.channels->count() ? app.channels->get(app.currentChannel)->name() : "";
  const std::string title = programmeTitleNow(app.currentChannel);
  if (title.empty())
    osd::show("%i - %s   (Vol:%i%% - %i%%)", app.currentChannel, name, video::volumePercent(app.volume),
              video::volumePercent(app.lineVolume));
  else
    osd::show("%i - %s: %s   (Vol:%i%% - %i%%)", app.currentChannel, name, title.c_str(),
              video::volumePercent(app.volume), video::volumePercent(app.lineVolume));
}

// A Space typed on the keyboard has already been translated into a WM_CHAR by the message loop when its key
// press arrives here. Left in the queue, the character reaches the menu's own loop, which takes it as a
// key for the menu and closes the menu at once.
void dropTypedSpace() {
  MSG pending;
  if (PeekMessageA(&pending, app.mainWindow, WM_CHAR, WM_CHAR, PM_NOREMOVE) && pending.wParam == ' ')
    PeekMessageA(&pending, app.mainWindow, WM_CHAR, WM_CHAR, PM_REMOVE);
}

void openChannelMenu() {
  dropTypedSpace();
  openPopupMenu(app.channelMenu);
}

void runKeyAction(video::KeyAction action, int key) {
  switch (action) {
    case video::KeyAction::keypadDigit:
      if (auto channel = keypad.keyDown(key)) applyChannel(*channel);
      break;
    case video::KeyAction::previousChannel: applyChannel(app.previousChannel); break;
    case video::KeyAction::channelMenu: openChannelMenu(); break;
    case video::KeyAction::volumeUp: stepVolume(true, shiftDown()); break;
    case video::KeyAction::volumeDown: stepVolume(false, shiftDown()); break;
    case video::KeyAction::channelUp: channelUp(); break;
    case video::KeyAction::channelDown: channelDown(); break;
    case video::KeyAction::informationLine: showInformationLine(); break;
    case video::KeyAction::mute: toggleMute(); break;
    case video::KeyAction::snapshot: takeSnapshot(); break;
    case video::KeyAction::aspect:
      if (!shiftDown() && !controlDown()) stepAspect();
      break;
    case video::KeyAction::deinterlace:
      if (!shiftDown() && !controlDown() && programPicture()) programPicture()->step();
      break;
  }
}

}  // namespace

void onKeyDown(int key) {
  bool up = false;
  if (const video::PictureLevel* level = video::pictureLevelForKey(key, up)) {
    stepPicture(*level, up);
  } else if (const video::KeyRow* row = video::keyRowFor(key)) {
    runKeyAction(row->action, key);
  }
}

void onKeyUp(int key) {
  if (!video::keypad::isDigit(key)) return;
  if (auto channel = keypad.keyUp(key)) applyChannel(*channel);
}
