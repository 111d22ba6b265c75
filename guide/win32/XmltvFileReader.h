// Reads an XMLTV file (.xml, or .xml.gz unpacked with zlib) into a guide model: the platform's XML pull
// parser feeds the guide builder. A file larger than largestGuideFile, one that is not XMLTV, one that is
// cut off or damaged, is told apart in the outcome; of a cut or damaged one the programmes read whole
// before the fault are kept.
#pragma once

#include "guide/GuideBuilder.h"
#include "guide/GuideLoad.h"

namespace guide {

GuideLoad readXmltvFile(const char* path, const LocalFromUtc& localFromUtc);

}  // namespace guide
