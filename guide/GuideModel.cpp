/*
 * Answers the guide's queries from flat vectors: a channel holds a slice of the names and of the
 * programmes, a programme a slice of the texts, and the texts lie in the arena. The binary
 * searches by time need each channel's slice sorted by start. Channel and programme indices are
 * the caller's to keep in range, and the views returned point into the arena, so they last no
 * longer than its contents.
 */
#include "guide/GuideModel.h"

#include <algorithm>

namespace guide {

namespace {

// A day in 100-nanosecond ticks: 1440 minutes of 600,000,000 each, 864,000,000,000 in all.
constexpr uint64_t dayTicks = 24ull * 60 * 600000000ull;

char lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

std::string_view primary(std::string_view code) { return code.substr(0, code.find_first_of("_-")); }

// "de", "de_AT", "de-DE" all name German: the part before "_" or "-", without case.
bool sameLanguage(std::string_view code, std::string_view language) {
  std::string_view a = primary(code), b = primary(language);
  // A text without a language matches none, so it is shown only as the first one. Equal sizes let
  // the loop index both.
  if (a.empty() || a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (lower(a[i]) != lower(b[i])) return false;
  return true;
}

}  // namespace

std::string_view GuideModel::displayName(size_t channel, size_t name) const {
  const GuideChannel& c = channels_[channel];
  return name < c.nameCount ? arena_.view(names_[c.firstName + name]) : std::string_view();
}

// Compares byte for byte, case included, and gives the first of equal ids.
int GuideModel::findChannel(std::string_view id) const {
  for (size_t i = 0; i < channels_.size(); ++i)
    if (arena_.view(channels_[i].id) == id) return static_cast<int>(i);
  return -1;
}

ProgrammeRange GuideModel::programmesOf(size_t channel) const {
  const GuideChannel& c = channels_[channel];
  return {c.firstProgramme, static_cast<size_t>(c.firstProgramme) + c.programmeCount};
}

std::string_view GuideModel::pick(const LanguageText* texts, size_t count, std::string_view language) const {
  if (count == 0) return std::string_view();
  if (!language.empty()) {
    for (size_t i = 0; i < count; ++i)
      if (sameLanguage(arena_.view(texts[i].language), language)) return arena_.view(texts[i].text);
  }
  return arena_.view(texts[0].text);
}

std::string_view GuideModel::title(const Programme& p, std::string_view language) const {
  return pick(texts_.data() + p.firstTitle, p.titleCount, language);
}

std::string_view GuideModel::description(const Programme& p, std::string_view language) const {
  // Descriptions follow the titles: with firstTitle 10 and two titles they begin at 12.
  return pick(texts_.data() + p.firstTitle + p.titleCount, p.descriptionCount, language);
}

int GuideModel::programmeAt(size_t channel, uint64_t localTime) const {
  const ProgrammeRange range = programmesOf(channel);
  auto first = programmes_.begin() + static_cast<std::ptrdiff_t>(range.begin);
  auto last = programmes_.begin() + static_cast<std::ptrdiff_t>(range.end);
  // The first programme to start after localTime, so one starting exactly then lies just before
  // it.
  auto after = std::upper_bound(first, last, localTime, [](uint64_t t, const Programme& p) { return t < p.start; });
  // The latest to start, or when it has ended already the one before it, should that run on over it.
  auto it = after;
  // With 20:00 to 22:00 and 20:30 to 21:00, a query for 21:30 passes over the second, which has
  // ended, and gives the first. No more than two are tried.
  for (int back = 0; back < 2 && it != first; ++back) {
    --it;
    if (it->stop > localTime) return static_cast<int>(it - programmes_.begin());
  }
  return -1;
}

ProgrammeRange GuideModel::programmesOfDay(size_t channel, uint64_t dayStart) const {
  const ProgrammeRange range = programmesOf(channel);
  auto first = programmes_.begin() + static_cast<std::ptrdiff_t>(range.begin);
  auto last = programmes_.begin() + static_cast<std::ptrdiff_t>(range.end);
  auto byStart = [](const Programme& p, uint64_t t) { return p.start < t; };
  auto begin = std::lower_bound(first, last, dayStart, byStart);
  if (begin != first && (begin - 1)->stop > dayStart) --begin;  // the one that runs past midnight
  // A programme starting exactly at the next midnight belongs to the next day.
  auto end = std::lower_bound(begin, last, dayStart + dayTicks, byStart);
  return {static_cast<size_t>(begin - programmes_.begin()), static_cast<size_t>(end - programmes_.begin())};
}

size_t GuideModel::memoryBytes() const {
  return arena_.reserved() + channels_.capacity() * sizeof(GuideChannel) + names_.capacity() * sizeof(TextRef) +
         programmes_.capacity() * sizeof(Programme) + texts_.capacity() * sizeof(LanguageText);
}

}  // namespace guide
