// When the virtual card's frames and sound samples come during a capture sequence. The sequence has a clock
// of its own, which may run faster than real time (a long recording in a short test); its frames come at the
// requested period of that clock, the card holds a few of them for a late reader as a card's buffers do, it
// may be told to lose one frame in N, and its sound may come a little fast or slow against its frames, as a
// sound chip's crystal does against the video decoder's.
#pragma once

#include <cstdint>

namespace vc {

struct SequenceTiming {
  uint32_t microSecondsPerFrame = 40000;  // of the sequence's clock; never 0
  double clock = 1;                       // seconds of the sequence's clock in a real second
  uint32_t buffers = 1;                   // frames held for a reader that is late; at least 1
  uint32_t skipEvery = 0;                 // N: frames N-1, 2N-1, ... never come; 0 for none
  double soundClock = 1;                  // seconds of sound in a second of the sequence's clock
};

// The real time from the sequence's start at which frame index is taken by the card.
int64_t frameDueMicroseconds(const SequenceTiming& timing, uint32_t index);
// The frame a reader gets next, when next is the first it has not had and realElapsed have gone by since the
// start: the frames the card's buffers could not hold any more are lost.
uint32_t firstHeldFrame(const SequenceTiming& timing, uint32_t next, int64_t realElapsedMicroseconds);
// A frame the card was told to lose.
bool frameSkipped(const SequenceTiming& timing, uint32_t index);
// The frame's capture time, milliseconds of the sequence's clock from the start (VIDEOHDR.dwTimeCaptured).
uint32_t frameTimeMilliseconds(const SequenceTiming& timing, uint32_t index);
// The sound samples the card has made by the end of the first frames frames.
uint64_t soundSamplesBy(const SequenceTiming& timing, uint32_t samplesPerSecond, uint32_t frames);

}  // namespace vc
