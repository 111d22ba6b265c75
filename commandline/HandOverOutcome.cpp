/*
 * Maps the running program's answer to an exit code and a message. Where the answer carries a
 * code, that code is passed on unchanged; the other answers get a fixed one.
 */
#include "commandline/HandOverOutcome.h"

namespace cmdline {

namespace {

constexpr char noAnswerText[] =
    "Zelo is already running on this card but does not answer.\n"
    "Nothing was carried out; try again once it has started or ended.";
constexpr char refusedText[] = "The running Zelo refused the command line: a recording is running.";
constexpr char endedText[] = "Zelo ended before the recording handed to it had ended.";
// The file exists and may still grow: the one thing not known is how the recording ended.
constexpr char overdueText[] =
    "The running Zelo started the recording, then stopped answering:\n"
    "the end of the recording could not be awaited.";

// Only two codes get a text: a bad command line is told as a channel missing from the running
// program's list, and a refusal as a recording under way. Any other code passes with an empty
// message.
Outcome finishedOutcome(int code, int channel) {
  if (code == exitBadCommandLine)
    return {code, "The running Zelo has no channel " + std::to_string(channel) +
                      " in its channel list; nothing was carried out."};
  if (code == exitRecordingRefused) return {code, refusedText};
  return {code, ""};
}

}  // namespace

Outcome handOverOutcome(Answer answer, int code, int channel) {
  switch (answer) {
    case Answer::none: return {exitNoAnswer, noAnswerText};
    case Answer::finished: return finishedOutcome(code, channel);
    case Answer::recordingResult: return {code, ""};
    case Answer::programEnded: return {exitRecordingFailed, endedText};
    case Answer::resultOverdue: return {exitNoAnswer, overdueText};
  }
  // Reached only by a value outside the enumerators, which then counts as no answer.
  return {exitNoAnswer, noAnswerText};
}

}  // namespace cmdline
