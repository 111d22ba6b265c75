#include "guide/DoctypeFilter.h"

#include <string_view>

namespace guide {

namespace {

constexpr std::string_view byteOrderMark = "\xEF\xBB\xBF";
constexpr std::string_view doctypeOpen = "<!DOCTYPE";

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

bool startsWith(const std::string& text, size_t at, std::string_view what) {
  return text.compare(at, what.size(), what) == 0;
}

// Past the end of what opens at `at` and closes with `close`; npos when it does not close in the text.
size_t past(const std::string& text, size_t at, std::string_view close) {
  size_t end = text.find(close, at);
  return end == std::string::npos ? end : end + close.size();
}

}  // namespace

Doctype blankOutsideDoctype(std::string& prefix) {
  size_t at = startsWith(prefix, 0, byteOrderMark) ? byteOrderMark.size() : 0;
  for (;;) {
    while (at < prefix.size() && isSpace(prefix[at])) ++at;
    if (at >= prefix.size()) return Doctype::notInThePrefix;
    if (startsWith(prefix, at, "<?")) {
      at = past(prefix, at + 2, "?>");
    } else if (startsWith(prefix, at, "<!--")) {
      at = past(prefix, at + 4, "-->");
    } else if (startsWith(prefix, at, doctypeOpen)) {
      break;
    } else {
      return prefix[at] == '<' ? Doctype::none : Doctype::notInThePrefix;
    }
    if (at == std::string::npos) return Doctype::notInThePrefix;
  }
  // The declaration ends at the first ">" outside its quoted system and public names.
  char quote = 0;
  for (size_t end = at + doctypeOpen.size(); end < prefix.size(); ++end) {
    const char c = prefix[end];
    if (quote) {
      if (c == quote) quote = 0;
    } else if (c == '"' || c == '\'') {
      quote = c;
    } else if (c == '[') {
      return Doctype::ownDtd;
    } else if (c == '>') {
      for (size_t i = at; i <= end; ++i)
        if (prefix[i] != '\r' && prefix[i] != '\n') prefix[i] = ' ';
      return Doctype::blanked;
    }
  }
  return Doctype::notInThePrefix;
}

}  // namespace guide
