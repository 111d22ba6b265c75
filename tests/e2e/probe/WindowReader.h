// Reads another process's windows: texts through the platform's cross-process messages (wide forms,
// since the narrow combo box item text comes back cut), and the common controls' contents through
// memory in the owning process.
#pragma once

#include "tests/e2e/probe/JsonLine.h"

#include <windows.h>

#include <string>
#include <vector>

// Sends with a time limit, so that a hung program fails the call instead of the probe.
bool sendWithin(HWND window, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result);
std::wstring classOf(HWND window);
std::wstring textOf(HWND window);
std::vector<std::wstring> comboItems(HWND combo);
// Rows of a list view, each with the text of every column.
std::vector<std::vector<std::wstring>> listViewRows(HWND listView);
// Handle, class, id, text, process, visible, enabled, window and client rectangles (screen
// coordinates of the desktop), and by class: check state, combo items and selection, list view rows
// and selection, date-time picker time, progress position.
JsonLine describe(HWND window);
std::string jsonHandle(HWND window);
std::string jsonRect(const RECT& rect);
