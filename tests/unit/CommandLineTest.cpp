#include "commandline/CommandLine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using cmdline::Options;

std::string joined(const std::vector<std::string>& words) {
  std::string out;
  for (const std::string& word : words) out += "[" + word + "]";
  return out;
}

// The options as one line, so a table row can say all of them at once.
std::string described(const Options& o) {
  std::string out;
  if (o.help) out += "help ";
  if (o.channel != cmdline::noChannel) out += "channel=" + std::to_string(o.channel) + " ";
  if (o.recordSeconds) out += "record=" + std::to_string(o.recordSeconds) + "s ";
  if (!o.file.empty()) out += "file=" + o.file + " ";
  if (o.exitAfter) out += "exit ";
  if (o.shutdownAfter) out += "shutdown ";
  if (o.listTimers) out += "timers ";
  if (!out.empty()) out.pop_back();
  return out;
}

}  // namespace

TEST(CommandLine, SplitsWordsAsTheRuntimeDoes) {
  const struct {
    const char* line;
    const char* words;
  } cases[] = {
      {"", ""},
      {"   \t ", ""},
      {"/a  b\tc", "[/a][b][c]"},
      {R"(/file "C:\My Videos\news.avi")", R"([/file][C:\My Videos\news.avi])"},
      {R"(a"b c"d)", "[ab cd]"},
      {R"("")", "[]"},
      {R"("say ""hi""")", R"([say "hi"])"},
      {R"(a\\b)", R"([a\\b])"},
      {R"(a\"b)", R"([a"b])"},
      {R"(a\\"b c")", R"([a\b c])"},
      {R"(a\\\"b)", R"([a\"b])"},
      {R"("C:\Videos\" /exit)", R"([C:\Videos" /exit])"},
      {R"("unterminated quote)", "[unterminated quote]"},
      {"trailing\\", "[trailing\\]"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(joined(cmdline::splitWords(c.line)), c.words) << c.line;
  }
  EXPECT_TRUE(cmdline::splitWords(nullptr).empty());
}

TEST(CommandLine, ReadsGoodLines) {
  const struct {
    const char* line;
    const char* options;
  } cases[] = {
      {"", ""},
      {"/channel 2 /record 0:05 /exit", "channel=2 record=5s exit"},
      {"-EXIT -Record 90 /CHANNEL 0", "channel=0 record=5400s exit"},
      {"/record 1:30 /file \"D:\\tv\\late show.avi\" /shutdown",
       R"(record=90s file=D:\tv\late show.avi shutdown)"},
      {"/record 0:59 /exit /shutdown", "record=59s exit shutdown"},
      {"/channel 254", "channel=254"},
      {"/channel 007", "channel=7"},
      {"/?", "help"},
      {"-HELP /channel 3", "help channel=3"},
      {"/record 35791", "record=2147460s"},
      {"/record 35790:59", "record=2147459s"},
      {"/record 0:01 /file -dash.avi", "record=1s file=-dash.avi"},
      {"/timers", "timers"},
      {"-TIMERS", "timers"},
  };
  for (const auto& c : cases) {
    Options options;
    std::string error;
    EXPECT_TRUE(cmdline::parse(c.line, options, error)) << c.line << ": " << error;
    EXPECT_EQ(described(options), c.options) << c.line;
  }
}

TEST(CommandLine, RefusesBadLinesNamingWhatIsWrong) {
  const struct {
    const char* line;
    const char* named;  // a part the message must hold
  } cases[] = {
      {"/chanel 2", "/chanel"},
      {"/channel=2", "/channel=2"},
      {"record 5", "\"record\""},
      {"/", "Unknown option /"},
      {"--exit /record 5", "--exit"},
      {"/channel", "/channel needs a channel number"},
      {"/channel /exit /record 1", "/channel needs"},
      {"/channel two", "\"two\""},
      {"/channel -1", "\"-1\""},
      {"/channel +3", "\"+3\""},
      {"/channel 255", "\"255\""},
      {"/channel 99999999999999999999", "\"99999999999999999999\""},
      {"/channel \" 3\"", "\" 3\""},
      {"/channel 2 /channel 3", "/channel is given twice"},
      {"/help /?", "/? is given twice"},
      {"/record", "/record needs a duration"},
      {"/record 0", "\"0\""},
      {"/record 0:00", "\"0:00\""},
      {"/record 1:5", "\"1:5\""},
      {"/record 1:60", "\"1:60\""},
      {"/record :30", "\":30\""},
      {"/record 1:30:00", "\"1:30:00\""},
      {"/record 1.5", "\"1.5\""},
      {"/record 35792", "\"35792\""},
      {"/record 35791:01", "\"35791:01\""},
      {"/record 4294967296", "\"4294967296\""},
      {"/record 5 /file", "/file needs a file name"},
      {"/record 5 /file \"\"", "/file needs a file name"},
      {"/file a.avi", "/file needs /record"},
      {"/exit", "/exit needs /record"},
      {"/channel 3 /shutdown", "/shutdown needs /record"},
      {"/record 5 /exit /EXIT", "/EXIT is given twice"},
      {"/timers /channel 2", "/timers goes alone"},
      {"/record 5 /timers", "/timers goes alone"},
      {"/timers /help", "/timers goes alone"},
      {"/timers /exit", "/timers goes alone"},
      {"/timers /timers", "/timers is given twice"},
  };
  for (const auto& c : cases) {
    Options options;
    options.channel = 9;  // left from an earlier use: a refused line must leave nothing to carry out
    std::string error;
    EXPECT_FALSE(cmdline::parse(c.line, options, error)) << c.line;
    EXPECT_NE(error.find(c.named), std::string::npos) << c.line << " gave: " << error;
    EXPECT_FALSE(options.any()) << c.line;
  }
}

// The limit counts the ".avi" the recording's name gets, in place of an extension given or added.
TEST(CommandLine, RefusesAFileNameLongerThanACaptureNameHoldsWithItsExtension) {
  const std::string title(cmdline::longestFileName - 4, 'a');
  const struct {
    std::string file;
    bool fits;
  } cases[] = {
      {title, true},
      {title + "a", false},
      {title + ".avi", true},
      {title + ".mpg", true},
      {title + "a.avi", false},
      {"D:\\" + title.substr(3), true},
      {"D:\\" + title.substr(2), false},
      {"D:\\x.y\\" + title.substr(7), true},  // a dot in a folder is no extension
      {"D:\\x.y\\" + title.substr(6), false},
  };
  for (const auto& c : cases) {
    Options options;
    std::string error;
    EXPECT_EQ(cmdline::parse(("/record 1 /file " + c.file).c_str(), options, error), c.fits) << c.file.size();
    if (c.fits) EXPECT_EQ(options.file, c.file);
    else EXPECT_NE(error.find("longer than 254 characters with its .avi"), std::string::npos) << error;
  }
}

TEST(CommandLine, RefusesAWindowsDeviceAsTheFileNamingIt) {
  const struct {
    const char* file;
    const char* device;
  } cases[] = {
      {"AUX", "AUX"}, {"com1", "COM1"}, {"aux.avi", "AUX"}, {"COM1.avi", "COM1"}, {"\"nul .avi\"", "NUL"},
      {"C:\\dir\\AUX", "AUX"}, {"D:\\tv\\lpt2.mpg", "LPT2"}, {"Con.", "CON"},
  };
  for (const auto& c : cases) {
    Options options;
    std::string error;
    EXPECT_FALSE(cmdline::parse((std::string("/record 1 /file ") + c.file).c_str(), options, error)) << c.file;
    EXPECT_NE(error.find(std::string("the Windows device ") + c.device), std::string::npos) << error;
    EXPECT_FALSE(options.any()) << c.file;
  }
  Options options;
  std::string error;
  EXPECT_TRUE(cmdline::parse("/record 1 /file C:\\AUX\\COM10.avi", options, error)) << error;
}

// A message quotes at most 60 characters of a word, however long the word.
TEST(CommandLine, MessagesCutTheWordsTheyQuote) {
  const std::string word(32000, 'w');
  const struct {
    std::string line;
    std::string quoted;
  } cases[] = {
      {word, "\"" + std::string(60, 'w') + "...\""},
      {"/" + word, "/" + std::string(59, 'w') + "..."},
      {"/channel " + word, "\"" + std::string(60, 'w') + "...\""},
      {"/record " + word, "\"" + std::string(60, 'w') + "...\""},
  };
  for (const auto& c : cases) {
    Options options;
    std::string error;
    EXPECT_FALSE(cmdline::parse(c.line.c_str(), options, error));
    EXPECT_NE(error.find(c.quoted), std::string::npos) << error.substr(0, 100);
    EXPECT_LT(error.size(), 160u) << error.substr(0, 100);
  }
  EXPECT_EQ(cmdline::shown(std::string(60, 'w')), std::string(60, 'w'));
}

TEST(CommandLine, ALineAsksForARecordingWhetherOrNotItReads) {
  const struct {
    const char* line;
    bool records;
  } cases[] = {
      {"/record 5", true}, {"-RECORD 1:75 /chanel", true}, {"/channel 3 /record", true},
      {"/channel 3", false}, {"", false}, {"/file record", false}, {"/recording 5", false},
  };
  for (const auto& c : cases) EXPECT_EQ(cmdline::asksForRecording(c.line), c.records) << c.line;
  EXPECT_FALSE(cmdline::asksForRecording(nullptr));
}

TEST(CommandLine, HandedTextStopsAtTheEndTheSenderGave) {
  const char unterminated[] = {'/', 'e', 'x', 'i', 't', 'X', 'X'};  // no NUL inside the size given
  const char withNul[] = "/channel 3\0/record 5";
  const struct {
    const char* what;
    const char* bytes;
    size_t size;
    size_t limit;
    const char* text;
  } cases[] = {
      {"no terminator: the size ends it", unterminated, 5, 100, "/exit"},
      {"the terminator ends it", withNul, sizeof withNul, 100, "/channel 3"},
      {"the limit ends it", unterminated, sizeof unterminated, 3, "/ex"},
      {"nothing sent", nullptr, 10, 100, ""},
      {"empty", withNul, 0, 100, ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(cmdline::handedText(c.bytes, c.size, c.limit), c.text) << c.what;
  }
}
