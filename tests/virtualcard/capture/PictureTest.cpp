// The picture the driver shows and copies: each station's own test card, the other inputs, and the
// decoder's levels, read back from the clipboard and from a preview window.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "tests/virtualcard/capture/CapDriverHarness.h"

using namespace captest;

namespace {

// The documented colours of stations 0 to 7; each further round of eight is a quarter darker.
constexpr uint8_t documentedColours[8][3] = {{200, 40, 40},  {40, 160, 40},  {40, 80, 200}, {220, 140, 20},
                                             {20, 170, 170}, {140, 50, 170}, {150, 150, 30}, {120, 70, 30}};

uint32_t stationColour(int station) {
  const uint8_t* c = documentedColours[station % 8];
  int quarters = 4 - station / 8 % 4;
  return rgb(static_cast<uint8_t>(c[0] * quarters / 4), static_cast<uint8_t>(c[1] * quarters / 4),
             static_cast<uint8_t>(c[2] * quarters / 4));
}

Pixels copyFrame(const CaptureHost& host) {
  if (!host.send(WM_CAP_EDIT_COPY)) return {};
  return readClipboardBitmap();
}

uint8_t red(uint32_t p) { return static_cast<uint8_t>(p >> 16); }
uint8_t green(uint32_t p) { return static_cast<uint8_t>(p >> 8); }
uint8_t blue(uint32_t p) { return static_cast<uint8_t>(p); }
int luma(uint32_t p) { return (77 * red(p) + 150 * green(p) + 29 * blue(p)) >> 8; }
bool isGrey(uint32_t p) { return red(p) == green(p) && green(p) == blue(p); }

// Snow: grey pixels of many different levels.
bool looksLikeSnow(const Pixels& pixels) {
  std::set<uint32_t> levels;
  for (int i = 0; i < 64; ++i) {
    uint32_t p = pixels.at(pixels.width * (i % 8 + 1) / 10, pixels.height * (i / 8 + 1) / 10);
    if (!isGrey(p)) return false;
    levels.insert(p);
  }
  return levels.size() > 16;
}

class StationCard : public testing::TestWithParam<int> {};

}  // namespace

TEST_P(StationCard, ClipboardHoldsTheStationsTestCardAtTheFormatsSize) {
  int station = GetParam();
  FakeCard card;
  card.show(stationPicture(station, "Test"));
  CaptureHost host;
  host.connect();
  Pixels frame = copyFrame(host);
  ASSERT_EQ(frame.width, 320);
  ASSERT_EQ(frame.height, 240);
  EXPECT_EQ(stationSample(frame), stationColour(station));
  EXPECT_EQ(frame.at(frame.width / 16, frame.height / 2), stationColour(station));  // the left edge
  EXPECT_EQ(frame.at(frame.width / 2, frame.height / 4 - frame.height / 10), rgb(0, 0, 0));  // the caption box
}

INSTANTIATE_TEST_SUITE_P(Stations, StationCard, testing::Values(0, 3, 7, 9, 30));

TEST(Picture, CopyFollowsTheConfiguredFormat) {
  ScopedConfig config({{"FORMAT", "768x576"}});
  FakeCard card;
  card.show(stationPicture(4, "Five"));
  CaptureHost host;
  host.connect();
  Pixels frame = copyFrame(host);
  EXPECT_EQ(frame.width, 768);
  EXPECT_EQ(frame.height, 576);
  EXPECT_EQ(stationSample(frame), stationColour(4));
}

TEST(Picture, OtherInputsAndNoCard) {
  FakeCard card;
  CaptureHost host;
  host.connect();

  card.show(inputPicture(muxExternal));
  Pixels bars = copyFrame(host);
  ASSERT_EQ(bars.width, 320);
  EXPECT_EQ(bars.at(320 * 1 / 16, 120), rgb(191, 191, 191));  // white, then yellow, ..., blue, black
  EXPECT_EQ(bars.at(320 * 3 / 16, 120), rgb(191, 191, 0));
  EXPECT_EQ(bars.at(320 * 13 / 16, 120), rgb(0, 0, 191));

  card.show(inputPicture(0));
  EXPECT_EQ(stationSample(copyFrame(host)), rgb(0, 0, 0));

  card.show(snowPicture());
  EXPECT_TRUE(looksLikeSnow(copyFrame(host)));

  card.show(stationPicture(2, "Three"), false);  // the card's library gives no picture
  EXPECT_EQ(stationSample(copyFrame(host)), rgb(48, 48, 48));
  card.show(stationPicture(2, "Three"));
  EXPECT_EQ(stationSample(copyFrame(host)), stationColour(2));
  card.unload();  // the library is not in the process any more
  EXPECT_EQ(stationSample(copyFrame(host)), rgb(48, 48, 48));
}

// The S-Video socket has a test card of its own; a chroma path set up wrong (COMP clear in a field, or
// the chroma ADC asleep) gives it without colour, as a real card does.
TEST(Picture, SVideoHasColourOnlyWithTheChromaPathSetUp) {
  FakeCard card;
  CaptureHost host;
  host.connect();
  const struct {
    int32_t separateChroma, chromaAdcAwake;
    bool colour;
  } cases[] = {{1, 1, true}, {0, 1, false}, {1, 0, false}, {0, 0, false}};
  for (const auto& c : cases) {
    VirtualCardPicture picture = inputPicture(1);
    picture.separateChroma = c.separateChroma;
    picture.chromaAdcAwake = c.chromaAdcAwake;
    card.show(picture);
    Pixels frame = copyFrame(host);
    uint32_t sample = stationSample(frame);
    if (c.colour) {
      EXPECT_EQ(sample, rgb(210, 70, 140)) << c.separateChroma << c.chromaAdcAwake;
    } else {
      EXPECT_TRUE(isGrey(sample)) << c.separateChroma << c.chromaAdcAwake;
      EXPECT_NEAR(luma(sample), luma(rgb(210, 70, 140)), 2);
    }
    EXPECT_EQ(frame.at(frame.width / 2, frame.height / 4 - frame.height / 10), rgb(0, 0, 0));  // caption box
  }
}

namespace {

struct LevelsCase {
  const char* name;
  int32_t brightness, contrast, saturationU, saturationV;
  bool (*seen)(uint32_t neutral, uint32_t adjusted);
};

class Levels : public testing::TestWithParam<LevelsCase> {};

}  // namespace

TEST_P(Levels, TheDecodersLevelsShowInThePicture) {
  const LevelsCase& c = GetParam();
  FakeCard card;
  CaptureHost host;
  host.connect();
  VirtualCardPicture picture = stationPicture(3, "Four");
  card.show(picture);
  uint32_t neutral = stationSample(copyFrame(host));
  picture.brightness = c.brightness;
  picture.contrast = c.contrast;
  picture.saturationU = c.saturationU;
  picture.saturationV = c.saturationV;
  card.show(picture);
  uint32_t adjusted = stationSample(copyFrame(host));
  EXPECT_TRUE(c.seen(neutral, adjusted)) << std::hex << neutral << " -> " << adjusted;
}

INSTANTIATE_TEST_SUITE_P(
    Decoder, Levels,
    testing::Values(
        LevelsCase{"Brighter", 60, neutralContrast, neutralSaturationU, neutralSaturationV,
                   [](uint32_t n, uint32_t a) { return luma(a) >= luma(n) + 50; }},
        LevelsCase{"Darker", -60, neutralContrast, neutralSaturationU, neutralSaturationV,
                   [](uint32_t n, uint32_t a) { return luma(a) + 50 <= luma(n); }},
        LevelsCase{"NoContrast", 0, 0, neutralSaturationU, neutralSaturationV,
                   [](uint32_t n, uint32_t a) { return luma(a) < luma(n) / 4; }},
        LevelsCase{"NoSaturation", 0, neutralContrast, 0, 0,
                   [](uint32_t n, uint32_t a) { return isGrey(a) && std::abs(luma(a) - luma(n)) < 8; }},
        LevelsCase{"MoreSaturation", 0, neutralContrast, 2 * neutralSaturationU, 2 * neutralSaturationV,
                   [](uint32_t n, uint32_t a) { return red(a) - blue(a) > red(n) - blue(n) + 40; }}),
    [](const testing::TestParamInfo<LevelsCase>& info) { return std::string(info.param.name); });

// The hue turns the colour differences: the colour changes, its brightness stays, and a quarter turn each
// way gives two different colours.
TEST(HueLevel, TurnsTheColoursKeepingTheirBrightness) {
  FakeCard card;
  CaptureHost host;
  host.connect();
  VirtualCardPicture picture = stationPicture(3, "Four");
  card.show(picture);
  uint32_t neutral = stationSample(copyFrame(host));
  picture.hue = 127;
  card.show(picture);
  uint32_t ahead = stationSample(copyFrame(host));
  picture.hue = -128;
  card.show(picture);
  uint32_t behind = stationSample(copyFrame(host));
  auto distance = [](uint32_t a, uint32_t b) {
    return std::abs(red(a) - red(b)) + std::abs(green(a) - green(b)) + std::abs(blue(a) - blue(b));
  };
  EXPECT_GT(distance(neutral, ahead), 80) << std::hex << neutral << " -> " << ahead;
  EXPECT_GT(distance(neutral, behind), 80) << std::hex << neutral << " -> " << behind;
  EXPECT_GT(distance(ahead, behind), 80) << std::hex << ahead << " / " << behind;
  EXPECT_LT(std::abs(luma(ahead) - luma(neutral)), 24);
  picture.hue = 0;
  card.show(picture);
  EXPECT_EQ(stationSample(copyFrame(host)), neutral);
}

TEST(Preview, WindowShowsTheStationAndSnowOnceTheTunerLeavesIt) {
  FakeCard card;
  card.show(stationPicture(2, "Three"));
  CaptureHost host;
  host.connect();
  host.send(WM_CAP_SET_PREVIEWRATE, 40);
  ASSERT_TRUE(host.send(WM_CAP_SET_PREVIEW, 1));
  EXPECT_TRUE(pumpUntil([&] { return stationSample(readWindow(host.capture())) == stationColour(2); }));
  card.show(snowPicture());
  EXPECT_TRUE(pumpUntil([&] { return looksLikeSnow(readWindow(host.capture())); }));
}

TEST(Preview, ThePictureIsScaledToTheWindow) {
  FakeCard card;
  card.show(stationPicture(5, "Six"));
  CaptureHost host(640, 480);
  host.connect();
  ASSERT_TRUE(host.send(WM_CAP_SET_PREVIEW, 1));
  EXPECT_TRUE(pumpUntil([&] {
    Pixels window = readWindow(host.capture());
    return window.width == 640 && stationSample(window) == stationColour(5) &&
           window.at(620, 300) == stationColour(5);  // the right eighth, only there when scaled up
  }));
}
