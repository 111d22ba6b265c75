// What a second start and the running program say to each other: the second sends its command line to the
// running program's main window with WM_COPYDATA and reads the answer from the result; with /record it then
// waits for the recording's outcome, posted to the window it named in wParam.
#pragma once

#include <windows.h>

namespace handover {

constexpr char mainWindowClass[] = "Zelo 2.11";
constexpr ULONG_PTR tag = 0x5A434C49;       // COPYDATASTRUCT::dwData of a command line
constexpr DWORD longestText = 32768;        // a command line is never longer on this platform
// Answers of the running program. None is 0, which any window gives for a WM_COPYDATA it ignores.
constexpr LRESULT finished = 0x5A00;        // plus the exit code the second start ends with
constexpr LRESULT lastFinished = finished + 0xFF;
constexpr LRESULT resultFollows = 0x5B00;   // the recording starts; its outcome is posted
constexpr LRESULT tryLater = 0x5B01;        // still starting up, or already ending
// Posted to the second start's window with the exit code in wParam.
constexpr char resultMessageName[] = "Zelo command line result";

}  // namespace handover
