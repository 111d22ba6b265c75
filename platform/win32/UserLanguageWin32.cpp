/*
 * Gives the user's ISO 639 language code from the Windows locale in lower case, or an empty string
 * on failure.
 */
#include "platform/UserLanguage.h"

#include <windows.h>

namespace platform {

std::string userLanguage() {
  char code[16] = "";
  if (GetLocaleInfoA(LOCALE_USER_DEFAULT, LOCALE_SISO639LANGNAME, code, sizeof code) <= 0) return std::string();
  std::string language(code);
  for (char& c : language)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return language;
}

}  // namespace platform
