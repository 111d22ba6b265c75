/*
 * Turns a command line into Options in two stages: splitWords cuts it into words, then Reader
 * walks them once, pairing options with their values, and checks at the end that the options go
 * together. The first problem stops the reading and becomes the error message. Numbers and
 * durations are parsed here without wrapping, and nothing is carried out.
 */
#include "commandline/CommandLine.h"

#include <cctype>

#include "base/DeviceNames.h"

namespace cmdline {

namespace {

constexpr uint32_t secondsPerMinute = 60;
constexpr char recordedExtension[] = ".avi";
// A word quoted in a message is cut here: a 32,000-character word would make a box wider than the screen.
constexpr size_t longestQuotedWord = 60;
constexpr char cutMark[] = "...";

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

std::string lowered(const std::string& text) {
  std::string out = text;
  // The cast to unsigned char is needed: tolower has no defined result for a negative char, which
  // a letter beyond ASCII can be.
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

bool allDigits(const std::string& text) {
  if (text.empty()) return false;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
  }
  return true;
}

// Decimal digits only, no sign, at most limit; long runs of digits are refused, never wrapped.
bool parseBounded(const std::string& text, uint32_t limit, uint32_t& value) {
  if (!allDigits(text)) return false;
  // 64 bits hold ten times any 32-bit limit plus a digit, so the check after each digit comes
  // before anything could wrap.
  uint64_t total = 0;
  for (char c : text) {
    total = total * 10 + static_cast<uint64_t>(c - '0');
    if (total > limit) return false;
  }
  value = static_cast<uint32_t>(total);
  return true;
}

enum class Kind { help, channel, record, file, exitAfter, shutdownAfter, listTimers };

struct OptionName {
  const char* name;  // without its / or -, in lower case
  Kind kind;
};

constexpr OptionName optionNames[] = {
  {"help", Kind::help}, {"?", Kind::help}, {"channel", Kind::channel}, {"record", Kind::record},
  {"file", Kind::file}, {"exit", Kind::exitAfter}, {"shutdown", Kind::shutdownAfter},
  {"timers", Kind::listTimers},
};

// Null for a word that is no known option, even one starting with / or -. A value such as "-5" or
// "/tmp/x" therefore still reaches takeValue as a value. A lone "/" or "-" is no option either.
const OptionName* findOption(const std::string& word) {
  if (word.size() < 2 || (word[0] != '/' && word[0] != '-')) return nullptr;
  std::string name = lowered(word.substr(1));
  for (const OptionName& option : optionNames) {
    if (name == option.name) return &option;
  }
  return nullptr;
}

// The name a recording gets from a /file value: its extension, if any, replaced by ".avi".
size_t recordedLength(const std::string& file) {
  const size_t lastPart = file.find_last_of("\\/:");
  const size_t dot = file.rfind('.');
  // A dot counts only after the last separator: "clip.mpg" gives 4 + 4 = 8, while in "a.b\clip"
  // the dot belongs to the folder and all 8 characters are kept, giving 12.
  const bool hasExtension = dot != std::string::npos && (lastPart == std::string::npos || dot > lastPart);
  return (hasExtension ? dot : file.size()) + sizeof recordedExtension - 1;
}

bool takesValue(Kind kind) { return kind == Kind::channel || kind == Kind::record || kind == Kind::file; }

// One pass over the words. It holds references only, so the words and the error text must outlive
// it; parse's temporary vector lasts until its read call has returned.
class Reader {
 public:
  Reader(const std::vector<std::string>& words, std::string& error) : words(words), error(error) {}

  bool read(Options& options) {
    for (size_t i = 0; i < words.size(); ++i) {
      const OptionName* option = findOption(words[i]);
      // An empty word, from "" on the line, is reported as unexpected text: its [0] is the
      // terminating NUL, not past the end.
      if (!option) return fail(words[i][0] == '/' || words[i][0] == '-' ? "Unknown option " + shown(words[i])
                                                                          : "Unexpected text \"" + shown(words[i]) + "\"");
      if (!once(*option, words[i])) return false;
      if (!takesValue(option->kind)) {
        take(option->kind, options);
        continue;
      }
      // A missing value is told as such, rather than taking the next option for a value.
      if (i + 1 == words.size() || findOption(words[i + 1]))
        return fail(words[i] + " needs " + valueName(option->kind));
      if (!takeValue(option->kind, words[i], words[i + 1], options)) return false;
      // Steps over the value just taken, so it is not read as an option.
      ++i;
    }
    return combinationsHold(options);
  }

 private:
  bool fail(const std::string& message) {
    error = message;
    return false;
  }

  // One bit for each Kind, not for each spelling: /help and /? together count as given twice.
  bool once(const OptionName& option, const std::string& word) {
    uint32_t bit = 1u << static_cast<unsigned>(option.kind);
    if (seen & bit) return fail(word + " is given twice");
    seen |= bit;
    return true;
  }

  static const char* valueName(Kind kind) {
    if (kind == Kind::channel) return "a channel number";
    if (kind == Kind::record) return "a duration (minutes, or m:ss)";
    return "a file name";
  }

  static void take(Kind kind, Options& options) {
    if (kind == Kind::help) options.help = true;
    if (kind == Kind::exitAfter) options.exitAfter = true;
    if (kind == Kind::shutdownAfter) options.shutdownAfter = true;
    if (kind == Kind::listTimers) options.listTimers = true;
  }

  bool takeValue(Kind kind, const std::string& word, const std::string& value, Options& options) {
    if (kind == Kind::channel) {
      uint32_t channel = 0;
      if (!parseBounded(value, highestChannel, channel))
        return fail("Bad channel \"" + shown(value) + "\" for " + word + " (0 to " + std::to_string(highestChannel) + ")");
      options.channel = static_cast<int>(channel);
    } else if (kind == Kind::record) {
      if (!parseDuration(value, options.recordSeconds))
        return fail("Bad duration \"" + shown(value) + "\" for " + word + " (minutes, or m:ss, up to " +
                    std::to_string(longestRecordingMinutes) + " minutes)");
    } else {
      // An empty value must be refused here, because an empty Options::file means that no name was
      // given.
      if (value.empty()) return fail(word + " needs a file name");
      if (recordedLength(value) > longestFileName)
        return fail("The file name for " + word + " is longer than " + std::to_string(longestFileName) +
                    " characters with its " + recordedExtension);
      const std::string device = devicename::deviceIn(value);
      if (!device.empty())
        return fail("\"" + shown(value) + "\" for " + word + " is the Windows device " + device + ", not a file");
      options.file = value;
    }
    return true;
  }

  // What only makes sense after a recording: without /record these would act at once or never.
  bool combinationsHold(const Options& options) {
    // The listing is for a script: it neither tunes nor records, so nothing may go with it.
    if (options.listTimers && (options.help || options.channel != noChannel || options.recordSeconds != 0 ||
                               !options.file.empty() || options.exitAfter || options.shutdownAfter))
      return fail("/timers goes alone");
    // 0 can stand for no recording because parseDuration never accepts a duration of 0.
    if (options.recordSeconds != 0) return true;
    if (!options.file.empty()) return fail("/file needs /record");
    if (options.exitAfter) return fail("/exit needs /record");
    if (options.shutdownAfter) return fail("/shutdown needs /record");
    return true;
  }

  const std::vector<std::string>& words;
  std::string& error;
  uint32_t seen = 0;
};

}  // namespace

std::string shown(const std::string& word) {
  if (word.size() <= longestQuotedWord) return word;
  return word.substr(0, longestQuotedWord) + cutMark;
}

std::vector<std::string> splitWords(const char* commandLine) {
  std::vector<std::string> words;
  if (!commandLine) return words;
  const char* p = commandLine;
  for (;;) {
    while (isBlank(*p)) ++p;
    if (!*p) return words;
    std::string word;
    bool quoted = false;
    // Blanks end a word only outside quotes; a quote left open runs to the end of the line.
    while (*p && (quoted || !isBlank(*p))) {
      if (*p == '\\') {
        size_t backslashes = 0;
        while (*p == '\\') {
          ++backslashes;
          ++p;
        }
        // Three backslashes and a quote give one backslash and a literal quote. With an even
        // number the quote is not consumed here: the next turn of the loop sees it and opens or
        // closes the quoting.
        if (*p == '"') {
          word.append(backslashes / 2, '\\');
          if (backslashes % 2) {
            word += '"';
            ++p;
          }
        } else {
          word.append(backslashes, '\\');
        }
      } else if (*p == '"') {
        // The doubled quote adds one quote and leaves the quoting on. Looking at p[1] stays within
        // the text, as *p is not the terminator.
        if (quoted && p[1] == '"') {
          word += '"';
          p += 2;
        } else {
          quoted = !quoted;
          ++p;
        }
      } else {
        word += *p++;
      }
    }
    // Pushed even when empty, so that "" counts as a word.
    words.push_back(word);
  }
}

// "90" gives 5400 and "1:30" gives 90. "1:5" is refused because seconds take two digits, and ":30"
// because the minutes may not be empty. On false, seconds keeps its old value.
bool parseDuration(const std::string& text, uint32_t& seconds) {
  const uint32_t longest = longestRecordingMinutes * secondsPerMinute;
  size_t colon = text.find(':');
  uint32_t minutes = 0;
  if (colon == std::string::npos) {
    if (!parseBounded(text, longestRecordingMinutes, minutes) || minutes == 0) return false;
    seconds = minutes * secondsPerMinute;
    return true;
  }
  std::string secondsText = text.substr(colon + 1);
  uint32_t rest = 0;
  if (secondsText.size() != 2 || !parseBounded(secondsText, secondsPerMinute - 1, rest)) return false;
  if (!parseBounded(text.substr(0, colon), longestRecordingMinutes, minutes)) return false;
  uint32_t total = minutes * secondsPerMinute + rest;
  // The minutes alone may reach the limit, so the sum is checked again: 35791:00 passes, 35791:01
  // does not.
  if (total == 0 || total > longest) return false;
  seconds = total;
  return true;
}

// Looks at each word by itself, without pairing options and values, so a bad word earlier in the
// line does not hide a later /record.
bool asksForRecording(const char* commandLine) {
  for (const std::string& word : splitWords(commandLine)) {
    const OptionName* option = findOption(word);
    if (option && option->kind == Kind::record) return true;
  }
  return false;
}

// Reads into a local Options, so that nothing of a half-read line reaches the caller. On success
// error is left as it was.
bool parse(const char* commandLine, Options& options, std::string& error) {
  Options read;
  if (!Reader(splitWords(commandLine), error).read(read)) {
    options = Options();
    return false;
  }
  options = read;
  return true;
}

std::string handedText(const char* bytes, size_t size, size_t limit) {
  if (!bytes) return std::string();
  size_t length = 0;
  // The smaller of the two bounds is tested before each byte is read, so a sender's missing NUL
  // cannot lead past the buffer.
  const size_t end = size < limit ? size : limit;
  while (length < end && bytes[length]) ++length;
  return std::string(bytes, length);
}

// The exit codes listed at the end repeat the constants in CommandLine.h; change both together.
const char* helpText() {
  return "Zelo [/channel N] [/record DURATION\n"
         "        [/file PATH] [/exit] [/shutdown]]\n"
         "Zelo /timers\n"
         "\n"
         "/channel N: switch to channel N (0 is AV)\n"
         "/record DURATION: record for DURATION,\n"
         "        in minutes or as m:ss\n"
         "/file PATH: record into PATH, not into\n"
         "        the Capture page's file\n"
         "/exit: end Zelo after the recording\n"
         "/shutdown: shut the computer down after it\n"
         "/timers: print the timers' list\n"
         "/help or /?: this list\n"
         "\n"
         "Options start with / or -, in any case\n"
         "and any order. With Zelo running already,\n"
         "they are handed to it.\n"
         "\n"
         "Exit codes:\n"
         "0  done (a recording ran its whole duration)\n"
         "1  the recording could not start or ended early\n"
         "2  a bad command line\n"
         "3  refused: the running Zelo is recording\n"
         "4  the running Zelo does not answer\n"
         "5  Zelo could not start\n"
         "6  done, but the settings were not saved";
}

}  // namespace cmdline
