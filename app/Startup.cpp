#include "app/Startup.h"

#include <commctrl.h>
#include <vfw.h>

#include "app/CommandLineActions.h"
#include "app/CommandLineHandOver.h"
#include "app/Components.h"
#include "app/MessageLoop.h"
#include "app/SingleProgram.h"
#include "app/Teardown.h"
#include "app/TimersAndGuide.h"
#include "base/AppState.h"
#include "base/win32/InterfaceThread.h"
#include "base/win32/MessageBoxes.h"
#include "base/win32/Shell.h"
#include "capture/win32/CodecDialogThread.h"
#include "capture/win32/RecorderChoice.h"
#include "capture/win32/Recording.h"
#include "channels/win32/AudioMixer.h"
#include "channels/win32/AvInput.h"
#include "channels/win32/ChannelPicker.h"
#include "channels/win32/ChannelSwitching.h"
#include "channels/win32/SpeakerMute.h"
#include "osd/win32/OnScreenDisplay.h"
#include "panel/CapturePage.h"
#include "panel/ControlPanel.h"
#include "panel/MiscPage.h"
#include "panel/PanelVisibility.h"
#include "panel/TvPage.h"
#include "res/resource.h"
#include "schedule/win32/Schedule.h"
#include "settings/Settings.h"
#include "video/win32/MainWindow.h"
#include "video/win32/MainWindowCommands.h"
#include "video/win32/Mosaic.h"
#include "video/win32/NoDriverNotice.h"
#include "video/win32/PictureShapeCommands.h"
#include "video/win32/Snapshot.h"

namespace {

constexpr char windowClass[] = "Zelo 2.11";
constexpr char settingsPath[] = ".\\Zelo.ini";
constexpr DWORD allControlClasses = 0x7FF;
constexpr DWORD mainWindowStyle = WS_POPUP | WS_VISIBLE | WS_SYSMENU | WS_THICKFRAME;
constexpr int captureWindowId = 1;
constexpr char noCourierText[] =
    "Zelo cannot start: Windows would not make the window that carries work between its threads.";
constexpr char notSavedText[] = "Zelo could not save its settings into Zelo.ini; the changes of this run are lost.";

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

// A level that could not be read is not one to put back at exit.
int32_t levelFound(uint32_t line) {
  uint32_t volume = 0;
  return tryReadVolume(line, volume) ? static_cast<int32_t>(volume) : unreadVolume;
}

void openAudio() {
  openMixer();
  findVolumeLines();
  readSoundLevels(app, static_cast<int32_t>(readVolume(speakersLine())), static_cast<int32_t>(readVolume(lineInLine())));
  app.savedVolume = levelFound(speakersLine());
  app.savedLineVolume = levelFound(lineInLine());
  writeVolume(speakersLine(), static_cast<uint32_t>(app.volume));
  writeVolume(lineInLine(), static_cast<uint32_t>(app.lineVolume));
}

void readLevelsOfCard() {
  readPictureLevels(app, app.card->getBrightness(), app.card->getContrast(), app.card->getSaturation());
  // A hue of 0 is the decoder's own: the card is left as the other levels' writes leave it.
  if (app.hue != 0) app.hue = app.card->setHue(app.hue);
}

// The command line's channel, when it names one, takes the stored channel's place.
void applyStartChannel(Components& components, const cmdline::Options& options) {
  app.channelRecord = &components.blankChannel;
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

// The commands of the higher layers that the lower ones run through the shell.
void fillInShellCommands() {
  setShellCommand(ShellCommand::shutDown, shutdownComputer);
  setShellCommand(ShellCommand::togglePanel, [] { setPanelVisible(true); });
  setShellCommand(ShellCommand::showPanel, [] { showPanelWindow(true); });
  setShellCommand(ShellCommand::hidePanel, [] { showPanelWindow(false); });
  fillInTimerAndGuideCommands();
}

void createComponents(Components& components) {
  openAudio();
  components.card = std::make_unique<TvCard>();
  app.card = components.card.get();
  app.card->setTunerType(app.tunerType);
  app.card->setStandard(app.videoStandard);
  components.captureWindow = std::make_unique<CaptureWindow>(app.mainWindow, app.videoWindow, app.captureDriver);
  app.captureWindow = components.captureWindow.get();
  app.captureWindow->setStatusCallback(onCaptureStatus);
  app.captureWindow->setErrorCallback(onCaptureError);
  app.captureWindow->setYieldCallback(nullptr);
  app.captureWindow->fitToMain();
  osd::init(app.videoWindow);
  osd::updateFont();
  components.mainMenu.emplace();
  addRecordingView(*components.mainMenu);
  findSpeakerMute();
  components.channelMenu.emplace();
  addChannelPicker(*components.channelMenu);
  components.framePath.emplace(app.videoWindow, onCaptureStatus);
  components.programPicture.emplace(*components.framePath, app.instance, app.mainWindow);
  setProgramPicture(&*components.programPicture);
  components.programRecorder.emplace(*components.framePath);
  setProgramRecorder(&*components.programRecorder);
  addRecordingView(*components.programPicture);
  addMosaicView(*components.programPicture);
  components.channels = std::make_unique<ChannelList>();
  app.channels = components.channels.get();
  app.channels->load(*app.settingsFile);
  components.captureFileName = std::make_unique<CaptureFileName>();
  app.captureFileName = components.captureFileName.get();
  app.captureFileName->setFromPath(app.captureFile);
  app.captureDriveIndex = app.captureFileName->driveIndex();
  readLevelsOfCard();
  if (app.fullScreen) app.captureWindow->setFullScreen(false);
  addRecordingEndListener(scheduleRecordingEnded);
  loadTimersAndGuide();
  prepareSnapshots();
}

// What the picture needs, applied before the panel exists; the panel's boxes show it when they are made.
void startPicture(Components& components, const cmdline::Options& options) {
  toggleAltAddress(false);
  markAvInput();
  markAspect();
  markRecorder();
  CheckMenuItem(app.mainMenu, IDM_ALWAYS_ON_TOP, MF_BYCOMMAND | (app.alwaysOnTop ? MF_CHECKED : MF_UNCHECKED));
  app.captureWindow->setTopmost(app.alwaysOnTop);
  setOsd(false);
  setShowTime(false);
  toggleHighQuality(false);
  if (app.overlay) useOverlay();
  else startPreview();
  applyStartChannel(components, channelListed(options.channel) ? options : cmdline::Options());
  components.programPicture->apply();
  showFirstFrame();
}

void applySettingsToPanel() {
  setShowCaptureInfo(false);
  setCaptureAudio(false);
  if (app.panelVisible) setPanelVisible(false);
  toggleSchedule(false);
  setAutoNumbering(false);
  if (app.avSync) showAvSync();
  rebuildChannelLists();
  attachCaptureFileField();
  validateSchedule(true);
  scheduleTimesValidated();
  showInfo("%s", app.channelRecord->name());
}

// The settings are written once, whole, after the teardown; a run that cannot be answered says a failed
// write in its exit code, an interactive one in a message box.
int saveAtExit(Components& components, int code, bool unattended) {
  {
    SettingsFile::Batch oneRewrite(components.settingsFile);
    shutdownComponents();
    saveSettings(app);
  }
  if (!components.settingsFile.rewriteFailed()) return code;
  if (unattended) return code == cmdline::exitDone ? cmdline::exitSettingsNotSaved : code;
  messagebox::tellUser(notSavedText, MB_ICONERROR);
  return code;
}

// What start-up made, given back in the reverse order: the panel and its pages first, which let go of
// what they gave the lower layers, then the windows, the menus and the objects.
void releaseAll(Components& components) {
  removeRecordingView(*components.mainMenu);
  setProgramPicture(nullptr);
  removeChannelPicker(*components.channelMenu);
  destroyControlPanel();
  if (app.mainWindow) DestroyWindow(app.mainWindow);
  app.mainWindow = app.videoWindow = nullptr;
  for (HACCEL* table : {&app.mainAccelerators, &app.captureAccelerators, &app.miscAccelerators}) {
    if (*table) DestroyAcceleratorTable(*table);
    *table = nullptr;
  }
  destroyInterfaceCourier();
  app.captureWindow = nullptr;
  app.channels = nullptr;
  app.captureFileName = nullptr;
  app.channelRecord = nullptr;
  app.settingsFile = nullptr;
}

int runLoaded(HINSTANCE instance, Components& components, const cmdline::Options& options) {
  bringWindowOntoScreen();
  fillInShellCommands();
  createWindows(instance);
  listenForHandOvers();
  createComponents(components);
  // The picture first: building the panel's pages takes longer than everything before it.
  startPicture(components, options);
  createControlPanel(instance);
  applySettingsToPanel();
  runTimersAndGuide();
  if (app.codecIndex >= 0) {
    startDetachedThread(codecDialogThread);
    app.captureWindow->compressionDialog();
  }
  if (autoNameAtStart(app)) postCapturePageCommand(IDC_CAPTURE_AUTO_NAME);
  const bool fits = commandLineFitsChannels(options);
  // Said after the channel's name, which takes the same field.
  std::string notSaved = app.settingsFile->notSavedReason();
  if (!notSaved.empty()) showInfo("%s", notSaved.c_str());
  if (*components.programPicture->fallbackReason()) showInfo("%s", components.programPicture->fallbackReason());
  if (!app.captureWindow->hasDriver()) sayNoCaptureDriver();
  SetFocus(app.mainWindow);
  writeVolume(lineInLine(), static_cast<uint32_t>(app.lineVolume));
  loadAccelerators(instance);
  if (fits) carryOutCommandLine(options);
  else requestQuit();
  int code = runMessageLoop();
  commandLineLoopEnded();
  code = saveAtExit(components, code != 0 ? code : commandLineExitCode(), options.recordSeconds != 0);
  releaseAll(components);
  return code;
}

}  // namespace

int runZelo(HINSTANCE instance, const char* commandLine) {
  // A task's run with no one at the screen: its boxes must not hold it for ever.
  messagebox::setUnattended(cmdline::asksForRecording(commandLine) || !messagebox::windowStationSeen());
  cmdline::Options options;
  int early = readCommandLine(commandLine, options);
  if (early == cmdline::keepStarting && options.listTimers) {
    printTimersAndEnd(settingsPath);
    return cmdline::exitDone;
  }
  if (early == cmdline::keepStarting) early = claimCardOrHandOver(commandLine, options);
  if (early != cmdline::keepStarting) return early;
  INITCOMMONCONTROLSEX controls{sizeof controls, allControlClasses};
  InitCommonControlsEx(&controls);
  app.instance = instance;
  registerMainWindowClass(instance);
  app.screenWidth = GetSystemMetrics(SM_CXSCREEN);
  app.screenHeight = GetSystemMetrics(SM_CYSCREEN);
  Components components(settingsPath);
  loadSettings(app, components.settingsFile);
  if (!createInterfaceCourier(instance)) {
    messagebox::tellUser(noCourierText, MB_ICONERROR);
    return cmdline::exitNotStarted;
  }
  setTeardownComponents(&components);
  return runLoaded(instance, components, options);
}
