// The long-lived objects, owned by the composition root: made by start-up in its order, and taken down by
// the teardown in the order it gives (the driver, the mixer, the card) and by their destruction at the end.
#pragma once

#include <memory>
#include <optional>

#include "capture/CaptureFileName.h"
#include "capture/win32/CaptureWindow.h"
#include "capture/win32/ProgramRecorder.h"
#include "card/TvCard.h"
#include "channels/Channel.h"
#include "channels/ChannelList.h"
#include "channels/win32/ChannelMenu.h"
#include "frames/win32/FramePath.h"
#include "settings/SettingsFile.h"
#include "video/win32/MainMenu.h"
#include "video/win32/ProgramPicture.h"

struct Components {
  explicit Components(const char* settingsPath) : settingsFile(settingsPath) {}

  SettingsFile settingsFile;
  // The current channel's record until a channel is applied: empty name, frequency 0, percentages 100.
  Channel blankChannel{"", 0};
  std::unique_ptr<TvCard> card;
  std::unique_ptr<CaptureWindow> captureWindow;
  // The frames in the program's hands, and the picture it draws of them; given up before the driver is.
  std::optional<frames::FramePath> framePath;
  std::optional<ProgramPicture> programPicture;
  std::optional<ProgramRecorder> programRecorder;
  std::optional<MainMenu> mainMenu;
  std::optional<ChannelMenu> channelMenu;
  std::unique_ptr<ChannelList> channels;
  std::unique_ptr<CaptureFileName> captureFileName;
};
