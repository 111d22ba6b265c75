// The decoder's video inputs and the connector each one is wired to. Cards differ in their wiring; the
// rows follow the Bt848 reference layout that most cards copy: the tuner on MUX2, the composite socket on
// MUX3, and the S-Video socket's luma on MUX1 with its chroma on the chip's separate C input.
#pragma once

#include <cstdint>

enum class VideoInput { tuner, composite, sVideo };

struct VideoInputRow {
  VideoInput input;
  uint32_t muxsel;      // the value of IFORM's MUXSEL field
  bool separateChroma;  // Y/C: COMP set in both fields and the chroma ADC awake
};

const VideoInputRow& videoInputRow(VideoInput input);

// The AV channel's connector from the setting AVInput: 1 S-Video, anything else composite.
VideoInput externalInputFor(int32_t avInputSetting);
