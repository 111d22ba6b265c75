// Guide files in an encoding of one byte a character (ISO-8859-1 and -15, windows-1252), which older grabbers
// write: the XML parser of Windows reads them, Wine's reads only UTF-8 and UTF-16. So the file's stream
// hands the parser such a file as UTF-8, its declaration saying so, and both read it alike.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace guide {

enum class SingleByte { none, windows1252, iso8859_15 };

// The encoding that the XML declaration at the start of prefix names, when it is one of these; its name
// in the declaration then becomes UTF-8, and `after` is where the declaration ends (the text from there
// on is still in the old encoding).
SingleByte takeSingleByteEncoding(std::string& prefix, size_t& after);
// bytes in that encoding, appended as UTF-8. ISO-8859-1 is read as windows-1252, as browsers read it:
// files that say ISO-8859-1 often hold the euro and the quotes of 0x80 to 0x9F.
void appendAsUtf8(std::string& out, std::string_view bytes, SingleByte encoding);

}  // namespace guide
