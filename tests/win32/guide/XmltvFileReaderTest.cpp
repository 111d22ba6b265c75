// The XMLTV file reader under Wine: grabbers' files through XmlLite (offsets, languages, missing stops,
// entities, UTF-8 and Latin-1 text, the DOCTYPE line), the same packed with gzip, files cut off, damaged,
// not XMLTV or too large, and the matching of the guide's channels to the channel list.
#include <windows.h>

#include <gtest/gtest.h>
#include <zlib.h>

#include <cstring>
#include <string>
#include <vector>

#include "guide/ChannelMatching.h"
#include "guide/GuideDay.h"
#include "guide/win32/GuideFileStream.h"
#include "guide/win32/XmltvFileReader.h"
#include "platform/AnsiText.h"
#include "platform/LocalTimeZone.h"
#include "schedule/ScheduleRules.h"

using namespace guide;

namespace {

constexpr const char* fixtures = "fixtures\\";
constexpr const char* made = "guide-files";  // files the tests make, under the build folder
constexpr uint64_t hour = 60 * 600000000ull;

uint64_t at(int year, int month, int day, int hour24, int minute) {
  uint64_t t = 0;
  EXPECT_TRUE(schedule::fileTimeFromLocal({year, month, 0, day, hour24, minute, 0, 0}, t));
  return t;
}

// Central European winter time, so the expected local times do not hang on Wine's zone.
GuideLoad read(const std::string& path) {
  return readXmltvFile(path.c_str(), [](uint64_t utc) { return utc + hour; });
}

std::string fixture(const char* name) { return std::string(fixtures) + name; }
std::string madeFile(const char* name) { return std::string(made) + "\\" + name; }

std::string contents(const std::string& path) {
  std::string bytes;
  HANDLE file = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
  if (file == INVALID_HANDLE_VALUE) return bytes;
  bytes.resize(GetFileSize(file, nullptr));
  DWORD got = 0;
  if (!bytes.empty()) ReadFile(file, &bytes[0], static_cast<DWORD>(bytes.size()), &got, nullptr);
  CloseHandle(file);
  bytes.resize(got);
  return bytes;
}

void write(const std::string& path, const std::string& bytes) {
  HANDLE file = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  DWORD written = 0;
  WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
  CloseHandle(file);
}

void gzipTo(const std::string& path, const std::string& bytes, int level = 9) {
  gzFile file = gzopen(path.c_str(), level == 1 ? "wb1" : "wb9");
  ASSERT_NE(file, nullptr);
  gzwrite(file, bytes.data(), static_cast<unsigned>(bytes.size()));
  gzclose(file);
}

class XmltvFileReaderTest : public ::testing::Test {
 protected:
  void SetUp() override { CreateDirectoryA(made, nullptr); }
  void TearDown() override {
    WIN32_FIND_DATAA data;
    HANDLE search = FindFirstFileA((std::string(made) + "\\*").c_str(), &data);
    if (search != INVALID_HANDLE_VALUE) {
      do {
        if (data.cFileName[0] != '.') DeleteFileA(madeFile(data.cFileName).c_str());
      } while (FindNextFileA(search, &data));
      FindClose(search);
    }
    RemoveDirectoryA(made);
  }
};

std::string titleOf(const GuideModel& model, size_t programme, const char* language) {
  return std::string(model.title(model.programme(programme), language));
}

// What grabber.xml holds, read from the file as it is or packed.
void expectGrabbersGuide(const GuideLoad& load) {
  ASSERT_EQ(load.outcome, GuideOutcome::loaded) << loadMessage(load, "grabber");
  const GuideModel& model = load.model;
  EXPECT_EQ(load.report.programmes, 7u);
  EXPECT_EQ(loadMessage(load, "grabber.xml"), "grabber.xml: 7 programmes of 3 channels.");
  ASSERT_EQ(model.channelCount(), 3u);
  EXPECT_EQ(model.displayName(1, 0), "VALLEY ONE");

  ProgrammeRange city = model.programmesOf(0);
  ASSERT_EQ(city.end - city.begin, 3u);
  const Programme& news = model.programme(city.begin);
  EXPECT_EQ(news.start, at(2026, 12, 26, 20, 30));
  EXPECT_EQ(news.stop, at(2026, 12, 26, 22, 0));
  EXPECT_EQ(titleOf(model, city.begin, "en"), "News & Weather");
  EXPECT_EQ(titleOf(model, city.begin, "de"), "Nachrichten & Wetter");
  EXPECT_EQ(model.description(news, "de"), "Die Nachrichten des Tages, ausf\xC3\xBChrlich.");
  EXPECT_EQ(model.description(news, "en"), "The day's news, <in full>.");
  const Programme& cafe = model.programme(city.begin + 1);
  EXPECT_EQ(titleOf(model, city.begin + 1, ""), "Caf\xC3\xA9 Cr\xC3\xA8me");
  EXPECT_EQ(platform::ansiFromUtf8(model.title(cafe, "")), "Caf\xE9 Cr\xE8me");
  EXPECT_EQ(model.description(cafe, ""), "Ein Film <ohne> Ende");
  EXPECT_EQ(cafe.stop, at(2026, 12, 26, 23, 30));  // no stop: the next programme's start

  ProgrammeRange valley = model.programmesOf(1);
  ASSERT_EQ(valley.end - valley.begin, 2u);
  EXPECT_EQ(model.programme(valley.begin).start, at(2026, 12, 26, 20, 30));      // 19:30 UTC
  EXPECT_EQ(model.programme(valley.begin + 1).start, at(2026, 12, 27, 3, 0));    // 21:00 at -0500

  ProgrammeRange harbour = model.programmesOf(2);
  ASSERT_EQ(harbour.end - harbour.begin, 2u);
  EXPECT_EQ(titleOf(model, harbour.begin, "fr"), "Le journal \xE2\x80\x93 \xC3\xA9" "dition \xE2\x82\xAC");
  EXPECT_EQ(platform::ansiFromUtf8(model.title(model.programme(harbour.begin), "ja")), "???????");
  const Programme& openEnd = model.programme(harbour.begin + 1);
  EXPECT_EQ(openEnd.start, at(2026, 12, 26, 22, 0));  // UTC without an offset
  EXPECT_EQ(openEnd.stop, openEnd.start);
}

TEST_F(XmltvFileReaderTest, GrabbersFileAsWrittenAndPacked) {
  expectGrabbersGuide(read(fixture("grabber.xml")));
  gzipTo(madeFile("grabber.xml.gz"), contents(fixture("grabber.xml")));
  expectGrabbersGuide(read(madeFile("grabber.xml.gz")));
}

TEST_F(XmltvFileReaderTest, Latin1FileOfAnOlderGrabber) {
  GuideLoad load = read(fixture("grabber-latin1.xml"));
  ASSERT_EQ(load.outcome, GuideOutcome::loaded) << loadMessage(load, "latin1");
  EXPECT_EQ(load.model.displayName(0, 0), "Kanal S\xC3\xBC" "d");
  EXPECT_EQ(titleOf(load.model, 0, "de"), "Gro\xC3\x9F" "es K\xC3\xA4" "sefest");
}

TEST_F(XmltvFileReaderTest, RefusedFilesSayWhy) {
  const std::string grabber = contents(fixture("grabber.xml"));
  // Cut within the third programme of City Two: the two before it are whole.
  const std::string cut = grabber.substr(0, grabber.find("Nachtfilm"));
  write(madeFile("cut.xml"), cut);
  gzipTo(madeFile("full.xml.gz"), grabber);
  const std::string packed = contents(madeFile("full.xml.gz"));
  write(madeFile("cut.xml.gz"), packed.substr(0, packed.size() * 2 / 3));
  const struct {
    std::string path;
    GuideOutcome outcome;
    size_t programmes;
    const char* message;
  } cases[] = {
      {madeFile("cut.xml"), GuideOutcome::cutOff, 2, "f is cut off: the 2 programmes read whole are shown."},
      {madeFile("cut.xml.gz"), GuideOutcome::cutOff, 0, nullptr},
      {fixture("damaged.xml"), GuideOutcome::damaged, 1, nullptr},
      {fixture("rss.xml"), GuideOutcome::notXmltv, 0, "f is not an XMLTV file."},
      {fixture("notes.txt"), GuideOutcome::notXmltv, 0, "f is not an XMLTV file."},
      {fixture("owndtd.xml"), GuideOutcome::ownDtd, 0, "f carries a DTD of its own, which is not read."},
      {madeFile("missing.xml"), GuideOutcome::cannotOpen, 0, "Cannot open f."},
      {made, GuideOutcome::cannotOpen, 0, "Cannot open f."},
  };
  for (const auto& c : cases) {
    GuideLoad load = read(c.path);
    EXPECT_EQ(load.outcome, c.outcome) << c.path << ": " << loadMessage(load, c.path);
    if (c.message) {
      EXPECT_EQ(loadMessage(load, "f"), c.message) << c.path;
    }
    if (c.outcome == GuideOutcome::damaged) {
      EXPECT_EQ(load.line, 7u);  // the wrong end tag's line; the column is the parser's to choose
      EXPECT_EQ(loadMessage(load, "f"), "f is damaged at line 7, column " + std::to_string(load.column) +
                                            ": the 1 programme before it are shown.");
    }
    if (c.outcome == GuideOutcome::cutOff && c.programmes == 0) {
      EXPECT_LT(load.model.programmeCount(), 7u) << c.path;  // what zlib unpacked before the cut
    } else {
      EXPECT_EQ(load.model.programmeCount(), c.programmes) << c.path;
    }
  }
}

// Wine's parser hands out the same node again and again at the end of a file cut within a text, white
// space or a comment: each such file is read to its cut, as any other cut file is, and not for ever.
TEST_F(XmltvFileReaderTest, AFileCutWithinATextWhiteSpaceOrACommentEnds) {
  const std::string grabber = contents(fixture("grabber.xml"));
  const size_t secondEnd = grabber.find("</programme>", grabber.find("</programme>") + 1) + strlen("</programme>");
  const struct {
    std::string text;
    size_t programmes;
  } cases[] = {
      {grabber.substr(0, grabber.find("ausf")), 0},                           // a description's text
      {grabber.substr(0, grabber.find("ohne")), 1},                           // a CDATA section
      {grabber.substr(0, secondEnd + 2), 2},                                  // the white space after it
      {grabber.substr(0, secondEnd) + "\n  <!-- a grabber's note that", 2},  // a comment
  };
  for (const auto& c : cases) {
    write(madeFile("cut-within.xml"), c.text);
    GuideLoad load = read(madeFile("cut-within.xml"));
    EXPECT_EQ(load.outcome, GuideOutcome::cutOff) << c.text.substr(c.text.size() - 40);
    EXPECT_EQ(load.model.programmeCount(), c.programmes) << c.text.substr(c.text.size() - 40);
  }
}

// 300 MB on the disk (a sparse file, made at once), and 300 MB unpacked from a small file whose trailer
// says less: both refused, the second by the count of the bytes unpacked.
TEST_F(XmltvFileReaderTest, LargerThan256MegabytesIsRefused) {
  const uint64_t large = 300ull * 1024 * 1024;
  HANDLE sparse = CreateFileA(madeFile("large.xml").c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  DWORD returned = 0;
  DeviceIoControl(sparse, FSCTL_SET_SPARSE, nullptr, 0, nullptr, 0, &returned, nullptr);
  LARGE_INTEGER end;
  end.QuadPart = static_cast<LONGLONG>(large);
  SetFilePointerEx(sparse, end, nullptr, FILE_BEGIN);
  SetEndOfFile(sparse);
  CloseHandle(sparse);
  GuideLoad load = read(madeFile("large.xml"));
  EXPECT_EQ(load.outcome, GuideOutcome::tooLarge);
  EXPECT_EQ(loadMessage(load, "large.xml"), "large.xml is larger than 256 MB, too large for a guide.");

  // 300 MB of one comment, its trailer saying 1 KB.
  gzFile file = gzopen(madeFile("unpacks-large.xml.gz").c_str(), "wb1");
  ASSERT_NE(file, nullptr);
  gzputs(file, "<tv><!--");
  const std::string block(1024 * 1024, ' ');
  for (int i = 0; i < 300; ++i) gzwrite(file, block.data(), static_cast<unsigned>(block.size()));
  gzclose(file);
  std::string bytes = contents(madeFile("unpacks-large.xml.gz"));
  bytes[bytes.size() - 4] = 0;
  bytes[bytes.size() - 3] = 4;
  bytes[bytes.size() - 2] = bytes[bytes.size() - 1] = 0;
  write(madeFile("unpacks-large.xml.gz"), bytes);
  // Read through the stream the parser reads: the parser itself would take minutes over one long comment.
  GuideFileStream* stream = nullptr;
  ASSERT_TRUE(GuideFileStream::open(madeFile("unpacks-large.xml.gz").c_str(), stream));
  std::vector<char> buffer(1 << 20);
  ULONG got = 0;
  HRESULT result = S_OK;
  uint64_t total = 0;
  while ((result = stream->Read(buffer.data(), static_cast<ULONG>(buffer.size()), &got)) == S_OK) total += got;
  EXPECT_TRUE(stream->tooLarge());
  EXPECT_TRUE(FAILED(result));
  EXPECT_LE(total, largestGuideFile);
  stream->Release();
}

TEST_F(XmltvFileReaderTest, ChannelsMatchByNameAndByPick) {
  GuideLoad load = read(fixture("grabber.xml"));
  ASSERT_EQ(load.outcome, GuideOutcome::loaded);
  const std::vector<std::string> list = {"AV", "c 2", "Valley One", "My Harbour", "Nowhere"};
  std::vector<int> matches = matchChannels(load.model, list, [](const std::string& name) -> std::optional<std::string> {
    if (name == "My Harbour") return std::string("harbour.example.org");
    return std::nullopt;
  });
  EXPECT_EQ(matches, (std::vector<int>{-1, 0, 1, 2, -1}));
  EXPECT_EQ(titleNow(load.model, matches, 1, at(2026, 12, 26, 21, 0), "en"), "News & Weather");
  EXPECT_EQ(titleNow(load.model, matches, 3, at(2026, 12, 26, 20, 0), "fr"),
            "Le journal \xE2\x80\x93 \xC3\xA9" "dition \xE2\x82\xAC");
  EXPECT_EQ(dayRows(load.model, matches, at(2026, 12, 26, 0, 0)).size(), 3u + 1u + 2u);
}

// The platform's zone: the offset of each date as the zone's own rules give it.
TEST(LocalTimeZoneWin32, OffsetOfTheDatesSummerOrWinterTime) {
  TIME_ZONE_INFORMATION zone;
  DWORD kind = GetTimeZoneInformation(&zone);
  ASSERT_NE(kind, TIME_ZONE_ID_INVALID);
  const uint64_t minute = 600000000ull;
  const uint64_t winter = at(2027, 1, 15, 12, 0), summer = at(2026, 7, 15, 12, 0);
  const int64_t winterShift = -static_cast<int64_t>(zone.Bias + zone.StandardBias) * static_cast<int64_t>(minute);
  EXPECT_EQ(static_cast<int64_t>(platform::localFromUtc(winter) - winter), winterShift);
  if (kind == TIME_ZONE_ID_UNKNOWN || zone.DaylightDate.wMonth == 0) {
    EXPECT_EQ(static_cast<int64_t>(platform::localFromUtc(summer) - summer), winterShift);
  }
}

}  // namespace
