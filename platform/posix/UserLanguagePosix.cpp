#include "platform/UserLanguage.h"

#include <cstdlib>

namespace platform {

// The language of the messages' locale, as the C library chooses it: LC_ALL, then LC_MESSAGES, then LANG
// ("de_DE.UTF-8" gives "de"); "C" and "POSIX" name none.
std::string userLanguage() {
  for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = getenv(variable);
    if (!value || !*value) continue;
    std::string language;
    for (const char* p = value; *p >= 'a' && *p <= 'z' && language.size() < 3; ++p) language += *p;
    return language.size() >= 2 ? language : std::string();
  }
  return std::string();
}

}  // namespace platform
