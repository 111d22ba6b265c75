/*
 * Makes one picture from a frame: pictureJob turns the mode, the field order and the picture's
 * index into a job, and render passes that job to DeinterlacedRows and converts its lines one by
 * one into the caller's memory. A frame that isn't interlaced takes the same path with the job's
 * mode left unset. The line buffer is a member and is written on each render, so one renderer
 * can't serve two threads at once.
 */
#include "frames/PictureRenderer.h"

namespace frames {

int32_t picturesPerFrame(DeinterlaceMode mode, const Fields& fields) {
  return mode == DeinterlaceMode::bob && fields.interlaced ? 2 : 1;
}

// The job keeps a pointer to previousView, so the caller's view must live as long as the job is
// used.
DeinterlaceJob pictureJob(DeinterlaceMode mode, const PictureSource& source, int32_t index,
                          ImageView& previousView) {
  DeinterlaceJob job;
  job.current = pictureOf(source.layout, source.current);
  if (!source.fields.interlaced) return job;  // one field: woven is as it came
  const int32_t first = source.fields.firstFieldParity();
  switch (mode) {
    case DeinterlaceMode::off:
    case DeinterlaceMode::weave: break;
    case DeinterlaceMode::bob:
      job.mode = mode;
      // Picture 0 keeps the field that comes first and picture 1 the other: with first = 1 the
      // kept parities are 1, then 0.
      job.keptParity = index == 0 ? first : 1 - first;
      break;
    case DeinterlaceMode::blend: job.mode = mode; break;
    case DeinterlaceMode::motionAdaptive:
      job.mode = mode;
      job.keptParity = first;
      if (source.previous) {
        previousView = pictureOf(source.layout, source.previous);
        job.previous = &previousView;
      }
      break;
  }
  return job;
}

PictureRenderer::PictureRenderer() : PictureRenderer(sse2RowKernels(), sse2ConvertKernels()) {}

PictureRenderer::PictureRenderer(const RowKernels& rows, const ConvertKernels& converters)
    : rows_(rows), converters_(converters) {}

bool PictureRenderer::render(DeinterlaceMode mode, const PictureSource& source, int32_t index,
                             const MutableImage& out) {
  const FrameLayout& layout = source.layout;
  // The width is tested before the cast, since a negative one would turn into a huge size_t. A
  // width of 720 needs 2880 bytes in each row of out.
  if (!source.current || layout.width <= 0 || out.rows < layout.height ||
      out.rowBytes < static_cast<size_t>(layout.width) * drawingBytesPerPixel) {
    return false;
  }
  ImageView previousView;
  const DeinterlacedRows lines(pictureJob(mode, source, index, previousView), rows_);
  line_.resize(layout.rowBytes());
  const LineConverter convert = converters_.forFormat(layout.pixel);
  // The converter reads from the pointer row() returns, which need not be line_ itself.
  for (int32_t y = 0; y < layout.height; ++y) convert(lines.row(y, line_.data()), out.row(y), layout.width);
  return true;
}

}  // namespace frames
