#include "virtualcard/core/VirtualTuner.h"

#include <cmath>
#include <cstdlib>

namespace vc {

namespace {
constexpr uint8_t controlByteMark = 0x80;  // a control byte has bit 7 set, a divider's high byte has it clear
constexpr uint8_t dividerHighMask = 0x7F;
constexpr double stepsPer10kHz = 0.16;
constexpr double tenKHzPerStep = 6.25;
constexpr int signalLossPerStep = 35;
constexpr int fullSignal = 100;
}  // namespace

VirtualTuner::VirtualTuner(const CardSettings& settings) : settings_(settings) {}

bool VirtualTuner::answers(uint8_t address) const {
  return settings_.tunerPresent && address == settings_.tunerAddress;
}

// Pairs of bytes: a divider (high byte first) or a control and band byte; a lone last byte is ignored.
void VirtualTuner::received(const std::vector<uint8_t>& bytes) {
  for (size_t i = 0; i + 1 < bytes.size(); i += 2) {
    if (bytes[i] & controlByteMark)
      bandWord_ = static_cast<uint32_t>(bytes[i]) << 8 | bytes[i + 1];
    else
      divider_ = static_cast<uint32_t>(bytes[i] & dividerHighMask) << 8 | bytes[i + 1];
  }
}

uint8_t VirtualTuner::nextReadByte() { return status(); }

void VirtualTuner::reset() { divider_ = bandWord_ = 0; }

uint32_t VirtualTuner::frequency() const {
  if (divider_ <= settings_.tunerIfSteps) return 0;
  return static_cast<uint32_t>((divider_ - settings_.tunerIfSteps) * tenKHzPerStep);
}

Reception VirtualTuner::reception() const {
  Reception best;
  if (!settings_.signal || divider_ <= settings_.tunerIfSteps) return best;
  long steps = static_cast<long>(divider_ - settings_.tunerIfSteps);
  for (size_t i = 0; i < settings_.stations.size(); ++i) {
    long stationSteps = std::lround(settings_.stations[i].frequency * stepsPer10kHz);
    long offset = steps - stationSteps;
    if (std::labs(offset) <= reach && (best.station < 0 || std::labs(offset) < std::abs(best.offset))) {
      best.station = static_cast<int>(i);
      best.offset = static_cast<int>(offset);
    }
  }
  if (best.station >= 0) {
    int signal = fullSignal - signalLossPerStep * std::abs(best.offset);
    best.signal = signal > 0 ? signal : 0;
  }
  return best;
}

// Locked with the AFC pointing at a station within reach; locked on nothing (AFC 4) with none near;
// never locked without a signal.
uint8_t VirtualTuner::status() const {
  if (!settings_.signal) return 0;
  Reception r = reception();
  uint8_t afc = r.station < 0   ? tunerStatus::AFC_NO_STATION
                : r.offset >= 2 ? tunerStatus::AFC_FAR_ABOVE
                : r.offset == 1 ? tunerStatus::AFC_ABOVE
                : r.offset == 0 ? tunerStatus::AFC_ON
                                : tunerStatus::AFC_BELOW;
  return tunerStatus::FL | afc;
}

}  // namespace vc
