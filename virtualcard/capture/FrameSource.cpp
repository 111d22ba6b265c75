/*
 * Builds one frame per render call: the card's state is read afresh, the picture painted by its
 * kind, the levels applied and the stamp drawn last. The painters write into the canvas's own
 * buffer, so each call replaces the frame before it.
 */
#include "virtualcard/capture/FrameSource.h"

#include "virtualcard/capture/FramePainter.h"
#include "virtualcard/capture/FrameStamp.h"
#include "virtualcard/capture/PictureLevels.h"
#include "virtualcard/capture/ShortText.h"
#include "virtualcard/capture/StationColours.h"

namespace vcap {

namespace {
constexpr Rgb noCardGrey{48, 48, 48};
constexpr Rgb noVideoBlack{0, 0, 0};
constexpr int snowOnly = 0;
}  // namespace

void FrameSource::caption(const char* text) {
  Box box = captionBox(canvas_.size().width, canvas_.size().height);
  canvas_.drawCaption(text, box.left, box.top, box.width, box.height);
}

const CardPicture& FrameSource::render(uint32_t phase) {
  picture_ = readCardPicture();
  // Without a canvas nothing is drawn, but the caller still gets the card's current state.
  if (!canvas_.valid()) return picture_;
  paint(phase);
  if (stamp_) drawFrameStamp(canvas_.buffer(), phase);
  return picture_;
}

void FrameSource::paint(uint32_t phase) {
  FrameBuffer frame = canvas_.buffer();
  canvas_.flush();
  switch (picture_.kind) {
    case PictureKind::noCard:
      fillFrame(frame, noCardGrey);
      caption("No card");
      return;  // no decoder, so no levels
    case PictureKind::noVideo:
      fillFrame(frame, noVideoBlack);
      break;
    case PictureKind::snow:
      // At signal 0 the old pixels weigh nothing, so the previous frame needs no clearing first.
      mixSnow(frame, snowOnly, phase);
      break;
    case PictureKind::station: {
      paintTestCard(frame, stationColour(picture_.station), phase);
      // An empty name falls back to the number, such as "Station 5".
      ShortText name = picture_.stationName[0] ? shortText("%s", picture_.stationName)
                                          : shortText("Station %d", picture_.station);
      caption(name.chars);
      // Comes after the caption, so that a weak signal's noise covers the name as well as the
      // card.
      mixSnow(frame, picture_.signal, phase);
      break;
    }
    case PictureKind::externalInput:
      paintColourBars(frame, phase);
      caption("AV");
      break;
    case PictureKind::sVideo:
      paintTestCard(frame, sVideoColour, phase);
      caption("S-Video");
      break;
  }
  applyLevels(frame, picture_.levels);
}

}  // namespace vcap
