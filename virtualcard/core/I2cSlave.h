// A slave on the card's I2C bus, watched at the level of its two lines: it sees start and stop
// conditions, shifts bits in on clock edges, acknowledges by pulling the data line low, and shifts its
// target's bytes out for a read. Every message from start to stop is handed on decoded.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace vc {

// The device behind the slave (the tuner): which address it answers, what it is sent, what it answers.
class I2cTarget {
 public:
  virtual ~I2cTarget() = default;
  virtual bool answers(uint8_t address) const = 0;
  // A whole write message addressed to it, without the address byte.
  virtual void received(const std::vector<uint8_t>& bytes) = 0;
  virtual uint8_t nextReadByte() = 0;
};

// One message as it went over the wire.
struct I2cMessage {
  struct Byte {
    uint8_t value;
    char ack;  // '+' data held low on the ninth clock, '-' left high, '?' no ninth clock
  };
  std::vector<Byte> bytes;  // the address first
  int partialBits = 0;      // bits of an unfinished byte when it ended
  bool restarted = false;   // ended by a new start condition instead of a stop
  // "C0+ 04+ F3+", then " partial:N" and " restart" when they apply.
  std::string text() const;
};

class I2cSlave {
 public:
  using MessageSink = std::function<void(const I2cMessage&)>;

  I2cSlave(I2cTarget& target, MessageSink sink);

  // The master's new line states: SCL in bit 1, SDA in bit 0, 1 releasing the line.
  void masterDrives(bool clock, bool data);
  // The lines as the wired-AND bus has them.
  bool clockLine() const { return masterClock_; }
  bool dataLine() const { return masterData_ && !holdingData_; }
  // Bus idle, nothing held, no message open.
  void reset();

 private:
  enum class Phase { idle, receiving, slaveAck, sending, masterAck, waitingForStop };

  void dataChangedWhileClockHigh(bool data);
  void start();
  void stop();
  void finishMessage(bool restarted);
  void clockFell();
  void commit(bool bit);
  void byteIn(uint8_t byte);
  void ninthClockIn(bool bit);
  void bitOut(bool bit);
  void masterAnswered(bool bit);
  void loadReadByte();

  I2cTarget& target_;
  MessageSink sink_;
  bool masterClock_ = true, masterData_ = true;
  bool holdingData_ = false;
  bool pending_ = false;  // a bit sampled on the rising clock, taken when the clock falls again
  bool sampled_ = false;
  Phase phase_ = Phase::idle;
  int bits_ = 0;
  uint8_t shift_ = 0;
  uint8_t readByte_ = 0;
  bool addressed_ = false;
  bool reading_ = false;
  I2cMessage message_;
};

}  // namespace vc
