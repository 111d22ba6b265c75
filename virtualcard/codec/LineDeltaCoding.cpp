/*
 * Codes and decodes whole frames row by row, keeping nothing between calls. Encoding puts each
 * row's differences in one scratch buffer and run-length codes that buffer straight into the
 * output. Decoding expands a row's tokens into the output row itself and then undoes the
 * differences in place. It has to go from the first row down, because each row starts from the
 * restored row above it.
 */
#include "virtualcard/codec/LineDeltaCoding.h"

#include <cstring>
#include <vector>

namespace zvc {

namespace {

constexpr uint8_t magic[4] = {'Z', 'V', 'C', '1'};
constexpr uint32_t longestLiteral = 128;
constexpr uint32_t longestRun = 129;
constexpr uint32_t shortestRun = 3;  // a run of two costs what a literal of two does
constexpr uint8_t runToken = 0x80;
constexpr uint32_t largestDimension = 1u << 16;
constexpr uint64_t largestFrame = 1u << 28;  // bytes; so that every size fits a 32-bit size_t

void putWord(uint8_t* at, uint32_t value) {
  for (int i = 0; i < 4; ++i) at[i] = static_cast<uint8_t>(value >> (8 * i));
}

uint32_t word(const uint8_t* at) {
  return static_cast<uint32_t>(at[0]) | static_cast<uint32_t>(at[1]) << 8 | static_cast<uint32_t>(at[2]) << 16 |
         static_cast<uint32_t>(at[3]) << 24;
}

// Differences to the byte one pixel to the left; the first pixel's to the pixel above (0 on the first row).
void rowDeltas(const uint8_t* row, const uint8_t* above, const FrameShape& shape, uint8_t* deltas) {
  for (uint32_t i = 0; i < shape.rowBytes; ++i) {
    // With a step of 3, bytes 0 to 2 are taken against the row above and byte 3 against byte 0.
    // Differences wrap modulo 256, so 2 after 5 is stored as 253 and adding 5 gives 2 again.
    uint8_t before = i >= shape.step ? row[i - shape.step] : above ? above[i] : 0;
    deltas[i] = static_cast<uint8_t>(row[i] - before);
  }
}

// Length of the run of equal bytes starting at this position: at least 1, and at most what one run
// token can express.
uint32_t runAt(const uint8_t* deltas, uint32_t at, uint32_t end) {
  uint32_t n = 1;
  while (at + n < end && n < longestRun && deltas[at + n] == deltas[at]) ++n;
  return n;
}

// Walks the row once, leaving bytes without a worthwhile run pending from literalStart on, and
// returns the position after the last token written. It does not check for room; encodeFrame does
// that beforehand.
uint8_t* encodeRow(const uint8_t* deltas, uint32_t length, uint8_t* out) {
  uint32_t literalStart = 0;
  auto flushLiteral = [&](uint32_t end) {
    while (literalStart < end) {
      // A long literal is split to fit the token: 300 pending bytes go out as 128, 128 and 44.
      uint32_t n = end - literalStart < longestLiteral ? end - literalStart : longestLiteral;
      *out++ = static_cast<uint8_t>(n - 1);
      std::memcpy(out, deltas + literalStart, n);
      out += n;
      literalStart += n;
    }
  };
  for (uint32_t i = 0; i < length;) {
    uint32_t run = runAt(deltas, i, length);
    if (run < shortestRun) {
      // literalStart stays put, so these one or two bytes join the pending literal.
      i += run;
      continue;
    }
    // The pending literal has to go out first to keep the tokens in row order. A run of 5 then
    // becomes the token 0x83 and its byte.
    flushLiteral(i);
    *out++ = static_cast<uint8_t>(runToken + run - 2);
    *out++ = deltas[i];
    i += run;
    literalStart = i;
  }
  flushLiteral(length);
  return out;
}

}  // namespace

bool isValidShape(const FrameShape& s) {
  // Multiplied in 64 bits, as the two separate limits alone would allow a product of 2^34.
  return s.rowBytes > 0 && s.rows > 0 && s.rowBytes <= largestDimension * 4 && s.rows <= largestDimension &&
         static_cast<uint64_t>(s.rowBytes) * s.rows <= largestFrame && (s.step == 3 || s.step == 4);
}

size_t maxCodedBytes(const FrameShape& s) {
  if (!isValidShape(s)) return 0;
  // Rounded up: a row of 300 bytes needs 3 literal tokens, so at most 303 bytes. Runs cannot
  // exceed this, since each saves at least the one extra token that splitting a literal around it
  // can cost.
  size_t tokensPerRow = (s.rowBytes + longestLiteral - 1) / longestLiteral;
  return frameHeaderBytes + static_cast<size_t>(s.rows) * (s.rowBytes + tokensPerRow);
}

size_t encodeFrame(const uint8_t* frame, const FrameShape& shape, uint8_t* out, size_t outCapacity) {
  size_t most = maxCodedBytes(shape);
  // Room for the worst case is required up front, even if the frame would turn out smaller.
  if (most == 0 || outCapacity < most) return 0;
  std::vector<uint8_t> deltas(shape.rowBytes);
  uint8_t* at = out + frameHeaderBytes;
  for (uint32_t y = 0; y < shape.rows; ++y) {
    const uint8_t* row = frame + static_cast<size_t>(y) * shape.rowBytes;
    rowDeltas(row, y > 0 ? row - shape.rowBytes : nullptr, shape, deltas.data());
    at = encodeRow(deltas.data(), shape.rowBytes, at);
  }
  // The payload length is known only now, so the header is written after the rows, into the space
  // left for it.
  size_t payload = static_cast<size_t>(at - out) - frameHeaderBytes;
  std::memcpy(out, magic, sizeof magic);
  putWord(out + 4, shape.rowBytes);
  putWord(out + 8, shape.rows);
  putWord(out + 12, static_cast<uint32_t>(payload));
  out[16] = static_cast<uint8_t>(shape.step);
  out[17] = out[18] = out[19] = 0;
  return frameHeaderBytes + payload;
}

bool codedShape(const uint8_t* coded, size_t codedBytes, FrameShape& shape) {
  if (codedBytes < frameHeaderBytes || std::memcmp(coded, magic, sizeof magic) != 0) return false;
  shape = {word(coded + 4), word(coded + 8), coded[16]};
  return isValidShape(shape) && coded[17] == 0 && coded[18] == 0 && coded[19] == 0;
}

bool decodeFrame(const uint8_t* coded, size_t codedBytes, const FrameShape& shape, uint8_t* out, size_t outBytes) {
  FrameShape given;
  if (!codedShape(coded, codedBytes, given) || given.rowBytes != shape.rowBytes || given.rows != shape.rows ||
      given.step != shape.step)
    return false;
  if (outBytes < static_cast<size_t>(shape.rows) * shape.rowBytes) return false;
  uint32_t payload = word(coded + 12);
  // The subtraction cannot wrap, as codedShape has already required a full header. Bytes beyond
  // the payload are tolerated here.
  if (payload > codedBytes - frameHeaderBytes) return false;
  const uint8_t* at = coded + frameHeaderBytes;
  const uint8_t* end = at + payload;
  for (uint32_t y = 0; y < shape.rows; ++y) {
    uint8_t* row = out + static_cast<size_t>(y) * shape.rowBytes;
    for (uint32_t filled = 0; filled < shape.rowBytes;) {
      if (at >= end) return false;
      uint8_t token = *at++;
      uint32_t n = token < runToken ? token + 1u : token - runToken + 2u;
      // Compared with the room left in the row, which keeps both copies below inside it.
      if (n > shape.rowBytes - filled) return false;
      if (token < runToken) {
        if (static_cast<size_t>(end - at) < n) return false;
        std::memcpy(row + filled, at, n);
        at += n;
      } else {
        if (at >= end) return false;
        std::memset(row + filled, *at++, n);
      }
      filled += n;
    }
    // The deltas back into bytes, in the order they were taken.
    const uint8_t* above = y > 0 ? row - shape.rowBytes : nullptr;
    // Must run left to right: the byte one step back has to be restored already when it is added.
    for (uint32_t i = 0; i < shape.rowBytes; ++i) {
      uint8_t before = i >= shape.step ? row[i - shape.step] : above ? above[i] : 0;
      row[i] = static_cast<uint8_t>(row[i] + before);
    }
  }
  // Payload left over after the last row also makes the frame invalid.
  return at == end;
}

}  // namespace zvc
