#include "virtualcard/core/EventLog.h"

#include <cstdarg>

namespace vc {

EventLog::~EventLog() { close(); }

void EventLog::open(const std::string& path) {
  close();
  path_ = path;
  if (!path.empty()) file_ = std::fopen(path.c_str(), "w");
}

void EventLog::close() {
  if (file_) std::fclose(file_);
  file_ = nullptr;
}

void EventLog::clear() {
  if (file_) open(path_);
}

void EventLog::line(const char* format, ...) {
  if (!file_) return;
  va_list arguments;
  va_start(arguments, format);
  std::vfprintf(file_, format, arguments);
  va_end(arguments);
  std::fputc('\n', file_);
  std::fflush(file_);
}

}  // namespace vc
