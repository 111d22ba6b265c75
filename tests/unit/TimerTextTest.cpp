// The timers' text: one settings line a timer, the [Timers] section's lines, and the listing's columns.
#include "timers/TimerText.h"

#include <gtest/gtest.h>

#include <map>

#include "tests/unit/TimerTestTimes.h"
#include "timers/TimerColumns.h"
#include "timers/TimerSection.h"

using timer_test::at;
using timer_test::timer;
using namespace timers;

namespace {

TEST(TimerText, LinesReadBackAsTheirTimers) {
  Timer daily = timer("City Two", 2, Repeat::daily, at(2026, 12, 26, 23, 0), at(2026, 12, 27, 1, 0),
                      "D:\\Video\\Late; Show.avi");
  daily.shutdown = true;
  Timer failed = timer("AV", 0, Repeat::once, at(2026, 12, 26, 20, 30), at(2026, 12, 26, 22, 0));
  failed.state = TimerState::failed;
  failed.reason = "disk full; sorry\r\n";
  EXPECT_EQ(formatTimer(daily), "2026-12-26 23:00-01:00; Daily; 2; City Two; shut down; Waiting; D:\\Video\\Late; Show.avi");
  EXPECT_EQ(formatTimer(failed),
            "2026-12-26 20:30-22:00; Once; 0; AV; stay on; Failed: disk full, sorry; C:\\Video\\x.avi");
  for (const Timer& t : {daily, failed}) {
    Timer back;
    std::string problem;
    ASSERT_TRUE(parseTimer(formatTimer(t), back, problem)) << problem;
    EXPECT_EQ(formatTimer(back), formatTimer(t));
    EXPECT_EQ(back.start, t.start);
    EXPECT_EQ(back.end, t.end);
    EXPECT_EQ(back.shutdown, t.shutdown);
  }
}

TEST(TimerText, PersonsEditsAreReadLoosely) {
  Timer t;
  std::string problem;
  ASSERT_TRUE(parseTimer("  2026-12-28 07:00 - 07:30 ;monday TO friday;1;  Valley One ;SHUT DOWN;failed:  no signal ;"
                         " C:\\a.avi ", t, problem)) << problem;
  EXPECT_EQ(t.repeat, Repeat::mondayToFriday);
  EXPECT_EQ(t.channelName, "Valley One");
  EXPECT_TRUE(t.shutdown);
  EXPECT_EQ(stateText(t), "Failed: no signal");
  EXPECT_EQ(t.file, "C:\\a.avi");
}

TEST(TimerText, BadLinesSayWhatIsWrongAndLeaveTheTimer) {
  const struct {
    std::string line;
    const char* problem;
  } cases[] = {
      {"", "it has 1 fields of the 7 that a timer has"},
      {"2026-12-26 20:30-22:00; Once; 2; City Two; stay on; Waiting", "it has 6 fields of the 7 that a timer has"},
      {"2026-02-30 20:30-22:00; Once; 2; A; stay on; Waiting; f",
       "\"2026-02-30 20:30-22:00\" is no date with a start and a different end (2026-12-26 20:30-22:00)"},
      {"2026-12-26 20:30-20:30; Once; 2; A; stay on; Waiting; f",
       "\"2026-12-26 20:30-20:30\" is no date with a start and a different end (2026-12-26 20:30-22:00)"},
      {"2026-12-26 24:00-01:00; Once; 2; A; stay on; Waiting; f",
       "\"2026-12-26 24:00-01:00\" is no date with a start and a different end (2026-12-26 20:30-22:00)"},
      {"2026-12-26 20:30-22:00; Hourly; 2; A; stay on; Waiting; f",
       "\"Hourly\" is not Once, Daily, Monday to Friday or Weekly"},
      {"2026-12-26 20:30-22:00; Once; 255; A; stay on; Waiting; f", "\"255\" is no channel number from 0 to 254"},
      {"2026-12-26 20:30-22:00; Once; -1; A; stay on; Waiting; f", "\"-1\" is no channel number from 0 to 254"},
      {"2026-12-26 20:30-22:00; Once; 2; ; stay on; Waiting; f", "the channel's name is empty or too long"},
      {"2026-12-26 20:30-22:00; Once; 2; A; maybe; Waiting; f", "\"maybe\" is neither \"shut down\" nor \"stay on\""},
      {"2026-12-26 20:30-22:00; Once; 2; A; stay on; Sleeping; f",
       "\"Sleeping\" is no state (Waiting, Recording, Done, Missed, Failed: why)"},
      {"2026-12-26 20:30-22:00; Once; 2; A; stay on; Waiting;  ", "the file is empty or longer than 254 characters"},
      {"2026-12-26 20:30-22:00; Once; 2; A; stay on; Waiting; " + std::string(255, 'f'),
       "the file is empty or longer than 254 characters"},
      {std::string(1025, ';'), "the line is longer than 1024 characters"},
  };
  for (const auto& c : cases) {
    Timer t = timer("Kept", 7, Repeat::weekly, 1, 2);
    std::string problem;
    EXPECT_FALSE(parseTimer(c.line, t, problem)) << c.line;
    EXPECT_EQ(problem, c.problem) << c.line;
    EXPECT_EQ(t.channelName, "Kept");
  }
}

TEST(TimerSectionLines, BadLinesAreReportedKeptAndWrittenBack) {
  const std::string good1 = "2026-12-26 20:30-22:00; Once; 2; City Two; stay on; Waiting; D:\\a.avi";
  const std::string good2 = "2026-12-27 20:30-22:00; Weekly; 1; Valley One; stay on; Done; D:\\b.avi";
  std::map<std::string, std::string> keys = {
      {"Count", "4"}, {"Timer1", good1}, {"Timer2", "2026-12-26 garbage"}, {"Timer3", good2},
      {"Timer5", good1},  // past Count: a deleted timer's leftover is not read
  };
  auto lookup = [&](const std::string& key) -> std::optional<std::string> {
    auto it = keys.find(key);
    return it == keys.end() ? std::nullopt : std::optional<std::string>(it->second);
  };
  TimerSection section = readTimerSection(lookup);
  ASSERT_EQ(section.timers.size(), 2u);
  EXPECT_EQ(formatTimer(section.timers[1]), good2);
  EXPECT_EQ(section.keptLines, std::vector<std::string>{"2026-12-26 garbage"});
  EXPECT_EQ(section.problems, (std::vector<std::string>{"Timer2: it has 1 fields of the 7 that a timer has",
                                                        "Timer4: missing"}));
  std::vector<SectionLine> lines = timerSectionLines(section.timers, section.keptLines);
  std::vector<std::string> written;
  for (const SectionLine& line : lines) written.push_back(line.key + "=" + line.value);
  EXPECT_EQ(written, (std::vector<std::string>{"Count=3", "Timer1=" + good1, "Timer2=" + good2,
                                               "Timer3=2026-12-26 garbage"}));
}

TEST(TimerSectionLines, CountIsBounded) {
  const struct {
    std::optional<std::string> count;
    size_t missing;
    const char* firstProblem;
  } cases[] = {
      {std::nullopt, 0, nullptr},
      {std::string("x1"), 0, "Count: \"x1\" is no number"},
      {std::string("-3"), 0, "Count: \"-3\" is no number"},
      {std::string(" 2 "), 2, "Timer1: missing"},
      {std::string("99999999999999999999"), 1000, "Count: only the first 1000 timers are read"},
  };
  for (const auto& c : cases) {
    TimerSection section = readTimerSection([&](const std::string& key) -> std::optional<std::string> {
      if (key == "Count") return c.count;
      return std::nullopt;
    });
    EXPECT_TRUE(section.timers.empty());
    size_t expected = c.missing + (c.firstProblem && std::string(c.firstProblem).rfind("Count", 0) == 0 ? 1 : 0);
    EXPECT_EQ(section.problems.size(), expected);
    if (c.firstProblem) {
      EXPECT_EQ(section.problems.front(), c.firstProblem);
    }
  }
}

TEST(TimerListing, ColumnsAndOneLineATimer) {
  Timer weekly = timer("City\tTwo", 2, Repeat::weekly, at(2026, 12, 26, 20, 30), at(2026, 12, 26, 22, 0),
                       "D:\\City Two.avi");
  Timer weekdays = timer("Valley One", 1, Repeat::mondayToFriday, at(2026, 12, 28, 7, 0), at(2026, 12, 28, 7, 30));
  weekdays.state = TimerState::recording;
  Timer once = timer("AV", 0, Repeat::once, at(2026, 12, 26, 23, 0), at(2026, 12, 27, 0, 30));
  once.state = TimerState::missed;
  EXPECT_EQ(timerColumns(weekly).when, "Saturdays from 2026-12-26");
  EXPECT_EQ(timerColumns(weekdays).when, "Monday to Friday from 2026-12-28");
  EXPECT_EQ(timersListing({weekly, weekdays, once}),
            "2 - City Two\tSaturdays from 2026-12-26\t20:30\t22:00\tD:\\City Two.avi\tWaiting\n"
            "1 - Valley One\tMonday to Friday from 2026-12-28\t07:00\t07:30\tC:\\Video\\x.avi\tRecording\n"
            "0 - AV\t2026-12-26\t23:00\t00:30\tC:\\Video\\x.avi\tMissed\n");
  EXPECT_EQ(timersListing({}), "");
}

}  // namespace
