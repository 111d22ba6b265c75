// The frames the ZVC1 codec takes and gives back: 24- and 32-bit DIBs and the packed 4:2:2 layouts YUY2
// and UYVY. Its coded format is a BITMAPINFOHEADER with biCompression 'ZVC1' and the original layout's
// bit count, followed by the original biCompression, so that decoding gives exactly the frames coded.
#pragma once

#include <windows.h>
#include <mmsystem.h>

#include "virtualcard/codec/LineDeltaCoding.h"

namespace zvc {

constexpr DWORD codecFourcc = mmioFOURCC('Z', 'V', 'C', '1');

struct CodedFormat {
  BITMAPINFOHEADER header;
  DWORD originalCompression;
};

// The shape of a layout the codec takes; false for another (a palette, RGB555, an odd YUV width, ...).
bool shapeOfRaw(const BITMAPINFOHEADER& raw, FrameShape& shape);
// The coded format of frames of a layout shapeOfRaw takes.
CodedFormat codedFormatFor(const BITMAPINFOHEADER& raw);
// The layout a coded format gives back; false when it is not the codec's or names a layout it does not take.
bool rawFormatOf(const BITMAPINFOHEADER& coded, BITMAPINFOHEADER& raw);
// Two headers of the same frames: size, bits and layout.
bool sameLayout(const BITMAPINFOHEADER& a, const BITMAPINFOHEADER& b);

}  // namespace zvc
