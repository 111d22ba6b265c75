// The settings file: the program's own reader and writer of the private-profile text format, giving the
// results of the platform's GetPrivateProfile*A calls on the same file and editing it in place as Windows'
// WritePrivateProfile*A calls do. The file is read once, at the first read or write; each write that changes
// it leaves the whole new file on disk (a temporary file and a rename), never a cut one. Writes inside a
// Batch are kept until its end and then written in one rewrite. A file that is there but cannot be read, or
// that is read-only, is never written: the user's settings in it are not lost, nor is the user's choice to
// freeze them.
#pragma once

#include <cstdarg>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "settings/ProfileDocument.h"
#include "settings/ProfileEncoding.h"

class SettingsFile {
 public:
  static constexpr int pathSize = 256;       // a path of at most 255 characters
  static constexpr int formattedSize = 256;  // a formatted value of at most 255 characters

  explicit SettingsFile(const char* path);
  virtual ~SettingsFile();
  SettingsFile(const SettingsFile&) = delete;
  SettingsFile& operator=(const SettingsFile&) = delete;

  // A missing key (or empty value) gives defaultValue; text that is not a number gives 0.
  int32_t readInt(const char* section, const char* key, int32_t defaultValue);
  // The key's text, or defaultText when it is missing, cut to size - 1 characters. Returns the length.
  uint32_t readString(const char* section, const char* key, char* buffer, uint32_t size, const char* defaultText);
  // A missing key leaves the buffer as it was; a wrong length or checksum gives false.
  bool readStruct(const char* section, const char* key, void* buffer, uint32_t size);
  // The key's whole text, however long, or nothing when the key is missing or has no "=".
  std::optional<std::string> readText(const char* section, const char* key);
  // The names of the section's keys, in the file's order; none for a missing section.
  std::vector<std::string> keyNames(const char* section);

  // What the first read found. Only a missing or a read file is ever written.
  enum class Access { missing, read, readOnly, unreadable };
  Access access();
  // Why the settings will not be saved ("Cannot read Zelo.ini: ..."), or an empty text when they will be.
  std::string notSavedReason();

  // The results are false only when the file could not be written, or may not be.
  bool writeFormatted(const char* section, const char* key, const char* format, ...)
#if defined(__GNUC__)
      __attribute__((format(printf, 4, 5)))
#endif
      ;
  bool writeInt(const char* section, const char* key, int32_t value);
  bool writeStruct(const char* section, const char* key, const void* buffer, uint32_t size);
  // The text as it is, however long: lists whose lines outgrow a formatted value (the timers) use it.
  bool writeString(const char* section, const char* key, const char* text);
  // Takes the key out of the file, as the platform's profile write without a value does. True when it was
  // taken out, or there was none.
  bool removeKey(const char* section, const char* key);

  // Groups writes into one rewrite of the file at the end of the outermost batch. Batches nest.
  class Batch {
   public:
    explicit Batch(SettingsFile& file);
    ~Batch();
    Batch(const Batch&) = delete;
    Batch& operator=(const Batch&) = delete;

   private:
    SettingsFile& file_;
  };

  const char* path() const { return path_; }
  // A rewrite of the file failed (a full disk, a file taken away): what it held is not on disk.
  bool rewriteFailed() const { return failedRewrites_ > 0; }
  // How many rewrites failed so far: a change written in a batch reached the disk when the count stayed.
  uint32_t failedRewrites() const { return failedRewrites_; }
  // How often the file was read and rewritten, for the benchmark.
  uint32_t fileReads() const { return fileReads_; }
  uint32_t fileRewrites() const { return fileRewrites_; }

 private:
  void load();
  // The value of key, or nothing when the key is missing or has no "=".
  std::optional<std::string_view> findValue(const char* section, const char* key);
  // The program's ANSI text as the file holds it: the same bytes in an ANSI file, converted in a Unicode one.
  std::string_view inner(const char* ansi, std::string& converted) const;
  // The stored value as the program reads it, the same way round.
  std::string_view outer(std::string_view stored, std::string& converted) const;
  bool writeText(const char* section, const char* key, const char* text);
  // Whether the file may be written, and a change to it is then on its way to the disk.
  bool writable();
  bool changed();
  bool flush();

  char path_[pathSize];
  bool loaded_ = false;
  Access access_ = Access::missing;
  ProfileEncoding encoding_ = ProfileEncoding::ansi;
  std::string tail_;  // bytes after the text that the encoding keeps as they are
  ProfileDocument document_;
  int batchDepth_ = 0;
  bool pending_ = false;
  uint32_t fileReads_ = 0;
  uint32_t fileRewrites_ = 0;
  uint32_t failedRewrites_ = 0;
};
