#include "virtualcard/core/Config.h"

#include <cctype>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace vc {

namespace {

std::string trim(const std::string& s) {
  size_t begin = s.find_first_not_of(" \t\r\n");
  if (begin == std::string::npos) return "";
  size_t end = s.find_last_not_of(" \t\r\n");
  return s.substr(begin, end - begin + 1);
}

std::string lower(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

std::string upper(std::string s) {
  for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

}  // namespace

Config Config::load(const std::string& moduleDir) {
  const char* named = std::getenv("ZELO_VC_CONFIG");
  std::ifstream file(named ? std::string(named) : moduleDir + "/virtualcard.ini", std::ios::binary);
  std::stringstream text;
  if (file) text << file.rdbuf();
  return parse(text.str());
}

Config Config::parse(const std::string& text) {
  Config config;
  std::istringstream lines(text);
  std::string line, section;
  while (std::getline(lines, line)) {
    line = trim(line);
    if (line.empty() || line[0] == ';' || line[0] == '#') continue;
    if (line[0] == '[') {
      size_t close = line.find(']');
      section = lower(trim(line.substr(1, close == std::string::npos ? std::string::npos : close - 1)));
      continue;
    }
    size_t equals = line.find('=');
    if (equals == std::string::npos) continue;
    config.entries_.push_back({section, lower(trim(line.substr(0, equals))), trim(line.substr(equals + 1))});
  }
  return config;
}

std::string Config::text(const std::string& section, const std::string& key, const std::string& fallback) const {
  std::string variable = "ZELO_VC_" + upper(section) + "_" + upper(key);
  if (const char* value = std::getenv(variable.c_str())) return value;
  std::string s = lower(section), k = lower(key);
  for (const Entry& entry : entries_)
    if (entry.section == s && entry.key == k) return entry.value;
  return fallback;
}

long Config::number(const std::string& section, const std::string& key, long fallback) const {
  std::string value = text(section, key, "");
  if (value.empty()) return fallback;
  char* end = nullptr;
  long n = std::strtol(value.c_str(), &end, 0);
  return end == value.c_str() ? fallback : n;
}

std::vector<std::pair<std::string, std::string>> Config::entries(const std::string& section) const {
  std::vector<std::pair<std::string, std::string>> out;
  std::string s = lower(section);
  for (const Entry& entry : entries_)
    if (entry.section == s) out.emplace_back(entry.key, entry.value);
  return out;
}

}  // namespace vc
