#include "channels/Channel.h"

#include <cstring>

#include "base/BoundedText.h"
#include "channels/ChannelText.h"

Channel::Channel(const char* name, int32_t frequency) : frequency_(frequency) { setName(name); }

void Channel::setName(const char* name) {
  strncpy(name_, name ? name : "", nameSize - 1);
  name_[nameSize - 1] = '\0';
}

void Channel::formatText(char* text) const {
  Text line = ::formatText("%i;%s;%i;%i;%i;%i", static_cast<int>(frequency_), name_,
                           static_cast<int>(volumePercent_), static_cast<int>(brightnessPercent_),
                           static_cast<int>(contrastPercent_), static_cast<int>(saturationPercent_));
  memcpy(text, line.chars, textSize);
}

void Channel::parseText(const char* text) {
  if (!text) return;
  const char* p = text;
  auto separator = [&p] { return *p == ';' ? (++p, true) : false; };
  if (!channel_text::readNumber(p, frequency_) || !separator()) return;
  if (!channel_text::readName(p, name_, nameSize) || !separator()) return;
  int32_t* const levels[] = {&volumePercent_, &brightnessPercent_, &contrastPercent_, &saturationPercent_};
  for (int32_t* level : levels) {
    if (!channel_text::readNumber(p, *level)) return;
    if (level != levels[3] && !separator()) return;
  }
}
