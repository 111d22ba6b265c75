#include "capture/SnapshotName.h"

namespace {

constexpr const char* prefix = "Snap";
constexpr const char* extension = ".png";
constexpr int lastSuffix = 9999;  // a folder with ten thousand snapshots of one second is not a use

}  // namespace

std::string folderOf(const std::string& path) {
  size_t end = path.find_last_of("\\:");
  return end == std::string::npos ? std::string() : path.substr(0, end + 1);
}

std::string snapshotPath(const std::string& folder, const char* stamp,
                         const std::function<bool(const std::string&)>& exists, size_t maxLength) {
  const std::string base = folder + prefix + stamp;
  for (int suffix = 1; suffix <= lastSuffix; ++suffix) {
    std::string path = base + (suffix == 1 ? std::string() : "-" + std::to_string(suffix)) + extension;
    if (path.size() > maxLength) return std::string();
    if (!exists(path)) return path;
  }
  return std::string();
}
