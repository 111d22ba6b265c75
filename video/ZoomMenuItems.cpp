#include "video/ZoomMenuItems.h"

#include "res/resource.h"

namespace video {

namespace {

struct ZoomItem {
  int command;
  int32_t pictureWidth;  // below this screen width the item is greyed
};

constexpr ZoomItem zoomItems[] = {
    {IDM_ZOOM_200, 1536}, {IDM_ZOOM_150, 1152}, {IDM_ZOOM_100, 768}, {IDM_ZOOM_75, 576}, {IDM_ZOOM_50, 384},
};

// Without an overlay the picture is a preview, offered no larger than the card's full picture width.
constexpr int32_t fullPictureWidth = 768;

// A 16:9 picture of the same height is 16/12 as wide as the 4:3 one.
constexpr int32_t wideWidthUnits = 16, fourThreeWidthUnits = 12;

}  // namespace

std::set<int> greyedZoomItems(int32_t screenWidth, bool hasOverlay, bool wideWindow) {
  std::set<int> greyed;
  for (const ZoomItem& item : zoomItems) {
    const int32_t width = wideWindow ? item.pictureWidth * wideWidthUnits / fourThreeWidthUnits : item.pictureWidth;
    if (screenWidth < width) greyed.insert(item.command);
  }
  if (!hasOverlay) {
    if (screenWidth > fullPictureWidth) greyed.insert(IDM_FULL_SCREEN);
    greyed.insert(IDM_ZOOM_200);
    greyed.insert(IDM_ZOOM_150);
  }
  return greyed;
}

const std::set<int>& zoomMenuItems() {
  static const std::set<int> items{IDM_ZOOM_200, IDM_ZOOM_150, IDM_ZOOM_100, IDM_ZOOM_75, IDM_ZOOM_50, IDM_FULL_SCREEN};
  return items;
}

}  // namespace video
