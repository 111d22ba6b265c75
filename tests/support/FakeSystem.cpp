#include "tests/support/FakeSystem.h"

#include <atomic>
#include <mutex>

namespace {

struct Drive {
  platform::DriveType type = platform::driveNoRootDir;
  uint64_t freeBytes = 0;
  bool queryWorks = false;
};

std::atomic<uint32_t> millisecondCounter{0};
std::atomic<uint32_t> millisecondStep{1};
std::atomic<uint32_t> ticks{0};
std::atomic<uint32_t> yields{0};
std::mutex guard;
platform::LocalTime local;
Drive drives[26];

const Drive* driveOf(const char* root) {
  if (!root || !root[0]) return nullptr;
  char letter = root[0];
  if (letter >= 'a' && letter <= 'z') letter = static_cast<char>(letter - 'a' + 'A');
  if (letter < 'A' || letter > 'Z') return nullptr;
  return &drives[letter - 'A'];
}

}  // namespace

namespace fake {

void reset() {
  millisecondCounter = 0;
  millisecondStep = 1;
  ticks = 0;
  yields = 0;
  std::lock_guard<std::mutex> lock(guard);
  local = {2026, 3, 0, 8, 14, 30, 5, 0};
  for (Drive& drive : drives) drive = Drive{};
}

void setMilliseconds(uint32_t now, uint32_t step) {
  millisecondCounter = now;
  millisecondStep = step;
}

void setTickCount(uint32_t now) { ticks = now; }
uint32_t yieldCount() { return yields; }

void setLocalTime(const platform::LocalTime& time) {
  std::lock_guard<std::mutex> lock(guard);
  local = time;
}

void setDrive(char letter, platform::DriveType type, uint64_t freeBytes, bool queryWorks) {
  std::lock_guard<std::mutex> lock(guard);
  drives[letter - 'A'] = Drive{type, freeBytes, queryWorks};
}

}  // namespace fake

namespace platform {

uint32_t milliseconds() { return millisecondCounter.fetch_add(millisecondStep); }
uint32_t tickCount() { return ticks; }
void yield() { ++yields; }
void sleep(uint32_t) {}

LocalTime localTime() {
  std::lock_guard<std::mutex> lock(guard);
  return local;
}

DriveType driveType(const char* root) {
  std::lock_guard<std::mutex> lock(guard);
  const Drive* drive = driveOf(root);
  return drive ? drive->type : driveNoRootDir;
}

bool diskFreeBytes(const char* root, uint64_t& freeBytes) {
  std::lock_guard<std::mutex> lock(guard);
  const Drive* drive = driveOf(root);
  if (!drive || !drive->queryWorks) return false;
  freeBytes = drive->freeBytes;
  return true;
}

}  // namespace platform

namespace {
// Every test starts from the same fake state.
struct ResetAtStart {
  ResetAtStart() { fake::reset(); }
} resetAtStart;
}  // namespace
