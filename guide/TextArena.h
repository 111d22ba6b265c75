// The guide's texts in one block: each text is an offset and a length into it, so that a week of
// programmes costs one growing allocation instead of tens of thousands of small ones.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace guide {

struct TextRef {
  uint32_t offset = 0, length = 0;
};

class TextArena {
 public:
  // The most the arena holds: offsets are 32-bit, and the guide file is far smaller.
  static constexpr size_t capacity = UINT32_MAX;

  // Adds text, or gives an empty text once the arena is full.
  TextRef add(std::string_view text);
  std::string_view view(TextRef ref) const { return std::string_view(bytes_).substr(ref.offset, ref.length); }
  size_t size() const { return bytes_.size(); }
  size_t reserved() const { return bytes_.capacity(); }
  void shrink() { bytes_.shrink_to_fit(); }

 private:
  std::string bytes_;
};

}  // namespace guide
