#include "video/win32/ProgramPicture.h"

#include "base/AppState.h"
#include "base/win32/Shell.h"
#include "capture/win32/CaptureWindow.h"
#include "card/VideoStandard.h"
#include "osd/win32/OnScreenDisplay.h"
#include "res/resource.h"

namespace {

constexpr uint32_t palFramePeriod = 40000;   // microseconds: 25 frames a second
constexpr uint32_t ntscFramePeriod = 33367;  // 30000 / 1001 frames a second
// The standards whose crystal is the NTSC one run 525 lines at 60 fields a second.
constexpr uint32_t ntscCrystalBits = 1 << 3;

ProgramPicture* current;

frames::VideoStandard standardNow() {
  const int32_t index = app.videoStandard >= 0 && app.videoStandard < videoStandardCount ? app.videoStandard : 0;
  return (videoStandards[index].iformBits & ntscCrystalBits) ? frames::VideoStandard::ntsc : frames::VideoStandard::pal;
}

uint32_t framePeriodNow() {
  return standardNow() == frames::VideoStandard::ntsc ? ntscFramePeriod : palFramePeriod;
}

frames::DeinterlaceMode modeNow() { return frames::deinterlaceModeFromSetting(app.deinterlace); }

}  // namespace

ProgramPicture::ProgramPicture(frames::FramePath& path, HINSTANCE instance, HWND mainWindow)
    : path_(path), window_(instance, mainWindow) {
  path_.onEndedByDriver([] {
    if (current) current->endedByDriver();
  });
}

// The driver stopped handing its frames over by itself: its own picture is the one it can still show.
void ProgramPicture::endedByDriver() {
  stop();
  fallback_ = formatText("%s", "The driver stopped handing its frames over: the picture is the driver's");
  showInfo("%s", fallback_.chars);
}

ProgramPicture::~ProgramPicture() { stop(); }

bool ProgramPicture::wanted() const {
  return modeNow() != frames::DeinterlaceMode::off && !driverRecording_ && !mosaic_ && !driverBusy_ &&
         app.captureWindow && app.captureWindow->hasDriver();
}

void ProgramPicture::apply() {
  app.deinterlace = static_cast<int32_t>(modeNow());
  markMenu();
  if (!wanted()) {
    stop();
    if (modeNow() == frames::DeinterlaceMode::off) fallback_ = Text{};
    return;
  }
  if (drawing()) window_.setMode(modeNow());
  else start();
}

void ProgramPicture::choose(frames::DeinterlaceMode mode) {
  app.deinterlace = static_cast<int32_t>(mode);
  apply();
  osd::show("Deinterlace : %s", frames::deinterlaceModeName(mode));
}

void ProgramPicture::step() { choose(frames::nextDeinterlaceMode(modeNow())); }

void ProgramPicture::giveWayToDriver(bool busy) {
  driverBusy_ = busy;
  apply();
}

// Only the driver's own recording needs its sequence: the program's recorder takes the same frames.
void ProgramPicture::showRecording(bool running) {
  driverRecording_ = running && app.recorder == 0;
  apply();
}

void ProgramPicture::showMosaicActive(bool active) {
  mosaic_ = active;
  apply();
}

// The driver's picture goes first, so that its overlay never paints over the program's.
void ProgramPicture::start() {
  app.captureWindow->showDriverPicture(false);
  Text reason;
  if (!path_.need(frames::StreamUser::picture, framePeriodNow(), reason)) {
    app.captureWindow->showDriverPicture(true);
    fallback_ = reason;
    showInfo("%s", reason.chars);
    return;
  }
  fallback_ = Text{};
  window_.show(path_.stream(), modeNow(), standardNow());
  app.captureWindow->coverWith(window_.window());
  osd::drawOn(&window_);
}

void ProgramPicture::stop() {
  if (!drawing()) return;
  osd::drawOn(nullptr);
  if (app.captureWindow) app.captureWindow->coverWith(nullptr);
  window_.hide();
  path_.release(frames::StreamUser::picture);
  if (app.captureWindow) app.captureWindow->showDriverPicture(true);
}

void ProgramPicture::markMenu() const {
  if (!app.mainMenu) return;
  CheckMenuRadioItem(app.mainMenu, IDM_DEINTERLACE_OFF, IDM_DEINTERLACE_MOTION,
                     IDM_DEINTERLACE_FIRST + app.deinterlace, MF_BYCOMMAND);
}

void setProgramPicture(ProgramPicture* picture) { current = picture; }
ProgramPicture* programPicture() { return current; }
