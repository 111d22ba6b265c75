// The encodings a settings file may be saved in. The program writes the ANSI code page (Windows-1252),
// but a file edited by hand may carry a UTF-8 or UTF-16 byte order mark; the platform's profile calls then
// keep that encoding, and so do we. Inside, a Unicode file is held as UTF-8, so the parser and the writer
// see bytes in every case; the program's own texts are ANSI and are converted at the edge.
#pragma once

#include <string>
#include <string_view>

enum class ProfileEncoding { ansi, utf8, utf16le, utf16be };

struct DecodedProfile {
  ProfileEncoding encoding = ProfileEncoding::ansi;
  // ANSI bytes, or UTF-8 for the Unicode encodings. A UTF-8 file's bytes stay as they are, valid or not, so
  // that a save gives them back; they read as the platform reads them through innerToAnsi.
  std::string text;
  std::string tail;  // the odd last byte of a UTF-16 file: no character, but the file's own
};

// Looks at the byte order mark. An ANSI file's bytes become the text as they are, without a copy.
DecodedProfile decodeProfile(std::string bytes);
// The file's bytes, byte order mark included (and only where the encoding has one): ANSI text that would
// begin like a byte order mark gets a blank line first, so the next start does not read it as Unicode.
std::string encodeProfile(ProfileEncoding encoding, const std::string& text, const std::string& tail = "");

// The program's ANSI text in the file's inner form, and back. Characters the ANSI code page has no place
// for read as '?', one per UTF-16 unit; invalid UTF-8 reads as U+FFFD, as the platform reads it.
std::string ansiToInner(ProfileEncoding encoding, std::string_view ansi);
std::string innerToAnsi(ProfileEncoding encoding, std::string_view inner);
