#include "guide/win32/ProgrammeGuide.h"

#include <windows.h>

#include <algorithm>
#include <atomic>
#include <memory>
#include <mutex>

#include "base/AppState.h"
#include "base/win32/InterfaceThread.h"
#include "base/win32/Shell.h"
#include "channels/ChannelList.h"
#include "channels/ChannelNames.h"
#include "guide/ChannelMatching.h"
#include "guide/GuideDay.h"
#include "guide/win32/XmltvFileReader.h"
#include "platform/AnsiText.h"
#include "platform/LocalTimeZone.h"
#include "platform/UserLanguage.h"
#include "schedule/ScheduleRules.h"
#include "settings/GuideSettings.h"
#include "settings/SettingsFile.h"

namespace guide {

namespace {

constexpr UINT watchPeriod = 2000;  // ms: a changed file is read once it has stayed the same this long
constexpr char noGuideText[] = "No guide: choose an XMLTV file (.xml or .xml.gz) with File ...";
constexpr char noThreadText[] = "Windows would not start the thread that reads the guide.";
constexpr char unusableKeyText[] =
    "A channel whose name holds \"=\" or starts with \"[\" cannot keep a guide channel of its own.";
constexpr char notWrittenText[] = "The guide channel could not be written into Zelo.ini.";

// A file as the watch sees it: there or not, and when it was last written and how long it is.
struct FileStamp {
  bool exists = false;
  FILETIME written{};
  uint64_t size = 0;
  bool operator==(const FileStamp& o) const {
    return exists == o.exists && written.dwLowDateTime == o.written.dwLowDateTime &&
           written.dwHighDateTime == o.written.dwHighDateTime && size == o.size;
  }
  bool operator!=(const FileStamp& o) const { return !(*this == o); }
};

FileStamp stampOf(const char* path) {
  FileStamp stamp;
  WIN32_FILE_ATTRIBUTE_DATA data;
  if (!path[0] || !GetFileAttributesExA(path, GetFileExInfoStandard, &data)) return stamp;
  stamp.exists = true;
  stamp.written = data.ftLastWriteTime;
  stamp.size = static_cast<uint64_t>(data.nFileSizeHigh) << 32 | data.nFileSizeLow;
  return stamp;
}

std::string shownName(const std::string& path) {
  const size_t slash = path.find_last_of("\\/:");
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// --- The reading, on the worker. Only the request crosses between the threads, under its lock.
std::mutex requestLock;
std::string requestedPath;
uint64_t requested = 0;  // the request's number
std::atomic<bool> readerRunning{false};
// Cleared by the teardown: a reading that ends afterwards is dropped, wherever its result would run.
std::atomic<bool> accepting{false};

// --- The interface thread's.
std::shared_ptr<const GuideModel> model;
std::string message = noGuideText;
uint64_t asked = 0;          // the last request made
bool reading = false;
FileStamp readStamp, seenStamp;  // the file as the last reading found it; as the last watch saw it
UINT_PTR watchTimer = 0;
std::vector<int> matches;
std::vector<std::string> matchedNames;
bool matchesStale = true;
std::vector<GuideListener> listeners;

void tellListeners() {
  const std::vector<GuideListener> now = listeners;
  for (GuideListener listener : now) listener();
}

void take(uint64_t number, const std::string& path, const std::shared_ptr<GuideLoad>& load) {
  if (!accepting || number != asked) return;  // a later request is under way
  reading = false;
  message = loadMessage(*load, shownName(path));  // before the model leaves the load: it counts its channels
  model = keepsProgrammes(load->outcome) ? std::make_shared<const GuideModel>(std::move(load->model)) : nullptr;
  matchesStale = true;
  tellListeners();
}

void readRequests() {
  uint64_t done = 0;
  for (;;) {
    std::string path;
    uint64_t number;
    {
      std::lock_guard<std::mutex> lock(requestLock);
      path = requestedPath;
      number = requested;
    }
    if (number == done) {
      readerRunning = false;
      // A request made after the test above but before the flag was cleared started no reader.
      std::lock_guard<std::mutex> lock(requestLock);
      if (requested == done || readerRunning.exchange(true)) return;
      continue;
    }
    done = number;
    auto load = std::make_shared<GuideLoad>(readXmltvFile(path.c_str(), platform::localFromUtc));
    postToInterfaceThread([number, path, load] { take(number, path, load); });
  }
}

void requestReading() {
  readStamp = seenStamp = stampOf(app.guideFile);
  if (!app.guideFile[0]) {
    model = nullptr;
    message = noGuideText;
    matchesStale = true;
    tellListeners();
    return;
  }
  {
    std::lock_guard<std::mutex> lock(requestLock);
    requestedPath = app.guideFile;
    requested = ++asked;
  }
  reading = true;
  message = "Reading " + shownName(app.guideFile) + " ...";
  if (readerRunning.exchange(true)) return;
  if (startDetachedThread(readRequests)) return;
  readerRunning = false;
  reading = false;
  message = noThreadText;
}

// A file that changed is read again once it stays as it is for a watch period: a grabber writing it is
// not caught half way.
void CALLBACK onWatch(HWND, UINT, UINT_PTR, DWORD) {
  if (!app.guideFile[0]) return;
  const FileStamp now = stampOf(app.guideFile);
  if (now == readStamp) return;
  if (now != seenStamp) {
    seenStamp = now;
    return;
  }
  requestReading();
}

void refreshMatches() {
  if (!app.channels) return;
  std::vector<std::string> names = channelNames(*app.channels);
  if (!matchesStale && names == matchedNames) return;
  matchedNames = std::move(names);
  matchesStale = false;
  if (!model) {
    matches.assign(matchedNames.size(), -1);
    return;
  }
  matches = matchChannels(*model, matchedNames, [](const std::string& name) -> std::optional<std::string> {
    if (!app.settingsFile || !usableAsKey(name)) return std::nullopt;
    return readGuidePick(*app.settingsFile, name);
  });
}

uint64_t localNow() {
  uint64_t now = 0;
  schedule::fileTimeFromLocal(platform::localTime(), now);
  return now;
}

}  // namespace

void startGuide() {
  accepting = true;
  requestReading();
  watchTimer = startTimer(watchPeriod, onWatch);
}

void chooseGuideFile(const std::string& path) {
  lstrcpynA(app.guideFile, path.c_str(), sizeof app.guideFile);
  requestReading();
  tellListeners();
}

void stopGuide() {
  accepting = false;
  if (watchTimer) KillTimer(nullptr, watchTimer);
  watchTimer = 0;
}

const GuideModel* loadedGuide() { return model.get(); }

bool guideReading() { return reading; }

std::string guideMessage() { return message; }

const std::vector<int>& guideMatches() {
  refreshMatches();
  return matches;
}

bool pickGuideChannel(const std::string& channelName, const std::string& guideId, std::string& refusal) {
  if (!usableAsKey(channelName)) {
    refusal = unusableKeyText;
    return false;
  }
  const bool written = app.settingsFile && writeGuidePick(*app.settingsFile, channelName, guideId);
  matchesStale = true;
  tellListeners();
  if (written) return true;
  refusal = app.settingsFile ? app.settingsFile->notSavedReason() : std::string();
  if (refusal.empty()) refusal = notWrittenText;
  return false;
}

std::string guidePick(const std::string& channelName) {
  if (!app.settingsFile || !usableAsKey(channelName)) return std::string();
  return readGuidePick(*app.settingsFile, channelName).value_or(std::string());
}

std::string titleOnChannelNow(int channel) {
  if (!model) return std::string();
  refreshMatches();
  static const std::string language = platform::userLanguage();
  return platform::ansiFromUtf8(titleNow(*model, matches, channel, localNow(), language));
}

void addGuideListener(GuideListener listener) { listeners.push_back(listener); }

void removeGuideListener(GuideListener listener) {
  listeners.erase(std::remove(listeners.begin(), listeners.end(), listener), listeners.end());
}

}  // namespace guide
