// A loaded programme guide: its channels (an id and display names) and their programmes (start, stop,
// titles and descriptions by language), with the queries the guide window and the on-screen title need.
// Times are local file-time counts, as the timers keep them; texts are UTF-8 (platform/AnsiText.h shows
// them in the program's controls). The programmes of a channel lie side by side, sorted by start, so a
// channel's day or its programme at a moment is a binary search away.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "guide/TextArena.h"

namespace guide {

struct LanguageText {
  TextRef language, text;
};

struct GuideChannel {
  TextRef id;
  uint32_t firstName = 0, nameCount = 0;       // into the model's names
  uint32_t firstProgramme = 0, programmeCount = 0;
};

struct Programme {
  uint64_t start = 0, stop = 0;  // a programme whose stop the guide does not know ends where it starts
  uint32_t channel = 0;
  uint32_t firstTitle = 0;  // into the model's texts: titleCount titles, then descriptionCount descriptions
  uint16_t titleCount = 0, descriptionCount = 0;
};

struct ProgrammeRange {
  size_t begin = 0, end = 0;  // indices of programmes, end excluded
  bool empty() const { return begin == end; }
};

class GuideModel {
 public:
  size_t channelCount() const { return channels_.size(); }
  const GuideChannel& channel(size_t index) const { return channels_[index]; }
  std::string_view channelId(size_t index) const { return arena_.view(channels_[index].id); }
  std::string_view displayName(size_t channel, size_t name) const;
  // The channel of that id, or -1.
  int findChannel(std::string_view id) const;

  size_t programmeCount() const { return programmes_.size(); }
  const Programme& programme(size_t index) const { return programmes_[index]; }
  ProgrammeRange programmesOf(size_t channel) const;

  // The title or description in language ("de" also takes "de_AT" and "de-DE"), else the first one; empty
  // when the programme has none.
  std::string_view title(const Programme& programme, std::string_view language) const;
  std::string_view description(const Programme& programme, std::string_view language) const;

  // The programme of the channel running at localTime (the latest to start, should two overlap), or -1.
  int programmeAt(size_t channel, uint64_t localTime) const;
  // The channel's programmes that run on the day from dayStart (a local midnight) for 24 hours, the one
  // that began the evening before included.
  ProgrammeRange programmesOfDay(size_t channel, uint64_t dayStart) const;

  // The bytes the model holds, for the benchmark.
  size_t memoryBytes() const;

 private:
  friend class GuideBuilder;

  std::string_view pick(const LanguageText* texts, size_t count, std::string_view language) const;

  TextArena arena_;
  std::vector<GuideChannel> channels_;
  std::vector<TextRef> names_;
  std::vector<Programme> programmes_;
  std::vector<LanguageText> texts_;
};

}  // namespace guide
