#include "video/win32/MainWindowCommands.h"

#include "base/AppState.h"
#include "base/BoundedText.h"
#include "base/win32/Shell.h"
#include "capture/win32/CaptureWindow.h"
#include "capture/win32/RecorderChoice.h"
#include "capture/win32/Recording.h"
#include "card/TvCard.h"
#include "channels/win32/AvInput.h"
#include "channels/ChannelList.h"
#include "channels/win32/ChannelSwitching.h"
#include "video/win32/CaptureSizeCommand.h"
#include "video/win32/MainMenu.h"
#include "video/win32/SoundCommands.h"
#include "res/resource.h"
#include "video/win32/PictureShapeCommands.h"
#include "video/win32/ProgramPicture.h"
#include "video/win32/KeyListDialog.h"
#include "video/win32/PictureDialog.h"
#include "video/win32/Snapshot.h"

namespace {


struct ZoomCommand {
  int command;
  double percent;
};

const ZoomCommand zoomCommands[] = {
    {IDM_ZOOM_200, 200}, {IDM_ZOOM_150, 150}, {IDM_ZOOM_100, 100}, {IDM_ZOOM_75, 75},
    {IDM_ZOOM_50, 50},   {IDM_ZOOM_25, 25},   {IDM_ZOOM_10, 10},
};

bool runZoomCommand(int command) {
  for (const ZoomCommand& zoom : zoomCommands) {
    if (zoom.command == command) {
      zoomTo(zoom.percent);
      return true;
    }
  }
  return false;
}

}  // namespace


void setAlwaysOnTop(bool toggle) {
  if (toggle) app.alwaysOnTop = !app.alwaysOnTop;
  CheckMenuItem(app.mainMenu, IDM_ALWAYS_ON_TOP, MF_BYCOMMAND | (app.alwaysOnTop ? MF_CHECKED : MF_UNCHECKED));
  app.captureWindow->setTopmost(app.alwaysOnTop);
}

void zoomTo(double percent) {
  if (app.fullScreen) app.captureWindow->setFullScreen(true);
  app.captureWindow->zoom(percent);
}

void showSourceDialog() {
  withCursorShown([] { app.captureWindow->sourceDialog(); });
}

void showCompressionDialog() {
  withCursorShown([] { app.captureWindow->compressionDialog(); });
}

// Unlike the Capture Size command, the new format's size does not count as the capture size kept.
void showFormatDialog() {
  ProgramPicture* picture = programPicture();
  if (picture) picture->giveWayToDriver(true);
  withCursorShown([] { app.captureWindow->formatDialog(); });
  if (picture) picture->giveWayToDriver(false);
  if (app.fullScreen) app.captureWindow->setFullScreen(true);
  app.captureWindow->sizeToCapture();
}

void onCommand(int command) {
  if (runZoomCommand(command)) return;
  if (command >= IDM_CHANNEL_FIRST && command < IDM_CHANNEL_FIRST + app.channels->count()) {
    applyChannel(command - IDM_CHANNEL_FIRST);
    return;
  }
  if (command >= IDM_DEINTERLACE_OFF && command <= IDM_DEINTERLACE_MOTION) {
    if (programPicture()) programPicture()->choose(frames::deinterlaceModeFromSetting(command - IDM_DEINTERLACE_FIRST));
    return;
  }
  if (command == IDM_RECORDER_DRIVER || command == IDM_RECORDER_ZELO) {
    // A running recording keeps the recorder it started with.
    if (!app.recording) chooseRecorder(command - IDM_RECORDER_FIRST);
    return;
  }
  if (command >= IDM_ASPECT_4_3 && command <= IDM_ASPECT_16_9_ZOOM) {
    setAspect(capture::aspectFromSetting(command - IDM_ASPECT_FIRST));
    return;
  }
  switch (command) {
    case IDM_AV_COMPOSITE: setAvInput(0); break;
    case IDM_AV_SVIDEO: setAvInput(1); break;
    case IDM_CAPTURE_SIZE: captureSize(); break;
    case IDM_FORMAT_DIALOG: showFormatDialog(); break;
    case IDM_SOURCE_DIALOG: showSourceDialog(); break;
    case IDM_COMPRESSION_DIALOG: showCompressionDialog(); break;
    case IDM_EXIT: requestQuit(); break;
    case IDM_START_CAPTURE:
    case IDM_STOP_CAPTURE: toggleRecording(); break;
    case IDM_CONTROL_PANEL: runShellCommand(ShellCommand::togglePanel); break;
    case IDM_FULL_SCREEN: app.captureWindow->setFullScreen(true); break;
    case IDM_SHUTDOWN: runShellCommand(ShellCommand::shutDown); break;
    case IDM_ALWAYS_ON_TOP: setAlwaysOnTop(true); break;
    case IDM_DUMP_REGISTERS: app.card->dumpRegisters(); break;
    case IDM_SNAPSHOT: takeSnapshot(); break;
    case IDM_MUTE: toggleMute(); break;
    case IDM_PICTURE_DIALOG: showPictureDialog(); break;
    case IDM_KEY_LIST: withCursorShown(showKeyList); break;
    case IDM_RECORDER_COMPRESSOR: chooseRecorderCompressor(app.mainWindow); break;
    case IDM_TIMERS: runShellCommand(ShellCommand::showTimers); break;
    case IDM_GUIDE: runShellCommand(ShellCommand::showGuide); break;
  }
}
