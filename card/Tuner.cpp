// The tuner: its type and address, the divider and band bytes for a frequency, and the fine-tuning
// search that follows the tuner's AFC answer to a station near the frequency asked for.
#include "card/I2cBus.h"
#include "card/TunerTable.h"
#include "card/TvCard.h"
#include "platform/Platform.h"

namespace {

constexpr double stepsPer10kHz = 0.16;  // 10 kHz / 62.5 kHz
constexpr double tenKHzPerStep = 6.25;
constexpr uint32_t settleMilliseconds = 150;  // the tuner's PLL and AFC need this after a new divider
constexpr uint16_t searchHalfWidth = 7;       // the search stays strictly within 6 steps of its start
constexpr int32_t searchTries = 10;
constexpr int32_t notFound = -1;

// Every conversion to an integer drops the fraction.
uint32_t stepsOf(uint32_t frequency) { return static_cast<uint32_t>(frequency * stepsPer10kHz); }

uint32_t dividerOf(const TunerSpec& tuner, uint32_t frequency) {
  return static_cast<uint32_t>(tuner.ifSteps + frequency * stepsPer10kHz);
}

// Spins rather than sleeps: the scan wants the answer as soon as it is there.
void waitForSettle() {
  uint32_t start = platform::milliseconds();
  while (platform::milliseconds() - start < settleMilliseconds) {
  }
}

bool insideWindow(uint16_t start, uint16_t current) {
  return static_cast<uint16_t>(start - searchHalfWidth) < current &&
         current < static_cast<uint16_t>(start + searchHalfWidth);
}

}  // namespace

int32_t TvCard::tunerCount() const { return tunerSpecCount; }

const char* TvCard::tunerName(int32_t row) const {
  return row >= 0 && row < tunerSpecCount ? tunerSpecs[row].name : "";
}

// Cards wire the tuner's address pin either way; the alternative is the other of the two usual ones.
void TvCard::chooseAddress() {
  uint8_t address = tunerSpecs[tunerType_].address;
  if (altAddress_) address = address == tuner::addressPhilips ? tuner::addressTemic : tuner::addressPhilips;
  i2cAddress_ = address;
}

void TvCard::setTunerType(int32_t row) {
  if (row < 0 || row >= tunerSpecCount) return;
  tunerType_ = row;
  chooseAddress();
}

void TvCard::setAltAddress(int32_t on) {
  altAddress_ = on;
  chooseAddress();
}

// The band follows the received frequency itself; a step count on a limit belongs to the lower band.
uint16_t TvCard::bandWord(uint32_t frequency) const {
  const TunerSpec& tuner = tunerSpecs[tunerType_];
  uint32_t steps = stepsOf(frequency);
  if (steps <= tuner.lowBandLimit) return tuner.bandWordLow;
  if (steps <= tuner.midBandLimit) return tuner.bandWordMid;
  return tuner.bandWordHigh;
}

bool TvCard::tune(uint32_t frequency) {
  uint32_t divider = dividerOf(tunerSpecs[tunerType_], frequency);
  return i2cWriteTwoWords(i2cAddress_, divider & 0xFFFF, bandWord(frequency));
}

uint32_t TvCard::dividerToFrequency(uint16_t divider) const {
  uint32_t steps = static_cast<uint32_t>(divider) - tunerSpecs[tunerType_].ifSteps;
  // Taken through 64 bits so that a divider below the IF wraps instead of overflowing the conversion.
  return static_cast<uint32_t>(static_cast<uint64_t>(steps * tenKHzPerStep));
}

// Programs the frequency, then moves the divider one step at a time the way the tuner's AFC points,
// until the tuner says it sits on a station, or gives up.
int32_t TvCard::fineTune(uint32_t frequency) {
  const uint16_t start = static_cast<uint16_t>(dividerOf(tunerSpecs[tunerType_], frequency));
  if (!i2cWriteTwoWords(i2cAddress_, start, bandWord(frequency))) return notFound;
  uint16_t current = start;
  bool locked = false;
  for (int32_t tries = 0; tries < searchTries;) {
    waitForSettle();
    uint32_t status = i2cReadOne(static_cast<uint32_t>(i2cAddress_) + 1);
    if (status & tuner::STATUS_FL) {
      switch (status & tuner::STATUS_AFC) {
        case tuner::AFC_FAR_ABOVE:
        case tuner::AFC_ABOVE:
          --current;
          if (!i2cWriteWord(i2cAddress_, current)) return notFound;
          break;
        case tuner::AFC_ON:
          locked = true;
          break;
        case tuner::AFC_BELOW:
          ++current;
          if (!i2cWriteWord(i2cAddress_, current)) return notFound;
          break;
        case tuner::AFC_NO_STATION:
          return notFound;
        default:
          break;
      }
    }
    ++tries;
    if (locked) return static_cast<int32_t>(dividerToFrequency(current));
    if (!insideWindow(start, current)) return notFound;
  }
  return notFound;
}
