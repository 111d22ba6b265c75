#include <windows.h>
#include <commdlg.h>
#include <vfw.h>

#include <optional>

#include "base/AppState.h"
#include "base/BoundedText.h"
#include "base/win32/Controls.h"
#include "base/win32/Shell.h"
#include "capture/AudioFormats.h"
#include "capture/CaptureFileName.h"
#include "capture/win32/CaptureWindow.h"
#include "capture/win32/Recording.h"
#include "capture/win32/RecordingView.h"
#include "channels/ChannelList.h"
#include "channels/win32/ChannelPicker.h"
#include "channels/win32/ChannelSwitching.h"
#include "panel/AboutBox.h"
#include "panel/CapturePage.h"
#include "panel/ChannelBox.h"
#include "panel/EditControlField.h"
#include "panel/MiscPage.h"
#include "panel/PanelVisibility.h"
#include "panel/RecordButton.h"
#include "platform/Platform.h"
#include "res/resource.h"
#include "video/win32/MainWindowCommands.h"
#include "video/win32/Mosaic.h"
#include "video/win32/ProgramPicture.h"

namespace {

constexpr int driverSlots = 10;
constexpr int driverTextSize = 255;
constexpr DWORD fileDialogFlags = OFN_NOCHANGEDIR | OFN_PATHMUSTEXIST;

HWND capturePage;

// The page as recording sees it: the Record button's face and the statistics fields.
class RecordingFields : public RecordingView {
 public:
  void showRecording(bool running) override {
    if (running) showRecordButton(capturePage, IDC_CAPTURE_RECORD, "Stop", IDI_STOP);
    else showRecordButton(capturePage, IDC_CAPTURE_RECORD, "Record", IDI_RECORD);
  }
  void showStatistics(const capture::StatisticsTexts& texts) override {
    setControlText(capturePage, IDC_CAPTURE_FILE_SIZE, texts.fileSize.chars);
    setControlText(capturePage, IDC_CAPTURE_CURRENT, texts.current.chars);
    setControlText(capturePage, IDC_CAPTURE_AVERAGE, texts.average.chars);
  }
  // Text that is not a number reads 0, as the field's number.
  bool frameRateEntered(int32_t& rate) override {
    rate = static_cast<int32_t>(unsignedField(capturePage, IDC_CAPTURE_FRAME_RATE));
    return true;
  }
};

// The channel box follows the current channel.
class CaptureChannelBox : public ChannelBox {
 public:
  using ChannelBox::ChannelBox;
  int selectionAfterRefill() const override { return app.currentChannel; }
  void showCurrent(int, int current) override { select(current); }
};

class MosaicBox : public MosaicView {
 public:
  void showMosaicActive(bool active) override { setChecked(capturePage, IDC_CAPTURE_MOSAIC, active); }
};

RecordingFields recordingFields;
MosaicBox mosaicBox;
EditControlField fileField;
std::optional<CaptureChannelBox> channelBox;

void showInInfoField(const char* text) { setControlText(capturePage, IDC_CAPTURE_INFO, text); }

void fillDriverList(HWND page) {
  HWND list = GetDlgItem(page, IDC_CAPTURE_DRIVER);
  for (int i = 0; i < driverSlots; ++i) {
    char name[driverTextSize], version[driverTextSize];
    if (!capGetDriverDescriptionA(static_cast<WORD>(i), name, sizeof name, version, sizeof version)) continue;
    addComboItem(list, name, i);
  }
  SendMessageA(list, CB_SETCURSEL, app.captureDriver, 0);
}

void fillAudioFormats(HWND page) {
  HWND list = GetDlgItem(page, IDC_CAPTURE_AUDIO_FORMAT);
  for (int i = 0; i < capture::audioFormatCount; ++i) {
    const AudioFormatEntry& row = capture::audioFormats[i];
    Text text = formatText("%i Hz, %2i bits, %s", row.samplesPerSecond, row.bitsPerSample,
                           row.channels == 1 ? "Mono" : "Stereo");
    addComboItem(list, text.chars, i);
  }
  SendMessageA(list, CB_SETCURSEL, app.audioFormat, 0);
}

// The empty field 1027 lies under the Info field: clipped by it, it never paints over the Info text.
void keepInfoFieldOnTop(HWND page) {
  HWND under = GetDlgItem(page, IDC_CAPTURE_UNDER_INFO);
  SetWindowLongA(under, GWL_STYLE, GetWindowLongA(under, GWL_STYLE) | WS_CLIPSIBLINGS);
}

void initialise(HWND page) {
  capturePage = page;
  keepInfoFieldOnTop(page);
  showRecordButton(page, IDC_CAPTURE_RECORD, "Record", IDI_RECORD);
  setUnsignedField(page, IDC_CAPTURE_FRAME_RATE, static_cast<UINT>(app.frameRate));
  fillDriverList(page);
  fillAudioFormats(page);
  setInfoSink(showInInfoField);
  addRecordingView(recordingFields);
  addMosaicView(mosaicBox);
  channelBox.emplace(GetDlgItem(page, IDC_CAPTURE_CHANNEL));
  addChannelPicker(*channelBox);
  fileField = EditControlField(GetDlgItem(page, IDC_CAPTURE_FILE));
}

// Nothing outside the page refers to it, its fields or its boxes once it is gone.
void release() {
  if (app.captureFileName) app.captureFileName->attachEdit(nullptr);
  removeChannelPicker(*channelBox);
  channelBox.reset();
  removeMosaicView(mosaicBox);
  removeRecordingView(recordingFields);
  setInfoSink(nullptr);
  capturePage = nullptr;
}

// Deletes the file that the shown name names, without asking, and says so.
void deleteCaptureFile() {
  const char* name = app.captureFileName->current();
  if (platform::deleteFile(name)) showInfo("Deleting %s", name);
  else showInfo("Cannot delete %s", name);
  showCaptureStatistics();
}

void browseForCaptureFile() {
  char file[captureNameSize];
  lstrcpynA(file, app.captureFileName->current(), sizeof file);
  Text directory = formatText("%s%s", "C:", "\\");
  OPENFILENAMEA dialog{};
  dialog.lStructSize = OPENFILENAME_SIZE_VERSION_400A;
  dialog.hwndOwner = app.mainWindow;
  dialog.lpstrFile = file;
  dialog.nMaxFile = sizeof file;
  dialog.lpstrInitialDir = directory.chars;
  dialog.lpstrTitle = "Set Capture File ...";
  dialog.Flags = fileDialogFlags;
  if (GetOpenFileNameA(&dialog) && !app.captureFileName->setFromPath(file))
    showInfo("%s", app.captureFileName->refusal());
}

void selectDriver(HWND page) {
  ProgramPicture* picture = programPicture();
  if (picture) picture->giveWayToDriver(true);
  app.captureDriver = comboSelection(page, IDC_CAPTURE_DRIVER);
  app.captureWindow->connect(app.captureDriver);
  app.captureWindow->showOverlay();
  useOverlay();
  if (picture) picture->giveWayToDriver(false);
}

void onCommand(HWND page, int control, int code) {
  switch (control) {
    case IDC_CAPTURE_EXIT: requestQuit(); break;
    case IDC_CAPTURE_SOURCE: showSourceDialog(); break;
    case IDC_CAPTURE_FORMAT: showFormatDialog(); break;
    case IDC_CAPTURE_COMPRESSION: showCompressionDialog(); break;
    case IDC_CAPTURE_FILE:
      if (code == EN_SETFOCUS) selectAllLater(page, control);
      if (code == EN_KILLFOCUS) {
        if (!app.captureFileName->setFromEdit()) showInfo("%s", app.captureFileName->refusal());
        app.captureDriveIndex = app.captureFileName->driveIndex();
        showCaptureStatistics();
      }
      break;
    case IDC_CAPTURE_BROWSE: browseForCaptureFile(); break;
    case IDC_CAPTURE_AUDIO: setCaptureAudio(true); break;
    // The next recording records as the box says, not only the next start.
    case IDC_CAPTURE_AV_SYNC: app.avSync = isChecked(page, control); break;
    case IDC_CAPTURE_FRAME_RATE:
      if (code == EN_SETFOCUS) selectAllLater(page, control);
      break;
    case IDC_CAPTURE_SHOW_INFO: setShowCaptureInfo(true); break;
    case IDC_CAPTURE_RECORD: toggleRecording(); break;
    case IDC_CAPTURE_PREVIOUS:
      app.captureFileName->previous();
      app.captureFileName->showInEdit();
      deleteCaptureFile();
      break;
    case IDC_CAPTURE_DELETE: deleteCaptureFile(); break;
    case IDC_CAPTURE_ABOUT:
      if (!app.aboutOpen)
        ShowWindow(CreateDialogParamA(app.instance, MAKEINTRESOURCEA(IDD_ABOUT), app.mainWindow, aboutProc, 0),
                   SW_SHOW);
      break;
    case IDC_CAPTURE_DRIVER:
      if (code == CBN_SELCHANGE) selectDriver(page);
      break;
    case IDC_CAPTURE_CHANNEL:
      if (code == CBN_SELCHANGE) applyChannel(comboSelection(page, control));
      break;
    case IDC_CAPTURE_AUDIO_FORMAT:
      if (code == CBN_SELCHANGE) app.audioFormat = comboSelection(page, control);
      break;
    case IDC_CAPTURE_MOSAIC: toggleMosaic(); break;
    case IDC_CAPTURE_AUTO_NUMBER: setAutoNumbering(true); break;
    case IDC_CAPTURE_AUTO_NAME: app.captureFileName->autoName(); break;
  }
}

// The sheet's own close box hides the panel; its Cancel button leaves it as it is.
void onNotify(HWND page, const NMHDR* header) {
  if (header->hwndFrom == GetParent(page) && header->code == static_cast<UINT>(PSN_RESET) &&
      reinterpret_cast<const PSHNOTIFY*>(header)->lParam == 1)
    setPanelVisible(true);
}

}  // namespace

void setCaptureAudio(bool toggle) {
  if (toggle) app.captureAudio = !app.captureAudio;
  setChecked(capturePage, IDC_CAPTURE_AUDIO, app.captureAudio != 0);
  enableControl(capturePage, IDC_CAPTURE_AUDIO_FORMAT, app.captureAudio != 0);
  enableControl(capturePage, IDC_CAPTURE_AV_SYNC, app.captureAudio != 0);
}

void setShowCaptureInfo(bool toggle) {
  if (toggle) app.showCaptureInfo = !app.showCaptureInfo;
  setChecked(capturePage, IDC_CAPTURE_SHOW_INFO, app.showCaptureInfo != 0);
  if (!app.showCaptureInfo) setControlText(capturePage, IDC_CAPTURE_CURRENT, "");
}

void setAutoNumbering(bool toggle) {
  if (toggle) app.autoNumber = !app.autoNumber;
  setChecked(capturePage, IDC_CAPTURE_AUTO_NUMBER, app.autoNumber != 0);
  app.captureFileName->setAutoNumber(app.autoNumber);
  app.captureFileName->build();
  enableControl(capturePage, IDC_CAPTURE_PREVIOUS, app.autoNumber != 0);
}

void attachCaptureFileField() {
  if (app.captureFileName) app.captureFileName->attachEdit(&fileField);
}

void showAvSync() { setChecked(capturePage, IDC_CAPTURE_AV_SYNC, app.avSync != 0); }

void collectCapturePageValues() {
  app.frameRate = static_cast<int32_t>(unsignedField(capturePage, IDC_CAPTURE_FRAME_RATE));
  app.avSync = isChecked(capturePage, IDC_CAPTURE_AV_SYNC);
}

HWND capturePageWindow() { return capturePage; }

void postCapturePageCommand(int command) { PostMessageA(capturePage, WM_COMMAND, command, 0); }

INT_PTR CALLBACK capturePageProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG:
      initialise(page);
      return TRUE;
    case WM_DESTROY:
      release();
      return TRUE;
    case WM_NOTIFY:
      onNotify(page, reinterpret_cast<const NMHDR*>(lParam));
      return TRUE;
    case WM_COMMAND:
      onCommand(page, LOWORD(wParam), HIWORD(wParam));
      return TRUE;
  }
  return FALSE;
}
