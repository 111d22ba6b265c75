/*
 * Builds the deinterlaced picture, either a line at a time through DeinterlacedRows::row or whole
 * through deinterlace. For each line, row either hands back the frame's own memory or has a kernel
 * fill the caller's buffer; deinterlace loops over it, except for bob, which bobPicture writes two
 * lines at a time. Neighbours past the edge come from mirroredLine in both paths.
 */
#include "frames/Deinterlace.h"

#include <algorithm>
#include <cstring>

namespace frames {

namespace {

bool sameSize(const ImageView& a, const ImageView& b) { return a.rows == b.rows && a.rowBytes == b.rowBytes; }

// Bob's whole picture: each made line is written together with the copy of the kept line below it, so
// every kept line is read once for both; the same lines as DeinterlacedRows gives.
void bobPicture(const DeinterlaceJob& job, const RowKernels& kernels, const MutableImage& out) {
  const ImageView& frame = job.current;
  const int32_t kept = job.keptParity & 1;
  if (kept == 0) std::memcpy(out.row(0), frame.row(0), frame.rowBytes);  // no made line above it
  for (int32_t y = 1 - kept; y < frame.rows; y += 2) {
    const uint8_t* above = frame.row(mirroredLine(y - 1, frame.rows));
    if (y + 1 < frame.rows) {
      kernels.interpolateAndCopy(above, frame.row(y + 1), out.row(y), out.row(y + 1), frame.rowBytes);
    } else {
      kernels.interpolate(above, frame.row(mirroredLine(y + 1, frame.rows)), out.row(y), frame.rowBytes);
    }
  }
}

}  // namespace

// With 576 lines, -1 becomes 1 and 576 becomes 1150 - 576 = 574, so odd stays odd and even stays
// even. The clamp only matters for pictures too short to mirror in: with one line, -1 becomes 1,
// then -1, then 0.
int32_t mirroredLine(int32_t y, int32_t rows) {
  if (y < 0) y = -y;
  if (y >= rows) y = 2 * (rows - 1) - y;
  return std::clamp(y, 0, std::max(rows - 1, 0));
}

// The job is copied, but previous still points at the caller's ImageView and the kernels are held
// by reference, so both must outlive this object. A previous frame of another size is dropped
// here, which lets motionRow use the same line numbers and byte count on both frames.
DeinterlacedRows::DeinterlacedRows(const DeinterlaceJob& job, const RowKernels& kernels)
    : job_(job), kernels_(kernels) {
  if (job_.previous && !sameSize(*job_.previous, job_.current)) job_.previous = nullptr;
  job_.keptParity &= 1;
}

bool DeinterlacedRows::kept(int32_t y) const {
  switch (job_.mode) {
    case DeinterlaceMode::off:
    case DeinterlaceMode::weave: return true;
    case DeinterlaceMode::blend: return false;
    case DeinterlaceMode::bob:
    case DeinterlaceMode::motionAdaptive: return (y & 1) == job_.keptParity;
  }
  return true;
}

const uint8_t* DeinterlacedRows::row(int32_t y, uint8_t* made) const {
  const ImageView& frame = job_.current;
  if (kept(y)) return frame.row(y);
  const uint8_t* above = frame.row(mirroredLine(y - 1, frame.rows));
  const uint8_t* below = frame.row(mirroredLine(y + 1, frame.rows));
  if (job_.mode == DeinterlaceMode::blend) {
    kernels_.blend(above, frame.row(y), below, made, frame.rowBytes);
  } else if (job_.mode == DeinterlaceMode::motionAdaptive && job_.previous) {
    return motionRow(y, made);
  } else {
    kernels_.interpolate(above, below, made, frame.rowBytes);
  }
  return made;
}

// Needs job_.previous, which row checks first. Lines one away belong to the kept field, lines two
// away to the field being made, in both frames.
const uint8_t* DeinterlacedRows::motionRow(int32_t y, uint8_t* made) const {
  const ImageView& now = job_.current;
  const ImageView& before = *job_.previous;
  const int32_t rows = now.rows;
  const int32_t up = mirroredLine(y - 1, rows), down = mirroredLine(y + 1, rows);
  const int32_t twoUp = mirroredLine(y - 2, rows), twoDown = mirroredLine(y + 2, rows);
  MotionLines lines;
  lines.above = now.row(up);
  lines.below = now.row(down);
  lines.later = now.row(y);
  lines.earlier = before.row(y);
  lines.earlierAbove = before.row(up);
  lines.earlierBelow = before.row(down);
  lines.laterTwoAbove = now.row(twoUp);
  lines.earlierTwoAbove = before.row(twoUp);
  lines.laterTwoBelow = now.row(twoDown);
  lines.earlierTwoBelow = before.row(twoDown);
  kernels_.motion(lines, made, now.rowBytes);
  return made;
}

void deinterlace(const DeinterlaceJob& job, const RowKernels& kernels, const MutableImage& out) {
  // A smaller picture has no room for the lines the kernels write.
  if (job.current.rows <= 0 || out.rowBytes < job.current.rowBytes || out.rows < job.current.rows) return;
  if (job.mode == DeinterlaceMode::bob) {
    bobPicture(job, kernels, out);
    return;
  }
  const DeinterlacedRows rows(job, kernels);
  for (int32_t y = 0; y < job.current.rows; ++y) {
    // The output line itself is the buffer, so a made line is already in place and only a kept one
    // is copied. out must not share memory with the frame, whose line y is read again for line y +
    // 1.
    uint8_t* line = out.row(y);
    const uint8_t* made = rows.row(y, line);
    if (made != line) std::memcpy(line, made, job.current.rowBytes);
  }
}

}  // namespace frames
