// The card's work on the virtual card, against the floor the design sets: the register writes its
// sequences prescribe, and for a fine-tuning search one 150 ms settling wait. Wall times are compared
// with the same number of bare library calls (each write followed by the bus pause) timed in this run.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>

#include "bench/BenchPaths.h"
#include "card/HardwareBridge.h"
#include "card/I2cBus.h"
#include "card/Registers.h"
#include "card/TvCard.h"
#include "platform/Platform.h"
#include "virtualcard/include/VirtualCardTestApi.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int32_t philipsPalI = 4;
constexpr int busRuns = 300;
constexpr int fineTuneRuns = 5;
constexpr double settleMilliseconds = 150.0;

// What one I2C sequence writes to the bus register and reads back from it.
constexpr int startWrites = 4, stopWrites = 3, byteWrites = 1 + 8 * 3 + 3, byteReads = 1;
constexpr int readByteWrites = 1 + 8 * 2 + 3, readByteReads = 8;
constexpr int wordWrites = startWrites + 3 * byteWrites + stopWrites, wordReads = 3 * byteReads;
constexpr int statusWrites = startWrites + byteWrites + readByteWrites + stopWrites;
constexpr int statusReads = byteReads + readByteReads;
// Tuner input (read, write), brightness (write), contrast (read, 3 writes), saturation (read, 4 writes).
constexpr int levelsAndInputWrites = 1 + 1 + 3 + 4, levelsAndInputReads = 3;

struct Floor {
  int writes, reads;
};

struct Library {
  decltype(&vcConfigure) configure = nullptr;
  decltype(&vcGetState) getState = nullptr;
  using Write = void (*)(uint32_t, uint32_t);
  using Read = uint32_t (*)(uint32_t);
  Write write = nullptr;
  Read read = nullptr;
};

uint32_t writesSoFar(const Library& library) {
  VirtualCardState state{};
  state.size = sizeof state;
  library.getState(&state);
  return state.registerWrites;
}

double millisecondsOf(const std::function<void()>& work, int runs) {
  Clock::time_point start = Clock::now();
  for (int i = 0; i < runs; ++i) work();
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count() / runs;
}

// The bare cost of a floor's accesses: library calls alone, each write followed by the bus pause.
double bareMilliseconds(const Library& library, Floor floor, int runs) {
  return millisecondsOf(
      [&] {
        for (int i = 0; i < floor.writes; ++i) {
          library.write(bt848::I2C, 3);
          i2cPause();
        }
        for (int i = 0; i < floor.reads; ++i) library.read(bt848::I2C);
      },
      runs);
}

void report(const char* name, const Library& library, const std::function<void()>& work, int runs, Floor floor,
            double floorMilliseconds) {
  uint32_t before = writesSoFar(library);
  double wall = millisecondsOf(work, runs);
  double writes = static_cast<double>(writesSoFar(library) - before) / runs;
  std::printf("%-22s %8.1f %6d %6.2f %11.3f %11.3f %6.2f\n", name, writes, floor.writes, writes / floor.writes, wall,
              floorMilliseconds, wall / floorMilliseconds);
}

}  // namespace

int main() {
  setenv("ZELO_LIBRARY_DIR", benchPaths::virtualCardLibrary, 0);
  platform::Library handle = platform::loadLibrary("HWIODRV.DLL");
  if (!handle) {
    std::fprintf(stderr, "HWIODRV.so not found (set ZELO_LIBRARY_DIR)\n");
    return 1;
  }
  Library library;
  library.configure = reinterpret_cast<decltype(&vcConfigure)>(platform::librarySymbol(handle, "vcConfigure"));
  library.getState = reinterpret_cast<decltype(&vcGetState)>(platform::librarySymbol(handle, "vcGetState"));
  library.write = reinterpret_cast<Library::Write>(platform::librarySymbol(handle, "memoryWrite"));
  library.read = reinterpret_cast<Library::Read>(platform::librarySymbol(handle, "memoryRead"));
  library.configure("[card]\ndevices = 878\n[stations]\nstation = 17525, 440, Two\nstation = 21025, 523, Three\n");

  TvCard card;
  if (card.failed()) {
    std::fprintf(stderr, "the virtual card did not come up\n");
    return 1;
  }
  card.setTunerType(philipsPalI);

  const Floor tuneFloor{2 * wordWrites, 2 * wordReads};
  const Floor switchFloor{tuneFloor.writes + levelsAndInputWrites, tuneFloor.reads + levelsAndInputReads};
  const Floor fineTuneFloor{tuneFloor.writes + statusWrites, tuneFloor.reads + statusReads};

  std::printf("Card work on the virtual card (no log), per run; floor = prescribed writes, bare calls, one wait\n");
  std::printf("%-22s %8s %6s %6s %11s %11s %6s\n", "", "writes", "floor", "ratio", "wall ms", "floor ms", "ratio");
  int channel = 0;
  report("tune", library, [&] { card.tune(++channel % 2 ? 17525 : 21025); }, busRuns, tuneFloor,
         bareMilliseconds(library, tuneFloor, busRuns));
  report("channel switch", library,
         [&] {
           card.selectTunerInput();
           card.tune(++channel % 2 ? 17525 : 21025);
           card.setBrightness(128);
           card.setContrast(108);
           card.setSaturation(127);
         },
         busRuns, switchFloor, bareMilliseconds(library, switchFloor, busRuns));
  report("fineTune, first lock", library, [&] { card.fineTune(++channel % 2 ? 17525 : 21025); }, fineTuneRuns,
         fineTuneFloor, settleMilliseconds);
  return 0;
}
