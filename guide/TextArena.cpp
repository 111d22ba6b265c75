/*
 * Appends texts end to end and hands out offsets, which stay valid when the block moves.
 */
#include "guide/TextArena.h"

namespace guide {

TextRef TextArena::add(std::string_view text) {
  if (text.empty() || text.size() > capacity - bytes_.size()) return {};
  TextRef ref{static_cast<uint32_t>(bytes_.size()), static_cast<uint32_t>(text.size())};
  bytes_.append(text.data(), text.size());
  return ref;
}

}  // namespace guide
