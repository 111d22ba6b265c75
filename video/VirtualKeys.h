// The virtual-key codes, mouse messages and application commands the main window's tables name, as the
// platform numbers them, so that the portable tables and their names need no windows.h.
#pragma once

namespace vk {
constexpr int back = 0x08;       // VK_BACK
constexpr int enter = 0x0D;      // VK_RETURN
constexpr int space = 0x20;      // VK_SPACE
constexpr int prior = 0x21;      // VK_PRIOR, Page Up
constexpr int next = 0x22;       // VK_NEXT, Page Down
constexpr int end = 0x23;        // VK_END
constexpr int home = 0x24;       // VK_HOME
constexpr int left = 0x25;       // VK_LEFT
constexpr int up = 0x26;         // VK_UP
constexpr int right = 0x27;      // VK_RIGHT
constexpr int down = 0x28;       // VK_DOWN
constexpr int insert = 0x2D;     // VK_INSERT
constexpr int del = 0x2E;        // VK_DELETE
constexpr int digit0 = 0x30;     // '0' to '9' and 'A' to 'Z' are their characters
constexpr int digit9 = 0x39;
constexpr int letterA = 0x41;
constexpr int letterZ = 0x5A;
constexpr int numpad0 = 0x60;    // VK_NUMPAD0
constexpr int numpad9 = 0x69;    // VK_NUMPAD9
constexpr int multiply = 0x6A;   // VK_MULTIPLY, keypad *
constexpr int add = 0x6B;        // VK_ADD, keypad +
constexpr int subtract = 0x6D;   // VK_SUBTRACT, keypad -
constexpr int decimal = 0x6E;    // VK_DECIMAL, keypad .
constexpr int divide = 0x6F;     // VK_DIVIDE, keypad /
constexpr int f1 = 0x70;         // VK_F1 to VK_F24
constexpr int f24 = 0x87;
}  // namespace vk

// Accelerator entry flags (ACCEL.fVirt).
namespace accel {
constexpr unsigned char virtualKey = 0x01;  // FVIRTKEY
constexpr unsigned char shift = 0x04;       // FSHIFT
constexpr unsigned char control = 0x08;     // FCONTROL
constexpr unsigned char alt = 0x10;         // FALT
}  // namespace accel

// The mouse buttons as WM_PARENTNOTIFY names them.
namespace mouse {
constexpr unsigned leftButtonDown = 0x0201;    // WM_LBUTTONDOWN
constexpr unsigned rightButtonDown = 0x0204;   // WM_RBUTTONDOWN
constexpr unsigned middleButtonDown = 0x0207;  // WM_MBUTTONDOWN
}  // namespace mouse

// WM_APPCOMMAND commands of media keyboards and remote controls.
namespace appcommand {
constexpr int volumeMute = 8;       // APPCOMMAND_VOLUME_MUTE
constexpr int volumeDown = 9;       // APPCOMMAND_VOLUME_DOWN
constexpr int volumeUp = 10;        // APPCOMMAND_VOLUME_UP
constexpr int mediaStop = 13;       // APPCOMMAND_MEDIA_STOP
constexpr int mediaPlayPause = 14;  // APPCOMMAND_MEDIA_PLAY_PAUSE
constexpr int mediaRecord = 48;     // APPCOMMAND_MEDIA_RECORD
constexpr int channelUp = 51;       // APPCOMMAND_MEDIA_CHANNEL_UP
constexpr int channelDown = 52;     // APPCOMMAND_MEDIA_CHANNEL_DOWN
}  // namespace appcommand
