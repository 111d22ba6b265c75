// The programme guide of this run: the XMLTV file the settings name (GuideFile), read on a worker thread
// (a week of fifty channels takes most of a second) and handed to the interface thread whole, read again
// once it has changed on disk and stays as it is, and matched to the channel list. Everything but the
// reading runs on the interface thread.
#pragma once

#include <string>
#include <vector>

#include "guide/GuideModel.h"

namespace guide {

// At start-up: reads the file the settings name, if any, and watches it from then on.
void startGuide();
// The user chose a file: it becomes the guide's file and is read.
void chooseGuideFile(const std::string& path);
// At the teardown: no reading's result is taken any more, and the watch ends.
void stopGuide();

// The guide as read last: nullptr while there is none (no file, a file refused) or the first is read.
const GuideModel* loadedGuide();
bool guideReading();
// What the last reading said, or why there is no guide.
std::string guideMessage();
// The guide channel of each of the list's channels as it is now (-1 for none), picks included.
const std::vector<int>& guideMatches();
// Keeps the user's pick of a guide channel for a channel (an empty id: matched by name again). False with
// the reason when it cannot be kept.
bool pickGuideChannel(const std::string& channelName, const std::string& guideId, std::string& refusal);
// The guide id picked for the channel, or an empty text.
std::string guidePick(const std::string& channelName);

// The title of the programme on the list's channel now, in the program's code page; empty without a guide
// or a programme at this moment.
std::string titleOnChannelNow(int channel);

// Told on the interface thread after each reading was taken, and after a pick.
using GuideListener = void (*)();
void addGuideListener(GuideListener listener);
void removeGuideListener(GuideListener listener);

}  // namespace guide
