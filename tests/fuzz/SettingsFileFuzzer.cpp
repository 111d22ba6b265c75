// The settings file on any bytes, in memory on every input: loaded and saved unchanged it gives back the
// same bytes; after one of the program's keys, a key the file has and a new key in one of its sections are
// set, every line the writes do not own is still there, unchanged and in order, the file keeps its encoding
// (no byte order mark appears), and each key reads back what was written. Now and then the whole path through a file: every setting and the
// channel list loaded, a save, and a read of the rewritten file.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include <unistd.h>

#include "app/state/AppState.h"
#include "app/settings/ProfileDocument.h"
#include "app/settings/ProfileEncoding.h"
#include "app/settings/Settings.h"
#include "app/settings/SettingsFile.h"
#include "channels/ChannelList.h"
#include "platform/Platform.h"

namespace {

constexpr uint64_t fileRoundTripEvery = 1 << 16;

struct Write {
  std::string section, key, value;
};

// Values as the program writes them: no blanks around them, no line ends.
const Write programWrites[] = {
    {"Main", "OSD", "1"},
    {"TV", "CurrentChannel", "12"},
    {"Capture", "CaptureFile", "C:\\Capture.avi"},
    {"Capture", "ScheduleStart", "00E057EB1D93D901AC"},
    {"Channels", "NbChannels", "2"},
    {"Channels", "CH1", "4025;One;100;100;100;100"},
    {"New", "Key", "v"},
};

constexpr const char* newKey = "Added";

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

// The lines, in text order, marked where a write takes them over: the entry that its key names.
std::vector<bool> ownedLines(const ProfileDocument& document, const Write* writes, size_t count) {
  std::vector<bool> owned;
  for (const ProfileSection& section : document.sections()) {
    if (!section.header.empty()) owned.push_back(false);
    size_t first = owned.size();
    owned.resize(first + section.lines.size(), false);
  }
  for (size_t i = 0; i < count; ++i) {
    const ProfileEntry* target = document.find(writes[i].section, writes[i].key);
    size_t first = 0;
    for (const ProfileSection& section : document.sections()) {
      first += section.header.empty() ? 0 : 1;
      for (const ProfileEntry& entry : section.entries)
        if (target == &entry) owned[first + entry.line] = true;
      first += section.lines.size();
    }
  }
  return owned;
}

bool sameLine(std::string_view now, std::string_view old) {
  return now == old || (now.size() == old.size() + 2 && now.substr(0, old.size()) == old && now.substr(old.size()) == "\r\n");
}

// Every line before that no write owns is in after, in the same order; the last line may have gained a
// line end, since a line was added after it.
void checkForeignLinesKept(std::string_view before, const std::vector<bool>& owned, std::string_view after) {
  size_t p = 0, q = 0, line = 0;
  while (p < before.size()) {
    std::string_view old = nextLine(before, p);
    check(line < owned.size(), "the document holds the lines of its text");
    if (owned[line++]) continue;
    bool found = false;
    while (!found && q < after.size()) found = sameLine(nextLine(after, q), old);
    check(found, "a foreign line survives the save");
  }
  check(line == owned.size(), "the document holds the lines of its text");
}

// The program's own key that this input writes, a new key in one of the file's sections, and a key the
// file has already, so that lines of every kind are taken over too.
size_t chooseWrites(const ProfileDocument& document, const std::string& bytes, Write* writes) {
  size_t count = 0;
  writes[count++] = programWrites[bytes.size() % std::size(programWrites)];
  const std::vector<ProfileSection>& sections = document.sections();
  const ProfileSection& some = sections[bytes.size() % sections.size()];
  if (!document.find(some.name.c_str(), newKey)) writes[count++] = {some.name.c_str(), newKey, "n"};
  if (!some.entries.empty()) {
    Write own{some.name.c_str(), some.entries.back().name.c_str(), "x"};
    if (document.find(own.section, own.key) != document.find(writes[0].section, writes[0].key)) writes[count++] = own;
  }
  return count;
}

void checkEdits(const std::string& bytes) {
  DecodedProfile decoded = decodeProfile(bytes);
  ProfileDocument document(decoded.text);
  check(encodeProfile(decoded.encoding, document.text(), decoded.tail) == bytes,
        "an unchanged file saves as the same bytes");

  Write writes[3];
  size_t count = chooseWrites(document, bytes, writes);
  std::vector<bool> owned = ownedLines(document, writes, count);
  // The file's own sections first: a new section of the program's would end the last line before them.
  for (size_t i = count; i-- > 0;) document.set(writes[i].section, writes[i].key, writes[i].value);
  std::string text = document.text();
  checkForeignLinesKept(decoded.text, owned, text);

  DecodedProfile again = decodeProfile(encodeProfile(decoded.encoding, text, decoded.tail));
  check(again.encoding == decoded.encoding, "the save keeps the encoding");
  ProfileDocument reread(again.text);
  for (size_t i = 0; i < count; ++i) {
    const ProfileEntry* entry = reread.find(writes[i].section, writes[i].key);
    check(entry && entry->hasValue && entry->value.c_str() == writes[i].value, "a written key reads back");
    const ProfileEntry* held = document.find(writes[i].section, writes[i].key);
    check(held && held->value == entry->value, "the document reads as its text");
  }
}

// One scratch file per run, removed when the run ends.
struct ScratchFile {
  std::string path = "/tmp/zelo-fuzz-" + std::to_string(getpid()) + ".ini";
  ~ScratchFile() { unlink(path.c_str()); }
};

void fileRoundTrip(const std::string& bytes) {
  static const ScratchFile scratch;
  const char* path = scratch.path.c_str();
  if (!platform::replaceFile(path, bytes)) return;
  AppState state;
  loadSettings(state, path);
  SettingsFile& file = *state.settingsFile;
  ChannelList channels;
  channels.load(file);
  char small[3];
  file.readString("S", "k", small, sizeof small, "\"ab\"");
  uint8_t time[8];
  file.readStruct("Channels", "CH1", time, sizeof time);
  channels.save(file);
  saveSettings(state);
  file.readInt("Main", "TVX", 0);
  delete state.settingsFile;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static uint64_t executions = 0;
  std::string bytes(reinterpret_cast<const char*>(data), size);
  checkEdits(bytes);
  if (executions++ % fileRoundTripEvery == 0) fileRoundTrip(bytes);
  return 0;
}
