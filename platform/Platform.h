// The operating system as the portable core sees it: libraries, clocks, local time, disks, files and the
// debugger output. One Win32 implementation for the program, one POSIX implementation for the native tests.
#pragma once

#include <cstdint>
#include <string>

namespace platform {

using Library = void*;

// SetErrorMode: returns the previous mode. Off Windows there is no error mode and 0 comes back.
unsigned setErrorMode(unsigned mode);
// Loads a library by its Windows file name. On Windows the program's own folder and the system folders
// are searched, never the current directory; off Windows "NAME.DLL" is looked up as "NAME.so" in the
// folder named by ZELO_LIBRARY_DIR, else beside the running executable.
Library loadLibrary(const char* name);
void* librarySymbol(Library library, const char* name);
void freeLibrary(Library library);

uint32_t milliseconds();  // the multimedia timer (timeGetTime)
uint32_t tickCount();     // the system tick count (GetTickCount)
void yield();             // gives up the rest of the time slice (Sleep(0))
void sleep(uint32_t milliseconds);

struct LocalTime {
  int year, month, dayOfWeek, day, hour, minute, second, milliseconds;
};
LocalTime localTime();

// Drive types as GetDriveType answers them.
enum DriveType : unsigned {
  driveUnknown = 0, driveNoRootDir = 1, driveRemovable = 2, driveFixed = 3,
  driveRemote = 4, driveCdRom = 5, driveRamDisk = 6,
};
DriveType driveType(const char* root);
// Total free bytes of the disk holding root (the third result of GetDiskFreeSpaceEx); false on failure.
bool diskFreeBytes(const char* root, uint64_t& freeBytes);

bool deleteFile(const char* path);
// The whole file, or false when it cannot be read.
bool readFile(const char* path, std::string& contents);
enum class ReadResult { read, missing, failed };
// The whole file; tells a file that is not there from one that is there but cannot be read (held open by
// another program without sharing, a read error, a folder of that name).
ReadResult readWholeFile(const char* path, std::string& contents);
// The file carries the read-only attribute (off Windows: no one may write it).
bool isReadOnly(const char* path);
// Replaces the file by the given contents through a temporary file in the same folder and a rename, so the
// file on disk is always either the old one or the new one, whole. The temporary file is created
// exclusively under a name of this process's own, so no file of anyone else is overwritten or renamed.
bool replaceFile(const char* path, const std::string& contents);

// The system debugger output (OutputDebugStringA); standard error off Windows.
void debugOutput(const char* text);

}  // namespace platform
