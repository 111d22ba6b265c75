// The capture driver's part of the virtual card's configuration (section "capture" of virtualcard.ini, or
// the ZELO_VC_CAPTURE_<KEY> environment variables). Read afresh for every capture window and driver
// query, so a test can change it between windows.
#pragma once

#include <cstdint>
#include <string>

#include "virtualcard/capture/FrameSizes.h"
#include "virtualcard/capture/PixelFormats.h"

namespace vcap {

constexpr int maxDrivers = 10;  // capGetDriverDescription answers indexes 0 to 9
// "clock" from 1 to this, "soundclock" within this share of 1; other values are taken as 1.
constexpr double fastestClock = 64;
constexpr double soundClockSpread = 0.1;

struct DriverConfig {
  int drivers = 1;                  // "drivers": how many virtual drivers are installed, 0 to 10
  bool hasOverlay = true;           // "overlay": the driver reports fHasOverlay
  FrameSize format = defaultFrameSize;  // "format": the format a new capture window starts with
  std::string compressionTitle;     // "compressiontitle": the compression dialog's title
  std::string recordPath;           // "record": the message record's file; none when empty
  // "diskfree": the free space a recording finds on its disk, when less than the disk really has; a
  // small disk that fills up, for tests.
  uint64_t diskFree = UINT64_MAX;
  PixelFormat pixels = PixelFormat::rgb24;  // "pixelformat": the pixel format a new capture window starts with
  uint32_t skipEvery = 0;   // "skip": a sequence loses one frame in this many (0: none)
  double clock = 1;         // "clock": a sequence's clock and pictures run this many times faster than real time
  double soundClock = 1;    // "soundclock": seconds of sound a sequence makes in a second of its clock
  bool stamp = false;       // "stamp": each frame carries its number (FrameStamp.h)
};

DriverConfig loadDriverConfig();

}  // namespace vcap
