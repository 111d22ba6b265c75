// The program's command line: options in the Windows style (/name or -name, any case, any order) that
// tune a channel, make one timed recording and end the program or the computer after it. Pure text rules;
// the shell carries the options out.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace cmdline {

// What the process ends with, for a task scheduler's "last result".
constexpr int exitDone = 0;              // no recording asked for, or it ran for its whole duration
constexpr int exitRecordingFailed = 1;   // the recording could not start or ended early
constexpr int exitBadCommandLine = 2;    // an unknown option or a bad value: nothing was started
constexpr int exitRecordingRefused = 3;  // handed to a running program that was recording already
constexpr int exitNoAnswer = 4;          // a running program was found but did not answer in time
constexpr int exitNotStarted = 5;        // the program could not start (the reason was shown): nothing was done
constexpr int exitSettingsNotSaved = 6;  // an unattended run ended as asked, but its settings were not saved
constexpr int keepStarting = -1;         // no exit code: the program goes on starting

constexpr int noChannel = -1;
constexpr int highestChannel = 254;      // the channel list holds 255 entries, 0 being the external input
// The longest recording whose end a 31-bit millisecond timer can still hold.
constexpr uint32_t longestRecordingMinutes = 35791;
constexpr size_t longestFileName = 254;  // what a capture file name holds, its ".avi" included

struct Options {
  bool help = false;
  int channel = noChannel;      // 0 is the external input
  uint32_t recordSeconds = 0;   // 0: no recording
  std::string file;             // empty: the name the Capture page shows
  bool exitAfter = false;
  bool shutdownAfter = false;
  bool listTimers = false;      // /timers: the timers' list printed, and nothing else done

  bool any() const { return help || channel != noChannel || recordSeconds != 0 || listTimers; }
};

// Splits a command line into words as the platform's C runtime does: blanks between words, double quotes
// around blanks, "" inside quotes for a quote, and backslashes literal unless they come before a quote
// (2n backslashes and a quote give n and a delimiter, 2n + 1 give n and a literal quote).
std::vector<std::string> splitWords(const char* commandLine);

// Reads the words after the program name. On a bad line, false with a message naming the option or
// value, and options holding nothing to carry out.
bool parse(const char* commandLine, Options& options, std::string& error);

// Whether the line asks for a recording (a /record word), read or not: a run that records is one no one
// may be there to answer, even when the rest of its line is bad.
bool asksForRecording(const char* commandLine);

// A user's word as a message quotes it: cut to 60 characters with "..." after them.
std::string shown(const std::string& word);

// "90" (minutes) or "m:ss"; false for anything else, for 0 and beyond the longest recording.
bool parseDuration(const std::string& text, uint32_t& seconds);

// A command line handed over from another process as size bytes: up to the first NUL, never beyond size
// or limit, whether or not the sender ended it.
std::string handedText(const char* bytes, size_t size, size_t limit);

// The text of the help message box.
const char* helpText();

}  // namespace cmdline
