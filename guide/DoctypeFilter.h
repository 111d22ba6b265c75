// Guide files as grabbers write them open with <!DOCTYPE tv SYSTEM "xmltv.dtd">, and the XML parser, with
// DTDs prohibited so that no file can expand entities or fetch a DTD, refuses any document type
// declaration. This blanks such a declaration out of the file's first bytes before the parser reads them,
// when it only names an outside DTD: one with a DTD of its own inside ("[...]") stays, and the parser
// refuses it. The scan looks at the prolog only (the XML declaration, comments, processing instructions),
// in an encoding that writes ASCII as itself (UTF-8, ISO-8859-x); it is no XML parser, and line ends stay
// where they were, so the parser's line numbers still fit the file.
#pragma once

#include <string>

namespace guide {

enum class Doctype {
  none,            // no declaration before the root element
  blanked,         // an outside DTD's declaration, now spaces
  ownDtd,          // a declaration with a DTD inside it: left for the parser to refuse
  notInThePrefix,  // the prolog runs past the bytes given, or the text is not ASCII-like: left alone
};

Doctype blankOutsideDoctype(std::string& prefix);

}  // namespace guide
