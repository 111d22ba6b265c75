#include "virtualcard/capture/CardPicture.h"

#include <algorithm>
#include <cstring>

#include <windows.h>

#include "virtualcard/include/VirtualCardApi.h"

namespace vcap {

namespace {

constexpr int32_t muxTuner = 2;
constexpr int32_t muxExternal = 3;
constexpr int32_t muxSVideo = 1;
constexpr const char* hardwareLibrary = "HWIODRV.DLL";
constexpr const char* pictureEntry = "vcGetPicture";

using GetPicture = int32_t(VC_API*)(VirtualCardPicture*);

PictureKind kindOf(const VirtualCardPicture& p) {
  if (p.input == muxExternal) return PictureKind::externalInput;
  if (p.input == muxSVideo) return PictureKind::sVideo;
  if (p.input != muxTuner) return PictureKind::noVideo;
  return p.station >= 0 && p.signal > 0 ? PictureKind::station : PictureKind::snow;
}

}  // namespace

bool isNeutral(const PictureLevels& levels) {
  PictureLevels unit;
  return levels.brightness == unit.brightness && levels.contrast == unit.contrast &&
         levels.saturationU == unit.saturationU && levels.saturationV == unit.saturationV && levels.hue == unit.hue;
}

CardPicture readCardPicture() {
  CardPicture picture;
  // Only a library the program has loaded counts: the driver never loads the card itself.
  HMODULE library = GetModuleHandleA(hardwareLibrary);
  if (!library) return picture;
  auto getPicture = reinterpret_cast<GetPicture>(reinterpret_cast<void*>(GetProcAddress(library, pictureEntry)));
  if (!getPicture) return picture;
  VirtualCardPicture card{};
  card.size = sizeof card;
  if (getPicture(&card) == 0) return picture;

  picture.kind = kindOf(card);
  picture.station = card.station;
  std::memcpy(picture.stationName, card.stationName, sizeof picture.stationName);
  picture.stationName[sizeof picture.stationName - 1] = '\0';
  picture.signal = std::clamp<int>(card.signal, 0, 100);
  picture.toneHz = picture.kind == PictureKind::station ? card.toneHz : 0;
  picture.levels.brightness = std::clamp<int>(card.brightness, -128, 127);
  picture.levels.contrast = std::clamp<int>(card.contrast, 0, 511);
  picture.levels.saturationU = std::clamp<int>(card.saturationU, 0, 511);
  picture.levels.saturationV = std::clamp<int>(card.saturationV, 0, 511);
  picture.levels.hue = std::clamp<int>(card.hue, -128, 127);
  // Without COMP the decoder looks for chroma inside the luma it gets, and with the chroma ADC asleep it
  // gets none from the C input: either way a real card shows the S-Video picture in grey.
  if (picture.kind == PictureKind::sVideo && !(card.separateChroma && card.chromaAdcAwake)) {
    picture.colourless = true;
    picture.levels.saturationU = picture.levels.saturationV = 0;
  }
  return picture;
}

}  // namespace vcap
