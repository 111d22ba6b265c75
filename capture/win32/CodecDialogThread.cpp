#include "capture/win32/CodecDialogThread.h"

#include <windows.h>

#include "base/AppState.h"

namespace {

constexpr DWORD firstLookDelay = 500;  // ms for the interface thread to open the dialog
constexpr DWORD lookInterval = 100;
constexpr const char* dialogClass = "#32770";
// The driver's dialog bears its title in the language of the system: French (Windows-1252) or English.
constexpr const char* dialogTitles[] = {"Compression vid\xE9o", "Video Compression"};

// The program's own dialog: another program's of the same title (a compressor chooser, say) is not it.
HWND findCompressionDialog() {
  for (const char* title : dialogTitles) {
    for (HWND dialog = FindWindowExA(nullptr, nullptr, dialogClass, title); dialog;
         dialog = FindWindowExA(nullptr, dialog, dialogClass, title)) {
      DWORD process = 0;
      GetWindowThreadProcessId(dialog, &process);
      if (process == GetCurrentProcessId()) return dialog;
    }
  }
  return nullptr;
}

}  // namespace

void codecDialogThread() {
  Sleep(firstLookDelay);
  HWND dialog;
  // The pause follows the look that finds the dialog too, which gives it time to fill its list.
  do {
    dialog = findCompressionDialog();
    Sleep(lookInterval);
  } while (!dialog);
  if (HWND list = FindWindowExA(dialog, nullptr, "ComboBox", nullptr))
    PostMessageA(list, CB_SETCURSEL, static_cast<WPARAM>(app.codecIndex), 0);
  PostMessageA(dialog, WM_COMMAND, IDOK, 0);
}
