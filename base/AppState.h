// The one process-wide record of settings and shared run-time state: the model every layer reads and writes.
// It names the long-lived objects, which the composition root owns, and the main window's handles; the
// control panel's windows are the panel's own. Flags are 32-bit integers holding 0 or 1; the few that worker
// threads read while the interface thread changes them are atomic.
#pragma once

#include <atomic>
#include <cstdint>

#include "platform/Handles.h"

class SettingsFile;
class TvCard;
class CaptureWindow;
class ChannelList;
class CaptureFileName;
class Channel;

constexpr int captureFileSize = 256;  // text of up to 255 characters
// Where the picture dialog first opens: beside the picture of a first start.
constexpr int32_t pictureDialogFirstX = 330, pictureDialogFirstY = 0;
constexpr int frequencyTableNameSize = 64;
constexpr int32_t unreadVolume = -1;
constexpr int guideFileSize = 260;  // a Windows path of up to 259 characters

struct AppState {
  // Settings, with the values they hold when the settings file has no key for them.
  int32_t osdEnabled = 1;
  int32_t showTime = 0;
  int32_t shutdownAfterSchedule = 0;
  int32_t panelVisible = 1;
  int32_t showCaptureInfo = 0;
  int32_t alwaysOnTop = 1;
  int32_t autoNumber = 0;
  int32_t fullScreen = 0;
  int32_t windowX = 0, windowY = 0;
  int32_t windowWidth = 320, windowHeight = 240;
  int32_t panelX = 0, panelY = 240;
  int32_t pictureDialogX = pictureDialogFirstX, pictureDialogY = pictureDialogFirstY;
  int32_t captureDriver = 0;
  int32_t tunerType = 0;
  int32_t highQuality = 0;
  int32_t altTunerAddress = 0;
  int32_t videoStandard = 0;
  int32_t currentChannel = 0;
  int32_t volume = 0, lineVolume = 0;                      // the mixer's levels at start
  int32_t brightness = 0, contrast = 0, saturation = 0;    // the decoder's levels at start
  int32_t hue = 0;                                         // signed, -128 to 127; 0 shifts nothing
  int32_t audioFormat = 8;
  int32_t captureAudio = 1;
  int32_t avSync = 0;
  int32_t overlay = 1;
  int32_t frameRate = 25;
  int32_t previewRate = 10;
  char captureFile[captureFileSize] = "C:\\Capture.avi";
  std::atomic<int32_t> scheduleEnabled{0};
  int32_t scheduleChannel = 0;
  uint64_t scheduleStart = 0, scheduleEnd = 0;             // local file times, whole minutes
  int32_t codecIndex = -1;
  char frequencyTable[frequencyTableNameSize] = "None";  // the channel plan's name, as stored
  int32_t aspect = 0;   // 0 4:3, 1 16:9, 2 16:9 Zoom
  int32_t avInput = 0;  // the AV channel's connector: 0 composite, 1 S-Video
  int32_t deinterlace = 0;
  int32_t recorder = 0;        // 0 the capture driver's (AVI 1.0), 1 the program's own (AVI 2.0)
  int32_t recorderCodec = 0;   // the program's recorder's compressor as its FOURCC; 0 none
  int32_t recorderQuality = -1;    // 0 to 10000; -1 the codec's own
  int32_t recorderKeyFrames = 0;   // a key frame every so many frames; 0 the codec's own  // 0 the driver's picture; 1 Weave, 2 Bob, 3 Blend, 4 Motion adaptive: the program's
  char guideFile[guideFileSize] = "";  // the XMLTV file of the programme guide; empty: none

  // Shared run-time state.
  int32_t screenWidth = 0, screenHeight = 0;
  std::atomic<int32_t> recording{0};
  int32_t atCaptureSize = 0;
  int32_t fullScreenBeforeRecording = 0;
  int32_t rectSavedForRecording = 0;
  int32_t panelVisibleAtRecordStart = 0;
  std::atomic<int32_t> mosaicActive{0};
  std::atomic<int32_t> mosaicPick{0};
  int32_t previousChannel = 0;
  std::atomic<int32_t> scheduledRecording{0};
  int32_t aboutOpen = 0;
  int32_t savedVolume = 0, savedLineVolume = 0;  // unreadVolume: none could be read, none is put back
  int32_t captureDriveIndex = -1;
  // Set by the teardown: the card, the mixer and the driver are gone, so no key or command may reach them.
  int32_t componentsReleased = 0;

  // Objects, owned by the composition root for the whole run (channelRecord follows the current channel).
  SettingsFile* settingsFile = nullptr;
  TvCard* card = nullptr;
  CaptureWindow* captureWindow = nullptr;
  ChannelList* channels = nullptr;
  CaptureFileName* captureFileName = nullptr;
  Channel* channelRecord = nullptr;

  // Handles.
  InstanceHandle instance = nullptr;
  WindowHandle mainWindow = nullptr;
  WindowHandle videoWindow = nullptr;
  MenuHandle mainMenu = nullptr;
  MenuHandle channelMenu = nullptr;
  AcceleratorHandle mainAccelerators = nullptr, captureAccelerators = nullptr, miscAccelerators = nullptr;
};

extern AppState app;
