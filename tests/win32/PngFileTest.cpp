// Saving a picture as PNG through WIC: the file decodes to the same pixels and size, an existing file is
// never replaced, and a file that cannot be made leaves nothing behind and says why.
#include "video/win32/PngFile.h"

#include <windows.h>
#include <objbase.h>
#include <wincodec.h>

#include <gtest/gtest.h>

#include <string>

namespace {

std::string tempPath(const char* name) {
  char folder[MAX_PATH];
  GetTempPathA(sizeof folder, folder);
  std::string path = std::string(folder) + name;
  DeleteFileA(path.c_str());
  return path;
}

// Three columns of blue, green and red over a grey row; an odd width, so each row carries padding.
BgrPicture testPicture() {
  BgrPicture picture;
  picture.width = 3;
  picture.height = 2;
  picture.bytes.assign(static_cast<size_t>(picture.stride() * picture.height), 0);
  const uint8_t top[] = {255, 0, 0, 0, 255, 0, 0, 0, 255};
  for (int i = 0; i < 9; ++i) picture.bytes[static_cast<size_t>(i)] = top[i];
  for (int i = 0; i < 9; ++i) picture.bytes[static_cast<size_t>(picture.stride() + i)] = 128;
  return picture;
}

// The file decoded by WIC to 24-bit BGR rows without padding.
std::vector<uint8_t> decode(const std::string& path, UINT& width, UINT& height) {
  std::vector<uint8_t> pixels;
  IWICImagingFactory* factory = nullptr;
  if (FAILED(CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER, IID_IWICImagingFactory,
                              reinterpret_cast<void**>(&factory))))
    return pixels;
  std::wstring wide(path.begin(), path.end());
  IWICBitmapDecoder* decoder = nullptr;
  IWICBitmapFrameDecode* frame = nullptr;
  IWICFormatConverter* converter = nullptr;
  if (SUCCEEDED(factory->CreateDecoderFromFilename(wide.c_str(), nullptr, GENERIC_READ,
                                                   WICDecodeMetadataCacheOnDemand, &decoder)) &&
      SUCCEEDED(decoder->GetFrame(0, &frame)) && SUCCEEDED(factory->CreateFormatConverter(&converter)) &&
      SUCCEEDED(converter->Initialize(frame, GUID_WICPixelFormat24bppBGR, WICBitmapDitherTypeNone, nullptr, 0,
                                      WICBitmapPaletteTypeCustom)) &&
      SUCCEEDED(converter->GetSize(&width, &height))) {
    pixels.resize(width * height * 3);
    if (FAILED(converter->CopyPixels(nullptr, width * 3, static_cast<UINT>(pixels.size()), pixels.data())))
      pixels.clear();
  }
  if (converter) converter->Release();
  if (frame) frame->Release();
  if (decoder) decoder->Release();
  factory->Release();
  return pixels;
}

TEST(PngFile, DecodesToThePicturesPixels) {
  std::string path = tempPath("zelo-png-pixels.png");
  std::string reason;
  ASSERT_TRUE(savePng(path.c_str(), testPicture(), reason)) << reason;
  UINT width = 0, height = 0;
  std::vector<uint8_t> pixels = decode(path, width, height);
  EXPECT_EQ(width, 3u);
  EXPECT_EQ(height, 2u);
  EXPECT_EQ(pixels, (std::vector<uint8_t>{255, 0, 0, 0, 255, 0, 0, 0, 255, 128, 128, 128, 128, 128, 128, 128, 128, 128}));
  DeleteFileA(path.c_str());
}

TEST(PngFile, NeverReplacesAFileAndLeavesNothingWhereItCannotWrite) {
  std::string path = tempPath("zelo-png-taken.png");
  HANDLE file = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(file, INVALID_HANDLE_VALUE);
  DWORD written = 0;
  WriteFile(file, "mine", 4, &written, nullptr);
  CloseHandle(file);
  std::string reason;
  EXPECT_FALSE(savePng(path.c_str(), testPicture(), reason));
  EXPECT_FALSE(reason.empty());
  WIN32_FILE_ATTRIBUTE_DATA data{};
  ASSERT_TRUE(GetFileAttributesExA(path.c_str(), GetFileExInfoStandard, &data));
  EXPECT_EQ(data.nFileSizeLow, 4u) << "the file that was there was replaced";
  DeleteFileA(path.c_str());

  std::string missing = tempPath("zelo-no-such-folder\\snap.png");
  reason.clear();
  EXPECT_FALSE(savePng(missing.c_str(), testPicture(), reason));
  EXPECT_FALSE(reason.empty());
  EXPECT_EQ(GetFileAttributesA(missing.c_str()), INVALID_FILE_ATTRIBUTES);
}

}  // namespace
