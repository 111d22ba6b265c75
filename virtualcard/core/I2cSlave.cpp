#include "virtualcard/core/I2cSlave.h"

#include <cstdio>

namespace vc {

namespace {
constexpr int bitsPerByte = 8;
constexpr uint8_t readBit = 0x01;
constexpr uint8_t topBit = 0x80;
}  // namespace

std::string I2cMessage::text() const {
  std::string out;
  char part[16];
  for (const Byte& byte : bytes) {
    std::snprintf(part, sizeof part, "%s%02X%c", out.empty() ? "" : " ", byte.value, byte.ack);
    out += part;
  }
  if (partialBits > 0) {
    std::snprintf(part, sizeof part, "%spartial:%d", out.empty() ? "" : " ", partialBits);
    out += part;
  }
  if (restarted) out += out.empty() ? "restart" : " restart";
  return out;
}

I2cSlave::I2cSlave(I2cTarget& target, MessageSink sink) : target_(target), sink_(std::move(sink)) {}

void I2cSlave::reset() {
  masterClock_ = masterData_ = true;
  holdingData_ = pending_ = false;
  phase_ = Phase::idle;
  message_ = I2cMessage{};
}

// When both lines change at once the data line is taken to move while the clock is low, so a careless
// master never makes a start or stop condition by accident.
void I2cSlave::masterDrives(bool clock, bool data) {
  bool wasData = dataLine();
  if (masterClock_ && !clock) {
    masterClock_ = false;
    clockFell();
  }
  masterData_ = data;
  bool nowData = dataLine();
  if (masterClock_ && nowData != wasData) dataChangedWhileClockHigh(nowData);
  if (!masterClock_ && clock) {
    masterClock_ = true;
    pending_ = true;
    sampled_ = dataLine();
  }
}

void I2cSlave::dataChangedWhileClockHigh(bool data) {
  // The bit sampled on this clock was no bit: the master used the clock's high time for a condition.
  pending_ = false;
  if (data)
    stop();
  else
    start();
}

void I2cSlave::start() {
  if (phase_ != Phase::idle) finishMessage(true);
  message_ = I2cMessage{};
  phase_ = Phase::receiving;
  bits_ = 0;
  shift_ = 0;
  addressed_ = reading_ = false;
  holdingData_ = false;
}

void I2cSlave::stop() {
  if (phase_ == Phase::idle) return;
  finishMessage(false);
  phase_ = Phase::idle;
  holdingData_ = false;
}

void I2cSlave::finishMessage(bool restarted) {
  if (phase_ == Phase::receiving || phase_ == Phase::sending) message_.partialBits = bits_;
  message_.restarted = restarted;
  if (addressed_ && !reading_ && !restarted && message_.partialBits == 0 &&
      (phase_ == Phase::receiving || phase_ == Phase::waitingForStop)) {
    std::vector<uint8_t> data;
    for (size_t i = 1; i < message_.bytes.size(); ++i) data.push_back(message_.bytes[i].value);
    target_.received(data);
  }
  sink_(message_);
  message_ = I2cMessage{};
}

void I2cSlave::clockFell() {
  if (!pending_) return;
  pending_ = false;
  commit(sampled_);
}

void I2cSlave::commit(bool bit) {
  switch (phase_) {
    case Phase::receiving:
      shift_ = static_cast<uint8_t>(shift_ << 1 | (bit ? 1 : 0));
      if (++bits_ == bitsPerByte) byteIn(shift_);
      break;
    case Phase::slaveAck:
      ninthClockIn(bit);
      break;
    case Phase::sending:
      bitOut(bit);
      break;
    case Phase::masterAck:
      masterAnswered(bit);
      break;
    case Phase::idle:
    case Phase::waitingForStop:
      break;
  }
}

// The first byte is the address; the slave holds data low through the ninth clock when it is spoken to.
void I2cSlave::byteIn(uint8_t byte) {
  if (message_.bytes.empty()) {
    addressed_ = target_.answers(static_cast<uint8_t>(byte & ~readBit));
    reading_ = (byte & readBit) != 0;
  }
  message_.bytes.push_back({byte, '?'});
  holdingData_ = addressed_;
  phase_ = Phase::slaveAck;
}

void I2cSlave::ninthClockIn(bool bit) {
  message_.bytes.back().ack = bit ? '-' : '+';
  holdingData_ = false;
  bits_ = 0;
  shift_ = 0;
  if (addressed_ && reading_ && message_.bytes.size() == 1) {
    phase_ = Phase::sending;
    loadReadByte();
  } else {
    phase_ = Phase::receiving;
  }
}

void I2cSlave::loadReadByte() {
  readByte_ = target_.nextReadByte();
  holdingData_ = (readByte_ & topBit) == 0;
}

// The clock is low again: the next bit goes on the data line, or the line is let go for the master.
void I2cSlave::bitOut(bool bit) {
  shift_ = static_cast<uint8_t>(shift_ << 1 | (bit ? 1 : 0));
  if (++bits_ == bitsPerByte) {
    message_.bytes.push_back({shift_, '?'});
    holdingData_ = false;
    phase_ = Phase::masterAck;
    return;
  }
  holdingData_ = ((readByte_ << bits_) & topBit) == 0;
}

// A master that acknowledges wants another byte; one that does not is done reading.
void I2cSlave::masterAnswered(bool bit) {
  message_.bytes.back().ack = bit ? '-' : '+';
  bits_ = 0;
  shift_ = 0;
  if (bit) {
    phase_ = Phase::waitingForStop;
  } else {
    phase_ = Phase::sending;
    loadReadByte();
  }
}

}  // namespace vc
