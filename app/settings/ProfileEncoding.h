// The encodings a settings file may be saved in. The program writes the ANSI code page (Windows-1252),
// but a file edited by hand may carry a UTF-8 or UTF-16 byte order mark; the platform's profile calls then
// keep that encoding, and so do we. Inside, a Unicode file is held as UTF-8, so the parser and the writer
// see bytes in every case; the program's own texts are ANSI and are converted at the edge.
#pragma once

#include <string>

enum class ProfileEncoding { ansi, utf8, utf16le, utf16be };

struct DecodedProfile {
  ProfileEncoding encoding = ProfileEncoding::ansi;
  std::string text;  // ANSI bytes, or UTF-8 for the Unicode encodings
};

// Looks at the byte order mark; invalid UTF-8 becomes U+FFFD, as the platform reads it.
DecodedProfile decodeProfile(const std::string& bytes);
// The file's bytes, byte order mark included.
std::string encodeProfile(ProfileEncoding encoding, const std::string& text);

// The program's ANSI text in the file's inner form, and back. Characters the ANSI code page has no place
// for read as '?', one per UTF-16 unit.
std::string ansiToInner(ProfileEncoding encoding, const std::string& ansi);
std::string innerToAnsi(ProfileEncoding encoding, const std::string& inner);
