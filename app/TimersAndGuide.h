// The timers and the programme guide in the program: the menu's commands, what start-up hands them and
// when they begin, and their end at the teardown.
#pragma once

// The Timers ... and Guide ... commands.
void fillInTimerAndGuideCommands();
// Once the channel list is loaded: the timers read, their recordings' end heard, the guide's titles given
// to the channel switch's text and the information line.
void loadTimersAndGuide();
// Once start-up's settings are in the panel: the timers run and the guide is read.
void runTimersAndGuide();
// At the teardown, before the components go: no timer starts and no reading is taken any more.
void stopTimersAndGuide();
// The command line's /timers, before anything else of the program starts.
void printTimersAndEnd(const char* settingsPath);
