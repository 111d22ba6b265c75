#include "frames/FieldOrder.h"

namespace frames {

int32_t fieldLines(VideoStandard standard) {
  return standard == VideoStandard::ntsc ? ntscFieldLines : palFieldLines;
}

uint32_t fieldMicroseconds(VideoStandard standard) {
  return standard == VideoStandard::ntsc ? ntscFieldMicroseconds : palFieldMicroseconds;
}

Fields fieldsOf(int32_t pictureLines, VideoStandard standard, std::optional<FieldOrder> driverOrder) {
  Fields fields;
  fields.interlaced = pictureLines > fieldLines(standard);
  // The Bt8x8 delivers the odd (top) field of each frame first; a driver that knows better says so.
  fields.order = driverOrder.value_or(FieldOrder::topFirst);
  return fields;
}

}  // namespace frames
