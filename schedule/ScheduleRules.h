// The rules of the one scheduled recording: local times as file-time counts cut to the minute, the duration
// in both directions, and the verdict that decides whether the programme may be activated.
#pragma once

#include <cstdint>

#include "platform/Platform.h"

namespace schedule {

constexpr uint64_t fileTimeMinute = 600000000ull;  // 100 ns units
constexpr int64_t longRecordingMinutes = 180;

// SystemTimeToFileTime without any time-zone conversion: 100 ns units since 1 January 1601. The fields
// must form a valid date and time; false (and 0) otherwise.
bool fileTimeFromLocal(const platform::LocalTime& time, uint64_t& fileTime);
// FileTimeToSystemTime, day of the week included.
platform::LocalTime localFromFileTime(uint64_t fileTime);
// The same local time with its seconds and milliseconds set to zero.
uint64_t wholeMinutes(const platform::LocalTime& time);

enum class Verdict { startNotInFuture, endNotAfterStart, valid, validButLong };

// The checks in their order: the start must lie after now, the end after the start; a valid programme of
// more than three hours only gets a warning.
Verdict check(uint64_t start, uint64_t end, uint64_t now, int64_t durationMinutes);
const char* verdictText(Verdict verdict);
inline bool allowsActivation(Verdict verdict) {
  return verdict == Verdict::valid || verdict == Verdict::validButLong;
}

// What one cycle of the poller does at now. A start is tried while the programme's time runs, never after
// its end; at the end a running recording is stopped (also one started by hand), and a programme whose
// recording never started ends as well, as one that could not be recorded.
bool startDue(bool recording, uint64_t now, uint64_t start, uint64_t end);
enum class EndAction { none, stopRecording, endUnrecorded };
EndAction endDue(bool recording, uint64_t now, uint64_t end);
// The status line of a programme that ended without its recording.
constexpr const char* couldNotStartText = "Scheduled recording could not start !";
// The status line when the system would not start the poller's thread: the schedule stays off.
constexpr const char* pollerNotStartedText = "Cannot watch the schedule: no thread could be started";

// The Duration field's value from the two times: whole minutes, truncated toward zero (may be negative).
int64_t durationFromTimes(uint64_t start, uint64_t end);
// What the Duration field shows of that: no negative duration, and at most what its signed 32-bit number
// holds (the pickers reach thousands of years apart, more minutes than that).
int32_t durationShown(int64_t minutes);
// The end that a typed duration gives.
uint64_t endFromDuration(uint64_t start, uint32_t minutes);

}  // namespace schedule
