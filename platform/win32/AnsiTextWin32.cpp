#include "platform/AnsiText.h"

#include <windows.h>

#include <climits>

namespace platform {

std::string ansiFromUtf8(std::string_view utf8) {
  if (utf8.empty() || utf8.size() > INT_MAX) return std::string();
  const int length = static_cast<int>(utf8.size());
  // Bytes that are no UTF-8 come back as U+FFFD, which the code page lacks, so they too end as the
  // replacement.
  int wideLength = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), length, nullptr, 0);
  if (wideLength <= 0) return std::string(utf8.size(), ansiReplacement);
  std::wstring wide(static_cast<size_t>(wideLength), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, utf8.data(), length, &wide[0], wideLength);
  // No best fit: a character the code page lacks shows as the replacement, never as a look-alike letter
  // or digit ("∞" as "8").
  const char replacement[] = {ansiReplacement, '\0'};
  int ansiLength = WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, wide.data(), wideLength, nullptr, 0,
                                       replacement, nullptr);
  if (ansiLength <= 0) return std::string(static_cast<size_t>(wideLength), ansiReplacement);
  std::string ansi(static_cast<size_t>(ansiLength), '\0');
  WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, wide.data(), wideLength, &ansi[0], ansiLength, replacement,
                      nullptr);
  return ansi;
}

}  // namespace platform
