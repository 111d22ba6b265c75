// The program's settings file against the platform's profile calls: a corpus of files (hand-made cases for
// each rule, generated ones, damaged and binary ones) read through both, sequences of writes applied through
// both writers with what each file reads back compared after each write and after one batch, the program's
// two ways out (normal exit, shutdown command) on a few settings files, and every spelling of an integer.
// Prints the corpus size and the number of mismatches; fails unless there are none. The platform caches profile files by name, so every case uses
// fresh file names.
#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "base/AppState.h"
#include "settings/Settings.h"
#include "settings/SettingsFile.h"
#include "channels/Channel.h"
#include "channels/ChannelList.h"
#include "platform/Platform.h"
#include "tests/support/PlatformProfile.h"

namespace {

constexpr const char* folder = ".\\profile-differential";
constexpr unsigned seed = 20260308;
constexpr int generatedCount = 400;
constexpr int garbageCount = 60;
constexpr int maxReported = 60;

struct Case {
  std::string name;
  std::string bytes;
};

constexpr int editedFileFullReadEvery = 4;  // every read of every size on every fourth edited file

int mismatches = 0;
int fileNumber = 0;
int editedFiles = 0;

std::string printable(const std::string& s) {
  std::string out;
  for (unsigned char c : s) {
    if (c >= 32 && c < 127 && c != '\\') {
      out += static_cast<char>(c);
    } else {
      char hex[8];
      snprintf(hex, sizeof hex, "\\x%02X", c);
      out += hex;
    }
  }
  return out.size() > 160 ? out.substr(0, 160) + "..." : out;
}

void report(const std::string& where, const std::string& platformResult, const std::string& ownResult) {
  if (platformResult == ownResult) return;
  if (++mismatches <= maxReported)
    printf("MISMATCH %s\n  platform: %s\n  settings: %s\n", where.c_str(), printable(platformResult).c_str(),
           printable(ownResult).c_str());
}

std::string freshPath(const char* tag) {
  char path[MAX_PATH];
  snprintf(path, sizeof path, "%s\\%s%05d.ini", folder, tag, fileNumber++);
  return path;
}

// A case's file, written plainly: it needs no flush to disk.
void put(const std::string& path, const std::string& bytes) {
  FILE* file = fopen(path.c_str(), "wb");
  if (!file || fwrite(bytes.data(), 1, bytes.size(), file) != bytes.size()) printf("cannot write %s\n", path.c_str());
  if (file) fclose(file);
}

std::string contents(const std::string& path) {
  std::string bytes;
  return platform::readFile(path.c_str(), bytes) ? bytes : std::string("<no file>");
}

// ---- the corpus ----------------------------------------------------------------------------------------

std::vector<Case> handCases() {
  using namespace std::string_literals;
  return {
      {"basic", "[S]\r\nk=v\r\n"},
      {"case of names", "[sEc]\r\nKeY=v\r\n[S]\r\nk=1\r\n"},
      {"white space around names and values", "  [ S ]  \r\n  k  =  v v  \r\n\tj\t=\t2\t\r\n"},
      {"control white space", "[S]\r\n\x0bk\x0c=\x1a v\x1a\x0b\r\nj=\x01v\x0b\r\n"},
      {"quotes", "[S]\r\nk=\"v v\"\r\nj='s'\r\nq=\"\r\nqq=\"\"\r\nm=\"v'\r\ni=\"a\"b\"\r\nn=\"12\"\r\n"},
      {"empty and missing values", "[S]\r\nk=\r\nj\r\n=v\r\n=\r\n  =  \r\n"},
      {"integers", "[S]\r\nk=12abc\r\nj=abc\r\nn=-50\r\np=+7\r\nh=0x1F\r\no=010\r\nx=0X10\r\nw=4294967296\r\n"
                   "b=99999999999999999999\r\nz=00000000000000000000000000000042\r\ns= - 5\r\nm=-0x10\r\n"},
      {"integer text limit", "[S]\r\nk=0000000000000000000000000007\r\nj=00000000000000000000000000007\r\n"
                             "q=\"0000000000000000000000000007\"\r\n"},
      {"duplicate keys and sections", "[S]\r\nk=1\r\nk=2\r\n[s]\r\nk=3\r\nj=4\r\n"},
      {"line ends", "[S]\nk=v\rj=w\r\n\r\n\n[T]\rk=1"},
      {"comments and foreign lines", ";top\r\n[S]\r\n;k=v\r\n#j=w\r\nforeign line\r\nk=1 ; not a comment\r\n"},
      {"before the first section", "k=v\r\n=w\r\n[S]\r\nj=1\r\n"},
      {"odd headers", "[S\r\nk=1\r\n[T] junk\r\nk=2\r\n[U]x]\r\nk=3\r\n[]\r\nk=4\r\n[ ]\r\nk=5\r\n[[W]\r\nk=6\r\n"},
      {"nameless sections merge", "[S]\r\nk=1\r\n[]\r\nj=2\r\n"},
      {"NUL bytes", "[S]\r\nk=ab\0cd\r\nj\0x=2\r\n\0\r\n[T\0u]\r\nm=1\r\n\0[V]\r\n"s},
      {"high bytes", "[S\xE9]\r\nk=\x80\x81\x8D\x8F\x90\x9D\xE9\xFF\r\n\xC9=1\r\n\xE9=2\r\n"},
      {"struct values", "[S]\r\ngood=ABCD78\r\nlower=abcd78\r\nbadsum=ABCD79\r\nshort=ABCD\r\nlong=ABCD7800\r\n"
                        "badhex=ABCG78\r\nbadhexsum=ABCD7G\r\nquoted=\"ABCD78\"\r\ninner=AB CD78\r\nhalf=ABC 78\r\n"
                        "time=00E057EB1D93D901AC\r\nzero=00\r\nletters=FZ00\r\n"},
      {"no final line end", "[S]\r\nk=v"},
      {"empty file", ""},
      {"only blank lines", "\r\n  \r\n\t\r\n"},
      {"utf-8 with mark", "\xEF\xBB\xBF[S]\r\nk=v\xC3\xA9\r\nj=\xE2\x82\xAC\r\n"},
      {"utf-8 damaged", "\xEF\xBB\xBF[S]\r\nk=a\xC3z\xFF\xE2\x82q\r\n"},
      {"utf-8 mark only", "\xEF\xBB\xBF"},
      {"utf-16 little endian", "\xFF\xFE[\0S\0]\0\r\0\n\0k\0=\0v\0\xE9\0\r\0\n\0"s},
      {"utf-16 big endian", "\xFE\xFF\0[\0S\0]\0\r\0\n\0k\0=\0v\0\r\0\n"s},
      {"a mark after blanks", "  \r\n\xFE\xFF[S]\r\nk=1\r\n"},
      {"a mark after blanks on the line", "\t\xFF\xFEk=1\r\n[S]\r\nk=1\r\n"},
      {"utf-16 odd length", "\xFF\xFE[\0S\0]\0\r\0\n\0k\0=\0v\0\r\0\n\0!"s},
      {"channels", "[Channels]\r\nNbChannels=3\r\nCH1=4025;One;100;100;100;100\r\nCH3=0x1F;Three;90\r\n"},
      {"settings file by hand", "; Zelo\r\n[Main]\r\nOSD = 0\r\nTVX=-50\r\n[TV]\r\nVolume=40000\r\n[Capture]\r\n"
                                "FPS=0\r\nCaptureFile=\"D:\\Video\\news 100%.avi\"\r\nScheduleStart=00E057EB1D93D901AC\r\n"
                                "[Misc]\r\nCodec=2\r\nAutoName=1\r\n[Other]\r\nkeep=me\r\n"},
  };
}

class Generator {
 public:
  explicit Generator(unsigned s) : random_(s) {}

  int below(int n) { return static_cast<int>(random_() % static_cast<unsigned>(n)); }
  template <size_t n>
  const char* pick(const char* const (&items)[n]) { return items[below(static_cast<int>(n))]; }

  std::string structText(int size, bool correct) {
    std::vector<uint8_t> bytes(static_cast<size_t>(size));
    for (uint8_t& b : bytes) b = static_cast<uint8_t>(below(256));
    std::string text;
    uint8_t sum = 0;
    char hex[4];
    for (uint8_t b : bytes) {
      snprintf(hex, sizeof hex, "%02X", b);
      text += hex;
      sum = static_cast<uint8_t>(sum + b);
    }
    snprintf(hex, sizeof hex, "%02X", correct ? sum : static_cast<uint8_t>(sum + 1));
    return text + hex;
  }

  std::string value() {
    static const char* const plain[] = {"1", "-50", "12abc", "abc", "0x1F", "010", "+7", " 42 ", "\"q v\"", "'s'",
                                        "\"", "\"\"", "v ; c", "a=b", "", "2147483648", "99999999999", "v  ",
                                        "\xE9\x80", "\x01x", "0,NoName", "4025;News;100;90;80;70", "C:\\Capture.avi"};
    int kind = below(10);
    if (kind < 6) return pick(plain);
    if (kind < 8) return structText(pick8(), below(3) != 0);
    if (kind < 9) return std::string(static_cast<size_t>(below(120)), static_cast<char>('a' + below(26)));
    std::string text = structText(pick8(), true);
    if (below(2)) for (char& c : text) c = static_cast<char>(tolower(c));
    return text + (below(2) ? "zz" : "");
  }

  int pick8() {
    static const int sizes[] = {0, 1, 2, 8};
    return sizes[below(4)];
  }

  std::string section() {
    static const char* const names[] = {"S", "s", "T", "Main", "Capture", "Channels", "A B", "", " S ", "S]x"};
    return pick(names);
  }
  std::string key() {
    static const char* const names[] = {"k", "K", "j", "NbChannels", "CH1", "ch1", "x y", "", " k ", ";c"};
    return pick(names);
  }

  std::string lineEnd() {
    static const char* const ends[] = {"\r\n", "\r\n", "\r\n", "\n", "\r", "\r\n\r\n"};
    return pick(ends);
  }

  std::string space() {
    static const char* const spaces[] = {"", "", "", " ", "  ", "\t", "\x0b", "\x1a"};
    return pick(spaces);
  }

  std::string line() {
    switch (below(12)) {
      case 0: case 1: return space() + "[" + space() + section() + space() + "]" + (below(4) ? "" : " junk");
      case 2: return "[" + section();  // no closing bracket
      case 3: return space() + ";" + value();
      case 4: return space() + key();  // no "=" at all
      case 5: return "";
      case 6: return std::string(1, static_cast<char>(below(2) ? '\0' : 1 + below(255))) + key() + "=" + value();
      default: return space() + key() + space() + "=" + space() + value() + space();
    }
  }

  Case file(int index) {
    std::string bytes;
    int lines = below(14);
    for (int i = 0; i < lines; ++i) bytes += line() + lineEnd();
    if (below(5) == 0 && !bytes.empty()) bytes.resize(bytes.size() - 1);  // cut the last line end
    return {"generated " + std::to_string(index), bytes};
  }

  Case garbage(int index) {
    std::string bytes(static_cast<size_t>(below(600)), '\0');
    for (char& c : bytes) {
      int r = below(10);
      c = r < 2 ? "[]=\r\n;"[below(6)] : static_cast<char>(below(256));
    }
    if (!bytes.empty() && (bytes[0] == '\xEF' || bytes[0] == '\xFF' || bytes[0] == '\xFE')) bytes[0] = 'x';
    return {"garbage " + std::to_string(index), bytes};
  }

  std::mt19937& engine() { return random_; }

 private:
  std::mt19937 random_;
};

// ---- reads ---------------------------------------------------------------------------------------------

struct Name {
  std::string section, key;
};

std::vector<Name> queriesFor(Generator& generator) {
  std::vector<Name> names = {{"S", "k"}, {"s", "K"}, {" S ", " k "}, {"S", "j"}, {"", "k"}, {"", ""},
                             {"S", ""}, {"T", "k"}, {"S", "good"}, {"S", "half"}, {"S", "time"},
                             {"Channels", "NbChannels"}, {"Channels", "CH3"}, {"S\xE9", "\xE9"}, {"S\xC9", "\xC9"},
                             {"S", "\xC9"}, {"S]x", "k"}, {"[S", "k"}, {"U]x", "k"}, {"[W", "k"}, {"S", ";k"},
                             {"S", "foreign line"}, {"Capture", "CaptureFile"}, {"Capture", "ScheduleStart"}};
  for (int i = 0; i < 8; ++i) names.push_back({generator.section(), generator.key()});
  return names;
}

std::string textResult(uint32_t length, const char* buffer, uint32_t size) {
  std::string s = std::to_string(length) + ":";
  if (size > 0) s.append(buffer, strnlen(buffer, size));
  return s;
}

void compareReads(const Case& c, const std::string& path, Generator& generator) {
  SettingsFile own(path.c_str());
  static const uint32_t sizes[] = {1, 2, 5, 64, 300};
  static const char* const defaults[] = {"DEF", "\"ab\"", "   ", "0,NoName"};
  for (const Name& n : queriesFor(generator)) {
    const char* s = n.section.c_str();
    const char* k = n.key.c_str();
    std::string where = c.name + " [" + n.section + "] " + n.key;
    for (uint32_t size : sizes) {
      for (const char* d : defaults) {
        if (d != defaults[0] && size != 2 && size != 64) continue;  // the defaults' rules show at these sizes
        char a[300], b[300];
        memset(a, '#', sizeof a);
        memset(b, '#', sizeof b);
        uint32_t ra = GetPrivateProfileStringA(s, k, d, a, size, path.c_str());
        uint32_t rb = own.readString(s, k, b, size, d);
        report(where + " string size " + std::to_string(size) + " default " + d, textResult(ra, a, size),
               textResult(rb, b, size));
      }
    }
    for (int d : {77, -5}) {
      report(where + " int", std::to_string(static_cast<int32_t>(GetPrivateProfileIntA(s, k, d, path.c_str()))),
             std::to_string(own.readInt(s, k, d)));
    }
    for (uint32_t size : {0u, 1u, 2u, 8u}) {
      uint8_t a[9], b[9];
      memset(a, 0xCC, sizeof a);
      memset(b, 0xCC, sizeof b);
      bool oka = GetPrivateProfileStructA(s, k, a, size, path.c_str()) != 0;
      bool okb = own.readStruct(s, k, b, size);
      report(where + " struct " + std::to_string(size), std::to_string(oka) + std::string(reinterpret_cast<char*>(a), 9),
             std::to_string(okb) + std::string(reinterpret_cast<char*>(b), 9));
    }
  }
}

// ---- writes --------------------------------------------------------------------------------------------

std::string withoutBlanksAround(const std::string& name) {
  const char* const blanks = " \t\v\f\x1A";
  size_t begin = name.find_first_not_of(blanks), end = name.find_last_not_of(blanks);
  return begin == std::string::npos ? "" : name.substr(begin, end - begin + 1);
}

struct Write {
  std::string section, key, value;
  bool isStruct = false;
  bool remove = false;  // the key taken out: the platform's write without a value
  std::vector<uint8_t> bytes;
};

// Removals only in files without a NUL byte, whose lines Wine's writer reads its own way when it rewrites
// the whole file, and with names given without blanks around them: Wine takes a key out only when the
// section's and the key's names are spelt exactly as its file has them, where reads and writes trim them.
std::vector<Write> writesFor(Generator& generator, bool removals) {
  std::vector<Write> writes;
  int n = 1 + generator.below(6);
  for (int i = 0; i < n; ++i) {
    Write w;
    w.section = generator.section();
    w.key = generator.key();
    w.value = generator.value();
    if (generator.below(6) == 0) w.key = "new" + std::to_string(generator.below(3));
    if (generator.below(8) == 0) w.section = "New" + std::to_string(generator.below(2));
    if (generator.below(5) == 0) {
      w.isStruct = true;
      w.bytes.resize(static_cast<size_t>(generator.pick8()));
      for (uint8_t& b : w.bytes) b = static_cast<uint8_t>(generator.below(256));
    } else if (removals && generator.below(7) == 0) {
      w.remove = true;
      w.section = withoutBlanksAround(w.section);
      w.key = withoutBlanksAround(w.key);
    }
    writes.push_back(w);
  }
  return writes;
}

// A null buffer would ask the platform to delete the key; an empty struct still has an address.
void platformWrite(const Write& w, const std::string& path) {
  uint8_t bytes[8] = {};
  std::copy(w.bytes.begin(), w.bytes.end(), bytes);
  if (w.isStruct)
    WritePrivateProfileStructA(w.section.c_str(), w.key.c_str(), bytes, static_cast<UINT>(w.bytes.size()),
                               path.c_str());
  else if (w.remove)
    WritePrivateProfileStringA(w.section.c_str(), w.key.c_str(), nullptr, path.c_str());
  else
    WritePrivateProfileStringA(w.section.c_str(), w.key.c_str(), w.value.c_str(), path.c_str());
}

void ownWrite(SettingsFile& file, const Write& w) {
  uint8_t bytes[8] = {};
  std::copy(w.bytes.begin(), w.bytes.end(), bytes);
  if (w.isStruct)
    file.writeStruct(w.section.c_str(), w.key.c_str(), bytes, static_cast<uint32_t>(w.bytes.size()));
  else if (w.remove)
    file.removeKey(w.section.c_str(), w.key.c_str());
  else
    file.writeFormatted(w.section.c_str(), w.key.c_str(), "%s", w.value.c_str());
}

bool startsWithMark(const std::string& bytes) {
  return bytes.compare(0, 3, "\xEF\xBB\xBF") == 0 || bytes.compare(0, 2, "\xFF\xFE") == 0 ||
         bytes.compare(0, 2, "\xFE\xFF") == 0;
}

bool sameName(std::string a, std::string b) {
  auto fold = [](std::string& s) {
    s = s.c_str();
    size_t begin = s.find_first_not_of(" \t\v\f\x1A"), end = s.find_last_not_of(" \t\v\f\x1A");
    s = begin == std::string::npos ? "" : s.substr(begin, end - begin + 1);
    for (char& c : s) c = static_cast<char>(toupper(static_cast<unsigned char>(c)));
  };
  fold(a);
  fold(b);
  return a == b;
}

bool written(const Name& n, const std::vector<Write>& writes) {
  for (const Write& w : writes)
    if (sameName(n.section, w.section) && sameName(n.key, w.key)) return true;
  return false;
}

std::string platformText(const Name& n, const std::string& path) {
  char text[300];
  uint32_t length = GetPrivateProfileStringA(n.section.c_str(), n.key.c_str(), "DEF", text, sizeof text, path.c_str());
  return textResult(length, text, sizeof text);
}

// The program edits the file in place and keeps every line it does not own, where the platform's writer
// under Wine rewrites the whole file its own way (blank lines, indentation and text it cannot parse go), so
// the bytes of the two files differ by design. What must agree is what is read back: after each write the
// written keys read the same through the platform from both files and through the program; a key no write
// touched reads through the platform from the program's file as it read from the file before; and the
// program's file reads through both readers the same in every other way.
void compareWrites(const Case& c, Generator& generator) {
  std::vector<Write> writes = writesFor(generator, c.bytes.find('\0') == std::string::npos);
  std::vector<Name> queries = queriesFor(generator);
  int before = mismatches;
  std::string original = freshPath("wr"), a = freshPath("wp"), b = freshPath("wo"), batched = freshPath("wb");
  put(original, c.bytes);
  put(a, c.bytes);
  put(b, c.bytes);
  put(batched, c.bytes);
  SettingsFile own(b.c_str());
  SettingsFile group(batched.c_str());
  // Wine's writer drops blanks before the bytes FE FF and so makes a byte order mark, after which its file
  // reads as UTF-16: its file is then no reference for what the writes read back.
  bool platformMadeMark = false;
  {
    SettingsFile::Batch batch(group);
    for (size_t i = 0; i < writes.size(); ++i) {
      platformWrite(writes[i], a);
      ownWrite(own, writes[i]);
      ownWrite(group, writes[i]);
      platformMadeMark = platformMadeMark || (startsWithMark(contents(a)) && !startsWithMark(c.bytes));
      std::string step = c.name + " after write " + std::to_string(i + 1);
      for (size_t j = 0; j <= i && !platformMadeMark; ++j) {
        Name n{writes[j].section, writes[j].key};
        char y[300];
        uint32_t ry = own.readString(n.section.c_str(), n.key.c_str(), y, sizeof y, "DEF");
        std::string where = step + " read back [" + n.section + "] " + n.key;
        report(where, platformText(n, a), textResult(ry, y, sizeof y));
        report(where + " from the program's file", platformText(n, a), platformText(n, b));
      }
    }
  }
  report(c.name + " one batch against single writes", contents(b), contents(batched));
  report(c.name + " a byte order mark in the program's file", std::to_string(startsWithMark(c.bytes)),
         std::to_string(startsWithMark(contents(b))));
  for (const Name& n : queries)
    if (!written(n, writes))
      report(c.name + " untouched [" + n.section + "] " + n.key, platformText(n, original), platformText(n, b));
  SettingsFile reread(b.c_str());
  for (const Name& n : queries) {
    char y[300];
    uint32_t ry = reread.readString(n.section.c_str(), n.key.c_str(), y, sizeof y, "DEF");
    report(c.name + " the program's file [" + n.section + "] " + n.key, platformText(n, b), textResult(ry, y, sizeof y));
  }
  if (++editedFiles % editedFileFullReadEvery == 0)
    compareReads({c.name + " as the program wrote it", c.bytes}, b, generator);
  if (mismatches > before && mismatches <= maxReported) {
    printf("  the case: %s\n  the program's file: %s\n", printable(c.bytes).c_str(), printable(contents(b)).c_str());
    for (const Write& w : writes)
      printf("  write [%s] %s = %s\n", printable(w.section).c_str(), printable(w.key).c_str(),
             w.isStruct ? "(struct)" : w.remove ? "(removed)" : printable(w.value).c_str());
  }
  DeleteFileA(original.c_str());
  DeleteFileA(a.c_str());
  DeleteFileA(b.c_str());
  DeleteFileA(batched.c_str());
}

// ---- integer forms -------------------------------------------------------------------------------------

// Every way a number may be spelt, built from its parts, since the platform's integer conversion takes more
// than decimal: quotes and blanks before it, signs, base prefixes in either case, digits of every base and
// beyond, runs that overflow or outgrow the 30 characters read, and what may follow.
std::vector<std::string> integerForms() {
  static const char* const leads[] = {"", "\"", "'", "\" ", "\x01", "\"\t\x02"};
  static const char* const signs[] = {"", "+", "-", "--", "+-", "- "};
  static const char* const prefixes[] = {"", "0", "00", "0x", "0X", "0b", "0B", "0o", "0O", "0d", "x", "00x", "0x0x"};
  static const char* const digits[] = {"", "0", "1", "7", "8", "9", "12", "101", "777", "19", "1F", "1f", "fF", "g",
                                       "z", "Z9", "2147483647", "2147483648", "4294967295", "4294967296",
                                       "FFFFFFFF", "100000000", "99999999999999999999",
                                       "111111111111111111111111111111111111"};
  static const char* const tails[] = {"", "\"", "'", " 5", "g", ".5", "\x7F"};
  std::vector<std::string> forms;
  for (const char* lead : leads)
    for (const char* sign : signs)
      for (const char* prefix : prefixes)
        for (const char* digit : digits) {
          std::string form = std::string(lead) + sign + prefix + digit;
          forms.push_back(form + (lead[0] == '"' || lead[0] == '\'' ? std::string(1, lead[0]) : ""));
          if (sign[0] == '\0' && lead[0] == '\0')
            for (const char* tail : tails) forms.push_back(form + tail);
        }
  return forms;
}

void compareIntegers() {
  constexpr size_t keysPerFile = 400;
  std::vector<std::string> forms = integerForms();
  for (size_t first = 0; first < forms.size(); first += keysPerFile) {
    std::string text = "[N]\r\n";
    size_t last = std::min(forms.size(), first + keysPerFile);
    for (size_t i = first; i < last; ++i) text += "k" + std::to_string(i) + "=" + forms[i] + "\r\n";
    std::string path = freshPath("n");
    put(path, text);
    SettingsFile own(path.c_str());
    for (size_t i = first; i < last; ++i) {
      std::string key = "k" + std::to_string(i);
      report("integer " + forms[i],
             std::to_string(static_cast<int32_t>(GetPrivateProfileIntA("N", key.c_str(), 77, path.c_str()))),
             std::to_string(own.readInt("N", key.c_str(), 77)));
    }
    DeleteFileA(path.c_str());
  }
  printf("integer forms: %zu\n", forms.size());
}

// ---- the two ways out ----------------------------------------------------------------------------------

std::string stateText(const AppState& s) {
  char text[600];
  snprintf(text, sizeof text,
           "%d %d %d %d %d %d %d %d %d %d %d %d %d %d | %d %d %d %d %d %d | %d %d %d %d %d %d | %s | %d %d %llx %llx | %d",
           s.osdEnabled, s.showTime, s.shutdownAfterSchedule, s.panelVisible, s.showCaptureInfo, s.alwaysOnTop,
           s.autoNumber, s.fullScreen, s.windowX, s.windowY, s.windowWidth, s.windowHeight, s.panelX, s.panelY,
           s.captureDriver, s.tunerType, s.highQuality, s.altTunerAddress, s.videoStandard, s.currentChannel,
           s.audioFormat, s.captureAudio, s.avSync, s.overlay, s.frameRate, s.previewRate, s.captureFile,
           static_cast<int>(s.scheduleEnabled), s.scheduleChannel, static_cast<unsigned long long>(s.scheduleStart),
           static_cast<unsigned long long>(s.scheduleEnd), s.codecIndex);
  return text;
}

std::string channelsText(const ChannelList& list) {
  std::string text;
  for (int i = 0; i < list.count(); ++i) {
    char line[Channel::textSize];
    list.get(i)->formatText(line);
    text += line;
    text += '\n';
  }
  return text;
}

// What the run changed: levels from the hardware, a moved window, a new capture name, the channel list.
void changeDuringRun(AppState& state, ChannelList& channels, int variant) {
  state.volume = 40000 + variant;
  state.lineVolume = 1234;
  state.brightness = 128;
  state.contrast = 200;
  state.saturation = 90;
  state.windowX = -50;
  state.fullScreen = 1;
  state.frameRate = 0;
  snprintf(state.captureFile, sizeof state.captureFile, "D:\\Video\\100%% news %%s.avi");
  state.scheduleStart = 0x01D9931DEB57E000ull + static_cast<uint64_t>(variant);
  if (variant % 2 == 0 && channels.count() > 1) channels.remove(1);
  for (int i = 0; i < 3 + variant * 40 && channels.count() < ChannelList::capacity; ++i) {
    char name[32];
    snprintf(name, sizeof name, "Channel %d;x", i);
    Channel* channel = new Channel(name, 4025 + 25 * i);
    channel->setVolumePercent(i - 5);
    if (!channels.add(channel)) delete channel;
  }
}

// The normal exit writes the channels and then the settings, each in its batch or both in one; the shutdown
// command writes the channels only.
enum class Exit { normal, normalInOneBatch, shutdownCommand };

void compareExits(const Case& c, int variant) {
  for (Exit exit : {Exit::normal, Exit::normalInOneBatch, Exit::shutdownCommand}) {
    bool normalExit = exit != Exit::shutdownCommand;
    std::string a = freshPath("xp"), b = freshPath("xo");
    put(a, c.bytes);
    put(b, c.bytes);
    AppState platformState, ownState;
    ChannelList platformChannels, ownChannels;
    platform_profile::loadSettings(platformState, a.c_str());
    platform_profile::loadChannels(platformChannels, a.c_str());
    SettingsFile ownFile(b.c_str());
    loadSettings(ownState, ownFile);
    ownChannels.load(*ownState.settingsFile);
    std::string where = c.name + (exit == Exit::normal             ? " normal exit"
                                  : exit == Exit::normalInOneBatch ? " normal exit in one batch"
                                                                   : " shutdown command");
    report(where + " loaded settings", stateText(platformState), stateText(ownState));
    report(where + " loaded channels", channelsText(platformChannels), channelsText(ownChannels));
    changeDuringRun(platformState, platformChannels, variant);
    changeDuringRun(ownState, ownChannels, variant);
    platform_profile::saveChannels(platformChannels, a.c_str());
    if (normalExit) platform_profile::saveSettings(platformState, a.c_str());
    if (exit == Exit::normalInOneBatch) {
      SettingsFile::Batch batch(*ownState.settingsFile);
      ownChannels.save(*ownState.settingsFile);
      saveSettings(ownState);
    } else {
      ownChannels.save(*ownState.settingsFile);
      if (normalExit) saveSettings(ownState);
    }
    AppState platformReread, ownReread;
    ChannelList platformChannelsReread, ownChannelsReread;
    platform_profile::loadSettings(platformReread, a.c_str());
    platform_profile::loadChannels(platformChannelsReread, a.c_str());
    platform_profile::loadSettings(ownReread, b.c_str());
    platform_profile::loadChannels(ownChannelsReread, b.c_str());
    report(where + " settings read back", stateText(platformReread), stateText(ownReread));
    report(where + " channels read back", channelsText(platformChannelsReread), channelsText(ownChannelsReread));
    DeleteFileA(a.c_str());
    DeleteFileA(b.c_str());
  }
}

}  // namespace

// Arguments, to explore beyond the fixed corpus by hand: a seed and a number of generated files.
int main(int argc, char** argv) {
  unsigned runSeed = argc > 1 ? static_cast<unsigned>(strtoul(argv[1], nullptr, 10)) : seed;
  int runCount = argc > 2 ? atoi(argv[2]) : generatedCount;
  CreateDirectoryA(folder, nullptr);
  std::vector<Case> corpus = handCases();
  Generator generator(runSeed);
  for (int i = 0; i < runCount; ++i) corpus.push_back(generator.file(i));
  for (int i = 0; i < garbageCount; ++i) corpus.push_back(generator.garbage(i));

  for (const Case& c : corpus) {
    std::string path = freshPath("r");
    put(path, c.bytes);
    compareReads(c, path, generator);
    DeleteFileA(path.c_str());
    compareWrites(c, generator);
  }

  std::vector<Case> settingsFiles = {{"no settings file", ""}};
  for (const Case& c : handCases())
    if (c.name == "settings file by hand" || c.name == "channels" || c.name == "utf-8 with mark")
      settingsFiles.push_back(c);
  for (int i = 0; i < 4; ++i) settingsFiles.push_back(corpus[corpus.size() - 1 - static_cast<size_t>(i)]);
  int variant = 0;
  for (const Case& c : settingsFiles) compareExits(c, variant++);
  compareExits({"254 channels", ""}, 7);
  compareIntegers();

  RemoveDirectoryA(folder);
  size_t total = corpus.size() + settingsFiles.size() + 1;
  printf("corpus: %zu files, mismatches: %d\n", total, mismatches);
  return mismatches == 0 ? 0 : 1;
}
