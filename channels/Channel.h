// One source the user can switch to: a name, a tuner frequency in units of 10 kHz and four percentages that
// scale the global volume, brightness, contrast and saturation while the channel is shown.
#pragma once

#include <cstdint>

class Channel {
 public:
  static constexpr int nameSize = 256;   // at most 255 characters
  static constexpr int textSize = 256;   // the text form's buffer
  static constexpr int32_t fullLevel = 100;

  Channel() = default;
  Channel(const char* name, int32_t frequency);
  virtual ~Channel() = default;

  const char* name() const { return name_; }
  int32_t frequency() const { return frequency_; }
  int32_t volumePercent() const { return volumePercent_; }
  int32_t brightnessPercent() const { return brightnessPercent_; }
  int32_t contrastPercent() const { return contrastPercent_; }
  int32_t saturationPercent() const { return saturationPercent_; }

  // Copies at most 255 characters.
  void setName(const char* name);
  void setFrequency(int32_t frequency) { frequency_ = frequency; }
  void setVolumePercent(int32_t percent) { volumePercent_ = percent; }
  void setBrightnessPercent(int32_t percent) { brightnessPercent_ = percent; }
  void setContrastPercent(int32_t percent) { contrastPercent_ = percent; }
  void setSaturationPercent(int32_t percent) { saturationPercent_ = percent; }

  // "frequency;name;volume;brightness;contrast;saturation" into text (textSize bytes), cut at 255 characters.
  void formatText(char* text) const;
  // Reads the text form field by field; reading stops at the first field that does not match, and the
  // fields from there on keep their values.
  void parseText(const char* text);

 private:
  char name_[nameSize] = "";
  int32_t frequency_ = 0;
  int32_t volumePercent_ = fullLevel;
  int32_t brightnessPercent_ = fullLevel;
  int32_t contrastPercent_ = fullLevel;
  int32_t saturationPercent_ = fullLevel;
};
