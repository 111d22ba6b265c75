#include "app/Teardown.h"

#include <windows.h>

#include "app/CommandLineActions.h"
#include "app/Components.h"
#include "app/TimersAndGuide.h"
#include "base/AppState.h"
#include "channels/win32/AudioMixer.h"
#include "channels/win32/ChannelScan.h"
#include "channels/win32/SpeakerMute.h"
#include "panel/ControlPanel.h"
#include "panel/PanelWindow.h"
#include "platform/win32/OwnedHandles.h"
#include "capture/win32/RecordingView.h"
#include "video/win32/Mosaic.h"
#include "video/win32/PictureDialog.h"
#include "video/win32/ProgramPicture.h"

namespace {

Components* components;

void collectMainWindowPlace() {
  RECT r;
  GetWindowRect(app.mainWindow, &r);
  app.windowX = r.left;
  app.windowY = r.top;
  app.windowWidth = r.right - r.left;
  app.windowHeight = r.bottom - r.top;
}

// A level found at start goes back; one that could not be read is left as it is now.
void putBack(uint32_t line, int32_t saved) {
  if (saved != unreadVolume) writeVolume(line, static_cast<uint32_t>(saved));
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

// The program's picture and the frame stream it draws from go before the driver that feeds them.
void releaseFrames() {
  if (!components) return;
  setProgramRecorder(nullptr);
  components->programRecorder.reset();
  setProgramPicture(nullptr);
  if (components->programPicture) {
    removeRecordingView(*components->programPicture);
    removeMosaicView(*components->programPicture);
  }
  components->programPicture.reset();
  components->framePath.reset();
}

}  // namespace

void setTeardownComponents(Components* made) { components = made; }

void shutdownComponents() {
  stopTimersAndGuide();
  endChannelScan();
  if (app.fullScreen) app.captureWindow->leaveFullScreen();
  app.channels->save(*app.settingsFile);
  collectPanelValues();
  collectMainWindowPlace();
  collectPictureDialogPlace();
  lstrcpynA(app.captureFile, app.captureFileName->getBaseName(), captureFileSize);
  releaseFrames();
  app.captureWindow->disconnect();
  putBack(speakersLine(), app.savedVolume);
  restoreSpeakerMute();
  putBack(lineInLine(), app.savedLineVolume);
  closeMixer();
  app.card = nullptr;
  if (components) components->card.reset();
  app.componentsReleased = 1;
}

// When the system refuses to shut down, the teardown has already run: the program ends as if the shutdown
// had ended it, without writing the settings.
void shutdownComputer() {
  if (app.recording) return;
  shutdownComponents();
  // The card, the mixer and the driver are gone while the system ends the session: no page or key may
  // reach them any more.
  EnableWindow(panelWindow(), FALSE);
  EnableWindow(app.mainWindow, FALSE);
  enableShutdownPrivilege();
  // A refused shutdown still ends with the outcome of a command-line recording that asked for it.
  if (!ExitWindowsEx(EWX_SHUTDOWN | EWX_FORCE, 0)) ExitProcess(static_cast<UINT>(commandLineExitCode()));
}
