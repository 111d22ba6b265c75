// The guide builder on any stream of XML events decoded from the input: element starts with attributes
// from XMLTV's names (and others), texts, element ends, in any order and nesting. The model it gives
// keeps each channel's programmes sorted, its texts within their bounds, and answers every query.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "guide/ChannelMatching.h"
#include "guide/GuideBuilder.h"
#include "guide/GuideDay.h"

namespace {

constexpr const char* elementNames[] = {"tv", "channel", "display-name", "programme", "title", "desc", "icon", "x"};
constexpr const char* attributeNames[] = {"id", "channel", "start", "stop", "lang", "src"};
constexpr const char* values[] = {"a", "b", "20261226200000 +0100", "20261226210000", "2026122620", "de", "en_GB",
                                  "20261227000000 -1400", "bad"};
constexpr uint64_t hour = 60 * 600000000ull;

class Input {
 public:
  Input(const uint8_t* data, size_t size) : data_(data), size_(size) {}
  bool more() const { return at_ < size_; }
  uint8_t byte() { return at_ < size_ ? data_[at_++] : 0; }
  // Either one of the usual values, or up to 32 raw bytes of the input.
  std::string value() {
    uint8_t b = byte();
    if (b < 0x80) return values[b % (sizeof values / sizeof values[0])];
    size_t length = b & 0x1F;
    std::string raw;
    while (length-- > 0 && more()) raw += static_cast<char>(byte());
    return raw;
  }

 private:
  const uint8_t* data_;
  size_t size_, at_ = 0;
};

template <size_t n>
const char* pick(const char* const (&names)[n], uint8_t b) { return names[b % n]; }

void checkModel(const guide::GuideModel& model) {
  for (size_t c = 0; c < model.channelCount(); ++c) {
    guide::ProgrammeRange range = model.programmesOf(c);
    for (size_t p = range.begin; p < range.end; ++p) {
      const guide::Programme& programme = model.programme(p);
      if (programme.channel != c || programme.stop < programme.start) abort();
      if (p > range.begin && model.programme(p - 1).start > programme.start) abort();
      if (model.title(programme, "de").size() > guide::GuideBuilder::longestTitle) abort();
      if (model.description(programme, "").size() > guide::GuideBuilder::longestDescription) abort();
      model.programmeAt(c, programme.start);
      guide::ProgrammeRange day = model.programmesOfDay(c, programme.start - programme.start % (24 * hour));
      if (day.begin < range.begin || day.end > range.end) abort();
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Input input(data, size);
  guide::GuideBuilder builder([](uint64_t utc) { return utc + hour; });
  while (input.more()) {
    uint8_t op = input.byte();
    if (op % 3 == 0) {
      const char* name = pick(elementNames, input.byte());
      size_t count = input.byte() % 4;
      std::vector<std::string> attributeValues;
      std::vector<guide::XmlAttribute> attributes;
      for (size_t i = 0; i < count; ++i) attributeValues.push_back(input.value());
      for (size_t i = 0; i < count; ++i) attributes.push_back({pick(attributeNames, input.byte()), attributeValues[i]});
      builder.startElement(name, attributes.data(), attributes.size());
    } else if (op % 3 == 1) {
      builder.text(input.value());
    } else {
      builder.endElement();
    }
  }
  guide::BuildReport report;
  guide::GuideModel model = builder.finish(report);
  if (report.programmes != model.programmeCount()) abort();
  checkModel(model);
  guide::matchChannels(model, {"AV", "a", "B"}, [](const std::string&) { return std::string("a"); });
  return 0;
}
