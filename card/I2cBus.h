// The software I2C bus master on the chip's I2C register: the program drives the clock and data lines
// itself and reads the data line back. Addresses are the 8-bit forms that go on the wire (write address
// with bit 0 clear, read address one above).
#pragma once

#include <cstdint>

// Line level: each leaves the lines as its comment says; none takes the bus lock.
void i2cPause();                 // gives the lines time to settle: five yields
void i2cStart();                 // start condition; leaves the clock low, data low
void i2cStop();                  // stop condition; leaves both lines high (bus free)
void i2cSendBit(uint32_t bit);   // one clock pulse; leaves the clock low, data as sent
uint32_t i2cReadAck();           // ninth clock; 1 when the slave held data low. Leaves clock low, data high
uint32_t i2cSendByte(uint32_t byte);   // eight bits, most significant first, then the acknowledge
uint32_t i2cReadByte(uint32_t last);   // eight bits in, then the master's acknowledge (none when last)

// Whole messages: each holds the bus lock from its start condition to its stop condition.
bool i2cWriteWord(uint32_t address, uint32_t word);
bool i2cWriteTwoWords(uint32_t address, uint32_t first, uint32_t second);
uint32_t i2cReadOne(uint32_t readAddress);
