#include "video/InputTables.h"

#include "video/VirtualKeys.h"

namespace video {

namespace {

constexpr int muteKey = 'M';
constexpr int snapshotKey = 'S';
constexpr int aspectKey = 'A';
constexpr int deinterlaceKey = 'D';

constexpr KeyRow keys[] = {
    {vk::numpad0, vk::numpad9, KeyAction::keypadDigit, "Channel by number; two digits: the first held"},
    {vk::back, vk::back, KeyAction::previousChannel, "Back to the channel shown before"},
    {vk::space, vk::space, KeyAction::channelMenu, "Channel menu"},
    {vk::right, vk::right, KeyAction::volumeUp, "Volume up (Shift: line volume)"},
    {vk::add, vk::add, KeyAction::volumeUp, "Volume up (Shift: line volume)"},
    {vk::left, vk::left, KeyAction::volumeDown, "Volume down (Shift: line volume)"},
    {vk::subtract, vk::subtract, KeyAction::volumeDown, "Volume down (Shift: line volume)"},
    {vk::up, vk::up, KeyAction::channelUp, "Channel up"},
    {vk::down, vk::down, KeyAction::channelDown, "Channel down"},
    {vk::decimal, vk::decimal, KeyAction::informationLine, "Channel and volumes on the picture"},
    {muteKey, muteKey, KeyAction::mute, "Mute on or off"},
    {snapshotKey, snapshotKey, KeyAction::snapshot, "Snapshot of the picture as a PNG file"},
    {aspectKey, aspectKey, KeyAction::aspect, "Aspect: 4:3, 16:9, 16:9 Zoom in turn"},
    {deinterlaceKey, deinterlaceKey, KeyAction::deinterlace,
     "Deinterlace: Off, Weave, Bob, Blend, Motion adaptive in turn"},
};

constexpr MouseRow buttons[] = {
    {mouse::leftButtonDown, false, MouseAction::dragWindow, "Left button drag", "Move the window"},
    {mouse::rightButtonDown, false, MouseAction::mainMenu, "Right click", "Main menu"},
    {mouse::middleButtonDown, false, MouseAction::channelMenu, "Middle click", "Channel menu"},
    {mouse::leftButtonDown, true, MouseAction::pickMosaicCell, "Left click on the mosaic",
     "Stop the mosaic on that channel"},
};

constexpr MediaRow media[] = {
    {appcommand::volumeUp, MediaAction::volumeUp, "Volume Up key", "Volume up"},
    {appcommand::volumeDown, MediaAction::volumeDown, "Volume Down key", "Volume down"},
    {appcommand::volumeMute, MediaAction::mute, "Mute key", "Mute on or off"},
    {appcommand::channelUp, MediaAction::channelUp, "Channel Up key", "Channel up"},
    {appcommand::channelDown, MediaAction::channelDown, "Channel Down key", "Channel down"},
    {appcommand::mediaRecord, MediaAction::record, "Record key", "Start recording"},
    {appcommand::mediaStop, MediaAction::stop, "Stop key", "Stop recording"},
    {appcommand::mediaPlayPause, MediaAction::nothing, "Play/Pause key", "Nothing"},
};


template <typename Row, int n>
Table<Row> tableOf(const Row (&rows)[n]) {
  return {rows, n};
}

}  // namespace

Table<KeyRow> keyRows() { return tableOf(keys); }
Table<MouseRow> mouseRows() { return tableOf(buttons); }
Table<MediaRow> mediaRows() { return tableOf(media); }

const KeyRow* keyRowFor(int key) {
  for (const KeyRow& row : keys)
    if (key >= row.firstKey && key <= row.lastKey) return &row;
  return nullptr;
}

const MouseRow* mouseRowFor(unsigned button, bool onMosaic) {
  for (const MouseRow& row : buttons)
    if (row.button == button && row.onMosaic == onMosaic) return &row;
  return nullptr;
}

const MediaRow* mediaRowFor(int command) {
  for (const MediaRow& row : media)
    if (row.command == command) return &row;
  return nullptr;
}

}  // namespace video
