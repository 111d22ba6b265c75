// What a second start ends with, and what it tells the user, from what the running program answered to
// the command line handed to it.
#pragma once

#include <string>

#include "commandline/CommandLine.h"

namespace cmdline {

enum class Answer {
  none,              // the running program did not answer the hand-over (or a plain start's call) in time
  finished,          // it carried the line out, or refused it, with code
  recordingResult,   // the recording it started has ended with code
  programEnded,      // it ended before the recording it started had ended
  resultOverdue,     // it started the recording, then gave no result within the recording's time and more
};

struct Outcome {
  int exitCode;
  std::string message;  // "" when there is nothing to tell
};

// code is the running program's for finished and recordingResult; channel the line's channel.
Outcome handOverOutcome(Answer answer, int code, int channel);

}  // namespace cmdline
