// The month-day-hour-minute-second stamp of automatic names ("1222081503" for 22 December, 8:15:03).
#pragma once

#include <cstddef>

#include "platform/Platform.h"

constexpr size_t timeStampSize = 16;

void formatTimeStamp(const platform::LocalTime& time, char (&stamp)[timeStampSize]);
