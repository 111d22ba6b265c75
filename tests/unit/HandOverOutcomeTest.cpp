#include "commandline/HandOverOutcome.h"

#include <gtest/gtest.h>

namespace {

using cmdline::Answer;

}  // namespace

TEST(HandOverOutcome, EachAnswerGivesItsExitCodeAndWhatTheUserIsTold) {
  const struct {
    const char* what;
    Answer answer;
    int code;
    int exitCode;
    const char* told;     // a part of the message; "" for none
    const char* notTold;  // what the message must not say
  } cases[] = {
      {"not answered", Answer::none, 0, cmdline::exitNoAnswer, "Nothing was carried out", ""},
      {"carried out", Answer::finished, cmdline::exitDone, cmdline::exitDone, "", ""},
      {"channel not listed", Answer::finished, cmdline::exitBadCommandLine, cmdline::exitBadCommandLine,
       "has no channel 7 in its channel list", ""},
      {"refused while recording", Answer::finished, cmdline::exitRecordingRefused, cmdline::exitRecordingRefused,
       "a recording is running", ""},
      {"recorded whole", Answer::recordingResult, cmdline::exitDone, cmdline::exitDone, "", ""},
      {"recording ended early", Answer::recordingResult, cmdline::exitRecordingFailed, cmdline::exitRecordingFailed,
       "", ""},
      {"program ended first", Answer::programEnded, 0, cmdline::exitRecordingFailed, "Zelo ended before", ""},
      {"the result late", Answer::resultOverdue, 0, cmdline::exitNoAnswer,
       "started the recording", "Nothing was carried out"},
  };
  for (const auto& c : cases) {
    const cmdline::Outcome outcome = cmdline::handOverOutcome(c.answer, c.code, 7);
    EXPECT_EQ(outcome.exitCode, c.exitCode) << c.what;
    if (*c.told) {
      EXPECT_NE(outcome.message.find(c.told), std::string::npos) << c.what << ": " << outcome.message;
    } else {
      EXPECT_EQ(outcome.message, "") << c.what;
    }
    if (*c.notTold) {
      EXPECT_EQ(outcome.message.find(c.notTold), std::string::npos) << c.what << ": " << outcome.message;
    }
  }
}
