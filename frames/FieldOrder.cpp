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
  // Without word from the driver: top field first, the order of a PAL capture at full height.
  fields.order = driverOrder.value_or(FieldOrder::topFirst);
  return fields;
}

}  // namespace frames
