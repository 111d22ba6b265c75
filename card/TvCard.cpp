#include "card/TvCard.h"

#include "card/HardwareBridge.h"
#include "card/Registers.h"

TvCard::TvCard() { failed_ = bridge::bringUp(library_) ? 0 : 1; }

TvCard::~TvCard() {
  // Only a hue the program changed is put back, so a run that never touched it never writes the register.
  if (hueSaved_) writeRegister(bt848::HUE, savedHue_);
  bridge::takeDown(library_);
}
