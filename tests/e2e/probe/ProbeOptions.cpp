#include "tests/e2e/probe/ProbeOptions.h"

#include <cerrno>
#include <cwchar>

bool parseNumber(const std::wstring& text, long long& value) {
  if (text.empty()) return false;
  wchar_t* end = nullptr;
  errno = 0;
  value = std::wcstoll(text.c_str(), &end, 0);
  return errno == 0 && end && *end == L'\0';
}

namespace {

bool takeValue(const std::vector<std::wstring>& arguments, size_t& i, std::wstring& value, std::wstring& error) {
  if (i + 1 >= arguments.size()) {
    error = arguments[i] + L" needs a value";
    return false;
  }
  value = arguments[++i];
  return true;
}

bool takeNumber(const std::vector<std::wstring>& arguments, size_t& i, long long& value, std::wstring& error) {
  std::wstring text;
  if (!takeValue(arguments, i, text, error)) return false;
  if (parseNumber(text, value)) return true;
  error = arguments[i - 1] + L" needs a number, not " + text;
  return false;
}

bool takeOption(const std::vector<std::wstring>& arguments, size_t& i, ProbeOptions& options, std::wstring& error) {
  const std::wstring& name = arguments[i];
  long long number = 0;
  if (name == L"--desktop") return takeValue(arguments, i, options.desktop, error);
  if (name == L"--class") return takeValue(arguments, i, options.windowClass, error);
  if (name == L"--child-class") return takeValue(arguments, i, options.childClass, error);
  if (name == L"--title") {
    options.hasTitle = true;
    return takeValue(arguments, i, options.title, error);
  }
  if (name == L"--visible") {
    options.visibleOnly = true;
    return true;
  }
  bool numeric = name == L"--hwnd" || name == L"--pid" || name == L"--page" || name == L"--id" ||
                 name == L"--timeout";
  if (!numeric) {
    error = L"unknown option " + name;
    return false;
  }
  if (!takeNumber(arguments, i, number, error)) return false;
  if (name == L"--hwnd") options.window = reinterpret_cast<HWND>(static_cast<INT_PTR>(number));
  if (name == L"--pid") options.pid = static_cast<DWORD>(number);
  if (name == L"--page") options.page = static_cast<int>(number);
  if (name == L"--timeout") options.timeoutMs = static_cast<DWORD>(number);
  if (name == L"--id") {
    options.hasId = true;
    options.id = static_cast<int>(number);
  }
  return true;
}

}  // namespace

bool parseOptions(const std::vector<std::wstring>& arguments, ProbeOptions& options, std::wstring& error) {
  for (size_t i = 0; i < arguments.size(); ++i) {
    const std::wstring& word = arguments[i];
    bool isOption = word.size() > 2 && word.compare(0, 2, L"--") == 0;
    if (isOption) {
      if (!takeOption(arguments, i, options, error)) return false;
    } else if (options.command.empty()) {
      options.command = word;
    } else {
      options.arguments.push_back(word);
    }
  }
  if (options.command.empty()) error = L"no command";
  return !options.command.empty();
}

bool selectsWindow(const ProbeOptions& options) {
  return options.window || !options.windowClass.empty() || options.hasTitle || options.pid;
}
