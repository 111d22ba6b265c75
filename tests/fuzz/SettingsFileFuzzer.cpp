// The settings reader on any bytes: the file as it comes, the channel list and every setting loaded from it,
// a few reads with small buffers, then a save and a read of the rewritten text.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include <unistd.h>

#include "app/state/AppState.h"
#include "app/settings/ProfileDocument.h"
#include "app/settings/ProfileEncoding.h"
#include "app/settings/Settings.h"
#include "app/settings/SettingsFile.h"
#include "channels/ChannelList.h"
#include "platform/Platform.h"

namespace {

// One scratch file per run, removed when the run ends.
struct ScratchFile {
  std::string path = "/tmp/zelo-fuzz-" + std::to_string(getpid()) + ".ini";
  ~ScratchFile() { unlink(path.c_str()); }
};

std::string scratchPath() {
  static const ScratchFile file;
  return file.path;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string bytes(reinterpret_cast<const char*>(data), size);
  const std::string path = scratchPath();
  if (!platform::replaceFile(path.c_str(), bytes)) return 0;

  AppState state;
  loadSettings(state, path.c_str());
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

  DecodedProfile decoded = decodeProfile(bytes);
  ProfileDocument document(decoded.text);
  document.set("S", "k k ", "v\r\nw=x ");
  document.find("S", "k k");
  encodeProfile(decoded.encoding, document.text());
  return 0;
}
