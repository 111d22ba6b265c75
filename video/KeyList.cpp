#include "video/KeyList.h"

#include "video/InputTables.h"
#include "video/KeyNames.h"
#include "video/LevelSteps.h"
#include "video/PictureLevels.h"

namespace video {

namespace {

std::string keyText(const KeyRow& row) {
  if (row.firstKey == row.lastKey) return keyName(row.firstKey);
  return keyName(row.firstKey) + " to " + keyName(row.lastKey);
}

std::string stepText(const PictureLevel& level, bool up) {
  const char* sign = up ? "+" : "-";
  return std::string(level.name) + " " + sign + " " + std::to_string(pictureStep) + " (Shift: " + sign + " " +
         std::to_string(pictureShiftStep) + ")";
}

std::string commandText(int command) {
  const char* description = acceleratorCommandDescription(command);
  return description ? description : "Command " + std::to_string(command);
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
    rows.push_back({acceleratorName(entry.flags, entry.key), commandText(entry.command)});
  for (const MouseRow& row : mouseRows()) rows.push_back({row.name, row.description});
  for (const MediaRow& row : mediaRows()) rows.push_back({row.name, row.description});
  return rows;
}

}  // namespace video
