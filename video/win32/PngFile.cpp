/*
 * Encodes a picture as PNG into a memory stream and then writes the stream's bytes to a new file
 * in one call. savePng leads the steps: COM for the thread, the stream, the encoding, the stream's
 * memory block and length, and last the file. A failure at any step before the file leaves the
 * disk untouched, and each one is worded through systemMessage.
 */
#include "video/win32/PngFile.h"

#include <objbase.h>
#include <cstdio>
#include <wincodec.h>

#include "platform/win32/OwnedHandles.h"

namespace {

// A COM interface pointer released when it goes.
template <typename Interface>
class ComPointer {
 public:
  ComPointer() = default;
  ~ComPointer() {
    if (pointer_) pointer_->Release();
  }
  // Not copyable: two owners would release the same reference twice.
  ComPointer(const ComPointer&) = delete;
  ComPointer& operator=(const ComPointer&) = delete;
  // For an empty pointer only, since an interface already held would be overwritten without its
  // release.
  Interface** out() { return &pointer_; }
  Interface* operator->() const { return pointer_; }
  Interface* get() const { return pointer_; }

 private:
  Interface* pointer_ = nullptr;
};

// The whole PNG in a memory stream, or a failed result.
HRESULT encode(const BgrPicture& picture, IStream* stream) {
  ComPointer<IWICImagingFactory> factory;
  HRESULT result = CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER, IID_IWICImagingFactory,
                                    reinterpret_cast<void**>(factory.out()));
  if (FAILED(result)) return result;
  ComPointer<IWICBitmapEncoder> encoder;
  if (FAILED(result = factory->CreateEncoder(GUID_ContainerFormatPng, nullptr, encoder.out()))) return result;
  if (FAILED(result = encoder->Initialize(stream, WICBitmapEncoderNoCache))) return result;
  ComPointer<IWICBitmapFrameEncode> frame;
  if (FAILED(result = encoder->CreateNewFrame(frame.out(), nullptr))) return result;
  if (FAILED(result = frame->Initialize(nullptr))) return result;
  if (FAILED(result = frame->SetSize(static_cast<UINT>(picture.width), static_cast<UINT>(picture.height))))
    return result;
  WICPixelFormatGUID format = GUID_WICPixelFormat24bppBGR;
  if (FAILED(result = frame->SetPixelFormat(&format))) return result;
  // SetPixelFormat writes back the format the encoder will really use; with another one
  // WritePixels would misread the rows.
  if (!IsEqualGUID(format, GUID_WICPixelFormat24bppBGR)) return WINCODEC_ERR_UNSUPPORTEDPIXELFORMAT;
  // Rows are padded to 4 bytes: a width of 5 gives 15 bytes of pixels and a stride of 16, so 4
  // rows make 64 bytes.
  const UINT stride = static_cast<UINT>(picture.stride());
  if (FAILED(result = frame->WritePixels(static_cast<UINT>(picture.height), stride,
                                         stride * static_cast<UINT>(picture.height),
                                         const_cast<BYTE*>(picture.bytes.data()))))
    return result;
  if (FAILED(result = frame->Commit())) return result;
  // The frame has to be committed before the encoder, whose commit completes the PNG in the
  // stream.
  return encoder->Commit();
}

// The file is made new (never one that exists) and is ours alone, so a file cut short by a full disk or a
// failed write can go again: no partial picture is left behind.
bool writeNewFile(const char* path, const void* bytes, DWORD size, std::string& reason) {
  bool whole = false;
  {
    win::KernelHandle file(CreateFileA(path, GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file.valid()) {
      reason = systemMessage(GetLastError());
      // Leaves before the deletion below, so a file that already had this name stays.
      return false;
    }
    DWORD written = 0;
    BOOL wrote = WriteFile(file.get(), bytes, size, &written, nullptr);
    whole = wrote && written == size;
    // A short write that reports success sets no error code, so a full disk is given as the
    // reason.
    if (!whole) reason = systemMessage(wrote ? ERROR_DISK_FULL : GetLastError());
  }
  // Done after the block has closed the handle: the file was opened without sharing, and deleting
  // it while open would fail.
  if (!whole) DeleteFileA(path);
  return whole;
}

}  // namespace

std::string systemMessage(DWORD error) {
  char text[256] = "";
  DWORD length = FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, error, 0, text,
                                sizeof text, nullptr);
  // System texts end in a full stop and a line break: "Access is denied." becomes "Access is
  // denied", ready to stand inside a longer message.
  while (length > 0 && (text[length - 1] == '\n' || text[length - 1] == '\r' || text[length - 1] == ' ' ||
                        text[length - 1] == '.'))
    text[--length] = '\0';
  // A code without a system text is shown as its number, so the reason is never empty.
  if (length == 0) snprintf(text, sizeof text, "error 0x%08lX", static_cast<unsigned long>(error));
  return text;
}

bool savePng(const char* path, const BgrPicture& picture, std::string& reason) {
  // Once per thread; a thread that has COM already keeps its own.
  CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
  ComPointer<IStream> stream;
  // TRUE ties the memory block to the stream, which frees it on its last release; nothing here may
  // free it as well.
  HRESULT result = CreateStreamOnHGlobal(nullptr, TRUE, stream.out());
  if (SUCCEEDED(result)) result = encode(picture, stream.get());
  HGLOBAL memory = nullptr;
  if (SUCCEEDED(result)) result = GetHGlobalFromStream(stream.get(), &memory);
  STATSTG stat{};
  // The length comes from the stream, because the memory block can be larger than the data in it.
  if (SUCCEEDED(result)) result = stream->Stat(&stat, STATFLAG_NONAME);
  if (FAILED(result)) {
    reason = systemMessage(static_cast<DWORD>(result));
    return false;
  }
  const void* bytes = GlobalLock(memory);
  bool saved = bytes && writeNewFile(path, bytes, static_cast<DWORD>(stat.cbSize.QuadPart), reason);
  if (!bytes) reason = systemMessage(GetLastError());
  if (bytes) GlobalUnlock(memory);
  return saved;
}
