// Any sequence of paths, field texts and numbering steps leaves a name of at most 254 characters that ends
// in ".avi" and names no Windows device, and never a write past one of the object's texts.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "base/DeviceNames.h"
#include "capture/CaptureFileField.h"
#include "capture/CaptureFileName.h"
#include "tests/support/FakeSystem.h"

namespace {

struct Field : CaptureFileField {
  std::string text;
  void setText(const char* value) override { text = value; }
  void getText(char* buffer, size_t size) override {
    size_t n = text.size() < size - 1 ? text.size() : size - 1;
    memcpy(buffer, text.data(), n);
    buffer[n] = '\0';
  }
};

bool wellFormed(const char* name) {
  size_t length = strlen(name);
  return length <= 254 && length >= 4 && strcmp(name + length - 4, ".avi") == 0 &&
         devicename::deviceIn(name).empty();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fake::setDrive('D', platform::driveFixed, 1000);
  Field field;
  CaptureFileName name;
  name.attachEdit(&field);
  // Each chunk: one operation byte, a length byte, then that many bytes of text.
  while (size >= 2) {
    uint8_t operation = data[0];
    size_t length = data[1] < size - 2 ? data[1] : size - 2;
    std::string text(reinterpret_cast<const char*>(data + 2), length);
    data += 2 + length;
    size -= 2 + length;
    switch (operation % 7) {
      case 0: name.setFromPath(text.c_str()); break;
      case 1: field.text = (text + text).c_str(); name.setFromEdit(); break;  // an edit control holds no NUL
      case 2: name.next(); break;
      case 3: name.previous(); break;
      case 4: name.setAutoNumber(operation & 0x80 ? 1 : 0); name.build(); break;
      case 5: name.autoName(); break;
      default: name.setFromPath(std::string(text.size() * 4, text.empty() ? 'x' : text[0]).c_str()); break;
    }
    if (!wellFormed(name.current()) || !wellFormed(name.getBaseName())) __builtin_trap();
    if (field.text != name.current()) __builtin_trap();
  }
  return 0;
}
