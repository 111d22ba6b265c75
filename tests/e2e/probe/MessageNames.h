// The names the probe's command line accepts for window messages and virtual keys, beside plain numbers.
#pragma once

#include <windows.h>

#include <string>

// A number, or a name such as WM_CLOSE or BM_CLICK.
bool messageFromText(const std::wstring& text, UINT& message);
// A number, a letter or digit ("A", "7"), or a name with or without its prefix ("VK_F4", "NUMPAD5").
bool virtualKeyFromText(const std::wstring& text, UINT& key);
