// The channel scan: every 1 MHz from 40.25 to 950.25 MHz, each locked station appended to the list.
#pragma once

// The scan thread's routine, started by the TV page's Scan button.
void scanChannels();
