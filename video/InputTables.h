// What the main window does with each key, mouse button and media command: one table each, which the
// handlers look their action up in and the list of keys shows. The picture-level keys are in the picture
// level table (video/PictureLevels.h); the accelerators are the resource's tables, whose commands the
// resource's string table describes.
#pragma once

namespace video {

enum class KeyAction {
  keypadDigit, previousChannel, channelMenu, volumeUp, volumeDown, channelUp, channelDown, informationLine,
  mute, snapshot, aspect, deinterlace,
};

struct KeyRow {
  int firstKey, lastKey;  // a range of keys (the keypad digits) or one key twice
  KeyAction action;
  const char* description;
};

enum class MouseAction { dragWindow, mainMenu, channelMenu, pickMosaicCell };

struct MouseRow {
  unsigned button;  // the button-down message
  bool onMosaic;    // a click on the mosaic drawn in the main window, not on the picture
  MouseAction action;
  const char* name;
  const char* description;
};

enum class MediaAction { volumeUp, volumeDown, mute, channelUp, channelDown, record, stop, nothing };

struct MediaRow {
  int command;  // the WM_APPCOMMAND command
  MediaAction action;
  const char* name;
  const char* description;
};

template <typename Row>
struct Table {
  const Row* rows;
  int count;
  const Row* begin() const { return rows; }
  const Row* end() const { return rows + count; }
};

Table<KeyRow> keyRows();
Table<MouseRow> mouseRows();
Table<MediaRow> mediaRows();

// The row of key, of a button on the picture or the mosaic, of a media command; nullptr for none.
const KeyRow* keyRowFor(int key);
const MouseRow* mouseRowFor(unsigned button, bool onMosaic);
const MediaRow* mediaRowFor(int command);

}  // namespace video
