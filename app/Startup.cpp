#include "app/Startup.h"

#include <commctrl.h>
#include <vfw.h>

#include "base/AppState.h"
#include "base/win32/Controls.h"
#include "settings/Settings.h"
#include "settings/SettingsFile.h"
#include "base/win32/InterfaceThread.h"
#include "base/win32/Shell.h"
#include "app/CommandLineActions.h"
#include "app/MessageLoop.h"
#include "app/SingleProgram.h"
#include "app/Teardown.h"
#include "capture/CaptureFileName.h"
#include "capture/win32/CaptureWindow.h"
#include "capture/win32/CodecDialogThread.h"
#include "capture/win32/EditControlField.h"
#include "capture/win32/Recording.h"
#include "card/TvCard.h"
#include "channels/win32/AudioMixer.h"
#include "channels/win32/AvInput.h"
#include "channels/Channel.h"
#include "channels/ChannelList.h"
#include "channels/win32/ChannelSwitching.h"
#include "channels/win32/SpeakerMute.h"
#include "panel/CapturePage.h"
#include "panel/ControlPanel.h"
#include "panel/MiscPage.h"
#include "panel/PanelVisibility.h"
#include "panel/TvPage.h"
#include "res/resource.h"
#include "schedule/win32/SchedulePoller.h"
#include "panel/SchedulerPage.h"
#include "video/win32/PictureShapeCommands.h"
#include "video/win32/MainWindow.h"
#include "video/win32/MainWindowCommands.h"
#include "video/win32/NoDriverNotice.h"
#include "osd/win32/OnScreenDisplay.h"

namespace {

constexpr char windowClass[] = "Zelo 2.11";
constexpr char settingsPath[] = ".\\Zelo.ini";
constexpr DWORD allControlClasses = 0x7FF;
constexpr DWORD mainWindowStyle = WS_POPUP | WS_VISIBLE | WS_SYSMENU | WS_THICKFRAME;
constexpr int captureWindowId = 1;

void registerMainWindowClass(HINSTANCE instance) {
  WNDCLASSEXA windowClassRecord{};
  windowClassRecord.cbSize = sizeof windowClassRecord;
  windowClassRecord.lpfnWndProc = mainWindowProc;
  windowClassRecord.hInstance = instance;
  windowClassRecord.hIcon = LoadIconA(instance, MAKEINTRESOURCEA(IDI_ZELO));
  windowClassRecord.hIconSm = windowClassRecord.hIcon;
  windowClassRecord.hCursor = LoadCursorA(nullptr, IDC_ARROW);
  windowClassRecord.hbrBackground = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
  windowClassRecord.lpszClassName = windowClass;
  RegisterClassExA(&windowClassRecord);
}

// A saved window beyond the right or bottom edge comes back onto the screen; negative positions and sizes
// larger than the screen are left as they are.
void bringWindowOntoScreen() {
  if (app.windowX > app.screenWidth - app.windowWidth) app.windowX = app.screenWidth - app.windowWidth;
  if (app.windowY > app.screenHeight - app.windowHeight) app.windowY = app.screenHeight - app.windowHeight;
}

void createWindows(HINSTANCE instance) {
  app.mainWindow = CreateWindowExA(0, windowClass, windowClass, mainWindowStyle, app.windowX, app.windowY,
                                   app.windowWidth, app.windowHeight, nullptr, nullptr, instance, nullptr);
  app.videoWindow = capCreateCaptureWindowA("CapWnd", WS_CHILD | WS_VISIBLE, 0, 0, 0, 0, app.mainWindow,
                                            captureWindowId);
}

void openAudio() {
  openMixer();
  findVolumeLines();
  app.volume = app.settingsFile->readInt("TV", "Volume", static_cast<int32_t>(readVolume(speakersLine())));
  app.lineVolume = app.settingsFile->readInt("TV", "LineVolume", static_cast<int32_t>(readVolume(lineInLine())));
  app.savedVolume = static_cast<int32_t>(readVolume(speakersLine()));
  app.savedLineVolume = static_cast<int32_t>(readVolume(lineInLine()));
  writeVolume(speakersLine(), static_cast<uint32_t>(app.volume));
  writeVolume(lineInLine(), static_cast<uint32_t>(app.lineVolume));
}

void readPictureLevels() {
  app.brightness = app.settingsFile->readInt("TV", "Brightness", app.card->getBrightness());
  app.contrast = app.settingsFile->readInt("TV", "Contrast", app.card->getContrast());
  app.saturation = app.settingsFile->readInt("TV", "Saturation", app.card->getSaturation());
  // A hue of 0 is the decoder's own: the card is left as the other levels' writes leave it.
  if (app.hue != 0) app.hue = app.card->setHue(app.hue);
}

// The command line's channel, when it names one, takes the stored channel's place.
void applyStartChannel(const cmdline::Options& options) {
  app.channelRecord = new Channel("", 0);
  int stored = app.currentChannel;
  app.currentChannel = 0;
  // An explicit /channel 0 selects the external input, which a stored 0 leaves as the card had it.
  if (options.channel == 0) reapplyChannel(0);
  else applyChannel(startChannel(options, stored));
}

void loadAccelerators(HINSTANCE instance) {
  app.mainAccelerators = LoadAcceleratorsA(instance, MAKEINTRESOURCEA(IDR_MAIN_ACCELERATORS));
  app.captureAccelerators = LoadAcceleratorsA(instance, MAKEINTRESOURCEA(IDR_CAPTURE_ACCELERATORS));
  app.miscAccelerators = LoadAcceleratorsA(instance, MAKEINTRESOURCEA(IDR_MISC_ACCELERATORS));
}

// After the stored channel, whose name would otherwise take the Info field.
void sayNoCaptureDriver() {
  showNoDriverNotice();
  showInfo("%s", noCaptureDriverText);
}

// The windows paint and the driver's frame timer, due by the end of the tuner's settling wait, draws the
// first frame. Only paints and timers: a key or a command waits for the message loop and the panel.
void showFirstFrame() {
  constexpr int mostTimerMessages = 8;
  RedrawWindow(app.mainWindow, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
  MSG message;
  for (int i = 0; i < mostTimerMessages && PeekMessageA(&message, nullptr, WM_TIMER, WM_TIMER, PM_REMOVE); ++i)
    DispatchMessageA(&message);
}

}  // namespace

void createComponents() {
  openAudio();
  app.card = new TvCard();
  app.card->setTunerType(app.tunerType);
  app.card->setStandard(app.videoStandard);
  app.captureWindow = new CaptureWindow(app.mainWindow, app.videoWindow, app.captureDriver);
  app.captureWindow->setStatusCallback(onCaptureStatus);
  app.captureWindow->setErrorCallback(onCaptureError);
  app.captureWindow->setYieldCallback(nullptr);
  app.captureWindow->fitToMain();
  osd::init(app.videoWindow);
  osd::updateFont();
  buildMainMenu();
  findSpeakerMute();
  app.channels = new ChannelList();
  app.channels->load(*app.settingsFile);
  app.captureFileName = new CaptureFileName();
  app.captureFileName->setFromPath(app.captureFile);
  app.captureDriveIndex = app.captureFileName->driveIndex();
  readPictureLevels();
  if (app.fullScreen) app.captureWindow->setFullScreen(false);
}

// What the picture needs, applied before the panel exists; the panel's boxes show it when they are made.
void startPicture(const cmdline::Options& options) {
  toggleAltAddress(false);
  markAvInput();
  markAspect();
  CheckMenuItem(app.mainMenu, IDM_ALWAYS_ON_TOP, MF_BYCOMMAND | (app.alwaysOnTop ? MF_CHECKED : MF_UNCHECKED));
  app.captureWindow->setTopmost(app.alwaysOnTop);
  setOsd(false);
  setShowTime(false);
  toggleHighQuality(false);
  if (app.overlay) useOverlay();
  else startPreview();
  applyStartChannel(channelListed(options.channel) ? options : cmdline::Options());
  showFirstFrame();
}

void applySettingsToPanel() {
  setShowCaptureInfo(false);
  setCaptureAudio(false);
  if (app.panelVisible) setPanelVisible(false);
  toggleSchedule(false);
  setAutoNumbering(false);
  if (app.avSync) setChecked(app.capturePage, IDC_CAPTURE_AV_SYNC, true);
  rebuildChannelLists();
  attachCaptureFileEdit(GetDlgItem(app.capturePage, IDC_CAPTURE_FILE));
  validateSchedule(true);
  scheduleTimesValidated();
  showInfo("%s", app.channelRecord->name());
}

int runZelo(HINSTANCE instance, const char* commandLine) {
  cmdline::Options options;
  int early = readCommandLine(commandLine, options);
  if (early == cmdline::keepStarting) early = claimCardOrHandOver(commandLine, options);
  if (early != cmdline::keepStarting) return early;
  INITCOMMONCONTROLSEX controls{sizeof controls, allControlClasses};
  InitCommonControlsEx(&controls);
  app.instance = instance;
  registerMainWindowClass(instance);
  app.screenWidth = GetSystemMetrics(SM_CXSCREEN);
  app.screenHeight = GetSystemMetrics(SM_CYSCREEN);
  loadSettings(app, settingsPath);
  bringWindowOntoScreen();
  createInterfaceCourier(instance);
  setShutdownCommand(shutdownComputer);
  createWindows(instance);
  listenForHandOvers();
  createComponents();
  // The picture first: building the panel's pages takes longer than everything before it.
  startPicture(options);
  createControlPanel(instance);
  applySettingsToPanel();
  if (app.codecIndex >= 0) {
    startDetachedThread(codecDialogThread);
    app.captureWindow->compressionDialog();
  }
  if (app.settingsFile->readInt("Misc", "AutoName", -1) == 1)
    PostMessageA(app.capturePage, WM_COMMAND, IDC_CAPTURE_AUTO_NAME, 0);
  const bool fits = commandLineFitsChannels(options);
  // Said after the channel's name, which takes the same field.
  std::string notSaved = app.settingsFile->notSavedReason();
  if (!notSaved.empty()) showInfo("%s", notSaved.c_str());
  if (!app.captureWindow->hasDriver()) sayNoCaptureDriver();
  SetFocus(app.mainWindow);
  writeVolume(lineInLine(), static_cast<uint32_t>(app.lineVolume));
  loadAccelerators(instance);
  if (fits) carryOutCommandLine(options);
  else requestQuit();
  int code = runMessageLoop();
  commandLineLoopEnded();
  SettingsFile::Batch oneRewrite(*app.settingsFile);
  shutdownComponents();
  saveSettings(app);
  return code != 0 ? code : commandLineExitCode();
}
