#include "guide/win32/XmltvFileReader.h"

#include <windows.h>

#include <string>
#include <vector>

#include "guide/win32/GuideFileStream.h"
#include "guide/win32/XmlLiteReader.h"

namespace guide {

namespace {

constexpr char rootName[] = "tv";
constexpr HRESULT dtdProhibited = static_cast<HRESULT>(WC_E_DTDPROHIBITED);
constexpr HRESULT inputEnded = static_cast<HRESULT>(MX_E_INPUTEND);
// Nodes in a row at one place of the file taken for the end of the input: each node of a file that is read
// on lies further in.
constexpr size_t mostStalls = 16;

bool fileSize(const char* path, uint64_t& size) {
  WIN32_FILE_ATTRIBUTE_DATA data;
  if (!GetFileAttributesExA(path, GetFileExInfoStandard, &data) || (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
    return false;
  size = static_cast<uint64_t>(data.nFileSizeHigh) << 32 | data.nFileSizeLow;
  return true;
}

void utf8(const WCHAR* text, UINT length, std::string& out) {
  out.resize(static_cast<size_t>(length) * 3);
  int n = length == 0 ? 0
                      : WideCharToMultiByte(CP_UTF8, 0, text, static_cast<int>(length), &out[0],
                                            static_cast<int>(out.size()), nullptr, nullptr);
  out.resize(n > 0 ? static_cast<size_t>(n) : 0);
}

// The parser's nodes as the builder's events.
class Pump {
 public:
  Pump(IXmlReader& reader, GuideBuilder& builder) : reader_(reader), builder_(builder) {}

  HRESULT run() {
    XmlNodeType type;
    HRESULT result;
    size_t stalls = 0;
    UINT line = 0, column = 0;
    while ((result = reader_.Read(&type)) == S_OK) {
      // Wine's parser, given a file that ends within a text, a comment or white space, hands out the same
      // node again and again without reading on: the input has ended.
      UINT nowLine = 0, nowColumn = 0;
      reader_.GetLineNumber(&nowLine);
      reader_.GetLinePosition(&nowColumn);
      stalls = nowLine == line && nowColumn == column ? stalls + 1 : 0;
      if (stalls > mostStalls) return inputEnded;
      line = nowLine;
      column = nowColumn;
      if (type == XmlNodeType_Element) element();
      else if (type == XmlNodeType_EndElement) end();
      else if (type == XmlNodeType_Text || type == XmlNodeType_CDATA) text();
    }
    return result;
  }
  bool rootSeen() const { return rootSeen_; }
  bool rootIsTv() const { return rootIsTv_; }
  size_t openElements() const { return open_; }

 private:
  void element() {
    const WCHAR* name = nullptr;
    UINT length = 0;
    reader_.GetLocalName(&name, &length);
    utf8(name, length, name_);
    if (!rootSeen_) rootIsTv_ = name_ == rootName;
    rootSeen_ = true;
    const bool empty = reader_.IsEmptyElement() != FALSE;
    size_t count = 0;
    for (HRESULT more = reader_.MoveToFirstAttribute(); more == S_OK; more = reader_.MoveToNextAttribute(), ++count) {
      if (count == names_.size()) {
        names_.emplace_back();
        values_.emplace_back();
      }
      const WCHAR* value = nullptr;
      UINT valueLength = 0;
      reader_.GetLocalName(&name, &length);
      reader_.GetValue(&value, &valueLength);
      utf8(name, length, names_[count]);
      utf8(value, valueLength, values_[count]);
    }
    reader_.MoveToElement();
    attributes_.clear();
    for (size_t i = 0; i < count; ++i) attributes_.push_back({names_[i], values_[i]});
    builder_.startElement(name_, attributes_.data(), attributes_.size());
    if (empty)
      builder_.endElement();
    else
      ++open_;
  }

  void end() {
    builder_.endElement();
    if (open_ > 0) --open_;
  }

  void text() {
    const WCHAR* value = nullptr;
    UINT length = 0;
    reader_.GetValue(&value, &length);
    utf8(value, length, text_);
    builder_.text(text_);
  }

  IXmlReader& reader_;
  GuideBuilder& builder_;
  std::string name_, text_;
  std::vector<std::string> names_, values_;
  std::vector<XmlAttribute> attributes_;
  bool rootSeen_ = false, rootIsTv_ = false;
  size_t open_ = 0;
};

GuideOutcome outcomeOf(HRESULT result, const Pump& pump, const GuideFileStream& stream) {
  if (stream.tooLarge()) return GuideOutcome::tooLarge;
  if (result == S_FALSE) {
    if (!pump.rootIsTv()) return GuideOutcome::notXmltv;
    return pump.openElements() > 0 ? GuideOutcome::cutOff : GuideOutcome::loaded;
  }
  if (!pump.rootSeen()) {
    if (result == dtdProhibited || stream.doctype() == Doctype::ownDtd) return GuideOutcome::ownDtd;
    return GuideOutcome::notXmltv;
  }
  if (!pump.rootIsTv()) return GuideOutcome::notXmltv;
  return stream.reachedEnd() || result == inputEnded ? GuideOutcome::cutOff : GuideOutcome::damaged;
}

}  // namespace

GuideLoad readXmltvFile(const char* path, const LocalFromUtc& localFromUtc) {
  GuideLoad load;
  uint64_t size = 0;
  if (!fileSize(path, size)) return load;
  // A packed file's unpacked size is counted as it unpacks (its trailer may lie, or be cut off).
  if (size > largestGuideFile) {
    load.outcome = GuideOutcome::tooLarge;
    return load;
  }
  GuideFileStream* stream = nullptr;
  IXmlReader* reader = createXmlReader();
  if (!reader || !GuideFileStream::open(path, stream)) {
    if (reader) reader->Release();
    return load;
  }
  GuideBuilder builder(localFromUtc);
  Pump pump(*reader, builder);
  HRESULT result = reader->SetInput(stream);
  if (SUCCEEDED(result)) result = pump.run();
  load.outcome = outcomeOf(result, pump, *stream);
  if (load.outcome == GuideOutcome::damaged) {
    UINT line = 0, column = 0;
    reader->GetLineNumber(&line);
    reader->GetLinePosition(&column);
    load.line = line;
    load.column = column;
  }
  reader->SetInput(nullptr);
  reader->Release();
  stream->Release();
  load.model = builder.finish(load.report);
  if (load.outcome == GuideOutcome::notXmltv || load.outcome == GuideOutcome::tooLarge ||
      load.outcome == GuideOutcome::ownDtd)
    load.model = GuideModel();
  return load;
}

}  // namespace guide
