// From a frame of the stream to a picture in the drawing's format: the deinterlace mode picks the lines
// (frames/Deinterlace.h), each line is converted to BGRx (frames/PixelConversion.h) as soon as it is made,
// and the picture goes straight into the caller's memory, the DIB section that is drawn. A frame of one
// field is always shown as it came; Bob makes two pictures of an interlaced frame, the first field's and
// then the second's.
#pragma once

#include <cstdint>
#include <vector>

#include "frames/Deinterlace.h"
#include "frames/DeinterlaceMode.h"
#include "frames/FieldOrder.h"
#include "frames/FrameFormat.h"
#include "frames/PixelConversion.h"
#include "frames/RowKernels.h"

namespace frames {

struct PictureSource {
  FrameLayout layout;
  Fields fields;
  const uint8_t* current = nullptr;   // layout.frameBytes bytes
  const uint8_t* previous = nullptr;  // the frame before it in the same layout, or none
};

// 2 for Bob of an interlaced frame, else 1.
int32_t picturesPerFrame(DeinterlaceMode mode, const Fields& fields);
// What picture `index` of the frame is made of; previousView receives the view the job may point to.
DeinterlaceJob pictureJob(DeinterlaceMode mode, const PictureSource& source, int32_t index,
                          ImageView& previousView);

class PictureRenderer {
 public:
  PictureRenderer();  // the SSE2 kernels where the build has them
  PictureRenderer(const RowKernels& rows, const ConvertKernels& converters);

  // Picture `index` of the frame into out (BGRx, layout.width x 4 bytes and layout.height lines at
  // least). False, with out untouched, when out is smaller or the frame is missing.
  bool render(DeinterlaceMode mode, const PictureSource& source, int32_t index, const MutableImage& out);

 private:
  const RowKernels& rows_;
  const ConvertKernels& converters_;
  std::vector<uint8_t> line_;  // a made line, before it is converted
};

}  // namespace frames
