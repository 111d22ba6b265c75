#include "channels/SpeakerMute.h"

#include <windows.h>

#include "app/state/AppState.h"
#include "channels/AudioMixer.h"
#include "channels/Channel.h"
#include "res/resource.h"
#include "video/LevelSteps.h"
#include "video/OnScreenDisplay.h"

namespace {

bool hasSwitch = false;
bool foundMuted = false;
bool muted = false;

void markMenu() {
  CheckMenuItem(app.mainMenu, IDM_MUTE, MF_BYCOMMAND | (muted ? MF_CHECKED : MF_UNCHECKED));
}

void apply() {
  if (hasSwitch) writeMute(speakersLine(), muted);
  else writeVolume(speakersLine(), currentSpeakerLevel());
  markMenu();
}

}  // namespace

// A switch found on keeps the sound off: the program starts as muted as the system was.
void findSpeakerMute() {
  hasSwitch = hasMuteSwitch(speakersLine());
  foundMuted = hasSwitch && readMute(speakersLine());
  muted = foundMuted;
  markMenu();
}

bool speakersMuted() { return muted; }

void toggleSpeakerMute() {
  muted = !muted;
  apply();
  if (muted) osd::show("Mute");
  else osd::show("Volume : %i %%", video::volumePercent(app.volume));
}

void endSpeakerMute() {
  if (!muted) return;
  muted = false;
  apply();
}

uint32_t audibleSpeakerLevel(uint32_t level) { return muted && !hasSwitch ? 0 : level; }

uint32_t currentSpeakerLevel() {
  int32_t percent = app.channelRecord ? app.channelRecord->volumePercent() : Channel::fullLevel;
  return audibleSpeakerLevel(static_cast<uint32_t>(video::scaledLevel(app.volume, percent)));
}

void restoreSpeakerMute() {
  if (hasSwitch) writeMute(speakersLine(), foundMuted);
}
