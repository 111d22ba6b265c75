#include "guide/win32/GuideFileStream.h"

#include <zlib.h>

#include <algorithm>

#include "guide/GuideLoad.h"

namespace guide {

namespace {

// The prolog of a grabber's file is a few hundred bytes, so the prefix scanned for its declaration is
// ample; small, since zlib hands out nothing of a read that meets the end of cut compressed data.
constexpr size_t prefixSize = 8 * 1024;
constexpr unsigned zlibBuffer = 256 * 1024;  // fewer, larger reads of the disk

gzFile handle(void* file) { return static_cast<gzFile>(file); }

}  // namespace

bool GuideFileStream::open(const char* path, GuideFileStream*& stream) {
  stream = nullptr;
  gzFile file = gzopen(path, "rb");
  if (!file) return false;
  gzbuffer(file, zlibBuffer);
  stream = new GuideFileStream(file);
  return true;
}

GuideFileStream::GuideFileStream(void* file) : file_(file) {}

GuideFileStream::~GuideFileStream() { gzclose(handle(file_)); }

HRESULT GuideFileStream::QueryInterface(REFIID id, void** object) {
  if (!object) return E_POINTER;
  if (id == IID_IUnknown || id == IID_ISequentialStream || id == IID_IStream) {
    *object = static_cast<IStream*>(this);
    AddRef();
    return S_OK;
  }
  *object = nullptr;
  return E_NOINTERFACE;
}

ULONG GuideFileStream::AddRef() { return static_cast<ULONG>(InterlockedIncrement(&references_)); }

ULONG GuideFileStream::Release() {
  LONG left = InterlockedDecrement(&references_);
  if (left == 0) delete this;
  return static_cast<ULONG>(left);
}

int GuideFileStream::readFile(void* buffer, unsigned size) {
  int got = gzread(handle(file_), buffer, size);
  int error = Z_OK;
  gzerror(handle(file_), &error);
  if (got <= 0 && error != Z_OK && error != Z_STREAM_END) {
    // zlib ends a read with Z_BUF_ERROR ("unexpected end of file") where the compressed data stops within
    // itself: the file is cut off.
    cutOff_ = error == Z_BUF_ERROR;
    reachedEnd_ = cutOff_;
    return -1;
  }
  if (got == 0) reachedEnd_ = true;
  return got;
}

void GuideFileStream::readPrefix() {
  prefixRead_ = true;
  std::string prefix(prefixSize, '\0');
  int got = readFile(&prefix[0], static_cast<unsigned>(prefixSize));
  prefix.resize(got > 0 ? static_cast<size_t>(got) : 0);
  size_t after = 0;
  encoding_ = takeSingleByteEncoding(prefix, after);
  doctype_ = blankOutsideDoctype(prefix);
  if (encoding_ == SingleByte::none) {
    pending_ = std::move(prefix);
    return;
  }
  pending_ = prefix.substr(0, after);
  appendAsUtf8(pending_, std::string_view(prefix).substr(after), encoding_);
}

bool GuideFileStream::transcodeMore(ULONG size) {
  raw_.resize(std::max<size_t>(size / 2, 1));  // each byte may take two in UTF-8, three for the euro
  int got = readFile(&raw_[0], static_cast<unsigned>(raw_.size()));
  if (got <= 0) return false;
  pending_.clear();
  pendingAt_ = 0;
  appendAsUtf8(pending_, std::string_view(raw_.data(), static_cast<size_t>(got)), encoding_);
  return true;
}

HRESULT GuideFileStream::Read(void* buffer, ULONG size, ULONG* read) {
  if (read) *read = 0;
  if (!buffer) return STG_E_INVALIDPOINTER;
  if (!prefixRead_) readPrefix();
  if (pendingAt_ >= pending_.size() && encoding_ != SingleByte::none && !cutOff_ && !reachedEnd_)
    transcodeMore(size);
  ULONG given = 0;
  if (pendingAt_ < pending_.size()) {
    given = static_cast<ULONG>(std::min<size_t>(size, pending_.size() - pendingAt_));
    memcpy(buffer, pending_.data() + pendingAt_, given);
    pendingAt_ += given;
  } else if (cutOff_) {
    return E_FAIL;
  } else if (encoding_ == SingleByte::none) {
    int got = readFile(buffer, size);
    if (got < 0) return E_FAIL;
    given = static_cast<ULONG>(got);
  }
  total_ += given;
  if (total_ > largestGuideFile) {
    tooLarge_ = true;
    return E_FAIL;
  }
  if (read) *read = given;
  // A short read is no end: the prefix runs out within a read, and zlib hands out what it has.
  return given == 0 && size > 0 ? S_FALSE : S_OK;
}

HRESULT GuideFileStream::Write(const void*, ULONG, ULONG*) { return STG_E_ACCESSDENIED; }
HRESULT GuideFileStream::Seek(LARGE_INTEGER, DWORD, ULARGE_INTEGER*) { return E_NOTIMPL; }
HRESULT GuideFileStream::SetSize(ULARGE_INTEGER) { return E_NOTIMPL; }
HRESULT GuideFileStream::CopyTo(IStream*, ULARGE_INTEGER, ULARGE_INTEGER*, ULARGE_INTEGER*) { return E_NOTIMPL; }
HRESULT GuideFileStream::Commit(DWORD) { return E_NOTIMPL; }
HRESULT GuideFileStream::Revert() { return E_NOTIMPL; }
HRESULT GuideFileStream::LockRegion(ULARGE_INTEGER, ULARGE_INTEGER, DWORD) { return E_NOTIMPL; }
HRESULT GuideFileStream::UnlockRegion(ULARGE_INTEGER, ULARGE_INTEGER, DWORD) { return E_NOTIMPL; }
HRESULT GuideFileStream::Stat(STATSTG*, DWORD) { return E_NOTIMPL; }
HRESULT GuideFileStream::Clone(IStream**) { return E_NOTIMPL; }

}  // namespace guide
