#include "video/KeyList.h"

#include "video/InputTables.h"
#include "video/KeyNames.h"
#include "video/LevelSteps.h"
#include "video/PictureLevels.h"

namespace video {

namespace {

// A range reads "Keypad 0 to 9": the last key's name without the words the first one already gave.
std::string keyText(const KeyRow& row) {
  std::string first = keyName(row.firstKey);
  if (row.firstKey == row.lastKey) return first;
  std::string last = keyName(row.lastKey);
  size_t space = first.rfind(' ');
  if (space != std::string::npos && last.compare(0, space + 1, first, 0, space + 1) == 0) last.erase(0, space + 1);
  return first + " to " + last;
}

std::string stepText(const PictureLevel& level, bool up) {
  const char* sign = up ? "+" : "-";
  return std::string(level.name) + " " + sign + " " + std::to_string(pictureStep) + " (Shift: " + sign + " " +
         std::to_string(pictureShiftStep) + ")";
}

std::string commandText(const Accelerator& entry) {
  return entry.description.empty() ? "Command " + std::to_string(entry.command) : entry.description;
}

}  // namespace

std::vector<KeyListRow> keyListRows(const std::vector<Accelerator>& accelerators) {
  std::vector<KeyListRow> rows;
  for (const KeyRow& row : keyRows()) rows.push_back({keyText(row), row.description});
  for (const PictureLevel& level : pictureLevels) {
    if (level.upKey) rows.push_back({keyName(level.upKey), stepText(level, true)});
    if (level.downKey) rows.push_back({keyName(level.downKey), stepText(level, false)});
  }
  for (const Accelerator& entry : accelerators)
    rows.push_back({acceleratorName(entry.flags, entry.key), commandText(entry)});
  for (const MouseRow& row : mouseRows()) rows.push_back({row.name, row.description});
  for (const MediaRow& row : mediaRows()) rows.push_back({row.name, row.description});
  return rows;
}

}  // namespace video
