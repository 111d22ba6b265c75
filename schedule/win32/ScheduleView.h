// What shows the one scheduled recording, seen from the schedule: the Scheduler page's pickers, its
// Duration field and its Activate box. The page implements it; the schedule reads the programme the user
// set from it and shows its check there.
#pragma once

#include <cstdint>

class ScheduleView {
 public:
  virtual ~ScheduleView() = default;
  // The two pickers' times as local file times in whole minutes, and the minutes in the Duration field.
  virtual uint64_t startPicked() = 0;
  virtual uint64_t endPicked() = 0;
  virtual uint32_t durationEntered() = 0;
  virtual void showEnd(uint64_t end) = 0;
  virtual void showDuration(int32_t minutes) = 0;
  virtual void showActivated(bool on) = 0;
  virtual void allowActivation(bool allowed) = 0;
};

// The view the schedule shows itself in from now on; none: the schedule works on the stored times alone.
void setScheduleView(ScheduleView* view);
