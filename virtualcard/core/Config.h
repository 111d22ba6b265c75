// The virtual card's configuration, shared by its two DLLs: an INI-like file (virtualcard.ini beside the
// DLLs, or the file named by ZELO_VC_CONFIG) and environment variables ZELO_VC_<SECTION>_<KEY>, which win.
// This is the virtual card's own configuration, never the program's.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace vc {

class Config {
 public:
  // Reads the file (if any) named by ZELO_VC_CONFIG, else moduleDir/virtualcard.ini.
  static Config load(const std::string& moduleDir);
  // Parses text in the file's form: "[section]" lines, "key=value" lines, ";" or "#" comments.
  static Config parse(const std::string& text);

  std::string text(const std::string& section, const std::string& key, const std::string& fallback) const;
  long number(const std::string& section, const std::string& key, long fallback) const;
  // Every key of a section in file order (environment overrides do not add keys here).
  std::vector<std::pair<std::string, std::string>> entries(const std::string& section) const;

 private:
  struct Entry {
    std::string section, key, value;
  };
  std::vector<Entry> entries_;
};

}  // namespace vc
