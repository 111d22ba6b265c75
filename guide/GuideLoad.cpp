/*
 * Turns a load's outcome into one sentence for the user, with the programme count and, for damage,
 * the error's position.
 */
#include "guide/GuideLoad.h"

namespace guide {

namespace {

std::string programmes(size_t count) { return std::to_string(count) + (count == 1 ? " programme" : " programmes"); }

}  // namespace

std::string loadMessage(const GuideLoad& load, const std::string& name) {
  const std::string read = programmes(load.report.programmes);
  switch (load.outcome) {
    case GuideOutcome::loaded:
      return name + ": " + read + " of " + std::to_string(load.model.channelCount()) + " channels.";
    case GuideOutcome::cannotOpen: return "Cannot open " + name + ".";
    // The figure repeats largestGuideFile as text, so the two must change together.
    case GuideOutcome::tooLarge: return name + " is larger than 256 MB, too large for a guide.";
    case GuideOutcome::notXmltv: return name + " is not an XMLTV file.";
    case GuideOutcome::ownDtd: return name + " carries a DTD of its own, which is not read.";
    case GuideOutcome::cutOff: return name + " is cut off: the " + read + " read whole are shown.";
    // Leaves the switch for the return below it, which thus also answers for a value outside the
    // enumeration.
    case GuideOutcome::damaged: break;
  }
  return name + " is damaged at line " + std::to_string(load.line) + ", column " + std::to_string(load.column) +
         ": the " + read + " before it are shown.";
}

}  // namespace guide
