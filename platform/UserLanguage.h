// The user's language as a two- or three-letter ISO 639 code in lower case ("de", "en"), for choosing
// among a guide's texts; empty when the system does not say.
#pragma once

#include <string>

namespace platform {

std::string userLanguage();

}  // namespace platform
