// What the guide window asks of the timers, which lie above the guide: the mark of a programme that a
// timer records, and a timer for a programme. The timers implement it and hand it down at start-up.
#pragma once

#include <cstdint>
#include <string>

namespace guide {

class GuideTimers {
 public:
  virtual ~GuideTimers() = default;
  // The state of the timer that records the programme ("Waiting", "Recording"); empty for none.
  virtual std::string mark(const std::string& channelName, uint64_t start, uint64_t stop) = 0;
  // A timer for the programme (local times), into the default file with its title; false with the reason
  // it was refused.
  virtual bool record(int channel, const std::string& channelName, uint64_t start, uint64_t stop,
                      const std::string& title, std::string& refusal) = 0;
};

// The timers the guide window works with from now on; none: Record refuses, nothing is marked.
void setGuideTimers(GuideTimers* timers);
// The timers changed: the open guide window marks its rows again.
void guideTimersChanged();

}  // namespace guide
