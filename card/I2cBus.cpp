#include "card/I2cBus.h"

#include <mutex>

#include "card/HardwareBridge.h"
#include "card/Registers.h"
#include "platform/Platform.h"

namespace {

constexpr uint32_t bothLow = 0;
constexpr uint32_t dataHigh = bt848::I2C_SDA;  // clock low
constexpr uint32_t clockHigh = bt848::I2C_SCL;  // data low
constexpr uint32_t bothHigh = bt848::I2C_SCL | bt848::I2C_SDA;
constexpr int pauseYields = 5;
constexpr int bitsPerByte = 8;
constexpr uint32_t byteMask = 0xFF;

// One bus, driven from the interface thread and the scan thread alike: a message must never have
// another thread's line changes in the middle of it.
std::mutex bus;

void setLines(uint32_t lines) {
  writeRegister(bt848::I2C, lines);
  i2cPause();
}

bool dataLineHigh() { return (readRegister(bt848::I2C) & bt848::I2C_SDA) != 0; }

uint32_t writeWordUnlocked(uint32_t address, uint32_t word) {
  i2cStart();
  // The tuner answers only its own address; a missing tuner shows in the last acknowledge just as well.
  i2cSendByte(address);
  i2cSendByte((word >> bitsPerByte) & byteMask);
  uint32_t ack = i2cSendByte(word & byteMask);
  i2cStop();
  return ack;
}

}  // namespace

// The bus runs as fast as the scheduler lets it; there is no fixed bit time.
void i2cPause() {
  for (int i = 0; i < pauseYields; ++i) platform::yield();
}

void i2cStart() {
  setLines(dataHigh);
  setLines(bothHigh);
  setLines(clockHigh);  // data falls while the clock is high
  setLines(bothLow);
}

void i2cStop() {
  setLines(bothLow);
  setLines(clockHigh);
  setLines(bothHigh);  // data rises while the clock is high
}

void i2cSendBit(uint32_t bit) {
  uint32_t data = bit ? dataHigh : bothLow;
  setLines(data);
  setLines(data | bt848::I2C_SCL);
  setLines(data);
}

uint32_t i2cReadAck() {
  setLines(dataHigh);  // release data so the slave can pull it low
  setLines(bothHigh);
  uint32_t ack = dataLineHigh() ? 0 : 1;
  setLines(dataHigh);
  return ack;
}

uint32_t i2cSendByte(uint32_t byte) {
  setLines(bothLow);
  for (int bit = bitsPerByte - 1; bit >= 0; --bit) i2cSendBit((byte >> bit) & 1);
  return i2cReadAck();
}

uint32_t i2cReadByte(uint32_t last) {
  setLines(dataHigh);
  uint32_t byte = 0;
  for (int bit = bitsPerByte - 1; bit >= 0; --bit) {
    setLines(bothHigh);
    if (dataLineHigh()) byte |= 1u << bit;
    setLines(dataHigh);
  }
  // The master acknowledges every byte but the last, which tells the slave to let go of the data line.
  i2cSendBit(last ? 1 : 0);
  return byte;
}

bool i2cWriteWord(uint32_t address, uint32_t word) {
  std::lock_guard<std::mutex> hold(bus);
  return writeWordUnlocked(address, word) == 1;
}

// Two separate messages; the second is pointless when nobody took the first.
bool i2cWriteTwoWords(uint32_t address, uint32_t first, uint32_t second) {
  if (!i2cWriteWord(address, first)) return false;
  return i2cWriteWord(address, second);
}

uint32_t i2cReadOne(uint32_t readAddress) {
  std::lock_guard<std::mutex> hold(bus);
  i2cStart();
  // The acknowledge is not looked at: a silent tuner leaves data high, so the byte reads as all ones,
  // whose AFC value the search passes over.
  i2cSendByte(readAddress);
  uint32_t byte = i2cReadByte(1);
  i2cStop();
  return byte;
}
