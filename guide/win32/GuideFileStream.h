// A guide file as the XML parser reads it: a COM stream over zlib's reader, which unpacks a .gz file and
// reads any other file as it is. It stops with an error past largestGuideFile unpacked bytes, blanks the
// grabbers' outside DTD declaration out of the first bytes (guide/DoctypeFilter.h), hands a file in a
// one-byte encoding on as UTF-8 (guide/SingleByteEncoding.h), and tells afterwards whether the file ended
// (cleanly, or cut off within its compressed data).
#pragma once

#include <objidl.h>

#include <string>

#include "guide/DoctypeFilter.h"
#include "guide/SingleByteEncoding.h"

namespace guide {

class GuideFileStream final : public IStream {
 public:
  // Opens path; false (and no stream) when it cannot be opened.
  static bool open(const char* path, GuideFileStream*& stream);

  bool reachedEnd() const { return reachedEnd_; }  // the last byte was read, or the data was cut off
  bool cutOff() const { return cutOff_; }          // the compressed data ends within itself
  bool tooLarge() const { return tooLarge_; }
  Doctype doctype() const { return doctype_; }

  // IUnknown
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID id, void** object) override;
  ULONG STDMETHODCALLTYPE AddRef() override;
  ULONG STDMETHODCALLTYPE Release() override;
  // ISequentialStream
  HRESULT STDMETHODCALLTYPE Read(void* buffer, ULONG size, ULONG* read) override;
  HRESULT STDMETHODCALLTYPE Write(const void* buffer, ULONG size, ULONG* written) override;
  // IStream: a stream read once from its start, so none of these is offered.
  HRESULT STDMETHODCALLTYPE Seek(LARGE_INTEGER move, DWORD origin, ULARGE_INTEGER* position) override;
  HRESULT STDMETHODCALLTYPE SetSize(ULARGE_INTEGER size) override;
  HRESULT STDMETHODCALLTYPE CopyTo(IStream* to, ULARGE_INTEGER size, ULARGE_INTEGER* read,
                                   ULARGE_INTEGER* written) override;
  HRESULT STDMETHODCALLTYPE Commit(DWORD flags) override;
  HRESULT STDMETHODCALLTYPE Revert() override;
  HRESULT STDMETHODCALLTYPE LockRegion(ULARGE_INTEGER offset, ULARGE_INTEGER size, DWORD type) override;
  HRESULT STDMETHODCALLTYPE UnlockRegion(ULARGE_INTEGER offset, ULARGE_INTEGER size, DWORD type) override;
  HRESULT STDMETHODCALLTYPE Stat(STATSTG* stat, DWORD flags) override;
  HRESULT STDMETHODCALLTYPE Clone(IStream** stream) override;

 private:
  explicit GuideFileStream(void* file);
  ~GuideFileStream();
  void readPrefix();
  // Unpacked bytes from the file; -1 on an error.
  int readFile(void* buffer, unsigned size);
  // The next bytes of a file in a one-byte encoding, as UTF-8 in pending_; false at its end or an error.
  bool transcodeMore(ULONG size);

  LONG references_ = 1;
  void* file_;  // zlib's gzFile
  std::string pending_;  // bytes read and changed, handed out before any more are read: the prefix, or
                         // the UTF-8 of a one-byte encoding's text
  size_t pendingAt_ = 0;
  std::string raw_;
  bool prefixRead_ = false;
  SingleByte encoding_ = SingleByte::none;
  unsigned long long total_ = 0;
  bool reachedEnd_ = false, cutOff_ = false, tooLarge_ = false;
  Doctype doctype_ = Doctype::notInThePrefix;
};

}  // namespace guide
