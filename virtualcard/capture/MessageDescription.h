// The lines of the message record: the name of a call or capture-window message and its parameters,
// "NAME key=value key=value". Records are decoded field by field (as far as the size given covers them),
// texts are quoted, handles and callbacks are hexadecimal (0 for none), everything else decimal.
#pragma once

#include <string>

#include <windows.h>

namespace vcap {

bool isCaptureMessage(UINT message);
std::string describeMessage(UINT message, WPARAM wParam, LPARAM lParam);
std::string describeCreateWindow(const char* name, DWORD style, int x, int y, int width, int height, HWND parent,
                                 int id);
std::string describeDriverDescription(UINT index, int nameSize, int versionSize);

}  // namespace vcap
