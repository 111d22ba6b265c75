// One JSON object per output line, the probe's whole output format: the harness reads each line with a
// JSON parser. Texts come in as UTF-16 from the windows and go out as UTF-8.
#pragma once

#include <string>
#include <vector>

std::string toUtf8(const std::wstring& text);
std::wstring fromUtf8(const std::string& text);
// A JSON string literal, quotes included.
std::string jsonText(const std::wstring& text);
std::string jsonTexts(const std::vector<std::wstring>& texts);
std::string jsonNumbers(const std::vector<long long>& numbers);

class JsonLine {
 public:
  JsonLine& text(const char* key, const std::wstring& value);
  JsonLine& number(const char* key, long long value);
  JsonLine& flag(const char* key, bool value);
  // A value that is already JSON (an array, an object).
  JsonLine& raw(const char* key, const std::string& json);
  std::string str() const { return "{" + body_ + "}"; }
  // Writes the object and a newline to standard output.
  void print() const;

 private:
  void key(const char* name);
  std::string body_;
};

// Prints {"error": message} and gives the probe's failure exit code.
int printError(const std::wstring& message);
