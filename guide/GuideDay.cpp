/*
 * Joins the list's channels to the model's through matches, indexed by list channel and negative
 * where the guide has none. Results carry the list's channel number, while a row's programme
 * indexes the model.
 */
#include "guide/GuideDay.h"

namespace guide {

std::vector<GuideRow> dayRows(const GuideModel& model, const std::vector<int>& matches, uint64_t dayStart) {
  std::vector<GuideRow> rows;
  for (size_t channel = 0; channel < matches.size(); ++channel) {
    if (matches[channel] < 0) continue;
    // Two list channels matched to the same guide channel each get its programmes as rows of their
    // own.
    ProgrammeRange day = model.programmesOfDay(static_cast<size_t>(matches[channel]), dayStart);
    for (size_t p = day.begin; p < day.end; ++p) rows.push_back({static_cast<int>(channel), p});
  }
  return rows;
}

std::string_view titleNow(const GuideModel& model, const std::vector<int>& matches, int channel,
                          uint64_t localTime, std::string_view language) {
  if (channel < 0 || static_cast<size_t>(channel) >= matches.size() || matches[channel] < 0) return {};
  int programme = model.programmeAt(static_cast<size_t>(matches[channel]), localTime);
  return programme < 0 ? std::string_view() : model.title(model.programme(static_cast<size_t>(programme)), language);
}

}  // namespace guide
