#include "tests/win32/support/DialogTemplate.h"

#include <cstring>

namespace {

constexpr WORD extendedVersion = 1;
constexpr WORD extendedSignature = 0xFFFF;
constexpr WORD ordinalMarker = 0xFFFF;

// The ordinals that stand for the predefined window classes in a template.
std::wstring standardClassName(WORD ordinal) {
  switch (ordinal) {
    case 0x80: return L"Button";
    case 0x81: return L"Edit";
    case 0x82: return L"Static";
    case 0x83: return L"ListBox";
    case 0x84: return L"ScrollBar";
    case 0x85: return L"ComboBox";
    default: return L"#" + std::to_wstring(ordinal);
  }
}

// A cursor over the template's bytes that refuses every read past the end.
class Reader {
 public:
  Reader(const BYTE* data, size_t size) : data_(data), size_(size) {}

  bool ok() const { return ok_; }

  template <typename T>
  T read() {
    T value{};
    if (!ok_ || size_ - offset_ < sizeof(T)) {
      ok_ = false;
      return value;
    }
    std::memcpy(&value, data_ + offset_, sizeof(T));
    offset_ += sizeof(T);
    return value;
  }

  std::wstring readString() {
    std::wstring text;
    for (WCHAR c = read<WCHAR>(); ok_ && c != 0; c = read<WCHAR>()) text += c;
    return text;
  }

  // A name or ordinal field: 0 for none, 0xFFFF and a number, or a string.
  void readNameOrOrdinal(std::wstring& name, int& ordinal) {
    WORD first = read<WORD>();
    ordinal = -1;
    if (first == 0) return;
    if (first == ordinalMarker) {
      ordinal = read<WORD>();
      return;
    }
    name.assign(1, static_cast<WCHAR>(first));
    name += readString();
  }

  void alignToDword() {
    size_t aligned = (offset_ + 3) & ~size_t{3};
    if (aligned > size_) ok_ = false;
    else offset_ = aligned;
  }

  void skip(size_t count) {
    if (size_ - offset_ < count) ok_ = false;
    else offset_ += count;
  }

 private:
  const BYTE* data_;
  size_t size_;
  size_t offset_ = 0;
  bool ok_ = true;
};

DialogItem readItem(Reader& in) {
  DialogItem item;
  in.alignToDword();
  in.read<DWORD>();  // help id
  item.exStyle = in.read<DWORD>();
  item.style = in.read<DWORD>();
  item.x = in.read<short>();
  item.y = in.read<short>();
  item.cx = in.read<short>();
  item.cy = in.read<short>();
  item.id = static_cast<int>(in.read<DWORD>());
  int classOrdinal = -1;
  in.readNameOrOrdinal(item.className, classOrdinal);
  if (classOrdinal >= 0) item.className = standardClassName(static_cast<WORD>(classOrdinal));
  in.readNameOrOrdinal(item.text, item.textOrdinal);
  in.skip(in.read<WORD>());  // creation data
  return item;
}

}  // namespace

std::optional<DialogTemplate> parseDialogTemplate(const void* data, size_t size) {
  Reader in(static_cast<const BYTE*>(data), size);
  if (in.read<WORD>() != extendedVersion || in.read<WORD>() != extendedSignature) return std::nullopt;
  DialogTemplate dialog;
  in.read<DWORD>();  // help id
  dialog.exStyle = in.read<DWORD>();
  dialog.style = in.read<DWORD>();
  WORD count = in.read<WORD>();
  dialog.x = in.read<short>();
  dialog.y = in.read<short>();
  dialog.cx = in.read<short>();
  dialog.cy = in.read<short>();
  std::wstring menu, windowClass;
  int menuOrdinal = -1, classOrdinal = -1;
  in.readNameOrOrdinal(menu, menuOrdinal);
  in.readNameOrOrdinal(windowClass, classOrdinal);
  dialog.title = in.readString();
  if (dialog.style & (DS_SETFONT | DS_SHELLFONT)) {
    dialog.pointSize = in.read<WORD>();
    in.read<WORD>();  // weight
    in.read<BYTE>();  // italic
    in.read<BYTE>();  // character set
    dialog.font = in.readString();
  }
  for (WORD i = 0; i < count && in.ok(); ++i) dialog.items.push_back(readItem(in));
  if (!in.ok()) return std::nullopt;
  return dialog;
}

std::optional<DialogTemplate> loadDialogTemplate(HMODULE module, int id) {
  HRSRC found = FindResourceA(module, MAKEINTRESOURCEA(id), RT_DIALOG);
  if (!found) return std::nullopt;
  HGLOBAL loaded = LoadResource(module, found);
  const void* data = loaded ? LockResource(loaded) : nullptr;
  if (!data) return std::nullopt;
  return parseDialogTemplate(data, SizeofResource(module, found));
}
