// The virtual card's log: a text file, one event a line, written through at once so that a test or the
// capture stand-in can read it while the card runs. Fields are separated by single spaces; numbers are
// upper-case hexadecimal without a prefix unless a field says otherwise:
//
//   PCI 109E 036E found E0000000 00001000 0000000B   search that found a chip: base, size, extra
//   PCI 109E 0350 absent                             search for a chip that is not there
//   MAP E0000000 00001000 ok                         memoryMap, "ok" or "fail"
//   UNMAP E0000000 00001000                          memoryUnmap with the values it was given
//   W 02C 00000020                                   register written: offset, value
//   R 02C 00000020                                   register read: offset, value returned
//   DROP W 02C 00000000 / DROP R 02C                 access with nothing mapped, or outside the window
//   I2C C0+ 04+ F3+                                  one message: each byte with its acknowledge
//                                                    ('+' held low, '-' not, '?' no ninth clock), then
//                                                    "partial:N" for N bits of an unfinished byte and
//                                                    "restart" when a start condition cut it off
//   TUNER divider=04F3 band=8EA0 frequency=4018 station=-1   the tuner after a message to it (decimal
//                                                    frequency in 10 kHz and station index)
//   RESET                                            the card was put back to power-on
#pragma once

#include <cstdio>
#include <string>

namespace vc {

class EventLog {
 public:
  EventLog() = default;
  ~EventLog();
  EventLog(const EventLog&) = delete;
  EventLog& operator=(const EventLog&) = delete;

  // Starts the file afresh; an empty path turns the log off.
  void open(const std::string& path);
  void close();
  void clear();
  bool enabled() const { return file_ != nullptr; }
  void line(const char* format, ...)
#if defined(__GNUC__)
      __attribute__((format(printf, 2, 3)))
#endif
      ;

 private:
  std::FILE* file_ = nullptr;
  std::string path_;
};

}  // namespace vc
