// The decoder's levels, high quality, inputs, standards and the register dump, on the virtual card.
#include <gtest/gtest.h>

#include <cstdio>
#include <regex>

#include "card/Registers.h"
#include "card/TvCard.h"
#include "card/VideoInputs.h"
#include "tests/support/VirtualCardControl.h"

namespace {

class DecoderControls : public testing::Test {
 protected:
  VirtualCardControl control{"[card]\ndevices = 878\n"};
  TvCard card;
};

TEST_F(DecoderControls, StartWithTheChipsPowerOnLevels) {
  EXPECT_FALSE(card.failed());
  EXPECT_EQ(card.getBrightness(), 128);
  EXPECT_EQ(card.getContrast(), 0xD8 / 2);
  EXPECT_EQ(card.getSaturation(), 0xFE / 2);
}

struct BrightnessCase {
  int32_t level, returned;
  uint32_t written;
};

TEST_F(DecoderControls, BrightnessIsClampedAndWrittenAsASignedOffset) {
  const BrightnessCase cases[] = {{-5, 0, 0xFFFFFF80}, {0, 0, 0xFFFFFF80}, {127, 127, 0xFFFFFFFF},
                                  {128, 128, 0},       {255, 255, 0x7F},   {300, 255, 0x7F}};
  for (const BrightnessCase& c : cases) {
    control.clearLog();
    EXPECT_EQ(card.setBrightness(c.level), c.returned) << c.level;
    EXPECT_EQ(control.writesTo(bt848::BRIGHT), std::vector<uint32_t>{c.written}) << c.level;
    EXPECT_EQ(card.getBrightness(), c.returned) << c.level;
  }
}

struct GainCase {
  int32_t level, returned;
  uint32_t low;
  bool msb;
};

const GainCase gainCases[] = {{-1, 0, 0, false},    {0, 0, 0, false},     {127, 127, 254, false},
                              {128, 128, 0, true},   {200, 200, 144, true}, {255, 255, 254, true},
                              {999, 255, 254, true}};

TEST_F(DecoderControls, ContrastPutsItsNinthBitInBothFieldsControls) {
  control.poke(bt848::E_CONTROL, bt848::CONTROL_LDEC);
  control.poke(bt848::O_CONTROL, 0x10);  // the odd field's own bits give way to the even field's
  for (const GainCase& c : gainCases) {
    control.clearLog();
    EXPECT_EQ(card.setContrast(c.level), c.returned) << c.level;
    uint32_t expectedControl = bt848::CONTROL_LDEC | (c.msb ? bt848::CONTROL_CON_MSB : 0);
    EXPECT_EQ(control.writesTo(bt848::E_CONTROL), std::vector<uint32_t>{expectedControl}) << c.level;
    EXPECT_EQ(control.writesTo(bt848::O_CONTROL), std::vector<uint32_t>{expectedControl}) << c.level;
    EXPECT_EQ(control.writesTo(bt848::CONTRAST_LO), std::vector<uint32_t>{c.low}) << c.level;
    EXPECT_EQ(card.getContrast(), c.returned) << c.level;
  }
}

TEST_F(DecoderControls, SaturationSetsUAndVAlikeAndReadsOnlyU) {
  for (const GainCase& c : gainCases) {
    control.clearLog();
    EXPECT_EQ(card.setSaturation(c.level), c.returned) << c.level;
    uint32_t msb = c.msb ? bt848::CONTROL_SAT_MSB : 0;
    EXPECT_EQ(control.writesTo(bt848::E_CONTROL), std::vector<uint32_t>{msb}) << c.level;
    EXPECT_EQ(control.writesTo(bt848::O_CONTROL), std::vector<uint32_t>{msb}) << c.level;
    EXPECT_EQ(control.writesTo(bt848::SAT_U_LO), std::vector<uint32_t>{c.low}) << c.level;
    EXPECT_EQ(control.writesTo(bt848::SAT_V_LO), std::vector<uint32_t>{c.low}) << c.level;
    EXPECT_EQ(card.getSaturation(), c.returned) << c.level;
  }
  // V's own gain and ninth bit do not count.
  control.poke(bt848::SAT_V_LO, 0);
  control.poke(bt848::E_CONTROL, bt848::CONTROL_SAT_U_MSB);
  control.poke(bt848::SAT_U_LO, 10);
  EXPECT_EQ(card.getSaturation(), (256 + 10) / 2);
}

TEST_F(DecoderControls, HueIsClampedAndWrittenAsASignedByte) {
  const BrightnessCase cases[] = {{-200, -128, 0xFFFFFF80}, {-1, -1, 0xFFFFFFFF}, {0, 0, 0}, {90, 90, 0x5A},
                                  {127, 127, 0x7F},          {500, 127, 0x7F}};
  for (const BrightnessCase& c : cases) {
    control.clearLog();
    EXPECT_EQ(card.setHue(c.level), c.returned) << c.level;
    EXPECT_EQ(control.writesTo(bt848::HUE), std::vector<uint32_t>{c.written}) << c.level;
    EXPECT_EQ(card.getHue(), c.returned) << c.level;
    EXPECT_EQ(control.picture().hue, c.returned) << c.level;  // what the capture driver turns the colours by
  }
}

// The hue found is put back when the card goes; a card that never set it never writes the register.
TEST(Hue, PutBackAsFoundOnlyWhenTheProgramChangedIt) {
  VirtualCardControl control("[card]\ndevices = 878\n");
  control.poke(bt848::HUE, 0x10);
  {
    TvCard card;
    card.setHue(-40);
    card.setHue(60);
  }
  EXPECT_EQ(control.peek(bt848::HUE), 0x10u);
  control.clearLog();
  { TvCard untouched; }
  EXPECT_TRUE(control.writesTo(bt848::HUE).empty());
}

TEST(HighQuality, OnLeavesOnlyTheFilterAndOffRestoresBothFieldsAsFoundAtStart) {
  VirtualCardControl control("[card]\ndevices = 848\n");
  control.poke(bt848::E_CONTROL, bt848::CONTROL_CON_MSB | bt848::CONTROL_SAT_MSB);
  control.poke(bt848::O_CONTROL, bt848::CONTROL_SAT_U_MSB);
  TvCard card;
  card.setContrast(200);
  EXPECT_EQ(card.getContrast(), 200);
  card.setHighQuality(1);
  EXPECT_EQ(control.peek(bt848::E_CONTROL), bt848::CONTROL_LDEC);
  EXPECT_EQ(control.peek(bt848::O_CONTROL), bt848::CONTROL_LDEC);
  EXPECT_EQ(card.getContrast(), 144 / 2);  // the ninth bit is gone until contrast is set again
  card.setSaturation(10);
  card.setHighQuality(0);
  EXPECT_EQ(control.peek(bt848::E_CONTROL), bt848::CONTROL_CON_MSB | bt848::CONTROL_SAT_MSB);
  EXPECT_EQ(control.peek(bt848::O_CONTROL), bt848::CONTROL_SAT_U_MSB);
}

TEST_F(DecoderControls, InputsChangeOnlyMuxsel) {
  control.poke(bt848::IFORM, 0x9B);  // HACTIVE, MUXSEL 0, XTSEL 3, FORMAT 3
  card.selectExternalInput();
  EXPECT_EQ(control.peek(bt848::IFORM), 0xFBu);
  card.selectTunerInput();
  EXPECT_EQ(control.peek(bt848::IFORM), 0xDBu);
  EXPECT_EQ(control.picture().input, 2);
}

TEST_F(DecoderControls, TunerAndCompositeWriteOnlyIformUntilSVideoIsChosen) {
  for (VideoInput input : {VideoInput::composite, VideoInput::tuner, VideoInput::composite}) {
    control.clearLog();
    card.selectInput(input);
    EXPECT_EQ(control.log("W").size(), 1u);
    EXPECT_EQ(control.writesTo(bt848::IFORM).size(), 1u);
  }
}

constexpr uint32_t oddOwnBit = 0x10;

void expectChromaPath(VirtualCardControl& control, bool separate) {
  const uint32_t comp = separate ? bt848::CONTROL_COMP : 0;
  EXPECT_EQ(control.peek(bt848::E_CONTROL) & bt848::CONTROL_COMP, comp);
  EXPECT_EQ(control.peek(bt848::O_CONTROL) & bt848::CONTROL_COMP, comp);
  EXPECT_EQ(control.peek(bt848::ADC) & bt848::ADC_C_SLEEP, separate ? 0 : bt848::ADC_C_SLEEP);
  VirtualCardPicture picture = control.picture();
  EXPECT_EQ(picture.separateChroma, separate ? 1 : 0);
  EXPECT_EQ(picture.chromaAdcAwake, separate ? 1 : 0);
}

// S-Video takes MUX1, COMP in both fields and the chroma ADC; every later field control write keeps COMP,
// and leaving for the tuner or composite undoes both, keeping every other bit.
TEST(SVideo, SetsUpTheChromaPathKeepsItThroughEveryFieldWriteAndUndoesItOnLeaving) {
  VirtualCardControl control("[card]\ndevices = 878\n");
  TvCard card;
  for (VideoInput leaveFor : {VideoInput::tuner, VideoInput::composite}) {
    control.poke(bt848::O_CONTROL, oddOwnBit);
    card.selectInput(VideoInput::sVideo);
    EXPECT_EQ(control.picture().input, 1);
    EXPECT_EQ(control.peek(bt848::O_CONTROL) & oddOwnBit, oddOwnBit) << "the odd field's own bits stay";
    EXPECT_EQ(control.peek(bt848::ADC), 0x80u) << "only C_SLEEP changes";
    expectChromaPath(control, true);

    control.clearLog();
    card.setContrast(200);
    card.setSaturation(10);
    card.setHighQuality(1);
    card.setHighQuality(0);
    std::vector<uint32_t> fieldWrites = control.writesTo(bt848::E_CONTROL);
    std::vector<uint32_t> odd = control.writesTo(bt848::O_CONTROL);
    fieldWrites.insert(fieldWrites.end(), odd.begin(), odd.end());
    ASSERT_EQ(fieldWrites.size(), 8u);
    for (uint32_t value : fieldWrites) EXPECT_TRUE(value & bt848::CONTROL_COMP) << std::hex << value;
    EXPECT_EQ(fieldWrites[3], bt848::CONTROL_COMP) << "high quality off: the even field as found, with COMP";

    card.selectInput(leaveFor);
    EXPECT_EQ(control.picture().input, leaveFor == VideoInput::tuner ? 2 : 3);
    expectChromaPath(control, false);
    EXPECT_EQ(control.peek(bt848::ADC), 0x82u);
    control.clearLog();
    card.setHighQuality(1);
    EXPECT_EQ(control.writesTo(bt848::E_CONTROL), std::vector<uint32_t>{bt848::CONTROL_LDEC});
  }
}

TEST(SVideo, ExitRestoresTheFieldControlsFoundAtStart) {
  VirtualCardControl control("[card]\ndevices = 878\n");
  control.poke(bt848::E_CONTROL, bt848::CONTROL_CON_MSB);
  control.poke(bt848::O_CONTROL, oddOwnBit);
  {
    TvCard card;
    card.selectInput(VideoInput::sVideo);
    card.setSaturation(200);
  }
  EXPECT_EQ(control.peek(bt848::E_CONTROL), bt848::CONTROL_CON_MSB);
  EXPECT_EQ(control.peek(bt848::O_CONTROL), oddOwnBit);
}

// The card told to ignore one of the bits shows the wrong set-up, whatever the program writes.
TEST(SVideo, ACardIgnoringABitReportsThatPartOfTheChromaPathWrong) {
  const struct {
    const char* ignore;
    int32_t separateChroma, chromaAdcAwake;
  } cases[] = {{"comp", 0, 1}, {"c_sleep", 1, 0}, {"none", 1, 1}};
  for (const auto& c : cases) {
    VirtualCardControl control(std::string("[card]\ndevices = 878\nignore = ") + c.ignore + "\n");
    TvCard card;
    card.selectInput(VideoInput::sVideo);
    VirtualCardPicture picture = control.picture();
    EXPECT_EQ(picture.separateChroma, c.separateChroma) << c.ignore;
    EXPECT_EQ(picture.chromaAdcAwake, c.chromaAdcAwake) << c.ignore;
    EXPECT_EQ(control.writesTo(bt848::E_CONTROL).size(), 1u) << "the write is logged as the program made it";
  }
}

TEST(VideoInputs, TheAvSettingChoosesTheConnector) {
  EXPECT_EQ(externalInputFor(0), VideoInput::composite);
  EXPECT_EQ(externalInputFor(1), VideoInput::sVideo);
  EXPECT_EQ(externalInputFor(2), VideoInput::composite);
  EXPECT_EQ(externalInputFor(-1), VideoInput::composite);
}

TEST_F(DecoderControls, StandardsSetTheDelaysAndFormatKeepingInputAndHactive) {
  const struct {
    uint32_t adelay, bdelay, iformBits;
  } rows[] = {{0x7F, 0x72, 0x13}, {0x7F, 0xA0, 0x16}, {0x68, 0x5D, 0x0C},
              {0x7F, 0x72, 0x15}, {0x68, 0x5D, 0x09}, {0x68, 0x5D, 0x0A}};
  ASSERT_EQ(card.standardCount(), 6);
  for (int32_t index = 0; index < 6; ++index) {
    control.poke(bt848::IFORM, 0xFF);
    control.clearLog();
    card.setStandard(index);
    std::vector<std::string> writes = control.log("W");
    char expected[3][32];
    std::snprintf(expected[0], sizeof expected[0], "W 060 %08X", rows[index].adelay);
    std::snprintf(expected[1], sizeof expected[1], "W 064 %08X", rows[index].bdelay);
    std::snprintf(expected[2], sizeof expected[2], "W 004 %08X", 0xE0 | rows[index].iformBits);
    EXPECT_EQ(writes, (std::vector<std::string>{expected[0], expected[1], expected[2]})) << card.standardName(index);
  }
  EXPECT_STREQ(card.standardName(0), "PAL BDGHI");
  EXPECT_STREQ(card.standardName(5), "NTSC J");
  control.clearLog();
  card.setStandard(6);
  card.setStandard(-1);
  EXPECT_TRUE(control.log("W").empty());
}

std::vector<std::string> dumpLines(TvCard& card) {
  testing::internal::CaptureStderr();
  card.dumpRegisters();
  std::string out = testing::internal::GetCapturedStderr();
  std::vector<std::string> lines;
  size_t at = 0, end;
  while ((end = out.find('\n', at)) != std::string::npos) {
    lines.push_back(out.substr(at, end - at));
    at = end + 1;
  }
  EXPECT_EQ(at, out.size()) << "every line ends with a newline";
  return lines;
}

TEST_F(DecoderControls, DumpShowsTheFirst64RegistersInHexAndBits) {
  control.poke(0x0FC, 0xAB);
  std::vector<std::string> lines = dumpLines(card);
  ASSERT_EQ(lines.size(), 64u);
  EXPECT_EQ(lines[0], "  0 ->   0 (00000000 00000000 00000000 00000000)");
  EXPECT_EQ(lines[1], "  4 ->  58 (00000000 00000000 00000000 01011000)");
  EXPECT_EQ(lines[63], " FC ->  AB (00000000 00000000 00000000 10101011)");
  std::regex shape("[ 0-9A-F]{3} -> [ 0-9A-F]{3,8} \\([01]{8} [01]{8} [01]{8} [01]{8}\\)");
  for (const std::string& line : lines) EXPECT_TRUE(std::regex_match(line, shape)) << line;
}

TEST(DecoderWithoutLibrary, GivesNeutralLevelsAndStillDumps64Lines) {
  VirtualCardControl::useLibraryFolder(testing::TempDir() + "no-such-folder");
  TvCard card;
  EXPECT_EQ(card.getBrightness(), 128);
  EXPECT_EQ(card.getContrast(), 0);
  EXPECT_EQ(card.getSaturation(), 0);
  EXPECT_EQ(card.setBrightness(300), 255);
  EXPECT_EQ(card.setContrast(-3), 0);
  EXPECT_EQ(card.setSaturation(128), 128);
  card.setHighQuality(1);
  card.setStandard(2);
  card.selectTunerInput();
  std::vector<std::string> lines = dumpLines(card);
  ASSERT_EQ(lines.size(), 64u);
  EXPECT_EQ(lines[63], " FC ->   0 (00000000 00000000 00000000 00000000)");
  VirtualCardControl::useLibraryFolder("");
}

}  // namespace
