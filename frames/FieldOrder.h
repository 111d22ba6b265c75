// Which fields a frame holds. A picture taller than one field holds both fields of a frame, woven line by
// line, the field captured first on the lines of one parity; a picture of one field's height or less is
// one field (the card drops the other) and is never deinterlaced. Lines count from the picture's top, so
// a bottom-up DIB, whose first row in memory is the bottom line, changes nothing here: seen through
// pictureOf its top field is still on the even lines.
#pragma once

#include <cstdint>
#include <optional>

namespace frames {

enum class VideoStandard { pal, ntsc };
enum class FieldOrder { topFirst, bottomFirst };

constexpr int32_t palFieldLines = 288;
constexpr int32_t ntscFieldLines = 240;
constexpr uint32_t palFieldMicroseconds = 20000;   // 50 fields a second
constexpr uint32_t ntscFieldMicroseconds = 16683;  // 60000 / 1001 fields a second

struct Fields {
  bool interlaced = false;
  FieldOrder order = FieldOrder::topFirst;

  // The parity of the picture lines that hold the field captured first: 0 the top field (even lines).
  int32_t firstFieldParity() const { return order == FieldOrder::topFirst ? 0 : 1; }
};

int32_t fieldLines(VideoStandard standard);
uint32_t fieldMicroseconds(VideoStandard standard);
// The fields of a picture of that height: both in a frame taller than one field, captured top field
// first unless the driver's format says otherwise.
Fields fieldsOf(int32_t pictureLines, VideoStandard standard, std::optional<FieldOrder> driverOrder = {});

}  // namespace frames
