// Builds a guide model from an XMLTV document given as a stream of events: an element's start with its
// attributes, text, an element's end. The Windows reader feeds it from the platform's XML parser, the
// fuzzer from its input; the builder itself never sees XML syntax.
//
// It takes what the guide window shows and leaves the rest: <channel id> with its <display-name>s, and
// <programme start stop channel> with its <title>s and <desc>s (lang attributes kept). A programme counts
// once its element has ended, so a file cut off shows every programme read whole. A document whose root is
// not <tv> is no guide, and nothing of it is taken.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "guide/GuideModel.h"

namespace guide {

struct XmlAttribute {
  std::string_view name, value;
};

// UTC to local time, both file-time counts: platform::localFromUtc, or a fixed rule in tests.
using LocalFromUtc = std::function<uint64_t(uint64_t utc)>;

struct BuildReport {
  bool isXmltv = false;       // the root element is <tv>
  size_t programmes = 0;      // taken
  size_t skipped = 0;         // without a start or channel that reads
  size_t stopsFilled = 0;     // without a stop, ended at the next programme's start
};

class GuideBuilder {
 public:
  // Texts longer than these are cut (at a character's boundary): a title or a name is a line, a
  // description a paragraph; a damaged or hostile file cannot make one text the size of the file.
  static constexpr size_t longestName = 256;
  static constexpr size_t longestTitle = 512;
  static constexpr size_t longestDescription = 8192;

  explicit GuideBuilder(LocalFromUtc localFromUtc);

  void startElement(std::string_view name, const XmlAttribute* attributes, size_t count);
  void text(std::string_view utf8);
  void endElement();

  // The model of everything taken; the builder is spent afterwards.
  GuideModel finish(BuildReport& report);

 private:
  enum class Place { outside, root, channel, displayName, programme, title, description, other };
  struct PendingText {
    std::string language, text;
  };
  struct PendingProgramme {
    uint64_t start = 0, stop = 0;  // UTC; stop 0 when unknown
    uint32_t channel = 0;
    uint32_t firstTitle = 0;
    uint16_t titleCount = 0, descriptionCount = 0;
  };

  Place childPlace(std::string_view name, const XmlAttribute* attributes, size_t count);
  void startProgramme(const XmlAttribute* attributes, size_t count);
  void endText(Place place);
  void endChannel();
  void endProgramme();
  // The channel of that id, made when a programme names one the guide has not described; -1 for no id.
  int64_t channelFor(std::string_view id);
  TextRef language(std::string_view code);
  void fillStops();
  uint64_t toLocal(uint64_t utc);

  LocalFromUtc localFromUtc_;
  GuideModel model_;
  BuildReport report_;
  std::vector<Place> places_;  // the open elements, as deep as they are kept
  size_t depth_ = 0;           // the open elements, also past the places kept
  std::string textLanguage_, text_;
  int64_t channel_ = -1;       // the open <channel>'s, when its names are the first it gets
  std::vector<std::string> names_;
  bool programmeOpen_ = false;
  PendingProgramme programme_;
  std::vector<PendingText> titles_, descriptions_;
  std::vector<PendingProgramme> pending_;
  std::unordered_map<std::string, uint32_t> channelIds_;
  std::unordered_map<std::string, TextRef> languages_;
  std::unordered_map<uint64_t, int64_t> offsets_;  // local time's offset from UTC by quarter hour
};

}  // namespace guide
