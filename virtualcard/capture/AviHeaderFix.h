// Puts right two header fields of a finished AVI file that Wine's AVIFile writes wrong: the main header's
// microseconds per frame, and the length of a PCM stream, which must count samples (it counts chunks
// there, so players would take the sound for a few milliseconds long). On a platform that writes them
// right this changes nothing.
#pragma once

#include <cstdint>
#include <string>

namespace vcap {

// Rewrites only fields inside a well-formed header list; false when the file or its headers are not as
// expected (nothing is written then).
bool fixAviHeaders(const std::string& path, uint32_t microSecondsPerFrame, bool hasAudio, uint32_t audioSamples);

}  // namespace vcap
