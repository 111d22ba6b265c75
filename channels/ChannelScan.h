// The channel scan: every 1 MHz from 40.25 to 950.25 MHz, each locked station appended to the list.
#pragma once

// Starts the scan thread. The flag is set before the thread runs, so a second Scan click in between
// asks this scan to stop instead of starting another. Interface thread only.
void startChannelScan();
// Asks a running scan to stop and waits until its thread has ended, carrying out the messages it sends
// meanwhile: the card must outlive the search in progress. For the exit path; nothing when no scan ran.
void endChannelScan();
