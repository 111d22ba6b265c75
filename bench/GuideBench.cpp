// The guide with a week of 50 channels: the time to read it (plain and packed) against the time the
// platform's parser alone takes over the same file, the memory the model holds, and the guide window's
// rows of one day. Run under Wine (see bench/README.md); it is not a test.
#include <windows.h>

#include <psapi.h>
#include <zlib.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "guide/ChannelMatching.h"
#include "guide/GuideDay.h"
#include "guide/win32/GuideFileStream.h"
#include "guide/win32/XmlLiteReader.h"
#include "guide/win32/XmltvFileReader.h"
#include "platform/AnsiText.h"
#include "platform/LocalTimeZone.h"
#include "schedule/ScheduleRules.h"

namespace {

constexpr int channels = 50;
constexpr int days = 7;
constexpr int rounds = 3;
constexpr int dayRounds = 50;
constexpr const char* plainPath = "guide-bench-week.xml";
constexpr const char* packedPath = "guide-bench-week.xml.gz";
constexpr double loadTargetSeconds = 1.0;
constexpr double windowTargetMilliseconds = 100.0;

using Clock = std::chrono::steady_clock;

double seconds(Clock::time_point from) { return std::chrono::duration<double>(Clock::now() - from).count(); }

// A programme's length in minutes, varied so that a day holds about 71 of them.
int lengthOf(int channel, int index) { return 5 + (channel * 7 + index * 13) % 31; }

const char* const words[] = {"news", "weather", "report", "from", "the", "valley", "city", "harbour", "with",
                             "music", "and", "talk", "late", "night", "film", "story", "of", "a", "journey"};

std::string sentence(int seed, int count) {
  std::string text;
  for (int i = 0; i < count; ++i) {
    if (i) text += ' ';
    text += words[(seed * 31 + i * 17) % (sizeof words / sizeof words[0])];
  }
  return text;
}

std::string xmltvTime(int year, int month, int day, int minutes) {
  char text[32];
  snprintf(text, sizeof text, "%04d%02d%02d%02d%02d00 +0100", year, month, day, minutes / 60, minutes % 60);
  return text;
}

// A week as a grabber writes it: channels first, then every channel's programmes, with titles in two
// languages, a German description and an English one, categories and credits.
std::string week(size_t& programmes) {
  std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!DOCTYPE tv SYSTEM \"xmltv.dtd\">\n"
                    "<tv generator-info-name=\"bench\">\n";
  for (int c = 1; c <= channels; ++c) {
    char line[160];
    snprintf(line, sizeof line, "  <channel id=\"ch%02d.bench.example\">\n    <display-name>Channel %d</display-name>\n"
                                "  </channel>\n", c, c);
    xml += line;
  }
  programmes = 0;
  for (int c = 1; c <= channels; ++c) {
    int index = 0;
    for (int day = 0; day < days; ++day) {
      for (int minute = 0; minute < 24 * 60; minute += lengthOf(c, index), ++index) {
        const int stop = std::min(minute + lengthOf(c, index), 24 * 60 - 1);
        char id[32];
        snprintf(id, sizeof id, "ch%02d.bench.example", c);
        xml += "  <programme start=\"" + xmltvTime(2026, 12, 21 + day, minute) + "\" stop=\"" +
               xmltvTime(2026, 12, 21 + day, stop) + "\" channel=\"" + id + "\">\n";
        xml += "    <title lang=\"de\">" + sentence(index, 3) + " &amp; " + sentence(c, 1) + "</title>\n";
        xml += "    <title lang=\"en\">" + sentence(index + 1, 3) + "</title>\n";
        xml += "    <desc lang=\"de\">" + sentence(index * 3 + c, 40) + "</desc>\n";
        xml += "    <desc lang=\"en\">" + sentence(index * 5 + c, 30) + "</desc>\n";
        xml += "    <credits><presenter>" + sentence(c, 2) + "</presenter></credits>\n";
        xml += "    <category lang=\"en\">" + sentence(index, 1) + "</category>\n  </programme>\n";
        ++programmes;
      }
    }
  }
  return xml + "</tv>\n";
}

void writeFile(const char* path, const std::string& bytes) {
  HANDLE file = CreateFileA(path, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  DWORD written = 0;
  WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
  CloseHandle(file);
}

void gzipFile(const char* path, const std::string& bytes) {
  gzFile file = gzopen(path, "wb6");
  gzwrite(file, bytes.data(), static_cast<unsigned>(bytes.size()));
  gzclose(file);
}

// The floor: the platform's parser walking every node of the file, with nothing built.
double parseOnly(const char* path) {
  const Clock::time_point start = Clock::now();
  IXmlReader* reader = guide::createXmlReader();
  guide::GuideFileStream* stream = nullptr;
  if (!reader || !guide::GuideFileStream::open(path, stream)) return -1;
  reader->SetInput(stream);
  XmlNodeType type;
  while (reader->Read(&type) == S_OK) {
    if (type == XmlNodeType_Element) {
      const WCHAR* name;
      UINT length;
      reader->GetLocalName(&name, &length);
      for (HRESULT more = reader->MoveToFirstAttribute(); more == S_OK; more = reader->MoveToNextAttribute()) {
        reader->GetValue(&name, &length);
      }
    } else if (type == XmlNodeType_Text) {
      const WCHAR* value;
      UINT length;
      reader->GetValue(&value, &length);
    }
  }
  reader->SetInput(nullptr);
  reader->Release();
  stream->Release();
  return seconds(start);
}

double median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

size_t peakWorkingSet() {
  PROCESS_MEMORY_COUNTERS counters;
  counters.cb = sizeof counters;
  GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof counters);
  return counters.PeakWorkingSetSize;
}

struct Opened {
  size_t rows = 0, characters = 0;
};

// What the guide window does to open on a day: the rows, and each row's texts as its list view shows them.
Opened openDay(const guide::GuideModel& model, const std::vector<int>& matches, uint64_t day) {
  std::vector<guide::GuideRow> rows = guide::dayRows(model, matches, day);
  size_t characters = 0;
  for (const guide::GuideRow& row : rows) {
    const guide::Programme& p = model.programme(row.programme);
    platform::LocalTime start = schedule::localFromFileTime(p.start), stop = schedule::localFromFileTime(p.stop);
    char times[32];
    snprintf(times, sizeof times, "%02d:%02d %02d:%02d", start.hour, start.minute, stop.hour, stop.minute);
    characters += strlen(times) + platform::ansiFromUtf8(model.title(p, "de")).size();
  }
  return {rows.size(), characters};
}

}  // namespace

int main() {
  size_t programmes = 0;
  const std::string xml = week(programmes);
  writeFile(plainPath, xml);
  gzipFile(packedPath, xml);
  printf("guide file: %d channels, %d days, %zu programmes, %.1f MB (%.1f MB packed)\n", channels, days, programmes,
         xml.size() / 1048576.0, [] {
           WIN32_FILE_ATTRIBUTE_DATA data;
           GetFileAttributesExA(packedPath, GetFileExInfoStandard, &data);
           return data.nFileSizeLow / 1048576.0;
         }());

  std::vector<double> floor, plain, packed;
  size_t modelBytes = 0, read = 0;
  guide::GuideModel kept;
  for (int round = 0; round < rounds; ++round) {
    floor.push_back(parseOnly(plainPath));
    Clock::time_point start = Clock::now();
    guide::GuideLoad load = guide::readXmltvFile(plainPath, platform::localFromUtc);
    plain.push_back(seconds(start));
    read = load.report.programmes;
    modelBytes = load.model.memoryBytes();
    start = Clock::now();
    guide::GuideLoad fromGz = guide::readXmltvFile(packedPath, platform::localFromUtc);
    packed.push_back(seconds(start));
    if (round == rounds - 1) kept = std::move(load.model);
  }
  printf("programmes read: %zu\n", read);
  printf("%-34s %8.3f s\n", "parser alone (floor), median", median(floor));
  printf("%-34s %8.3f s   ratio to the floor %.2f, target under %.1f s\n", "load .xml, median", median(plain),
         median(plain) / median(floor), loadTargetSeconds);
  printf("%-34s %8.3f s   ratio to the floor %.2f\n", "load .xml.gz, median", median(packed),
         median(packed) / median(floor));
  printf("%-34s %8.1f MB  (%.0f bytes a programme; the file: %.1f MB)\n", "model", modelBytes / 1048576.0,
         static_cast<double>(modelBytes) / static_cast<double>(read ? read : 1), xml.size() / 1048576.0);
  printf("%-34s %8.1f MB  (the generated file's text held beside the model)\n", "peak working set of the bench",
         peakWorkingSet() / 1048576.0);

  std::vector<std::string> names;
  names.push_back("AV");
  for (int c = 1; c <= channels; ++c) names.push_back("channel " + std::to_string(c));
  uint64_t day = 0;
  schedule::fileTimeFromLocal({2026, 12, 0, 24, 0, 0, 0, 0}, day);
  std::vector<double> opens;
  Opened opened;
  for (int round = 0; round < dayRounds; ++round) {
    Clock::time_point start = Clock::now();
    std::vector<int> matches = guide::matchChannels(kept, names, nullptr);
    opened = openDay(kept, matches, day);
    opens.push_back(seconds(start) * 1000);
  }
  printf("%-34s %8.3f ms  (%zu rows, %zu characters; target under %.0f ms: %.3f of it)\n",
         "a day's rows with their texts", median(opens), opened.rows, opened.characters, windowTargetMilliseconds,
         median(opens) / windowTargetMilliseconds);
  DeleteFileA(plainPath);
  DeleteFileA(packedPath);
  return 0;
}
