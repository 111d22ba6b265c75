// The rule of the user's mute, apart from the mixer: with a mute switch on the speakers line the switch
// does it and the volume goes on as usual; without one the speakers' volume is held at 0 while muted.
// The switch starts as the system had it, and that is what exit puts back.
#pragma once

#include <cstdint>

class MuteState {
 public:
  void start(bool hasSwitch, bool switchOn) {
    hasSwitch_ = hasSwitch;
    foundOn_ = hasSwitch && switchOn;
    muted_ = foundOn_;
  }
  void toggle() { muted_ = !muted_; }
  // true when it was muted.
  bool end() {
    bool was = muted_;
    muted_ = false;
    return was;
  }
  bool muted() const { return muted_; }
  bool hasSwitch() const { return hasSwitch_; }
  bool foundOn() const { return foundOn_; }
  // What the speakers' volume control gets for level.
  uint32_t audible(uint32_t level) const { return muted_ && !hasSwitch_ ? 0 : level; }

 private:
  bool hasSwitch_ = false;
  bool foundOn_ = false;
  bool muted_ = false;
};
