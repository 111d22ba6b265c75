/*
 * Every switch ends up in switchTo on the interface thread, whichever thread asked for it. There
 * the input is chosen and app's current and previous channel are moved on before the tuner,
 * speakers and picture levels follow. The registered pickers are told last, once the switch is
 * done. Stepping up or down only works out an index and goes the same way, while a retune touches
 * nothing but the frequency.
 */
#include "channels/win32/ChannelSwitching.h"

#include <windows.h>

#include <algorithm>
#include <string>
#include <vector>

#include "base/AppState.h"
#include "base/win32/InterfaceThread.h"
#include "base/win32/Shell.h"
#include "card/TvCard.h"
#include "card/VideoInputs.h"
#include "channels/win32/AudioMixer.h"
#include "channels/Channel.h"
#include "channels/ChannelLevels.h"
#include "channels/ChannelList.h"
#include "channels/ProgrammeTitle.h"
#include "channels/win32/ChannelPicker.h"
#include "channels/win32/SpeakerMute.h"
#include "osd/win32/OnScreenDisplay.h"

namespace {

constexpr DWORD tunerSettleMilliseconds = 50;
constexpr int externalInput = 0;

std::vector<ChannelPicker*> pickers;

// Between two tuner channels nothing is selected, since the tuner input is already in use; 0 to 5
// selects it, 5 to 6 does not. Entering 0 selects the external input even from 0, so a reapply
// picks up a changed app.avInput.
void selectInput(int leaving, int entering) {
  if (entering == externalInput) app.card->selectInput(externalInputFor(app.avInput));
  else if (leaving == externalInput && app.tunerType > 0) app.card->selectTunerInput();
}

// The speakers stay muted while the tuner settles, then take the global level scaled by the channel, unless
// the user's mute holds them at 0.
void tuneMuted(const Channel& channel) {
  writeVolume(speakersLine(), 0);
  app.card->tune(static_cast<uint32_t>(channel.frequency()));
  // This wait runs on the interface thread, so each switch holds up its messages for 50 ms.
  Sleep(tunerSettleMilliseconds);
  writeVolume(speakersLine(),
              audibleSpeakerLevel(static_cast<uint32_t>(channels::scaledLevel(app.volume, channel.volumePercent()))));
}

void applyPictureLevels(const Channel& channel) {
  app.card->setBrightness(channels::scaledLevel(app.brightness, channel.brightnessPercent()));
  app.card->setContrast(channels::scaledLevel(app.contrast, channel.contrastPercent()));
  app.card->setSaturation(channels::scaledLevel(app.saturation, channel.saturationPercent()));
}

void switchTo(int n, bool evenIfCurrent) {
  if ((n == app.currentChannel && !evenIfCurrent) || n < 0 || n >= app.channels->count()) return;
  // After the shutdown command's teardown the card is gone while the windows, a mosaic or the schedule
  // poller may still ask for a channel until the system ends the program.
  if (!app.card) return;
  Channel& channel = *app.channels->get(n);
  // Needs the channel being left, so it comes before app.currentChannel is overwritten.
  selectInput(app.currentChannel, n);
  app.previousChannel = app.currentChannel;
  app.currentChannel = n;
  app.channelRecord = &channel;
  const std::string title = programmeTitleNow(n);
  if (title.empty()) osd::show("%i - %s", n, channel.name());
  else osd::show("%i - %s: %s", n, channel.name(), title.c_str());
  showInfo("%s", channel.name());
  tuneMuted(channel);
  applyPictureLevels(channel);
  for (ChannelPicker* picker : pickers) picker->showCurrent(app.previousChannel, n);
}

}  // namespace

void applyChannel(int n) {
  runOnInterfaceThread([n] { switchTo(n, false); });
}

void reapplyChannel(int n) {
  runOnInterfaceThread([n] { switchTo(n, true); });
}

void retuneCurrentChannel() {
  runOnInterfaceThread([] {
    const int n = app.currentChannel;
    // The list may have become shorter than the current index; then nothing is tuned.
    if (!app.card || n <= externalInput || n >= app.channels->count()) return;
    app.card->tune(static_cast<uint32_t>(app.channels->get(n)->frequency()));
  });
}

// Wraps within 1 to count - 1, leaving out the external input: with 4 entries, 3 is followed by 1.
// A list holding only entry 0 has nowhere to step.
void channelUp() {
  int count = app.channels->count();
  if (count == 1) return;
  applyChannel(app.currentChannel == count - 1 ? 1 : app.currentChannel + 1);
}

void channelDown() {
  int count = app.channels->count();
  if (count == 1) return;
  applyChannel(app.currentChannel == 1 ? count - 1 : app.currentChannel - 1);
}

void rebuildChannelLists() {
  for (ChannelPicker* picker : pickers) picker->refill(*app.channels);
}

void addChannelPicker(ChannelPicker& picker) { pickers.push_back(&picker); }

// The list holds bare pointers, so a picker must be removed before it is destroyed.
void removeChannelPicker(ChannelPicker& picker) {
  pickers.erase(std::remove(pickers.begin(), pickers.end(), &picker), pickers.end());
}
