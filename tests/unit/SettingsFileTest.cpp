#include "settings/SettingsFile.h"

#include <unistd.h>

#include <sys/stat.h>

#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "base/BoundedText.h"
#include "tests/unit/SettingsFileFixture.h"

namespace {

using SettingsFileTest = SettingsFileFixture;

std::string readText(SettingsFile& file, const char* section, const char* key, uint32_t size = 64,
                     const char* defaultText = "DEF") {
  char buffer[300];
  memset(buffer, '#', sizeof buffer);
  uint32_t length = file.readString(section, key, buffer, size, defaultText);
  EXPECT_EQ(length, strlen(buffer));
  return buffer;
}

using namespace std::string_literals;

struct TextCase {
  std::string file;
  const char* section;
  const char* key;
  uint32_t size;
  const char* expected;
};

TEST_F(SettingsFileTest, ReadsTextAsTheProfileCallsDo) {
  const TextCase cases[] = {
      {"[S]\r\nk=v\r\n", "S", "k", 64, "v"},
      {"[sEc]\r\nKeY=v\r\n", "SEC", "key", 64, "v"},               // names without regard to case
      {"  [ S ]  \r\n  k  =  v v  \r\n", "S", "k", 64, "v v"},     // white space around names and values
      {"[S]\n\x0bk\x0c=\x1av\t\n", "S", "k", 64, "v"},             // the other blanks, LF line ends
      {"[S]\rk=v", "S", "k", 64, "v"},                             // CR line ends, no final line end
      {"[S]\r\nk=\"v v\"\r\n", "S", "k", 64, "v v"},               // surrounding quotes
      {"[S]\r\nk='v'\r\n", "S", "k", 64, "v"},
      {"[S]\r\nk=\"v'\r\n", "S", "k", 64, "\"v'"},                 // quotes that do not match stay
      {"[S]\r\nk=\"\r\n", "S", "k", 64, "\""},
      {"[S]\r\nk=\"abcdef\"\r\n", "S", "k", 7, "abcde"},          // cut before the closing quote
      {"[S]\r\nk=abcdef\r\n", "S", "k", 4, "abc"},                 // cut to size - 1
      {"[S]\r\nk=abcdef\r\n", "S", "k", 1, ""},
      {"[S]\r\nk=\r\n", "S", "k", 64, ""},                         // empty is not missing
      {"[S]\r\nk\r\n", "S", "k", 64, "DEF"},                       // a line without "=" has no value
      {"[S]\r\nk=1\r\nk=2\r\n[S]\r\nj=3\r\n", "S", "k", 64, "1"},  // the first key of the first section
      {"[S]\r\nk=1\r\nk=2\r\n[S]\r\nj=3\r\n", "S", "j", 64, "DEF"},
      {"k=v\r\n[S]\r\n", "", "k", 64, "v"},                        // lines before the first section
      {"[S] junk\r\nk=v\r\n", "S", "k", 64, "v"},
      {"[S\r\nk=v\r\n", "S", "k", 64, "DEF"},                      // no closing bracket: no section
      {"[S]\r\n;k=v\r\n", "S", ";k", 64, "v"},                     // a comment is a key like any other
      {"[S]\r\nk=a=b ; c\r\n", "S", "k", 64, "a=b ; c"},
      {"\xEF\xBB\xBF[S]\r\nk=v\xC3\xA9\xE2\x82\xAC\r\n", "S", "k", 64, "v\xE9\x80"},  // UTF-8 file, ANSI text
      {"\xEF\xBB\xBF[S]\r\nk=a\xC3z\xED\xA0\x80\r\n", "S", "k", 64, "a?z???"},  // invalid UTF-8 reads as U+FFFD
      {"\xFF\xFE[\0S\0]\0\n\0k\0=\0v\0"s, "S", "k", 64, "v"},       // UTF-16 file
      {"[S]\r\n", "S", "k", 64, "DEF"},
      {"", "S", "k", 3, "DE"},
  };
  for (const TextCase& c : cases) {
    SettingsFile file(write(c.file).c_str());
    EXPECT_EQ(readText(file, c.section, c.key, c.size), c.expected) << c.file;
  }
}

TEST_F(SettingsFileTest, DefaultsLoseTrailingBlanksAndQuotes) {
  SettingsFile file(path().c_str());
  EXPECT_EQ(readText(file, "S", "k", 64, "  ab  "), "  ab");
  EXPECT_EQ(readText(file, "S", "k", 64, "   "), " ");
  EXPECT_EQ(readText(file, "S", "k", 64, "\"ab\""), "ab");
  EXPECT_EQ(readText(file, "S", "k", 64, nullptr), "");
}

TEST_F(SettingsFileTest, ReadsIntegersAsTheProfileCallsDo) {
  const struct {
    const char* value;
    int32_t expected;
  } cases[] = {
      {"12", 12},          {"12abc", 12},         {"abc", 0},           {"-50", -50},
      {"+7", 7},           {"0x1F", 31},          {"0X1F", 0},          {"010", 10},
      {"-0x10", -16},      {"\"12\"", 12},        {"\" 5\"", 5},        {"- 5", 0},
      {"0b101", 5},        {"-0b11", -3},         {"0b2", 0},           {"0B1", 0},  // binary and octal too
      {"0o17", 15},        {"0o8", 0},            {"0O7", 0},           {"0xfG", 15},
      {"2147483648", INT32_MIN},                  {"4294967296", 0},    {"99999999999999999999", 1661992959},
      {"00000000000000000000000000007", 7},       {"000000000000000000000000000007", 0},  // read through 30 bytes
      {"", 77},            {"\"\"", 77},          {"\" \"", 0},
  };
  for (const auto& c : cases) {
    SettingsFile file(write(std::string("[S]\r\nk=") + c.value + "\r\n").c_str());
    EXPECT_EQ(file.readInt("S", "k", 77), c.expected) << c.value;
  }
  SettingsFile none(path("none.ini").c_str());
  EXPECT_EQ(none.readInt("S", "k", -9), -9);
}

TEST_F(SettingsFileTest, StructFormRoundTripsAndRefusesDamage) {
  const uint64_t time = 0x01D9931DEB57E000ull;
  {
    SettingsFile file(path().c_str());
    file.writeStruct("Capture", "ScheduleStart", &time, sizeof time);
  }
  EXPECT_EQ(read(), "[Capture]\r\nScheduleStart=00E057EB1D93D901AC\r\n");

  const struct {
    const char* value;
    bool accepted;
    uint16_t left;  // what the two-byte buffer holds afterwards
  } cases[] = {
      {"ABCD78", true, 0xCDAB},  {"abcd78", true, 0xCDAB},  {"  ABCD78 ", true, 0xCDAB},
      {"ABCD7800", true, 0xCDAB},  // the platform does not look past the checksum
      {"ABCD79", false, 0xCDAB},   // wrong checksum: the bytes are written all the same
      {"ABCD", false, 0x5555},     // too short: nothing is written
      {"\"ABCD78\"", false, 0x5555}, {"AB CD78", false, 0x55AB}, {"ABCG78", false, 0xD0AB},
  };
  for (const auto& c : cases) {
    SettingsFile file(write(std::string("[S]\r\nk=") + c.value + "\r\n").c_str());
    uint16_t buffer = 0x5555;
    EXPECT_EQ(file.readStruct("S", "k", &buffer, sizeof buffer), c.accepted) << c.value;
    EXPECT_EQ(buffer, c.left) << c.value;
  }
  SettingsFile file(write("[S]\r\n").c_str());
  uint16_t buffer = 0x5555;
  EXPECT_FALSE(file.readStruct("S", "k", &buffer, sizeof buffer));
  EXPECT_EQ(buffer, 0x5555);
}

struct WriteCase {
  std::string before;
  const char* section;
  const char* key;
  const char* value;
  std::string after;
};

// Windows edits the file in place: only the written key's line changes, or a line is added.
TEST_F(SettingsFileTest, EditsTheFileInPlace) {
  const WriteCase cases[] = {
      {"", "S", "k", "v", "[S]\r\nk=v\r\n"},
      {"[S]\r\nk=v\r\n[T]\r\na=b\r\n", "S", "n", "1", "[S]\r\nk=v\r\nn=1\r\n[T]\r\na=b\r\n"},  // end of its section
      {"[S]\r\nk=v\r\n", "T", "n", "1", "[S]\r\nk=v\r\n[T]\r\nn=1\r\n"},                      // new section at the end
      {"[sEc]\r\nKeY=v\r\n", "SEC", "key", "w", "[sEc]\r\nKeY=w\r\n"},                         // names keep their case
      // Indentation, text after a header, comments, blank lines and foreign white space stay.
      {"  [S]  junk\r\n  k = v  \r\n;comment\r\n\r\nforeign\r\n  x  =  y  \r\n[T]\r\n", "S", "k", "w",
       "  [S]  junk\r\n  k = w\r\n;comment\r\n\r\nforeign\r\n  x  =  y  \r\n[T]\r\n"},
      {"[S] ; note\r\n\tk\t=\tv ; c\r\n", "S", "k", "w", "[S] ; note\r\n\tk\t=\tw\r\n"},
      {"[S]\nk=v\rj=1", "S", "k", "w", "[S]\nk=w\rj=1"},                        // each line keeps its line end
      {"  [S]  \r\n  k = v  \r\n", "s", "K", "v", "  [S]  \r\n  k = v  \r\n"},  // same value: file untouched
      {"[S]\r\nk=\"v\"\r\n", "S", "k", "v", "[S]\r\nk=v\r\n"},
      {"[S]\r\n  k  \r\n", "S", "k", "", "[S]\r\n  k  =\r\n"},                  // a line without "=" gets one
      {"[S]\r\n", "S", "  k k  ", "  a b  ", "[S]\r\nk k  =a b  \r\n"},  // leading blanks go, trailing stay
      {"[S]\r\nk=1\r\nk=2\r\n", "S", "k", "3", "[S]\r\nk=3\r\nk=2\r\n"},  // the first of a name, the second kept
      {"[S]\r\nk=1\r\n[s]\r\nj=2\r\n", "S", "j", "3", "[S]\r\nk=1\r\nj=3\r\n[s]\r\nj=2\r\n"},
      {"[S]\r\na=1\r\n[ ]\r\nb=2\r\n", "S", "c", "3", "[S]\r\na=1\r\nc=3\r\n[ ]\r\nb=2\r\n"},  // a nameless header
      {"[]\r\nk=1\r\n", "", "k", "3", "k=3\r\n[]\r\nk=1\r\n"},  // the unnamed section is the one before it
      {"[S\r\nk=1\r\n", "S", "k", "3", "[S\r\nk=1\r\n[S]\r\nk=3\r\n"},
      {"[S]\r\nk=1\r\n\r\n  \r\n[T]\r\n", "S", "j", "2", "[S]\r\nk=1\r\nj=2\r\n\r\n  \r\n[T]\r\n"},  // before blanks
      {"[S]\r\nk=1", "S", "j", "2", "[S]\r\nk=1\r\nj=2\r\n"},  // the last line gets a line end
      {"[S]", "S", "k", "1", "[S]\r\nk=1\r\n"},
      {"k=1", "S", "j", "2", "k=1\r\n[S]\r\nj=2\r\n"},
      {"[S]\r\nk=ab\0cd\r\n\0 x\r\n[T] \0y\r\n"s, "S", "j", "1", "[S]\r\nk=ab\0cd\r\n\0 x\r\nj=1\r\n[T] \0y\r\n"s},
      {"[S]\r\nk\0x=ab\0cd\r\n"s, "S", "k", "1", "[S]\r\nk\0x=1\r\n"s},  // a name as far as its NUL
      {"[S]\r\n=v\r\n=w\r\nk=1\r\n=x\r\n", "S", "k", "2", "[S]\r\n=v\r\n=w\r\nk=2\r\n=x\r\n"},
      {"\xEF\xBB\xBF[S]\r\n", "S", "k", "\xE9", "\xEF\xBB\xBF[S]\r\nk=\xC3\xA9\r\n"},  // the file keeps UTF-8
      {"\xEF\xBB\xBF[S]\r\nj=a\xC3z\xFF\r\n", "S", "k", "1", "\xEF\xBB\xBF[S]\r\nj=a\xC3z\xFF\r\nk=1\r\n"},
      {"\xFF\xFE[\0S\0]\0\r\0\n\0!"s, "S", "k", "v", "\xFF\xFE[\0S\0]\0\r\0\n\0k\0=\0v\0\r\0\n\0!"s},  // odd byte
      // A byte-order mark never appears by accident: the bytes FE FF after blanks stay behind them.
      {"  \r\n\xFE\xFFx=1\r\n", "S", "k", "1", "  \r\n\xFE\xFFx=1\r\n[S]\r\nk=1\r\n"},
      {"\t\xFE\xFFx=1\r\n", "", "\xFE\xFFx", "2", "\t\xFE\xFFx=2\r\n"},
      {"", "", "\xFF\xFEk", "1", "\r\n\xFF\xFEk=1\r\n"},
  };
  for (const WriteCase& c : cases) {
    write(c.before);
    SettingsFile file(path().c_str());
    EXPECT_TRUE(file.writeFormatted(c.section, c.key, "%s", c.value));
    EXPECT_EQ(read(), c.after) << "[" << c.section << "] " << c.key << " in " << c.before;
  }
}

// Later calls read the text as it is now, as the platform reads its file back after a write.
TEST_F(SettingsFileTest, LaterCallsReadTheEditedText) {
  SettingsFile file(path().c_str());
  file.writeFormatted("S", "k k  ", "%s", "v  ");
  EXPECT_EQ(read(), "[S]\r\nk k  =v  \r\n");
  EXPECT_EQ(readText(file, "S", "k k"), "v");
  file.writeFormatted("S", "k k", "%s", "v");  // the same value as it reads: no rewrite
  EXPECT_EQ(read(), "[S]\r\nk k  =v  \r\n");
  file.writeInt("S", "z", 1);
  EXPECT_EQ(read(), "[S]\r\nk k  =v  \r\nz=1\r\n");
  file.writeFormatted("S", "z", "%s", "2\r\n[T]\r\nx=3");  // a value with line ends becomes lines
  EXPECT_EQ(readText(file, "S", "z"), "2");
  EXPECT_EQ(readText(file, "T", "x"), "3");
  file.writeInt("T", "y", 4);
  EXPECT_EQ(read(), "[S]\r\nk k  =v  \r\nz=2\r\n[T]\r\nx=3\r\ny=4\r\n");
  file.writeFormatted("S", "[U]", "%s", "5");  // a key that makes a header
  EXPECT_EQ(readText(file, "S", "[U]"), "DEF");
  EXPECT_EQ(readText(file, "S", "z"), "2");
}

TEST_F(SettingsFileTest, ReadsTheFileOnceAndRewritesItOncePerBatch) {
  write("; by hand\r\n[Main]\r\nOSD=1\r\n");
  SettingsFile file(path().c_str());
  EXPECT_EQ(file.readInt("Main", "OSD", 0), 1);
  write("[Main]\r\nOSD=0\r\n");  // changed behind the program's back: not read again
  EXPECT_EQ(file.readInt("Main", "OSD", 0), 1);
  {
    SettingsFile::Batch batch(file);
    {
      SettingsFile::Batch inner(file);
      for (int i = 0; i < 300; ++i) file.writeFormatted("Channels", formatText("CH%i", i).chars, "%i", i);
    }
    EXPECT_EQ(file.fileRewrites(), 0u);  // only the outermost batch writes
    EXPECT_EQ(read(), "[Main]\r\nOSD=0\r\n");
  }
  EXPECT_EQ(file.fileReads(), 1u);
  EXPECT_EQ(file.fileRewrites(), 1u);
  std::string text = read();
  EXPECT_EQ(text.rfind("; by hand\r\n[Main]\r\nOSD=1\r\n[Channels]\r\nCH0=0\r\n", 0), 0u);
  EXPECT_NE(text.find("CH299=299\r\n"), std::string::npos);

  file.writeInt("Main", "OSD", 1);  // unchanged: nothing written
  EXPECT_EQ(file.fileRewrites(), 1u);
  file.writeInt("Main", "OSD", 0);  // outside a batch each change is on disk at once
  EXPECT_EQ(file.fileRewrites(), 2u);
  EXPECT_EQ(read().rfind("; by hand\r\n[Main]\r\nOSD=0\r\n", 0), 0u);
}

TEST_F(SettingsFileTest, FormattedValuesAreCutAt255Characters) {
  SettingsFile file(path().c_str());
  std::string name(400, 'n');
  file.writeFormatted("S", "k", "%s", name.c_str());
  char buffer[300];
  EXPECT_EQ(file.readString("S", "k", buffer, sizeof buffer, ""), 255u);
  file.writeFormatted("S", "p", "%s", "100% %s %n");  // text is an argument, never the format
  EXPECT_EQ(readText(file, "S", "p"), "100% %s %n");
}

TEST_F(SettingsFileTest, MissingFileReadsAsDefaultsAndIsNotCreatedByReads) {
  SettingsFile file(path().c_str());
  EXPECT_EQ(file.readInt("Main", "TVW", 320), 320);
  EXPECT_EQ(read(), "<no file>");
}

TEST_F(SettingsFileTest, AFailedWriteIsReportedAndLeavesTheOldFile) {
  write("[S]\r\nk=1\r\n");
  ASSERT_EQ(chmod(folder_.c_str(), 0500), 0);
  SettingsFile file(path().c_str());
  bool written = file.writeInt("S", "k", 2);
  chmod(folder_.c_str(), 0700);
  if (geteuid() != 0) {  // root writes anyway
    EXPECT_FALSE(written);
    EXPECT_EQ(read(), "[S]\r\nk=1\r\n");
  }
}

// A file that is there but cannot be read runs on defaults, and neither it nor a read-only one is written.
TEST_F(SettingsFileTest, AnUnreadableOrReadOnlyFileIsLeftAsItIs) {
  write("[S]\r\nk=1\r\n");
  ASSERT_EQ(chmod(path().c_str(), 0444), 0);
  {
    SettingsFile file(path().c_str());
    EXPECT_EQ(file.readInt("S", "k", 7), 1);
    EXPECT_EQ(file.access(), SettingsFile::Access::readOnly);
    EXPECT_FALSE(file.writeInt("S", "k", 2));
    EXPECT_EQ(file.readInt("S", "k", 7), 1);
    EXPECT_EQ(file.notSavedReason(), "Zelo.ini is read-only: settings not saved");
  }
  struct stat status;
  ASSERT_EQ(stat(path().c_str(), &status), 0);
  EXPECT_EQ(status.st_mode & 0777, 0444u);
  EXPECT_EQ(read(), "[S]\r\nk=1\r\n");

  ASSERT_EQ(mkdir(path("Folder.ini").c_str(), 0755), 0);  // there, but no file to read
  SettingsFile folder(path("Folder.ini").c_str());
  EXPECT_EQ(folder.readInt("S", "k", 7), 7);
  EXPECT_EQ(folder.access(), SettingsFile::Access::unreadable);
  EXPECT_FALSE(folder.writeInt("S", "k", 2));
  EXPECT_EQ(folder.notSavedReason(), "Cannot read Folder.ini: settings not saved");

  SettingsFile missing(path("New.ini").c_str());
  EXPECT_EQ(missing.access(), SettingsFile::Access::missing);
  EXPECT_EQ(missing.notSavedReason(), "");
  EXPECT_TRUE(missing.writeInt("S", "k", 2));
  EXPECT_EQ(read("New.ini"), "[S]\r\nk=2\r\n");
}

// The save's temporary file is a new one of its own: a user's file of any name beside it is never taken.
TEST_F(SettingsFileTest, TheTemporaryFileTakesNoNameOfTheUsers) {
  write("mine", "Zelo.ini.new");
  write("mine", "Zelo.ini.tmp");
  SettingsFile file(path().c_str());
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(file.writeInt("S", "k", i));
  EXPECT_EQ(read(), "[S]\r\nk=2\r\n");
  EXPECT_EQ(read("Zelo.ini.new"), "mine");
  EXPECT_EQ(read("Zelo.ini.tmp"), "mine");
  std::string command = "test $(ls -A '" + folder_ + "' | wc -l) -eq 3";
  EXPECT_EQ(system(command.c_str()), 0) << "a temporary file was left behind";
}

TEST_F(SettingsFileTest, PathIsCutAt255Characters) {
  std::string longPath(400, 'p');
  SettingsFile file(longPath.c_str());
  EXPECT_EQ(strlen(file.path()), 255u);
}

// The timers' lines outgrow a formatted value: their texts go and come back whole, in an ANSI file and in a
// UTF-8 one, and a key taken out leaves the lines around it as they were.
TEST_F(SettingsFileTest, WholeTextsAndRemovedKeys) {
  const std::string line = std::string(600, 'x') + "\xE9";
  for (const std::string& start : {std::string("[S]\r\na=1\r\n"), std::string("\xEF\xBB\xBF[S]\r\na=1\r\n")}) {
    write(start);
    SettingsFile file(path().c_str());
    EXPECT_TRUE(file.writeString("S", "long", line.c_str()));
    EXPECT_EQ(file.readText("S", "long"), line);
    EXPECT_EQ(file.readText("S", "none"), std::nullopt);
    EXPECT_EQ(file.keyNames("s"), (std::vector<std::string>{"a", "long"}));
    EXPECT_EQ(file.keyNames("T"), std::vector<std::string>{});
    EXPECT_TRUE(file.removeKey("S", "A"));
    EXPECT_TRUE(file.removeKey("S", "a"));  // nothing left to take out
    EXPECT_TRUE(file.removeKey("T", "a"));
    EXPECT_EQ(SettingsFile(path().c_str()).readText("S", "long"), line);
    EXPECT_EQ(read(), start.substr(0, start.find("a=1")) + "long=" +
                          (start[0] == '\xEF' ? std::string(600, 'x') + "\xC3\xA9" : line) + "\r\n");
  }
  write("[S]\r\na=1\r\n");
  ASSERT_EQ(chmod(path().c_str(), 0444), 0);
  SettingsFile readOnly(path().c_str());
  EXPECT_FALSE(readOnly.removeKey("S", "a"));
  EXPECT_FALSE(readOnly.writeString("S", "b", "2"));
  EXPECT_EQ(read(), "[S]\r\na=1\r\n");
}

}  // namespace
