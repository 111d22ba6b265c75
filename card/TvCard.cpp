#include "card/TvCard.h"

#include "card/HardwareBridge.h"

TvCard::TvCard() { failed_ = bridge::bringUp(library_) ? 0 : 1; }

TvCard::~TvCard() { bridge::takeDown(library_); }
