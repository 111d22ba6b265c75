#include "tests/support/VirtualCardControl.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <sstream>

#include "tests/support/VirtualCardPaths.h"

#if defined(_WIN32)
#include <windows.h>
#else
#include <unistd.h>
#endif

namespace {

unsigned long processId() {
#if defined(_WIN32)
  return GetCurrentProcessId();
#else
  return static_cast<unsigned long>(getpid());
#endif
}

template <typename Entry>
Entry entry(platform::Library library, const char* name) {
  return library ? reinterpret_cast<Entry>(platform::librarySymbol(library, name)) : nullptr;
}

std::string testLogPath() {
  const testing::TestInfo* test = testing::UnitTest::GetInstance()->current_test_info();
  std::string name = test ? std::string(test->test_suite_name()) + "." + test->name() : "virtualcard";
  for (char& c : name)
    if (c == '/' || c == '\\') c = '_';
  // Two build trees may run the same test at once.
  return testing::TempDir() + "zelo-vc-" + std::to_string(processId()) + "-" + name + ".log";
}

}  // namespace

void VirtualCardControl::useLibraryFolder(const std::string& folder) {
#if !defined(_WIN32)
  setenv("ZELO_LIBRARY_DIR", folder.empty() ? virtualCardPaths::fullLibrary : folder.c_str(), 1);
#else
  (void)folder;
#endif
}

std::string VirtualCardControl::fullLibraryFolder() { return virtualCardPaths::fullLibrary; }
std::string VirtualCardControl::noMemoryMapLibraryFolder() { return virtualCardPaths::noMemoryMapLibrary; }

VirtualCardControl::VirtualCardControl(const std::string& configuration) : logPath_(testLogPath()) {
#if !defined(_WIN32)
  if (!std::getenv("ZELO_LIBRARY_DIR")) useLibraryFolder("");
#endif
  library_ = platform::loadLibrary("HWIODRV.DLL");
  configure(configuration);
}

VirtualCardControl::~VirtualCardControl() {
  if (!library_) return;
  // Leave the card quiet for whoever loads it next in this process, and the log file closed.
  if (auto configureCard = entry<decltype(&vcConfigure)>(library_, "vcConfigure")) configureCard("");
  platform::freeLibrary(library_);
  std::remove(logPath_.c_str());
}

void VirtualCardControl::configure(const std::string& configuration) {
  if (auto configureCard = entry<decltype(&vcConfigure)>(library_, "vcConfigure")) {
    std::string text = "[card]\nlog = " + logPath_ + "\n" + configuration;
    configureCard(text.c_str());
  }
}

void VirtualCardControl::reset() {
  if (auto resetCard = entry<decltype(&vcReset)>(library_, "vcReset")) resetCard();
}

void VirtualCardControl::clearLog() {
  if (auto clear = entry<decltype(&vcClearLog)>(library_, "vcClearLog")) clear();
}

std::vector<std::string> VirtualCardControl::log(const std::string& kind) const {
  std::string contents;
  std::vector<std::string> lines;
  if (!platform::readFile(logPath_.c_str(), contents)) return lines;
  std::istringstream in(contents);
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (kind.empty() || line.compare(0, kind.size() + 1, kind + " ") == 0 || line == kind) lines.push_back(line);
  }
  return lines;
}

std::vector<uint32_t> VirtualCardControl::writesTo(uint32_t offset) const {
  std::vector<uint32_t> values;
  for (const std::string& line : log("W")) {
    unsigned at = 0, value = 0;
    if (std::sscanf(line.c_str(), "W %x %x", &at, &value) == 2 && at == offset) values.push_back(value);
  }
  return values;
}

VirtualCardState VirtualCardControl::state() const {
  VirtualCardState s{};
  s.size = sizeof s;
  if (auto get = entry<decltype(&vcGetState)>(library_, "vcGetState")) get(&s);
  return s;
}

VirtualCardPicture VirtualCardControl::picture() const {
  VirtualCardPicture p{};
  p.size = sizeof p;
  if (auto get = entry<decltype(&vcGetPicture)>(library_, "vcGetPicture")) get(&p);
  return p;
}

uint32_t VirtualCardControl::peek(uint32_t offset) const {
  auto get = entry<decltype(&vcPeekRegister)>(library_, "vcPeekRegister");
  return get ? get(offset) : 0;
}

void VirtualCardControl::poke(uint32_t offset, uint32_t value) {
  if (auto set = entry<decltype(&vcPokeRegister)>(library_, "vcPokeRegister")) set(offset, value);
}
