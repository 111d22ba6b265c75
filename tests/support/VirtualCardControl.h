// Test access to the virtual card behind HWIODRV: its own entry points, loaded from the same library
// file the card's bridge loads, so both see one card. Each control gives the card a fresh configuration
// with a log file of its own and reads that log back line by line.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/Platform.h"
#include "virtualcard/include/VirtualCardTestApi.h"

class VirtualCardControl {
 public:
  // Loads HWIODRV (off Windows from the build's folder of the library unless ZELO_LIBRARY_DIR says
  // otherwise) and configures the card with configuration text; the log path is added to it.
  explicit VirtualCardControl(const std::string& configuration = "");
  ~VirtualCardControl();
  VirtualCardControl(const VirtualCardControl&) = delete;
  VirtualCardControl& operator=(const VirtualCardControl&) = delete;

  bool loaded() const { return library_ != nullptr; }
  void configure(const std::string& configuration);
  void reset();
  void clearLog();
  // Every log line, or only those whose first word is kind.
  std::vector<std::string> log(const std::string& kind = "") const;
  // The values written to register offset, in order, as the log shows them.
  std::vector<uint32_t> writesTo(uint32_t offset) const;
  VirtualCardState state() const;
  VirtualCardPicture picture() const;
  uint32_t peek(uint32_t offset) const;
  void poke(uint32_t offset, uint32_t value);

  // Off Windows: points ZELO_LIBRARY_DIR at a folder (empty: the build's folder of the full library).
  static void useLibraryFolder(const std::string& folder);
  static std::string fullLibraryFolder();
  static std::string noMemoryMapLibraryFolder();

 private:
  platform::Library library_ = nullptr;
  std::string logPath_;
};
