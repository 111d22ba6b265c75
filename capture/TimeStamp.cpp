#include "capture/TimeStamp.h"

#include <cstdio>

void formatTimeStamp(const platform::LocalTime& time, char (&stamp)[timeStampSize]) {
  snprintf(stamp, sizeof stamp, "%02i%02i%02i%02i%02i", time.month, time.day, time.hour, time.minute, time.second);
}
