#include "tests/e2e/probe/MessageNames.h"

#include "tests/e2e/probe/ProbeOptions.h"

#include <commctrl.h>
#include <prsht.h>

#include <cwctype>

namespace {

struct Name {
  const wchar_t* text;
  UINT value;
};

constexpr Name messages[] = {
  {L"WM_CLOSE", WM_CLOSE}, {L"WM_COMMAND", WM_COMMAND}, {L"WM_KEYDOWN", WM_KEYDOWN}, {L"WM_KEYUP", WM_KEYUP},
  {L"WM_CHAR", WM_CHAR}, {L"WM_SYSKEYDOWN", WM_SYSKEYDOWN}, {L"WM_SYSKEYUP", WM_SYSKEYUP},
  {L"WM_LBUTTONDOWN", WM_LBUTTONDOWN}, {L"WM_LBUTTONUP", WM_LBUTTONUP}, {L"WM_RBUTTONDOWN", WM_RBUTTONDOWN},
  {L"WM_RBUTTONUP", WM_RBUTTONUP}, {L"WM_MBUTTONDOWN", WM_MBUTTONDOWN}, {L"WM_MBUTTONUP", WM_MBUTTONUP},
  {L"WM_NCLBUTTONDOWN", WM_NCLBUTTONDOWN}, {L"WM_SYSCOMMAND", WM_SYSCOMMAND}, {L"WM_TIMER", WM_TIMER},
  {L"WM_QUERYENDSESSION", WM_QUERYENDSESSION}, {L"WM_ENDSESSION", WM_ENDSESSION}, {L"WM_USER", WM_USER},
  {L"BM_CLICK", BM_CLICK}, {L"BM_GETCHECK", BM_GETCHECK}, {L"BM_SETCHECK", BM_SETCHECK},
  {L"CB_GETCURSEL", CB_GETCURSEL}, {L"CB_SETCURSEL", CB_SETCURSEL}, {L"CB_GETCOUNT", CB_GETCOUNT},
  {L"EM_SETSEL", EM_SETSEL}, {L"PSM_SETCURSEL", PSM_SETCURSEL}, {L"PBM_GETPOS", PBM_GETPOS},
  {L"LVM_GETITEMCOUNT", LVM_GETITEMCOUNT},
};

constexpr Name keys[] = {
  {L"BACK", VK_BACK}, {L"TAB", VK_TAB}, {L"RETURN", VK_RETURN}, {L"SHIFT", VK_SHIFT}, {L"CONTROL", VK_CONTROL},
  {L"MENU", VK_MENU}, {L"ESCAPE", VK_ESCAPE}, {L"SPACE", VK_SPACE}, {L"PRIOR", VK_PRIOR}, {L"NEXT", VK_NEXT},
  {L"END", VK_END}, {L"HOME", VK_HOME}, {L"LEFT", VK_LEFT}, {L"UP", VK_UP}, {L"RIGHT", VK_RIGHT},
  {L"DOWN", VK_DOWN}, {L"INSERT", VK_INSERT}, {L"DELETE", VK_DELETE}, {L"MULTIPLY", VK_MULTIPLY},
  {L"ADD", VK_ADD}, {L"SUBTRACT", VK_SUBTRACT}, {L"DECIMAL", VK_DECIMAL}, {L"DIVIDE", VK_DIVIDE},
};

std::wstring upper(std::wstring text) {
  for (wchar_t& c : text) c = static_cast<wchar_t>(std::towupper(c));
  return text;
}

template <size_t count>
bool lookUp(const Name (&table)[count], const std::wstring& text, UINT& value) {
  for (const Name& name : table) {
    if (text == name.text) {
      value = name.value;
      return true;
    }
  }
  return false;
}

// F1 to F24 and NUMPAD0 to NUMPAD9, which follow each other in the key codes.
bool numberedKey(const std::wstring& name, UINT& key) {
  long long n = 0;
  if (name.size() > 1 && name[0] == L'F' && parseNumber(name.substr(1), n) && n >= 1 && n <= 24) {
    key = VK_F1 + static_cast<UINT>(n - 1);
    return true;
  }
  if (name.size() == 7 && name.compare(0, 6, L"NUMPAD") == 0 && iswdigit(name[6])) {
    key = VK_NUMPAD0 + static_cast<UINT>(name[6] - L'0');
    return true;
  }
  return false;
}

}  // namespace

bool messageFromText(const std::wstring& text, UINT& message) {
  // "@name": the message registered under that name, as the program registers its own.
  if (text.size() > 1 && text[0] == L'@') {
    message = RegisterWindowMessageW(text.c_str() + 1);
    return message != 0;
  }
  long long number = 0;
  if (parseNumber(text, number)) {
    message = static_cast<UINT>(number);
    return true;
  }
  return lookUp(messages, upper(text), message);
}

bool virtualKeyFromText(const std::wstring& text, UINT& key) {
  long long number = 0;
  if (text.size() > 1 && parseNumber(text, number)) {
    key = static_cast<UINT>(number);
    return true;
  }
  std::wstring name = upper(text);
  if (name.size() == 1 && (iswupper(name[0]) || iswdigit(name[0]))) {
    key = name[0];
    return true;
  }
  if (name.compare(0, 3, L"VK_") == 0) name.erase(0, 3);
  return lookUp(keys, name, key) || numberedKey(name, key);
}
