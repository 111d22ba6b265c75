#include "video/win32/MediaCommands.h"

#include "base/AppState.h"
#include "capture/win32/Recording.h"
#include "channels/win32/ChannelSwitching.h"
#include "video/InputTables.h"
#include "video/win32/SoundCommands.h"

bool onAppCommand(int command) {
  const video::MediaRow* row = video::mediaRowFor(command);
  if (!row) return false;
  switch (row->action) {
    case video::MediaAction::volumeUp: stepVolume(true, false); break;
    case video::MediaAction::volumeDown: stepVolume(false, false); break;
    case video::MediaAction::mute: toggleMute(); break;
    case video::MediaAction::channelUp: channelUp(); break;
    case video::MediaAction::channelDown: channelDown(); break;
    case video::MediaAction::record:
      if (!app.recording) toggleRecording();
      break;
    case video::MediaAction::stop:
      if (app.recording) toggleRecording();
      break;
    case video::MediaAction::nothing: break;
  }
  return true;
}
