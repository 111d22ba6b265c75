// The sound levels on the WinMM mixer: the speakers volume (the overall level) and the line input on which
// the card's sound arrives. One mixer handle for device 0 and the two lines, looked up once at start-up.
// Without a mixer, a line or its volume control every operation does nothing and reads give 0.
#pragma once

#include <cstdint>

// Component types of the two lines.
namespace mixerComponent {
constexpr uint32_t speakers = 4;     // MIXERLINE_COMPONENTTYPE_DST_SPEAKERS
constexpr uint32_t lineIn = 0x1002;  // MIXERLINE_COMPONENTTYPE_SRC_LINE
}  // namespace mixerComponent

// What findLine answers for a line the mixer does not have. Not 0: that is a real line of many mixers
// (often the first source), which a failed lookup would otherwise write to.
constexpr uint32_t noMixerLine = 0xffffffff;
constexpr uint32_t mixerVolumeMax = 65535;

// Opens mixer device 0 and keeps the handle.
void openMixer();
// The line of the given component type, or noMixerLine.
uint32_t findLine(uint32_t componentType);
// Looks both lines up and keeps them for speakersLine and lineInLine.
void findVolumeLines();
uint32_t speakersLine();
uint32_t lineInLine();
// The line's volume, one value for all its channels; false when there is none or it cannot be read.
bool tryReadVolume(uint32_t line, uint32_t& volume);
// The same, with 0 for a volume that cannot be read.
uint32_t readVolume(uint32_t line);
// Sets all channels of the line to volume; values above 65535 (a negative level among them) set 65535.
void writeVolume(uint32_t line, uint32_t volume);
void closeMixer();

// The line's mute switch (MIXERCONTROL_CONTROLTYPE_MUTE), looked up afresh like the volume control.
bool hasMuteSwitch(uint32_t line);
// false when the line has no switch or it cannot be read.
bool readMute(uint32_t line);
void writeMute(uint32_t line, bool muted);
