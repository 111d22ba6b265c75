// What the virtual card's decoder puts out now, as the capture driver draws it: read from the virtual
// HWIODRV.DLL that the program has loaded, through its vcGetPicture entry point.
#pragma once

#include <cstdint>

#include "virtualcard/capture/FrameBuffer.h"

namespace vcap {

enum class PictureKind {
  noCard,         // no virtual HWIODRV.DLL in the process, or it gives no picture
  noVideo,        // the decoder's input is neither the tuner nor the external input
  snow,           // the tuner is on no station
  station,        // the tuner is on a station: its test card
  externalInput,  // the composite input: the "AV" colour bars
  sVideo,         // the S-Video input: its own test card, without colour unless the chroma path is set up
};

// The S-Video test card's colour, unlike every station's.
constexpr Rgb sVideoColour{210, 70, 140};

// The decoder's picture controls in register units.
struct PictureLevels {
  int brightness = 0;     // BRIGHT, -128 to 127
  int contrast = 0xD8;    // CONTRAST with CON_MSB, 0 to 511; 0xD8 is unit gain
  int saturationU = 0xFE; // SAT_U with its MSB, 0 to 511; 0xFE is unit gain
  int saturationV = 0xB4; // SAT_V with its MSB, 0 to 511; 0xB4 is unit gain
  int hue = 0;            // HUE, -128 to 127: the colour differences turn by hue x 90 / 128 degrees
};

bool isNeutral(const PictureLevels& levels);

struct CardPicture {
  PictureKind kind = PictureKind::noCard;
  int station = -1;
  char stationName[32] = {};
  int signal = 0;        // 0 (snow only) to 100 (clean picture)
  uint32_t toneHz = 0;   // the station's sound, 0 for silence
  PictureLevels levels;
  bool colourless = false;  // S-Video with COMP or the chroma ADC wrong: the chip decodes no chroma
};

CardPicture readCardPicture();

}  // namespace vcap
