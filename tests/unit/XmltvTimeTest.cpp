// XMLTV times with their offsets, and the local time the platform makes of them.
#include "guide/XmltvTime.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

#include "platform/LocalTimeZone.h"
#include "tests/unit/TimerTestTimes.h"

using timer_test::at;

namespace {

TEST(XmltvTime, FormsTheFormatAllows) {
  const uint64_t second = 10000000ull;
  const struct {
    const char* text;
    bool read;
    uint64_t utc;
  } cases[] = {
      {"20261226203000 +0100", true, at(2026, 12, 26, 19, 30)},
      {"20261226203000 -0530", true, at(2026, 12, 27, 2, 0)},
      {"20261226203000", true, at(2026, 12, 26, 20, 30)},          // UTC without a zone
      {"20261226203015 +0000", true, at(2026, 12, 26, 20, 30) + 15 * second},
      {"202612262030 BST", true, at(2026, 12, 26, 19, 30)},
      {"20261226203000 UTC", true, at(2026, 12, 26, 20, 30)},
      {"20261226203000   +0100  ", true, at(2026, 12, 26, 19, 30)},
      {"20261226203000+0100", true, at(2026, 12, 26, 19, 30)},
      {"2026122620", true, at(2026, 12, 26, 20, 0)},
      {"202612", true, at(2026, 12, 1)},
      {"2026", true, at(2026, 1, 1)},
      {"20260101000000 +1400", true, at(2025, 12, 31, 10, 0)},
      {"", false, 0},
      {"202", false, 0},
      {"2026122", false, 0},                  // half a field
      {"202612262030001", false, 0},          // past the seconds
      {"20261232203000 +0100", false, 0},     // no 32nd
      {"20261226253000", false, 0},
      {"20261226203000 +01", false, 0},
      {"20261226203000 +0160", false, 0},
      {"20261226203000 +1500", false, 0},
      {"20261226203000 CEST", false, 0},      // a zone name the format does not define
      {"16010101000000 +0100", false, 0},     // before the file times' first moment
  };
  for (const auto& c : cases) {
    uint64_t utc = 0;
    EXPECT_EQ(guide::parseXmltvTime(c.text, utc), c.read) << c.text;
    if (c.read) {
      EXPECT_EQ(utc, c.utc) << c.text;
    }
  }
}

// The POSIX service follows the zone's rules of each date, summer time included.
TEST(LocalTimeZone, SummerAndWinterTimeOfTheDate) {
  const char* saved = getenv("TZ");
  std::string before = saved ? saved : "";
  setenv("TZ", "CET-1CEST,M3.5.0,M10.5.0/3", 1);
  tzset();
  EXPECT_EQ(platform::localFromUtc(at(2026, 12, 26, 19, 30)), at(2026, 12, 26, 20, 30));
  EXPECT_EQ(platform::localFromUtc(at(2026, 7, 1, 18, 0)), at(2026, 7, 1, 20, 0));
  // The night summer time ends: 00:59 UTC is 02:59 summer time, 01:00 UTC 02:00 winter time.
  EXPECT_EQ(platform::localFromUtc(at(2026, 10, 25, 0, 59)), at(2026, 10, 25, 2, 59));
  EXPECT_EQ(platform::localFromUtc(at(2026, 10, 25, 1, 0)), at(2026, 10, 25, 2, 0));
  if (saved) setenv("TZ", before.c_str(), 1); else unsetenv("TZ");
  tzset();
}

}  // namespace
