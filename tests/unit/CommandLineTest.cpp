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

TEST(CommandLine, RefusesAFileNameLongerThanACaptureNameHolds) {
  std::string longest(cmdline::longestFileName, 'a');
  Options options;
  std::string error;
  EXPECT_TRUE(cmdline::parse(("/record 1 /file " + longest).c_str(), options, error)) << error;
  EXPECT_EQ(options.file, longest);
  EXPECT_FALSE(cmdline::parse(("/record 1 /file " + longest + "a").c_str(), options, error));
  EXPECT_NE(error.find("longer than 254"), std::string::npos) << error;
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
