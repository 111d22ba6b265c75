// The probe's command line: a command, its own arguments, and the options that pick the window.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

struct ProbeOptions {
  std::wstring command;
  std::vector<std::wstring> arguments;  // the command's own, in order
  std::wstring desktop;                 // the Wine virtual desktop the program runs in
  // The top-level window: by handle, or by class, title and owning process together.
  HWND window = nullptr;
  std::wstring windowClass;
  std::wstring title;
  bool hasTitle = false;                // an empty title is a title too
  DWORD pid = 0;
  // Inside it: a property sheet's page by position, then a control by id and/or class.
  int page = -1;
  bool hasId = false;
  int id = 0;
  std::wstring childClass;
  DWORD timeoutMs = 10000;
  bool visibleOnly = false;
};

// Decimal, negative, or 0x hexadecimal, the whole text.
bool parseNumber(const std::wstring& text, long long& value);
// Fills options from the arguments after the program name; false with a message on a bad line.
bool parseOptions(const std::vector<std::wstring>& arguments, ProbeOptions& options, std::wstring& error);
// Whether the options name a window at all (list and the like need none).
bool selectsWindow(const ProbeOptions& options);
