#include "video/InputTables.h"

#include "res/resource.h"
#include "video/VirtualKeys.h"

namespace video {

namespace {

constexpr int muteKey = 'M';
constexpr int snapshotKey = 'S';
constexpr int aspectKey = 'A';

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

constexpr CommandName commands[] = {
    {IDM_COMPRESSION_DIALOG, "Compression dialog"},
    {IDM_CONTROL_PANEL, "Control panel on or off"},
    {IDM_FORMAT_DIALOG, "Format dialog"},
    {IDM_FULL_SCREEN, "Full screen on or off"},
    {IDM_SOURCE_DIALOG, "Source dialog"},
    {IDM_DUMP_REGISTERS, "Register dump to the debugger output"},
    {IDM_ZOOM_25, "Zoom 25 %"},
    {IDM_ZOOM_50, "Zoom 50 %"},
    {IDM_ZOOM_75, "Zoom 75 %"},
    {IDM_ZOOM_100, "Zoom 100 %"},
    {IDM_CAPTURE_SIZE, "Capture size"},
    {IDM_EXIT, "Exit"},
    {IDM_SHUTDOWN, "Exit and shut the computer down"},
    {IDC_CAPTURE_AUDIO, "Capture audio on or off"},
    {IDC_CAPTURE_AUTO_NAME, "Automatic capture file name"},
    {IDC_CAPTURE_PREVIOUS, "Previous capture file"},
    {IDC_CAPTURE_RECORD, "Start or stop recording"},
    {IDC_CAPTURE_MOSAIC, "Mosaic on or off"},
    {IDC_MISC_SHOW_TIME, "Clock on or off"},
};

template <typename Row, int n>
Table<Row> tableOf(const Row (&rows)[n]) {
  return {rows, n};
}

}  // namespace

Table<KeyRow> keyRows() { return tableOf(keys); }
Table<MouseRow> mouseRows() { return tableOf(buttons); }
Table<MediaRow> mediaRows() { return tableOf(media); }
Table<CommandName> acceleratorCommands() { return tableOf(commands); }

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

const char* acceleratorCommandDescription(int command) {
  for (const CommandName& row : commands)
    if (row.command == command) return row.description;
  return nullptr;
}

}  // namespace video
