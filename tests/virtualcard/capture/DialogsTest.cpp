// The driver's modal dialogs, answered from another thread the way the program's codec dialog thread
// answers the compression dialog: found by class and title, a CB_SETCURSEL and a posted OK or Cancel.
#include <gtest/gtest.h>

#include <string>

#include "tests/virtualcard/capture/CapDriverHarness.h"

using namespace captest;

namespace {

struct TitleCase {
  const char* configured;
  const char* title;
};

class CompressionDialog : public testing::TestWithParam<TitleCase> {};

}  // namespace

TEST_P(CompressionDialog, IsFoundByClassAndTitleAndTakesTheEntryPostedToIt) {
  std::string record = freshPath("record-compression.txt");
  ScopedConfig config({{"COMPRESSIONTITLE", GetParam().configured}, {"RECORD", record}});
  CaptureHost host;
  host.connect();
  Answer answer{GetParam().title};
  answer.selection = 2;
  EXPECT_TRUE(openAnswered(host, WM_CAP_DLG_VIDEOCOMPRESSION, answer));
  EXPECT_TRUE(answer.found);
  EXPECT_TRUE(answer.ownerDisabled);
  EXPECT_GE(answer.entries, 3);
  EXPECT_EQ(answer.firstEntry, "Full Frames (Uncompressed)");
  std::vector<std::string> lines = readLines(record);
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines.back().rfind("WM_CAP_DLG_VIDEOCOMPRESSION closed=OK compressor=2 name=", 0), 0u) << lines.back();
}

INSTANTIATE_TEST_SUITE_P(Titles, CompressionDialog,
                         testing::Values(TitleCase{"", "Video Compression"},
                                         TitleCase{"french", "Compression vid\xE9o"}));

namespace {

struct FormatCase {
  int selection;
  WPARAM command;
  int width, height;
};

class FormatDialog : public testing::TestWithParam<FormatCase> {};

}  // namespace

TEST_P(FormatDialog, TheChosenSizeBecomesTheCurrentFormat) {
  FakeCard card;
  card.show(stationPicture(0, "One"));
  CaptureHost host;
  host.connect();
  Answer answer{"Video Format"};
  answer.selection = GetParam().selection;
  answer.command = GetParam().command;
  EXPECT_TRUE(openAnswered(host, WM_CAP_DLG_VIDEOFORMAT, answer));
  EXPECT_TRUE(answer.found);
  EXPECT_EQ(answer.entries, 5);
  EXPECT_EQ(answer.firstEntry, "160 x 120");

  CAPSTATUS status{};
  ASSERT_TRUE(host.send(WM_CAP_GET_STATUS, sizeof status, &status));
  EXPECT_EQ(status.uiImageWidth, static_cast<UINT>(GetParam().width));
  EXPECT_EQ(status.uiImageHeight, static_cast<UINT>(GetParam().height));
  ASSERT_TRUE(host.send(WM_CAP_EDIT_COPY));
  Pixels frame = readClipboardBitmap();
  EXPECT_EQ(frame.width, GetParam().width);
  EXPECT_EQ(frame.height, GetParam().height);
}

INSTANTIATE_TEST_SUITE_P(Sizes, FormatDialog,
                         testing::Values(FormatCase{4, IDOK, 768, 576}, FormatCase{0, IDOK, 160, 120},
                                         FormatCase{4, IDCANCEL, 320, 240}));

TEST(SourceDialog, ShowsTheCardsInput) {
  FakeCard card;
  card.show(stationPicture(0, "Channel One"));
  CaptureHost host;
  host.connect();
  Answer answer{"Video Source"};
  EXPECT_TRUE(openAnswered(host, WM_CAP_DLG_VIDEOSOURCE, answer));
  EXPECT_TRUE(answer.found);
  EXPECT_NE(answer.text.find("Tuner: Channel One"), std::string::npos) << answer.text;
}
