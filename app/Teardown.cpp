#include "app/Teardown.h"

#include <windows.h>

#include "app/CommandLineActions.h"
#include "base/AppState.h"
#include "base/win32/Controls.h"
#include "capture/CaptureFileName.h"
#include "capture/win32/CaptureWindow.h"
#include "card/TvCard.h"
#include "channels/win32/AudioMixer.h"
#include "channels/ChannelList.h"
#include "channels/win32/ChannelScan.h"
#include "channels/win32/SpeakerMute.h"
#include "platform/win32/OwnedHandles.h"
#include "settings/SettingsFile.h"
#include "res/resource.h"
#include "video/win32/PictureDialog.h"

namespace {

void collectControlValues() {
  app.frameRate = static_cast<int32_t>(unsignedField(app.capturePage, IDC_CAPTURE_FRAME_RATE));
  app.previewRate = static_cast<int32_t>(unsignedField(app.miscPage, IDC_MISC_PREVIEW_RATE));
  app.avSync = isChecked(app.capturePage, IDC_CAPTURE_AV_SYNC);
  app.shutdownAfterSchedule = isChecked(app.schedulerPage, IDC_SCHEDULE_SHUTDOWN);
}

void collectWindowPlaces() {
  RECT r;
  GetWindowRect(app.mainWindow, &r);
  app.windowX = r.left;
  app.windowY = r.top;
  app.windowWidth = r.right - r.left;
  app.windowHeight = r.bottom - r.top;
  GetWindowRect(app.panel, &r);
  app.panelX = r.left;
  app.panelY = r.top;
  collectPictureDialogPlace();
}

void enableShutdownPrivilege() {
  win::KernelHandle token;
  if (!OpenProcessToken(GetCurrentProcess(), TOKEN_ADJUST_PRIVILEGES | TOKEN_QUERY, token.receive())) return;
  TOKEN_PRIVILEGES privileges{};
  privileges.PrivilegeCount = 1;
  privileges.Privileges[0].Attributes = SE_PRIVILEGE_ENABLED;
  LookupPrivilegeValueA(nullptr, "SeShutdownPrivilege", &privileges.Privileges[0].Luid);
  AdjustTokenPrivileges(token.get(), FALSE, &privileges, 0, nullptr, nullptr);
}

}  // namespace

void shutdownComponents() {
  endChannelScan();
  if (app.fullScreen) app.captureWindow->leaveFullScreen();
  app.channels->save(*app.settingsFile);
  collectControlValues();
  collectWindowPlaces();
  lstrcpynA(app.captureFile, app.captureFileName->getBaseName(), captureFileSize);
  app.captureWindow->disconnect();
  writeVolume(speakersLine(), static_cast<uint32_t>(app.savedVolume));
  restoreSpeakerMute();
  writeVolume(lineInLine(), static_cast<uint32_t>(app.savedLineVolume));
  closeMixer();
  delete app.card;
  app.card = nullptr;
  app.componentsReleased = 1;
}

// When the system refuses to shut down, the teardown has already run: the program ends as if the shutdown
// had ended it, without writing the settings.
void shutdownComputer() {
  if (app.recording) return;
  shutdownComponents();
  // The card, the mixer and the driver are gone while the system ends the session: no page or key may
  // reach them any more.
  EnableWindow(app.panel, FALSE);
  EnableWindow(app.mainWindow, FALSE);
  enableShutdownPrivilege();
  // A refused shutdown still ends with the outcome of a command-line recording that asked for it.
  if (!ExitWindowsEx(EWX_SHUTDOWN | EWX_FORCE, 0)) ExitProcess(static_cast<UINT>(commandLineExitCode()));
}
