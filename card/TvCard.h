// The TV card: the bridge to the hardware I/O library, the decoder's picture, input and standard
// controls, and the tuner on the chip's I2C bus. Exactly one exists; it is created at start-up and
// destroyed at exit, which puts back the decoder registers it saved.
#pragma once

#include <cstdint>

#include "card/VideoInputs.h"
#include "platform/Platform.h"

class TvCard {
 public:
  // Brings the bridge up; a missing library, entry point, chip or mapping only sets failed().
  TvCard();
  virtual ~TvCard();
  TvCard(const TvCard&) = delete;
  TvCard& operator=(const TvCard&) = delete;

  // Picture levels 0 to 255; the setters clamp and return the level they set.
  int32_t getBrightness();
  int32_t setBrightness(int32_t level);
  int32_t getContrast();
  int32_t setContrast(int32_t level);
  int32_t getSaturation();
  int32_t setSaturation(int32_t level);
  // Hue -128 to 127; the setter clamps and returns the hue it set. The first write saves the register as
  // found, and the destructor puts it back.
  int32_t getHue();
  int32_t setHue(int32_t hue);
  void setHighQuality(int32_t on);
  // IFORM's MUXSEL after the table of inputs; S-Video also sets up the chroma path, which every later
  // write of the field control registers keeps until another input is chosen.
  void selectInput(VideoInput input);
  void selectTunerInput();
  void selectExternalInput();  // the composite socket
  void setStandard(int32_t index);
  int32_t standardCount() const;
  const char* standardName(int32_t index) const;
  // The first 64 registers, one line each, to the debugger output.
  void dumpRegisters();

  // Frequencies are counts of 10 kHz.
  int32_t tunerCount() const;
  const char* tunerName(int32_t row) const;
  void setTunerType(int32_t row);
  void setAltAddress(int32_t on);
  uint16_t bandWord(uint32_t frequency) const;
  bool tune(uint32_t frequency);
  uint32_t dividerToFrequency(uint16_t divider) const;
  // The locked station's frequency near the one asked for, or -1.
  int32_t fineTune(uint32_t frequency);

  int32_t tunerType() const { return tunerType_; }
  bool failed() const { return failed_ != 0; }
  platform::Library library() const { return library_; }
  int32_t i2cAddress() const { return i2cAddress_; }

 private:
  void chooseAddress();

  int32_t tunerType_ = 0;
  uint8_t failed_ = 0;
  platform::Library library_ = nullptr;
  int32_t altAddress_ = 0;
  int32_t i2cAddress_ = 0;
  uint32_t keptControlBits_ = 0;  // set in both field control registers at every write
  bool hueSaved_ = false;
  uint32_t savedHue_ = 0;
};
