#include "capture/CaptureFileName.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "capture/CaptureDrive.h"
#include "capture/CaptureFileField.h"
#include "tests/support/FakeSystem.h"

namespace {

// The Capture File edit field: what the program last wrote, and what the user left in it.
struct FakeField : CaptureFileField {
  std::string text;
  int writes = 0;
  void setText(const char* value) override {
    text = value;
    ++writes;
  }
  void getText(char* buffer, size_t size) override {
    size_t n = text.size() < size - 1 ? text.size() : size - 1;
    memcpy(buffer, text.data(), n);
    buffer[n] = '\0';
  }
};

class CaptureFileNameTest : public ::testing::Test {
 protected:
  void SetUp() override { fake::reset(); }
  CaptureFileName name;
};

}  // namespace

TEST_F(CaptureFileNameTest, NewObjectHoldsTheDefaultPath) {
  EXPECT_STREQ(name.current(), "C:\\Capture.avi");
  EXPECT_STREQ(name.getBaseName(), "C:\\Capture.avi");
  EXPECT_EQ(name.getNumber(), 0);
  EXPECT_EQ(name.driveIndex(), 0);
}

// Each row is taken after the previous ones: empty parts keep what the earlier paths left.
TEST_F(CaptureFileNameTest, PathPartsReplaceOnlyWhenPresent) {
  struct Case {
    const char* path;
    const char* expected;
  } cases[] = {
      {"d:\\video\\show.mpg", "D:\\video\\show.avi"},
      {"news", "D:\\video\\news.avi"},
      {"E:", "E:\\video\\news.avi"},
      {"F:/clips/a.b.c.avi", "F:/clips/a.b.c.avi"},  // the extension is only the last dot's
      {"G:\\dir.x\\plain", "G:\\dir.x\\plain.avi"},  // a dot in the directory is no extension
      {"\\\\server\\share\\rec.avi", "G:\\\\server\\share\\rec.avi"},  // no drive letter: the drive stays
      {"100%d%s.avi", "G:\\\\server\\share\\100%d%s.avi"},
      {"", "G:\\\\server\\share\\100%d%s.avi"},
  };
  for (const Case& c : cases) {
    name.setFromPath(c.path);
    EXPECT_STREQ(name.current(), c.expected) << c.path;
    EXPECT_STREQ(name.getBaseName(), c.expected) << c.path;
  }
}

TEST_F(CaptureFileNameTest, DriveIndexCountsFromC) {
  struct Case {
    const char* path;
    int index;
  } cases[] = {{"C:\\Capture.avi", 0}, {"d:\\x", 1}, {"F:\\x", 3}, {"B:\\x", -1}, {"a:\\x", -2}};
  for (const Case& c : cases) {
    name.setFromPath(c.path);
    EXPECT_EQ(name.driveIndex(), c.index) << c.path;
  }
}

TEST_F(CaptureFileNameTest, AutoNumberingCarriesTheNumberInTheFullNameOnly) {
  name.setAutoNumber(1);
  name.build();
  EXPECT_STREQ(name.current(), "C:\\Capture00.avi");
  name.previous();
  EXPECT_STREQ(name.current(), "C:\\Capture00.avi");
  for (int i = 0; i < 7; ++i) name.next();
  EXPECT_STREQ(name.current(), "C:\\Capture07.avi");
  EXPECT_STREQ(name.getBaseName(), "C:\\Capture.avi");
  for (int i = 0; i < 116; ++i) name.next();
  EXPECT_STREQ(name.current(), "C:\\Capture123.avi");
  name.setFromPath("D:\\take");
  EXPECT_STREQ(name.current(), "D:\\take00.avi");
  name.setAutoNumber(0);
  name.next();
  EXPECT_STREQ(name.current(), "D:\\take.avi");
}

// A name set while a recording runs (typed, chosen, numbering switched) is for the next recording: the
// stop moves on from the recorded file only when the name is still that file's.
TEST_F(CaptureFileNameTest, StopMovesToTheNextNumberOnlyFromTheRecordedName) {
  struct Case {
    void (*duringRecording)(CaptureFileName&);
    const char* next;
  } cases[] = {
      {[](CaptureFileName&) {}, "C:\\Capture04.avi"},
      {[](CaptureFileName& n) { n.setFromPath("D:\\video\\news.avi"); }, "D:\\video\\news00.avi"},
      {[](CaptureFileName& n) { n.setFromPath("C:\\Capture03.avi"); }, "C:\\Capture04.avi"},  // unchanged
      {[](CaptureFileName& n) { n.setFromPath("show"); }, "C:\\show00.avi"},
      {[](CaptureFileName& n) { n.previous(); }, "C:\\Capture02.avi"},
      {[](CaptureFileName& n) {
         n.setAutoNumber(0);
         n.build();
       },
       "C:\\Capture.avi"},
  };
  for (const Case& c : cases) {
    CaptureFileName n;
    n.setAutoNumber(1);
    n.build();
    for (int i = 0; i < 3; ++i) n.next();
    const std::string recorded = n.current();
    ASSERT_EQ(recorded, "C:\\Capture03.avi");
    c.duringRecording(n);
    n.nextAfter(recorded.c_str());
    EXPECT_STREQ(n.current(), c.next);
  }
}

TEST_F(CaptureFileNameTest, EditFieldFollowsTheName) {
  FakeField field;
  name.attachEdit(&field);
  EXPECT_EQ(field.text, "C:\\Capture.avi");
  name.setAutoNumber(1);
  name.build();
  name.next();
  EXPECT_EQ(field.text, "C:\\Capture01.avi");

  field.text = "e:\\new\\film.mpg";
  name.setFromEdit();
  EXPECT_STREQ(name.current(), "E:\\new\\film00.avi");
  EXPECT_EQ(field.text, "E:\\new\\film00.avi");
}

// Leaving the field unchanged must not fold the shown number into the title (Capture03 to Capture0300).
TEST_F(CaptureFileNameTest, UnchangedFieldOrSameChosenFileChangesNothing) {
  FakeField field;
  name.attachEdit(&field);
  name.setAutoNumber(1);
  name.build();
  for (int i = 0; i < 3; ++i) name.next();
  ASSERT_EQ(field.text, "C:\\Capture03.avi");
  name.setFromEdit();
  EXPECT_STREQ(name.current(), "C:\\Capture03.avi");
  EXPECT_EQ(name.getNumber(), 3);
  name.setFromPath("C:\\Capture03.avi");
  EXPECT_EQ(name.getNumber(), 3);
}

TEST_F(CaptureFileNameTest, NameThatWouldNotFitIsRefusedAndThePreviousKept) {
  FakeField field;
  name.attachEdit(&field);
  name.setFromPath("D:\\keep\\me.avi");

  std::string longPath = "C:\\" + std::string(300, 'x') + ".avi";
  EXPECT_FALSE(name.setFromPath(longPath.c_str()));
  EXPECT_STREQ(name.current(), "D:\\keep\\me.avi");

  // 2 + 1 + 247 + 4 = 254 characters fits; one more does not.
  std::string longest = "C:\\" + std::string(247, 't');
  EXPECT_TRUE(name.setFromPath(longest.c_str()));
  EXPECT_EQ(std::string(name.current()).size(), 254u);
  EXPECT_FALSE(name.setFromPath((longest + "u").c_str()));
  EXPECT_EQ(std::string(name.current()), longest + ".avi");

  // With the number the same title no longer fits; the name stays without it.
  name.setAutoNumber(1);
  EXPECT_FALSE(name.build());
  EXPECT_EQ(std::string(name.current()), longest + ".avi");

  // A field holding more than fits is read cut, refused, and shows the name in use again.
  field.text = "C:\\" + std::string(297, 'y');
  name.setFromEdit();
  EXPECT_EQ(std::string(name.current()), longest + ".avi");
  EXPECT_EQ(field.text, longest + ".avi");
}

// Under Windows a device name is a device with any extension: a recording into it would never end.
TEST_F(CaptureFileNameTest, DeviceNameIsRefusedAndThePreviousKept) {
  FakeField field;
  name.attachEdit(&field);
  ASSERT_TRUE(name.setFromPath("D:\\keep\\me.avi"));
  EXPECT_STREQ(name.refusal(), "");
  const struct {
    const char* path;
    const char* said;
  } cases[] = {
      {"C:\\dir\\AUX", "C:\\dir\\AUX.avi is the Windows device AUX"},
      {"COM1.avi", "D:\\keep\\COM1.avi is the Windows device COM1"},
      {"nul .avi", "the Windows device NUL"},
      {"E:\\lpt3.mpg", "the Windows device LPT3"},
      {"con", "the Windows device CON"},
  };
  for (const auto& c : cases) {
    EXPECT_FALSE(name.setFromPath(c.path)) << c.path;
    EXPECT_STREQ(name.current(), "D:\\keep\\me.avi") << c.path;
    EXPECT_NE(std::string(name.refusal()).find(c.said), std::string::npos) << name.refusal();
    field.text = c.path;
    EXPECT_FALSE(name.setFromEdit()) << c.path;
    EXPECT_EQ(field.text, "D:\\keep\\me.avi");
  }
  // With the running number the title is no device, but the name without it would be: refused too.
  name.setAutoNumber(1);
  EXPECT_FALSE(name.setFromPath("D:\\keep\\com2"));
  EXPECT_TRUE(name.setFromPath("D:\\AUX\\com"));
  EXPECT_STREQ(name.current(), "D:\\AUX\\com00.avi");
  EXPECT_STREQ(name.refusal(), "");
}

TEST_F(CaptureFileNameTest, NumberGrowingPastTheLimitIsRefused) {
  name.setAutoNumber(1);
  name.setFromPath(("C:\\" + std::string(245, 'n')).c_str());  // 2 + 1 + 245 + 2 + 4 = 254
  for (int i = 0; i < 99; ++i) name.next();
  EXPECT_EQ(name.getNumber(), 99);
  name.next();
  EXPECT_EQ(name.getNumber(), 99);
  EXPECT_EQ(std::string(name.current()).size(), 254u);
}

TEST_F(CaptureFileNameTest, AutoNameStampsMonthDayAndTimeOnTheBestDrive) {
  fake::setLocalTime({2026, 3, 0, 8, 14, 30, 5, 0});
  fake::setDrive('C', platform::driveFixed, 1000);
  fake::setDrive('D', platform::driveFixed, 5000);
  name.autoName();
  EXPECT_STREQ(name.current(), "D:\\Cap0308143005.avi");
  name.setAutoNumber(1);
  name.build();
  EXPECT_STREQ(name.current(), "D:\\Cap030814300500.avi");

  fake::reset();
  fake::setDrive('C', platform::driveCdRom, 1ull << 40);
  name.autoName();
  EXPECT_STREQ(name.getBaseName(), "B:\\Cap0308143005.avi");
  EXPECT_EQ(name.driveIndex(), -1);
}

TEST(CaptureDrive, BestDriveIsTheFixedOneWithStrictlyMostFreeSpace) {
  struct DriveSetup {
    char letter;
    platform::DriveType type;
    uint64_t freeBytes;
    bool queryWorks;
  };
  struct Case {
    const char* what;
    std::initializer_list<DriveSetup> drives;
    int best;
  } cases[] = {
      {"tie goes to the earlier letter", {{'C', platform::driveFixed, 500, true}, {'D', platform::driveFixed, 500, true}}, 0},
      {"more space wins", {{'C', platform::driveFixed, 500, true}, {'F', platform::driveFixed, 501, true}}, 3},
      {"only fixed drives count",
       {{'C', platform::driveFixed, 10, true}, {'D', platform::driveRemovable, 900, true},
        {'E', platform::driveRemote, 900, true}, {'F', platform::driveCdRom, 900, true}}, 0},
      {"G: is never looked at", {{'G', platform::driveFixed, 900, true}}, capture::noCaptureDrive},
      {"a full drive is never chosen", {{'C', platform::driveFixed, 0, true}}, capture::noCaptureDrive},
      {"a failed query counts as full", {{'C', platform::driveFixed, 900, false}}, capture::noCaptureDrive},
      {"above 4 GiB compares in 64 bits",
       {{'C', platform::driveFixed, (5ull << 32) + 1, true}, {'D', platform::driveFixed, 6ull << 30, true}}, 0},
  };
  for (const Case& c : cases) {
    fake::reset();
    for (const DriveSetup& d : c.drives) fake::setDrive(d.letter, d.type, d.freeBytes, d.queryWorks);
    EXPECT_EQ(capture::bestCaptureDrive(), c.best) << c.what;
  }
}

TEST(CaptureDrive, FreeBytesAreTheTotalOrZeroOnFailure) {
  fake::reset();
  fake::setDrive('E', platform::driveFixed, 10ull << 30);
  fake::setDrive('F', platform::driveFixed, 777, false);
  EXPECT_EQ(capture::diskFreeBytes(2), 10ull << 30);
  EXPECT_EQ(capture::diskFreeBytes(3), 0u);
  EXPECT_EQ(capture::diskFreeBytes(-18), 0u);  // the index of a path on "1:"
}
