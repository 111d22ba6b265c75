// How the reading of a guide file ended, and the message the guide window shows for it.
#pragma once

#include <cstdint>
#include <string>

#include "guide/GuideBuilder.h"

namespace guide {

// The largest guide file read, on the disk and unpacked: a month of a hundred channels is well below it.
constexpr uint64_t largestGuideFile = 256ull * 1024 * 1024;

enum class GuideOutcome {
  loaded,
  cannotOpen,  // missing, or not to be read
  tooLarge,    // past largestGuideFile on the disk or unpacked
  notXmltv,    // no XML, or a root other than <tv>
  ownDtd,      // a DTD inside the file, which the parser does not read
  cutOff,      // ended within the document: whatever was read whole is kept
  damaged,     // an XML error within the document: whatever was read before it is kept
};

struct GuideLoad {
  GuideOutcome outcome = GuideOutcome::cannotOpen;
  GuideModel model;
  BuildReport report;
  uint32_t line = 0, column = 0;  // where a damaged file's error lies
};

// Whether the guide window shows the model that was read: what a cut or damaged file held is shown too.
inline bool keepsProgrammes(GuideOutcome outcome) {
  return outcome == GuideOutcome::loaded || outcome == GuideOutcome::cutOff || outcome == GuideOutcome::damaged;
}

// "Guide.xml: 1234 programmes of 50 channels.", "Guide.xml is cut off: the 1200 programmes read whole are
// shown.", "Guide.xml is not an XMLTV file." ...; name is the file's name as shown to the user.
std::string loadMessage(const GuideLoad& load, const std::string& name);

}  // namespace guide
