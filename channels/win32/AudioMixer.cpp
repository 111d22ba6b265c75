#include "channels/win32/AudioMixer.h"

#include <windows.h>
#include <mmsystem.h>

namespace {

#if defined(_WIN32) && !defined(_WIN64)
static_assert(sizeof(MIXERLINEA) == 168, "the mixer records of the 32-bit API");
static_assert(sizeof(MIXERLINECONTROLSA) == 24, "the mixer records of the 32-bit API");
static_assert(sizeof(MIXERCONTROLA) == 148, "the mixer records of the 32-bit API");
static_assert(sizeof(MIXERCONTROLDETAILS) == 24, "the mixer records of the 32-bit API");
#endif

constexpr UINT mixerDevice = 0;

HMIXER mixer = nullptr;
uint32_t speakers = noMixerLine;
uint32_t lineIn = noMixerLine;

HMIXEROBJ mixerObject() { return reinterpret_cast<HMIXEROBJ>(mixer); }

// A control is looked up afresh at every call, so nothing cached can go stale.
bool findControl(uint32_t line, DWORD controlType, DWORD& controlId) {
  if (!mixer || line == noMixerLine) return false;
  MIXERCONTROLA control{};
  control.cbStruct = sizeof control;
  MIXERLINECONTROLSA controls{};
  controls.cbStruct = sizeof controls;
  controls.dwLineID = line;
  controls.dwControlType = controlType;
  controls.cControls = 1;
  controls.cbmxctrl = sizeof control;
  controls.pamxctrl = &control;
  if (mixerGetLineControlsA(mixerObject(), &controls, MIXER_OBJECTF_HMIXER | MIXER_GETLINECONTROLSF_ONEBYTYPE) !=
      MMSYSERR_NOERROR) {
    return false;
  }
  controlId = control.dwControlID;
  return true;
}

bool findVolumeControl(uint32_t line, DWORD& controlId) {
  return findControl(line, MIXERCONTROL_CONTROLTYPE_VOLUME, controlId);
}

// One channel: the value applies to left and right alike and reads back as one value.
template <typename Value>
MIXERCONTROLDETAILS oneValueDetails(DWORD controlId, Value& value) {
  MIXERCONTROLDETAILS details{};
  details.cbStruct = sizeof details;
  details.dwControlID = controlId;
  details.cChannels = 1;
  details.cMultipleItems = 0;
  details.cbDetails = sizeof value;
  details.paDetails = &value;
  return details;
}

}  // namespace

void openMixer() {
  HMIXER opened = nullptr;
  if (mixerOpen(&opened, mixerDevice, 0, 0, 0) == MMSYSERR_NOERROR) mixer = opened;
}

uint32_t findLine(uint32_t componentType) {
  if (!mixer) return noMixerLine;
  MIXERLINEA line{};
  line.cbStruct = sizeof line;
  line.dwComponentType = componentType;
  if (mixerGetLineInfoA(mixerObject(), &line, MIXER_OBJECTF_HMIXER | MIXER_GETLINEINFOF_COMPONENTTYPE) !=
      MMSYSERR_NOERROR) {
    return noMixerLine;
  }
  return line.dwLineID;
}

void findVolumeLines() {
  speakers = findLine(mixerComponent::speakers);
  lineIn = findLine(mixerComponent::lineIn);
}

uint32_t speakersLine() { return speakers; }
uint32_t lineInLine() { return lineIn; }

bool tryReadVolume(uint32_t line, uint32_t& volume) {
  DWORD controlId = 0;
  if (!findVolumeControl(line, controlId)) return false;
  MIXERCONTROLDETAILS_UNSIGNED value{};
  MIXERCONTROLDETAILS details = oneValueDetails(controlId, value);
  if (mixerGetControlDetailsA(mixerObject(), &details, MIXER_OBJECTF_HMIXER | MIXER_GETCONTROLDETAILSF_VALUE) !=
      MMSYSERR_NOERROR) {
    return false;
  }
  volume = value.dwValue;
  return true;
}

uint32_t readVolume(uint32_t line) {
  uint32_t volume = 0;
  return tryReadVolume(line, volume) ? volume : 0;
}

void writeVolume(uint32_t line, uint32_t volume) {
  DWORD controlId = 0;
  if (!findVolumeControl(line, controlId)) return;
  MIXERCONTROLDETAILS_UNSIGNED value{volume > mixerVolumeMax ? mixerVolumeMax : volume};
  MIXERCONTROLDETAILS details = oneValueDetails(controlId, value);
  mixerSetControlDetails(mixerObject(), &details, MIXER_OBJECTF_HMIXER | MIXER_SETCONTROLDETAILSF_VALUE);
}

void closeMixer() {
  if (mixer) mixerClose(mixer);
  mixer = nullptr;
}

bool hasMuteSwitch(uint32_t line) {
  DWORD controlId = 0;
  return findControl(line, MIXERCONTROL_CONTROLTYPE_MUTE, controlId);
}

bool readMute(uint32_t line) {
  DWORD controlId = 0;
  if (!findControl(line, MIXERCONTROL_CONTROLTYPE_MUTE, controlId)) return false;
  MIXERCONTROLDETAILS_BOOLEAN value{};
  MIXERCONTROLDETAILS details = oneValueDetails(controlId, value);
  if (mixerGetControlDetailsA(mixerObject(), &details, MIXER_OBJECTF_HMIXER | MIXER_GETCONTROLDETAILSF_VALUE) !=
      MMSYSERR_NOERROR) {
    return false;
  }
  return value.fValue != 0;
}

void writeMute(uint32_t line, bool muted) {
  DWORD controlId = 0;
  if (!findControl(line, MIXERCONTROL_CONTROLTYPE_MUTE, controlId)) return;
  MIXERCONTROLDETAILS_BOOLEAN value{muted ? 1 : 0};
  MIXERCONTROLDETAILS details = oneValueDetails(controlId, value);
  mixerSetControlDetails(mixerObject(), &details, MIXER_OBJECTF_HMIXER | MIXER_SETCONTROLDETAILSF_VALUE);
}
