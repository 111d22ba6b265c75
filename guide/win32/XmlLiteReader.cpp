#include "guide/win32/XmlLiteReader.h"

#include <windows.h>

#include <string>

namespace guide {

namespace {

using CreateReader = HRESULT(WINAPI*)(REFIID, void**, IMalloc*);

constexpr const char* libraryName = "\\xmllite.dll";
// Deeper than any XMLTV file nests, shallow enough that no file runs the parser out of stack.
constexpr LONG_PTR deepestElement = 256;

// Bound once for the process: the library stays loaded, as it would had it been linked.
CreateReader createReaderEntry() {
  static CreateReader entry = [] {
    char folder[MAX_PATH];
    UINT length = GetSystemDirectoryA(folder, MAX_PATH);
    if (length == 0 || length >= MAX_PATH) return CreateReader();
    HMODULE library = LoadLibraryA((std::string(folder) + libraryName).c_str());
    return library ? reinterpret_cast<CreateReader>(reinterpret_cast<void*>(GetProcAddress(library, "CreateXmlReader")))
                   : CreateReader();
  }();
  return entry;
}

}  // namespace

IXmlReader* createXmlReader() {
  CreateReader create = createReaderEntry();
  IXmlReader* reader = nullptr;
  if (!create || FAILED(create(__uuidof(IXmlReader), reinterpret_cast<void**>(&reader), nullptr))) return nullptr;
  reader->SetProperty(XmlReaderProperty_DtdProcessing, DtdProcessing_Prohibit);
  reader->SetProperty(XmlReaderProperty_MaxElementDepth, deepestElement);
  return reader;
}

}  // namespace guide
