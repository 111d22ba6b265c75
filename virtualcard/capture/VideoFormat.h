// The capture format as WM_CAP_GET_VIDEOFORMAT and WM_CAP_SET_VIDEOFORMAT carry it: a frame size the card
// offers and a pixel format it delivers, as a BITMAPINFOHEADER (no palette: none of the formats has one).
#pragma once

#include <windows.h>

#include "virtualcard/capture/FrameSizes.h"
#include "virtualcard/capture/PixelFormats.h"

namespace vcap {

struct VideoFormat {
  FrameSize size = defaultFrameSize;
  PixelFormat pixels = PixelFormat::rgb24;
};

// The header the driver reports: a positive height (DIBs bottom-up; the YUV layouts are top-down whatever
// the sign, as their FOURCCs are defined) and the frame's size in biSizeImage.
BITMAPINFOHEADER headerOf(const VideoFormat& format);
// The format a program asks for, if the card can deliver it: an offered size, one plane, a pixel format the
// card has. A negative height is taken for the YUV layouts (top-down either way) and refused for the DIBs,
// which the card stores bottom-up only; biSizeImage is the driver's to work out and is not looked at.
bool videoFormatFrom(const BITMAPINFOHEADER& header, VideoFormat& format);

}  // namespace vcap
