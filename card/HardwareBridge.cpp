#include "card/HardwareBridge.h"

#include "card/LibraryEntryPoints.h"
#include "card/Registers.h"

namespace {

// Keeps the system from asking the user for a missing library file.
constexpr unsigned noOpenFileErrorBox = 0x8000;

struct BridgeState {
  hwio::PciGetHardwareResources pciGetHardwareResources = nullptr;
  hwio::MemoryMap memoryMap = nullptr;
  hwio::MemoryUnmap memoryUnmap = nullptr;
  hwio::MemoryRead memoryRead = nullptr;
  hwio::MemoryWrite memoryWrite = nullptr;
  uint32_t physicalBase = 0;
  uint32_t regionSize = 0;
  uint32_t pciExtra = 0;
  uint32_t mappedBase = 0;
  uint32_t savedEvenControl = 0;
  uint32_t savedOddControl = 0;
};

BridgeState state;

template <typename Entry>
void bind(platform::Library library, const char* name, Entry& entry) {
  entry = reinterpret_cast<Entry>(platform::librarySymbol(library, name));
}

bool bindAll(platform::Library library) {
  bind(library, hwio::pciGetHardwareResourcesName, state.pciGetHardwareResources);
  bind(library, hwio::memoryUnmapName, state.memoryUnmap);
  bind(library, hwio::memoryReadName, state.memoryRead);
  bind(library, hwio::memoryWriteName, state.memoryWrite);
  bind(library, hwio::memoryMapName, state.memoryMap);
  return state.pciGetHardwareResources && state.memoryUnmap && state.memoryRead && state.memoryWrite &&
         state.memoryMap;
}

// The first supported chip in the order 848, 849, 878, 879 wins.
bool findChip() {
  for (uint32_t device : bt848::deviceIds)
    if (state.pciGetHardwareResources(bt848::vendorId, device, &state.physicalBase, &state.regionSize,
                                      &state.pciExtra) == 0)
      return true;
  return false;
}

platform::Library loadQuietly() {
  unsigned previous = platform::setErrorMode(noOpenFileErrorBox);
  platform::Library library = platform::loadLibrary(hwio::libraryName);
  platform::setErrorMode(previous);
  return library;
}

}  // namespace

uint32_t readRegister(uint32_t offset) { return state.memoryRead ? state.memoryRead(offset) : 0; }

void writeRegister(uint32_t offset, uint32_t value) {
  if (state.memoryWrite) state.memoryWrite(offset, value);
}

uint32_t modifyRegister(uint32_t offset, uint32_t mask, uint32_t bits) {
  uint32_t value = (readRegister(offset) & ~mask) | (bits & mask);
  writeRegister(offset, value);
  return value;
}

namespace bridge {

bool bringUp(platform::Library& library) {
  state = BridgeState{};
  library = loadQuietly();
  if (!library || !bindAll(library) || !findChip()) return false;
  state.mappedBase = state.memoryMap(state.physicalBase, state.regionSize);
  if (state.mappedBase == 0) return false;
  state.savedEvenControl = readRegister(bt848::E_CONTROL);
  state.savedOddControl = readRegister(bt848::O_CONTROL);
  return true;
}

void takeDown(platform::Library library) {
  if (state.memoryWrite) {
    writeRegister(bt848::E_CONTROL, state.savedEvenControl);
    writeRegister(bt848::O_CONTROL, state.savedOddControl);
  }
  // The library keeps its own mapping; it is released by the values the search gave, as it was made.
  if (state.memoryUnmap && state.physicalBase != 0) state.memoryUnmap(state.physicalBase, state.regionSize);
  // Nothing may call into the library once it is released.
  state = BridgeState{};
  if (library) platform::freeLibrary(library);
}

uint32_t savedEvenControl() { return state.savedEvenControl; }
uint32_t savedOddControl() { return state.savedOddControl; }

}  // namespace bridge
