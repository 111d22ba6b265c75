/*
 * Writes a DLGTEMPLATE and its items as a run of 16-bit words and shows it. The constructor writes
 * the header, each add appends one control and raises the header's count, and run hands the words
 * to Windows. The order of the pushes is the binary format itself, so none can move.
 */
#include "virtualcard/capture/DialogTemplate.h"

#include "virtualcard/capture/DriverModule.h"

namespace vcap {

namespace {
constexpr UINT westernCodePage = 1252;
constexpr WORD fontPoints = 8;
constexpr const char* fontFace = "MS Shell Dlg";
constexpr DWORD dialogStyle = DS_MODALFRAME | DS_SETFONT | DS_CENTER | WS_POPUP | WS_CAPTION | WS_SYSMENU;
constexpr size_t itemCountWord = 4;  // cdit follows style and extended style
constexpr WORD noMenu = 0, defaultClass = 0, noCreationData = 0, atomFollows = 0xFFFF;
}  // namespace

DialogTemplate::DialogTemplate(const char* title, short width, short height) {
  addDword(dialogStyle);
  addDword(0);
  words_.push_back(0);  // cdit, counted by add
  for (short v : {short{0}, short{0}, width, height}) words_.push_back(static_cast<WORD>(v));
  words_.push_back(noMenu);
  words_.push_back(defaultClass);
  addText(title);
  // DS_SETFONT in the style makes Windows expect the point size and the face name right here.
  words_.push_back(fontPoints);
  addText(fontFace);
}

void DialogTemplate::addDword(DWORD value) {
  words_.push_back(LOWORD(value));
  words_.push_back(HIWORD(value));
}

void DialogTemplate::alignToDword() {
  // Each item must start on a DWORD boundary: after 27 words one zero word is added, after 28
  // none.
  if (words_.size() % 2) words_.push_back(0);
}

void DialogTemplate::addText(const char* text) {
  int n = MultiByteToWideChar(westernCodePage, 0, text, -1, nullptr, 0);
  if (n <= 0) {
    // A lone zero word is an empty text, which keeps the fields after it in their places.
    words_.push_back(0);
    return;
  }
  size_t at = words_.size();
  // The length -1 makes n count the terminating zero, so "OK" takes three words.
  words_.resize(at + static_cast<size_t>(n));
  MultiByteToWideChar(westernCodePage, 0, text, -1, reinterpret_cast<wchar_t*>(&words_[at]), n);
}

void DialogTemplate::add(const DialogItem& item) {
  alignToDword();
  addDword(item.style | WS_CHILD | WS_VISIBLE);
  addDword(0);
  for (short v : {item.x, item.y, item.width, item.height}) words_.push_back(static_cast<WORD>(v));
  words_.push_back(item.id);
  words_.push_back(atomFollows);
  words_.push_back(static_cast<WORD>(item.controlClass));
  addText(item.text);
  words_.push_back(noCreationData);
  ++words_[itemCountWord];
}

INT_PTR DialogTemplate::run(HWND owner, DLGPROC procedure, LPARAM parameter) const {
  return DialogBoxIndirectParamA(driverModule(), get(), owner, procedure, parameter);
}

}  // namespace vcap
