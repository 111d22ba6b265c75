// The record of what the capture driver was asked: a text file named by the configuration ("record"),
// one line per call or message with its name and decoded parameters, appended and closed line by line so
// that a test in another process can read it at any time. No file is written when no path is configured.
#pragma once

#include <string>

namespace vcap {

class MessageRecord {
 public:
  explicit MessageRecord(std::string path) : path_(std::move(path)) {}
  void write(const std::string& line) const;

 private:
  std::string path_;
};

}  // namespace vcap
