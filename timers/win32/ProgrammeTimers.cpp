/*
 * Serves the guide window from the shared timer list: it looks up the timer that covers a
 * programme for its mark, and turns a programme into a checked, stored timer. The one object here
 * keeps no state of its own, so each call reads the list anew. connectGuide hands it over and
 * subscribes the guide's refresh, and disconnectGuide undoes both.
 */
#include "timers/win32/ProgrammeTimers.h"

#include <string>
#include <vector>

#include "base/AppState.h"
#include "capture/CaptureFileName.h"
#include "guide/win32/GuideTimers.h"
#include "timers/ProgrammeTimer.h"
#include "timers/TimerRules.h"
#include "timers/win32/TimerStore.h"

namespace timers {

namespace {

constexpr char noStopText[] = "The guide does not say when this programme ends, or it lasts longer than a day.";

class ProgrammeTimers final : public guide::GuideTimers {
 public:
  std::string mark(const std::string& channelName, uint64_t start, uint64_t stop) override {
    const std::vector<Timer>& list = timerList();
    // A stop that is not after the start still needs a span to look up: start 1000 with stop 0
    // asks for 1000 to 1001.
    const int covering = timerCovering(list, channelName, start, stop > start ? stop : start + 1);
    return covering < 0 ? std::string() : stateText(list[static_cast<size_t>(covering)]);
  }

  bool record(int channel, const std::string& channelName, uint64_t start, uint64_t stop, const std::string& title,
              std::string& refusal) override {
    const std::string captureFile = app.captureFileName ? app.captureFileName->getBaseName() : app.captureFile;
    Timer timer;
    if (!timerForProgramme(channelName, channel, start, stop, title, captureFile, timer)) {
      refusal = noStopText;
      return false;
    }
    std::vector<Timer> list = timerList();
    const Check check = checkTimer(timer, list, -1, timerNow());
    if (!check.accepted) {
      refusal = check.message;
      return false;
    }
    list.push_back(timer);
    // By now the timer is in the list whatever comes back: false here reports only a failed save.
    return changeTimers(std::move(list), refusal);
  }
};

ProgrammeTimers programmeTimers;

}  // namespace

void connectGuide() {
  guide::setGuideTimers(&programmeTimers);
  addTimersListener(guide::guideTimersChanged);
}

void disconnectGuide() {
  removeTimersListener(guide::guideTimersChanged);
  guide::setGuideTimers(nullptr);
}

}  // namespace timers
