// The settings file on any bytes, in memory on every input: loaded and saved unchanged it gives back the
// same bytes; after one of the program's keys, a key the file has and a new key in one of its sections are
// set, every line the writes do not own is still there, unchanged and in order, the file keeps its encoding
// (no byte order mark appears), and each key reads back what was written; a key taken out leaves every
// other line as it was. Now and then the whole path through a file: every setting and the channel list
// loaded, a save, and a read of the rewritten file.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include <unistd.h>

#include "base/AppState.h"
#include "settings/ProfileDocument.h"
#include "settings/ProfileEncoding.h"
#include "settings/Settings.h"
#include "settings/SettingsFile.h"
#include "channels/ChannelList.h"
#include "platform/Platform.h"

namespace {

constexpr uint64_t fileRoundTripEvery = 1 << 16;
constexpr size_t maxWrites = 3;

// The section and key may come from the document, whose text the writes change, so they are copies (most
// fit in the strings' own buffers); the values are the harness's constants.
struct Write {
  std::string section, key;
  std::string_view value;
};

struct ProgramWrite {
  std::string_view section, key, value;
};

// Values as the program writes them: no blanks around them, no line ends.
constexpr ProgramWrite programWrites[] = {
    {"Main", "OSD", "1"},
    {"TV", "CurrentChannel", "12"},
    {"Capture", "CaptureFile", "C:\\Capture.avi"},
    {"Capture", "ScheduleStart", "00E057EB1D93D901AC"},
    {"Channels", "NbChannels", "2"},
    {"Channels", "CH1", "4025;One;100;100;100;100"},
    {"New", "Key", "v"},
};

constexpr std::string_view newKey = "Added";

void check(bool holds, const char* what) {
  if (holds) return;
  fprintf(stderr, "settings property broken: %s\n", what);
  abort();
}

// The next line of text from p on, its line end included.
std::string_view nextLine(std::string_view text, size_t& p) {
  size_t begin = p;
  while (p < text.size() && text[p] != '\r' && text[p] != '\n') ++p;
  if (p < text.size()) p += text[p] == '\r' && p + 1 < text.size() && text[p + 1] == '\n' ? 2 : 1;
  return text.substr(begin, p - begin);
}

// Where in the text an entry lies (its name is on its line), or none for a missing one.
constexpr size_t missing = static_cast<size_t>(-1);

size_t placeOf(const ProfileDocument& document, const std::optional<ProfileEntry>& entry) {
  return entry ? static_cast<size_t>(entry->name.data() - document.text().data()) : missing;
}

// The places of the entries that the writes take over: the lines they lie on are the writes' own.
struct OwnedPlaces {
  size_t at[maxWrites];
  size_t count = 0;

  bool onLine(size_t begin, size_t end) const {
    for (size_t i = 0; i < count; ++i)
      if (at[i] >= begin && at[i] < end) return true;
    return false;
  }
};

OwnedPlaces ownedPlaces(const ProfileDocument& document, const Write* writes, size_t count) {
  OwnedPlaces owned;
  for (size_t i = 0; i < count; ++i)
    if (size_t at = placeOf(document, document.find(writes[i].section, writes[i].key)); at != missing)
      owned.at[owned.count++] = at;
  return owned;
}

bool sameLine(std::string_view now, std::string_view old) {
  return now == old || (now.size() == old.size() + 2 && now.substr(0, old.size()) == old && now.substr(old.size()) == "\r\n");
}

// Every line before that no write owns is in after, in the same order; the last line may have gained a
// line end, since a line was added after it.
void checkForeignLinesKept(std::string_view before, const OwnedPlaces& owned, std::string_view after) {
  size_t p = 0, q = 0;
  while (p < before.size()) {
    size_t begin = p;
    std::string_view old = nextLine(before, p);
    if (owned.onLine(begin, p)) continue;
    bool found = false;
    while (!found && q < after.size()) found = sameLine(nextLine(after, q), old);
    check(found, "a foreign line survives the save");
  }
}

// The program's own key that this input writes, a new key in one of the file's sections, and a key the
// file has already, so that lines of every kind are taken over too.
size_t chooseWrites(const ProfileDocument& document, size_t size, Write* writes) {
  size_t count = 0;
  const ProgramWrite& program = programWrites[size % std::size(programWrites)];
  writes[count++] = {std::string(program.section), std::string(program.key), program.value};
  size_t some = size % document.sectionCount();
  std::string_view name = document.sectionName(some);
  if (!document.find(name, newKey)) writes[count++] = {std::string(name), std::string(newKey), "n"};
  if (size_t entries = document.entryCount(some)) {
    Write own{std::string(name), std::string(document.entry(some, entries - 1).name), "x"};
    if (placeOf(document, document.find(own.section, own.key)) !=
        placeOf(document, document.find(writes[0].section, writes[0].key)))
      writes[count++] = std::move(own);
  }
  return count;
}

void checkEdits(std::string_view bytes) {
  DecodedProfile decoded = decodeProfile(std::string(bytes));
  ProfileDocument document(decoded.text);
  check(encodeProfile(decoded.encoding, document.text(), decoded.tail) == bytes,
        "an unchanged file saves as the same bytes");

  Write writes[maxWrites];
  size_t count = chooseWrites(document, bytes.size(), writes);
  OwnedPlaces owned = ownedPlaces(document, writes, count);
  // The file's own sections first: a new section of the program's would end the last line before them.
  for (size_t i = count; i-- > 0;) document.set(writes[i].section, writes[i].key, writes[i].value);
  const std::string& text = document.text();
  checkForeignLinesKept(decoded.text, owned, text);

  DecodedProfile again = decodeProfile(encodeProfile(decoded.encoding, text, decoded.tail));
  check(again.encoding == decoded.encoding, "the save keeps the encoding");
  ProfileDocument reread(std::move(again.text));
  for (size_t i = 0; i < count; ++i) {
    std::optional<ProfileEntry> entry = reread.find(writes[i].section, writes[i].key);
    check(entry && entry->hasValue && entry->value == writes[i].value, "a written key reads back");
    std::optional<ProfileEntry> held = document.find(writes[i].section, writes[i].key);
    check(held && held->hasValue && held->value == entry->value, "the document reads as its text");
  }
}

// A key taken out, as a shorter list of timers takes out its old lines: its line goes, every other line
// stays as it was and in order, and the document reads as its text.
void checkRemoval(std::string_view bytes) {
  ProfileDocument document(decodeProfile(std::string(bytes)).text);
  const size_t some = bytes.size() % document.sectionCount();
  if (document.entryCount(some) == 0) return;
  const std::string section(document.sectionName(some)), key(document.entry(some, 0).name);
  // A name the lookups cannot spell (blanks before a NUL in it) is no key to take out.
  const size_t at = placeOf(document, document.find(section, key));
  if (at == missing) return;
  OwnedPlaces owned;
  owned.at[owned.count++] = at;
  const std::string before = document.text();
  check(document.remove(section, key), "a key that is there is taken out");
  checkForeignLinesKept(before, owned, document.text());
  ProfileDocument reread(document.text());
  std::optional<ProfileEntry> now = document.find(section, key), fresh = reread.find(section, key);
  check(now.has_value() == fresh.has_value() && (!now || now->value == fresh->value),
        "the document reads as its text after a removal");
}

// One scratch file per run, removed when the run ends.
struct ScratchFile {
  std::string path = "/tmp/zelo-fuzz-" + std::to_string(getpid()) + ".ini";
  ~ScratchFile() { unlink(path.c_str()); }
};

void fileRoundTrip(std::string_view bytes) {
  static const ScratchFile scratch;
  const char* path = scratch.path.c_str();
  if (!platform::replaceFile(path, std::string(bytes))) return;
  AppState state;
  SettingsFile file(path);
  loadSettings(state, file);
  ChannelList channels;
  channels.load(file);
  char small[3];
  file.readString("S", "k", small, sizeof small, "\"ab\"");
  uint8_t time[8];
  file.readStruct("Channels", "CH1", time, sizeof time);
  channels.save(file);
  saveSettings(state);
  file.readInt("Main", "TVX", 0);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static uint64_t executions = 0;
  std::string_view bytes(reinterpret_cast<const char*>(data), size);
  checkEdits(bytes);
  checkRemoval(bytes);
  if (executions++ % fileRoundTripEvery == 0) fileRoundTrip(bytes);
  return 0;
}
