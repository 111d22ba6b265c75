// The virtual card's own lossless video coding, 'ZVC1': each row of the stored frame (padding included, so
// the bytes come back exactly) becomes the differences to the same byte one pixel to the left (the first
// pixel's to the pixel above), and those run-length coded. The test card's flat colours become long runs of
// zeros. Decoding checks every length against the frame's shape and the bytes it was given, so a cut or
// corrupted frame is refused and never read or written past either buffer.
//
// A frame: "ZVC1", then the row length, the row count and the payload length as 32-bit little-endian
// numbers, the pixel step as one byte and three zero bytes; then the rows' tokens. A token below 0x80 is a
// literal of token + 1 bytes that follow it; from 0x80 it is the next byte repeated token - 0x80 + 2 times.
// A token never crosses the end of a row.
#pragma once

#include <cstddef>
#include <cstdint>

namespace zvc {

struct FrameShape {
  uint32_t rowBytes;  // a stored row, padding included
  uint32_t rows;
  uint32_t step;      // bytes from a pixel to the same byte of the next: 3 or 4 (a 4:2:2 pair)
};

constexpr size_t frameHeaderBytes = 20;

bool isValidShape(const FrameShape& shape);
// The most a frame of this shape can take coded (every byte a literal); 0 for a shape it cannot code.
size_t maxCodedBytes(const FrameShape& shape);
// Codes rows x rowBytes bytes from frame into out; the bytes written, 0 when out has not room for them.
size_t encodeFrame(const uint8_t* frame, const FrameShape& shape, uint8_t* out, size_t outCapacity);
// The shape a coded frame says it has; false when its header is not one.
bool codedShape(const uint8_t* coded, size_t codedBytes, FrameShape& shape);
// Decodes into out (rows x rowBytes bytes, at most outBytes); false, with out's contents undefined, when the
// frame is not of that shape or is cut or corrupt.
bool decodeFrame(const uint8_t* coded, size_t codedBytes, const FrameShape& shape, uint8_t* out, size_t outBytes);

}  // namespace zvc
