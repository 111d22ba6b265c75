// The rows of the list of keys, made from the tables the key handling itself uses: the main window's keys,
// the picture-level keys, the accelerator tables as loaded, the mouse buttons and the media commands.
#pragma once

#include <string>
#include <vector>

namespace video {

struct Accelerator {
  unsigned char flags;  // ACCEL.fVirt
  int key;
  int command;
  std::string description;  // what the command does; empty when nothing describes it
};

struct KeyListRow {
  std::string key, action;
  bool operator==(const KeyListRow& other) const { return key == other.key && action == other.action; }
};

std::vector<KeyListRow> keyListRows(const std::vector<Accelerator>& accelerators);

}  // namespace video
