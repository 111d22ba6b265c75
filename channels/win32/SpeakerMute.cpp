/*
 * Keeps one MuteState and carries it to the mixer and the menu's mark. With a mute switch the mute
 * is written there and the volume is left alone; without one the speakers line's volume is written
 * instead, as the mute lets it through.
 */
#include "channels/win32/SpeakerMute.h"

#include <windows.h>

#include "base/AppState.h"
#include "channels/win32/AudioMixer.h"
#include "channels/Channel.h"
#include "channels/MuteState.h"
#include "res/resource.h"
#include "channels/ChannelLevels.h"

namespace {

MuteState mute;

void apply() {
  if (mute.hasSwitch()) writeMute(speakersLine(), mute.muted());
  else writeVolume(speakersLine(), currentSpeakerLevel());
  CheckMenuItem(app.mainMenu, IDM_MUTE, MF_BYCOMMAND | (mute.muted() ? MF_CHECKED : MF_UNCHECKED));
}

}  // namespace

void findSpeakerMute() {
  bool hasSwitch = hasMuteSwitch(speakersLine());
  // The switch is read only when there is one; otherwise it counts as found off.
  mute.start(hasSwitch, hasSwitch && readMute(speakersLine()));
  CheckMenuItem(app.mainMenu, IDM_MUTE, MF_BYCOMMAND | (mute.muted() ? MF_CHECKED : MF_UNCHECKED));
}

bool toggleSpeakerMute() {
  mute.toggle();
  apply();
  return mute.muted();
}

void endSpeakerMute() {
  // The mixer and the menu are written only when end() returns true.
  if (mute.end()) apply();
}

uint32_t audibleSpeakerLevel(uint32_t level) { return mute.audible(level); }

uint32_t currentSpeakerLevel() {
  // Before a first switch has set a channel record, the global volume counts unscaled.
  int32_t percent = app.channelRecord ? app.channelRecord->volumePercent() : Channel::fullLevel;
  return mute.audible(static_cast<uint32_t>(channels::scaledLevel(app.volume, percent)));
}

void restoreSpeakerMute() {
  if (mute.hasSwitch()) writeMute(speakersLine(), mute.foundOn());
}
