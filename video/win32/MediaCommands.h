// The commands of media keyboards and remote controls (WM_APPCOMMAND), which reach the main window from
// wherever the focus is in the program: its own windows are children or owned windows of it.
#pragma once

// true when the command is one of the program's; the others go on to the default handling.
bool onAppCommand(int command);
