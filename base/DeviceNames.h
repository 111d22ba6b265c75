// The names Windows keeps for its devices (CON, PRN, AUX, NUL, CONIN$, CONOUT$, COM1 to COM9, LPT1 to LPT9).
// A file path whose last part is one of them (with or without an extension, in any case, in any folder)
// opens the device instead of a file: a recording "into" AUX
// writes into the serial port and never ends. Every name a capture file gets is checked here.
#pragma once

#include <string>
#include <string_view>

namespace devicename {

// The device a path's last part names, in upper case ("AUX" for "C:\\dir\\aux.avi", "NUL" for "nul .avi"),
// or "" when it names a file. As Windows reads the last part: trailing dots and blanks are dropped, and the
// device name ends at the first dot or colon, blanks before it dropped.
std::string deviceIn(std::string_view path);

}  // namespace devicename
