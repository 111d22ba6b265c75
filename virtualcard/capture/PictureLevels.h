// The decoder's brightness, contrast and saturation, applied to a frame as the chip applies them: contrast
// scales and brightness offsets the luma, the two saturations scale the colour differences.
#pragma once

#include "virtualcard/capture/CardPicture.h"
#include "virtualcard/capture/FrameBuffer.h"

namespace vcap {

void applyLevels(const FrameBuffer& frame, const PictureLevels& levels);

}  // namespace vcap
