// The settings and the channel list loaded and saved through the platform's own profile calls, in the order
// and with the keys the program uses: the reference that the differential test and the benchmark hold the
// program's settings file against. Windows only.
#pragma once

struct AppState;
class ChannelList;

namespace platform_profile {

// Profile calls made so far, and a function called after each write call (the benchmark counts rewrites).
unsigned calls();
extern void (*afterWrite)(const char* path);

void loadSettings(AppState& state, const char* path);
void saveSettings(const AppState& state, const char* path);
void loadChannels(ChannelList& channels, const char* path);
void saveChannels(const ChannelList& channels, const char* path);

}  // namespace platform_profile
