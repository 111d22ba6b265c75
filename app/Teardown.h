// The two ways out: the normal teardown before the settings are written, and the system shutdown.
#pragma once

struct Components;

// The objects the teardown takes down, made by start-up.
void setTeardownComponents(Components* components);
// Gathers the values that live in controls, writes the channel list, releases the driver, puts the mixer
// levels back and destroys the card.
void shutdownComponents();
// Nothing while recording; otherwise the teardown, then the system is asked to shut down. The settings are
// not written on this way.
void shutdownComputer();
