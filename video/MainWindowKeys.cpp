#include "video/MainWindowKeys.h"

#include <windows.h>

#include "app/state/AppState.h"
#include "card/TvCard.h"
#include "channels/AudioMixer.h"
#include "channels/Channel.h"
#include "channels/ChannelLevels.h"
#include "channels/ChannelList.h"
#include "channels/ChannelSwitching.h"
#include "video/AspectCommands.h"
#include "video/KeypadEntry.h"
#include "video/LevelSteps.h"
#include "video/MainWindowCommands.h"
#include "video/OnScreenDisplay.h"

namespace {

video::KeypadEntry keypad;

constexpr int aspectKey = 'A';

bool shiftDown() { return GetKeyState(VK_SHIFT) < 0; }
bool controlDown() { return GetKeyState(VK_CONTROL) < 0; }

void stepBrightness(bool up) {
  app.brightness = video::stepPictureLevel(app.brightness, up, shiftDown());
  app.card->setBrightness(channels::scaledLevel(app.brightness, app.channelRecord->brightnessPercent()));
  osd::show("Brightness : %i", app.brightness);
}

void stepContrast(bool up) {
  app.contrast = video::stepPictureLevel(app.contrast, up, shiftDown());
  app.card->setContrast(channels::scaledLevel(app.contrast, app.channelRecord->contrastPercent()));
  osd::show("Contrast : %i", app.contrast);
}

void stepSaturation(bool up) {
  app.saturation = video::stepPictureLevel(app.saturation, up, shiftDown());
  app.card->setSaturation(channels::scaledLevel(app.saturation, app.channelRecord->saturationPercent()));
  osd::show("Saturation : %i", app.saturation);
}

// With Shift the line input, the card's own sound level, unscaled; otherwise the global volume, scaled by
// the channel's percentage.
void stepVolume(bool up) {
  if (shiftDown()) {
    app.lineVolume = video::stepVolume(app.lineVolume, up);
    writeVolume(lineInLine(), static_cast<uint32_t>(app.lineVolume));
    osd::show("Line Volume : %i %%", video::volumePercent(app.lineVolume));
  } else {
    app.volume = video::stepVolume(app.volume, up);
    writeVolume(speakersLine(),
                static_cast<uint32_t>(channels::scaledLevel(app.volume, app.channelRecord->volumePercent())));
    osd::show("Volume : %i %%", video::volumePercent(app.volume));
  }
}

void showInformationLine() {
  const char* name = app.currentChannel < app.channels->count() ? app.channels->get(app.currentChannel)->name() : "";
  osd::show("%i - %s   (Vol:%i%% - %i%%)", app.currentChannel, name, video::volumePercent(app.volume),
            video::volumePercent(app.lineVolume));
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

}  // namespace

void onKeyDown(int key) {
  if (video::keypad::isDigit(key)) {
    if (auto channel = keypad.keyDown(key)) applyChannel(*channel);
    return;
  }
  switch (key) {
    case VK_BACK: applyChannel(app.previousChannel); break;
    case VK_SPACE: openChannelMenu(); break;
    case VK_PRIOR: stepBrightness(true); break;
    case VK_NEXT: stepBrightness(false); break;
    case VK_HOME: stepContrast(true); break;
    case VK_END: stepContrast(false); break;
    case VK_INSERT: stepSaturation(true); break;
    case VK_DELETE: stepSaturation(false); break;
    case VK_RIGHT:
    case VK_ADD: stepVolume(true); break;
    case VK_LEFT:
    case VK_SUBTRACT: stepVolume(false); break;
    case VK_UP: channelUp(); break;
    case VK_DOWN: channelDown(); break;
    case VK_DECIMAL: showInformationLine(); break;
    case aspectKey:
      if (!shiftDown() && !controlDown()) stepAspect();
      break;
  }
}

void onKeyUp(int key) {
  if (!video::keypad::isDigit(key)) return;
  if (auto channel = keypad.keyUp(key)) applyChannel(*channel);
}
