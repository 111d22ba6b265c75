// Small text rules the timers' forms share: trimming, ASCII case, the date and time fields.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace timers {

std::string_view trimmed(std::string_view text);
// ASCII letters compared without case: the ANSI code page's other letters are compared as they are.
bool equalIgnoringCase(std::string_view a, std::string_view b);

// "2026-12-26" and "20:30" of a local file time.
std::string dateText(uint64_t fileTime);
std::string clockText(uint64_t fileTime);
// "2026-12-26 2030": the date and time in a file name, where ":" may not stand.
std::string fileStampText(uint64_t fileTime);

// "YYYY-MM-DD" to the file time of its midnight; false for anything else or a day the calendar lacks.
bool parseDate(std::string_view text, uint64_t& midnight);
// "HH:MM" to minutes since midnight, 0 to 1439; false otherwise.
bool parseClock(std::string_view text, int& minutes);

}  // namespace timers
