/*
 * Builds the display texts of a timer and joins them into a listing with one line a timer.
 * timersListing takes its texts from timerColumns, so there is a single place where their form is
 * decided. Tabs and line ends are replaced only as a listing line is put together; the columns
 * themselves keep them.
 */
#include "timers/TimerColumns.h"

#include "schedule/ScheduleRules.h"
#include "timers/TextRules.h"

namespace timers {

namespace {

// Indexed by dayOfWeek, so Sunday must stay first: 2026-12-26 is a Saturday, index 6.
constexpr const char* weekdayPlurals[] = {"Sundays", "Mondays", "Tuesdays", "Wednesdays",
                                          "Thursdays", "Fridays", "Saturdays"};

std::string whenText(const Timer& timer) {
  const std::string date = dateText(timer.start);
  switch (timer.repeat) {
    case Repeat::once: return date;
    case Repeat::daily:
    case Repeat::mondayToFriday: return std::string(repeatName(timer.repeat)) + " from " + date;
    case Repeat::weekly: break;
  }
  return std::string(weekdayPlurals[schedule::localFromFileTime(timer.start).dayOfWeek]) + " from " + date;
}

void appendColumn(std::string& line, const std::string& column) {
  // Without this a line end in a name would split one timer into two lines.
  for (char c : column) line += c == '\t' || c == '\n' || c == '\r' ? ' ' : c;
}

}  // namespace

TimerColumns timerColumns(const Timer& timer) {
  TimerColumns columns;
  columns.channel = std::to_string(timer.channelNumber) + " - " + timer.channelName;
  columns.when = whenText(timer);
  columns.start = clockText(timer.start);
  columns.end = clockText(timer.end);
  columns.file = timer.file;
  columns.state = stateText(timer);
  return columns;
}

std::string timersListing(const std::vector<Timer>& timers) {
  std::string listing;
  for (const Timer& timer : timers) {
    TimerColumns c = timerColumns(timer);
    for (const std::string* column : {&c.channel, &c.when, &c.start, &c.end, &c.file}) {
      appendColumn(listing, *column);
      listing += '\t';
    }
    appendColumn(listing, c.state);
    listing += '\n';
  }
  return listing;
}

}  // namespace timers
