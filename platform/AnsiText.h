// UTF-8 text (the guide's) as the program's ANSI code page shows it in its controls: every character the
// code page lacks, and every byte that is no UTF-8, becomes the replacement character "?". On Windows the
// code page is the system's; elsewhere it is Windows-1252.
#pragma once

#include <string>
#include <string_view>

namespace platform {

constexpr char ansiReplacement = '?';

std::string ansiFromUtf8(std::string_view utf8);

}  // namespace platform
