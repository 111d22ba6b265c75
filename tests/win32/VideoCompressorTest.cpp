// The recorder's Video for Windows compressor wrapper with a codec Wine ships (its run-length encoder,
// MRLE, from msrle32): frames compressed in sequence decode to the same pixels, the first a key frame, the
// output format ready for the file; an unknown codec is refused; the system's dialog comes back with the
// choice on OK and leaves it on Cancel.
#include <windows.h>
#include <vfw.h>

#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <thread>
#include <vector>

#include "recorder/win32/VideoCompressor.h"

using namespace recorder;

namespace {

constexpr uint32_t mrle = mmioFOURCC('m', 'r', 'l', 'e');
constexpr int32_t width = 64, height = 48;

// An 8-bit grey picture with its grey palette.
VideoFormat greyFormat() {
  VideoFormat format;
  format.width = width;
  format.height = height;
  format.bitCount = 8;
  format.compression = BI_RGB;
  format.imageSize = width * height;
  format.palette.resize(256 * 4);
  for (int i = 0; i < 256; ++i) memset(format.palette.data() + 4 * i, i, 3);
  return format;
}

// Frame n: a band moving right two pixels a frame, a block moving down, stairs. Wine's encoder loses a
// lone changed pixel at the end of a row, so none of them has one.
std::vector<uint8_t> picture(int n) {
  std::vector<uint8_t> pixels(width * height, 10);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      uint8_t& p = pixels[y * width + x];
      if ((x + 2 * n) % 32 < 8) p = 200;
      if (y / 4 == n % 12 && x >= 16 && x < 40) p = static_cast<uint8_t>(50 + y);
      if (x / 8 == (y + n) % 8) p = 120;
    }
  return pixels;
}

std::vector<uint8_t> bitmapInfo(const VideoFormat& format) {
  std::vector<uint8_t> info(sizeof(BITMAPINFOHEADER));
  const BITMAPINFOHEADER header = bitmapHeaderOf(format);
  memcpy(info.data(), &header, sizeof header);
  info.insert(info.end(), format.extra.begin(), format.extra.end());
  info.insert(info.end(), format.palette.begin(), format.palette.end());
  return info;
}

bool mrleInstalled() {
  ICINFO info{};
  for (DWORD i = 0; ICInfo(ICTYPE_VIDEO, i, &info); ++i)
    if ((info.fccHandler | 0x20202020) == mrle) return true;
  return false;
}

}  // namespace

TEST(VideoCompressor, RunLengthCodecCompressesFramesThatDecodeToTheSamePixels) {
  ASSERT_TRUE(mrleInstalled()) << "Wine's msrle32 is registered as vidc.mrle";
  const VideoFormat input = greyFormat();
  CompressorChoice choice;
  choice.handler = mrle;
  choice.keyFrameRate = 5;
  choice.quality = 10000;  // below its highest quality the encoder merges near colours
  VideoCompressor compressor;
  ASSERT_TRUE(compressor.start(choice, input));
  const VideoFormat& output = compressor.output();
  EXPECT_EQ(output.compression, static_cast<uint32_t>(BI_RLE8));
  EXPECT_EQ(output.width, width);
  EXPECT_EQ(output.height, height);
  EXPECT_EQ(output.handler, mrle);
  EXPECT_EQ(output.palette, input.palette) << "the palette goes into the stream's format";
  EXPECT_TRUE(output.compressed());

  HIC decoder = ICOpen(ICTYPE_VIDEO, mrle, ICMODE_DECOMPRESS);
  ASSERT_NE(decoder, nullptr);
  std::vector<uint8_t> inInfo = bitmapInfo(input), outInfo = bitmapInfo(output);
  auto* compressedInfo = reinterpret_cast<BITMAPINFOHEADER*>(outInfo.data());
  auto* pixelsInfo = reinterpret_cast<BITMAPINFOHEADER*>(inInfo.data());
  ASSERT_EQ(ICDecompressBegin(decoder, compressedInfo, pixelsInfo), ICERR_OK);
  for (int n = 0; n < 12; ++n) {
    const std::vector<uint8_t> pixels = picture(n);
    const uint8_t* data = nullptr;
    uint32_t size = 0;
    bool key = false;
    ASSERT_TRUE(compressor.compress(pixels.data(), data, size, key)) << n;
    EXPECT_GT(size, 0u);
    EXPECT_LT(size, pixels.size()) << "runs compress";
    if (n % 5 == 0) {
      EXPECT_TRUE(key) << n;
    }
    // A key frame decodes alone; the others onto the frame before, as a player does.
    compressedInfo->biSizeImage = size;
    static std::vector<uint8_t> decoded(width * height);
    ASSERT_EQ(ICDecompress(decoder, key ? 0 : ICDECOMPRESS_NOTKEYFRAME, compressedInfo, const_cast<uint8_t*>(data),
                           pixelsInfo, decoded.data()),
              ICERR_OK)
        << n;
    EXPECT_EQ(decoded, pixels) << n;
  }
  ICDecompressEnd(decoder);
  ICClose(decoder);
  compressor.end();
  EXPECT_FALSE(compressor.started());
}

TEST(VideoCompressor, UnknownCodecOrNoneIsRefused) {
  VideoCompressor compressor;
  CompressorChoice none;
  EXPECT_FALSE(compressor.start(none, greyFormat()));
  CompressorChoice unknown;
  unknown.handler = mmioFOURCC('z', 'z', 'z', 'z');
  EXPECT_FALSE(compressor.start(unknown, greyFormat()));
  const uint8_t* data = nullptr;
  uint32_t size = 0;
  bool key = false;
  uint8_t frame[4] = {};
  EXPECT_FALSE(compressor.compress(frame, data, size, key));
}

namespace {

constexpr int compressorList = 880;  // the dialog's combo box of compressors

// Answers the compressor dialog once it is up (it runs modal on the test's thread): picks the compressor
// whose name holds pick, if any, then presses the button.
class DialogAnswer {
 public:
  DialogAnswer(int button, const char* pick = nullptr) : thread_([this, button, pick] { answer(button, pick); }) {}
  ~DialogAnswer() {
    done_ = true;
    thread_.join();
  }
  bool answered() const { return answered_; }

 private:
  void answer(int button, const char* pick) {
    for (int wait = 0; wait < 500 && !done_; ++wait) {
      HWND dialog = FindWindowA("#32770", "Zelo compressor");
      if (!dialog) {
        Sleep(20);
        continue;
      }
      if (pick) select(GetDlgItem(dialog, compressorList), pick);
      PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(button, BN_CLICKED), 0);
      answered_ = true;
      return;
    }
  }
  static void select(HWND list, const char* pick) {
    const int count = static_cast<int>(SendMessageA(list, CB_GETCOUNT, 0, 0));
    for (int i = 0; i < count; ++i) {
      char name[256] = "";
      if (SendMessageA(list, CB_GETLBTEXTLEN, i, 0) >= static_cast<LRESULT>(sizeof name)) continue;
      SendMessageA(list, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(name));
      if (!strstr(name, pick)) continue;
      SendMessageA(list, CB_SETCURSEL, i, 0);
      SendMessageA(GetParent(list), WM_COMMAND, MAKEWPARAM(compressorList, CBN_SELCHANGE), reinterpret_cast<LPARAM>(list));
      return;
    }
  }
  std::atomic<bool> done_{false}, answered_{false};
  std::thread thread_;
};

}  // namespace

TEST(VideoCompressor, DialogGivesTheChoiceOnOkAndKeepsItOnCancel) {
  const VideoFormat input = greyFormat();
  CompressorChoice choice;
  choice.handler = mrle;
  choice.quality = 7500;
  choice.keyFrameRate = 12;
  {
    DialogAnswer cancel(IDCANCEL, "Full Frames");
    EXPECT_FALSE(chooseCompressor(nullptr, input, choice, "Zelo compressor"));
    EXPECT_TRUE(cancel.answered());
  }
  EXPECT_EQ(choice.handler, mrle) << "Cancel keeps the choice";
  EXPECT_EQ(choice.keyFrameRate, 12);
  {
    DialogAnswer ok(IDOK, "Full Frames");
    EXPECT_TRUE(chooseCompressor(nullptr, input, choice, "Zelo compressor"));
    EXPECT_TRUE(ok.answered());
  }
  EXPECT_EQ(choice.handler, 0u) << "no compressor: the frames as the driver gives them";
  {
    DialogAnswer ok(IDOK, "RLE");
    EXPECT_TRUE(chooseCompressor(nullptr, input, choice, "Zelo compressor"));
    EXPECT_TRUE(ok.answered());
  }
  EXPECT_EQ(choice.handler | 0x20202020, mrle) << "the codec as a FOURCC the settings keep";
  VideoCompressor compressor;
  EXPECT_TRUE(compressor.start(choice, input)) << "and the choice opens the codec";
}
