// The platform's XML pull parser (XmlLite), loaded from the system folder: a reader with DTDs prohibited.
#pragma once

#include <xmllite.h>

namespace guide {

// A new reader, or nullptr when the system has no XmlLite (it has since Windows XP SP3 and Vista).
IXmlReader* createXmlReader();

}  // namespace guide
