// The AV Input submenu: which connector the AV channel (channel 0) shows, composite or S-Video.
#pragma once

#include <cstdint>

// Stores the choice (the setting AVInput), marks its item and, while AV is shown, switches the decoder.
void setAvInput(int32_t value);
// The mark of the stored choice, at start-up.
void markAvInput();
