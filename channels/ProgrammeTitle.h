// The title of the programme on a channel now, for the channel switch's text and the information line. The
// guide knows it and lies above: the composition root hands its source down. Without a source, or a guide,
// the title is empty and the texts stay as they are.
#pragma once

#include <string>

using ProgrammeTitleSource = std::string (*)(int channel);

void setProgrammeTitleSource(ProgrammeTitleSource source);
std::string programmeTitleNow(int channel);
