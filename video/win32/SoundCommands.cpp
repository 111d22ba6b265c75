#include "video/win32/SoundCommands.h"

#include "base/AppState.h"
#include "channels/win32/AudioMixer.h"
#include "channels/win32/SpeakerMute.h"
#include "osd/win32/OnScreenDisplay.h"
#include "video/LevelSteps.h"

// With the line input, the card's own sound level, unscaled; otherwise the global volume, scaled by the
// channel's percentage, which first ends the user's mute.
void stepVolume(bool up, bool lineInput) {
  if (lineInput) {
    app.lineVolume = video::stepVolume(app.lineVolume, up);
    writeVolume(lineInLine(), static_cast<uint32_t>(app.lineVolume));
    osd::show("Line Volume : %i %%", video::volumePercent(app.lineVolume));
  } else {
    endSpeakerMute();
    app.volume = video::stepVolume(app.volume, up);
    writeVolume(speakersLine(), currentSpeakerLevel());
    osd::show("Volume : %i %%", video::volumePercent(app.volume));
  }
}

void toggleMute() {
  if (toggleSpeakerMute()) osd::show("Mute");
  else osd::show("Volume : %i %%", video::volumePercent(app.volume));
}
