// The register window of one virtual Bt848/Bt849/Bt878/Bt879: 4 KB, 32-bit registers at every fourth
// byte, holding the datasheet's reset values at power-on. The decoder registers below 0x100 are one
// byte wide, as on the chip, so their upper bits read back as 0.
#pragma once

#include <cstdint>
#include <vector>

namespace vc {

class ChipRegisters {
 public:
  static constexpr uint32_t windowSize = 0x1000;

  // hue: the hue register's power-on value (0 on the chip; another value shows a start that writes it).
  explicit ChipRegisters(uint32_t device, uint32_t hue = 0);

  // Puts every register back to its power-on value.
  void reset();
  // True for an aligned offset inside the window.
  static bool holds(uint32_t offset);
  uint32_t read(uint32_t offset) const;
  void write(uint32_t offset, uint32_t value);
  uint32_t device() const { return device_; }

 private:
  uint32_t device_;
  uint32_t hue_;
  std::vector<uint32_t> words_;
};

}  // namespace vc
