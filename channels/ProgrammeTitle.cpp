#include "channels/ProgrammeTitle.h"

namespace {

ProgrammeTitleSource titleSource = nullptr;

}  // namespace

void setProgrammeTitleSource(ProgrammeTitleSource source) { titleSource = source; }

std::string programmeTitleNow(int channel) { return titleSource ? titleSource(channel) : std::string(); }
