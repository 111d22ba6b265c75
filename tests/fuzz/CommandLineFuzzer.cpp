// Any bytes handed over as a command line are read without a crash or a read past them, and what is
// accepted is within its bounds: a listed channel number, a recording no longer than the timer holds, a
// file name a capture name can hold with its ".avi" and no device, and the options that need a recording only
// with one; a refusal's message stays short enough for a box, whatever the words it quotes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "base/DeviceNames.h"
#include "commandline/CommandLine.h"

namespace {

constexpr size_t longestHanded = 4096;
constexpr size_t longestMessage = 255;

void check(bool condition) {
  if (!condition) abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text = cmdline::handedText(reinterpret_cast<const char*>(data), size, longestHanded);
  check(text.size() <= size && text.size() <= longestHanded);
  cmdline::Options options;
  std::string error;
  if (!cmdline::parse(text.c_str(), options, error)) {
    check(!error.empty() && !options.any() && options.file.empty() && !options.exitAfter);
    check(error.size() <= longestMessage);
    return 0;
  }
  check(options.channel == cmdline::noChannel ||
        (options.channel >= 0 && options.channel <= cmdline::highestChannel));
  check(options.recordSeconds <= cmdline::longestRecordingMinutes * 60);
  check(options.file.size() <= cmdline::longestFileName);
  check(devicename::deviceIn(options.file).empty());
  if (options.recordSeconds == 0) check(options.file.empty() && !options.exitAfter && !options.shutdownAfter);
  return 0;
}
