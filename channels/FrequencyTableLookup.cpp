#include "channels/FrequencyTableLookup.h"

#include <cctype>
#include <cstring>

namespace {

bool isBlank(char c) { return c == ' ' || c == '\t'; }

// Compares name with the text between first and last (exclusive), letter case aside.
bool sameName(const char* name, const char* first, const char* last) {
  for (; first < last; ++first, ++name) {
    if (*name == '\0') return false;
    if (std::tolower(static_cast<unsigned char>(*name)) != std::tolower(static_cast<unsigned char>(*first)))
      return false;
  }
  return *name == '\0';
}

// A signed decimal with blanks around it, or nothing at all: what the field has always read as a number.
bool isNumber(const char* first, const char* last) {
  if (first == last) return true;
  if (*first == '-' || *first == '+') ++first;
  if (first == last) return false;
  for (; first < last; ++first)
    if (!std::isdigit(static_cast<unsigned char>(*first))) return false;
  return true;
}

void trim(const char*& first, const char*& last) {
  while (first < last && isBlank(*first)) ++first;
  while (last > first && isBlank(last[-1])) --last;
}

}  // namespace

int findFrequencyTable(const char* name) {
  const char* first = name;
  const char* last = name + std::strlen(name);
  trim(first, last);
  for (int i = 0; i < frequencyTableCount(); ++i)
    if (first != last && sameName(frequencyTable(i)->name, first, last)) return i;
  return -1;
}

int32_t planChannelFrequency(const FrequencyTable& table, const char* name) {
  const char* first = name;
  const char* last = name + std::strlen(name);
  trim(first, last);
  if (first == last) return -1;
  for (int i = 0; i < table.count; ++i)
    if (sameName(table.channels[i].name, first, last)) return table.channels[i].frequency;
  return -1;
}

FrequencyEntry readFrequencyEntry(const FrequencyTable& table, const char* text) {
  int32_t frequency = planChannelFrequency(table, text);
  if (frequency >= 0) return {FrequencyEntry::channel, frequency};
  const char* first = text;
  const char* last = text + std::strlen(text);
  trim(first, last);
  return {isNumber(first, last) ? FrequencyEntry::number : FrequencyEntry::unknown, 0};
}
