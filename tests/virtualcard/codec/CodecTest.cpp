// The virtual card's ZVC1 codec as a program meets it: installed in the prefix's registry, found by the
// platform's ICM, and giving back through ICCompress/ICDecompress, ICSeqCompressFrame and an AVI file's
// frame reader exactly the bytes it was given.
#include <gtest/gtest.h>

#include <cctype>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include <windows.h>
#include <vfw.h>

namespace {

// Opens the ZVC1 codec through Video for Windows and checks that frames survive coding and
// decoding byte for byte. frameBytes makes a repeatable frame for a header from rawHeader,
// compressed turns it into a Coded, and decompressed turns that back for comparison. The direct
// calls, the sequence calls and the AVI file are thus measured against the same kind of frames.
// Both helpers report failure by an empty result, so callers check for it before using what they
// got. The codec must be registered beforehand, as nothing here installs it.
constexpr DWORD zvc1 = mmioFOURCC('Z', 'V', 'C', '1');
constexpr DWORD yuy2 = mmioFOURCC('Y', 'U', 'Y', '2');
constexpr DWORD uyvy = mmioFOURCC('U', 'Y', 'V', 'Y');

BITMAPINFOHEADER rawHeader(DWORD compression, WORD bits, LONG width, LONG height) {
  BITMAPINFOHEADER h{};
  h.biSize = sizeof h;
  h.biWidth = width;
  h.biHeight = height;
  h.biPlanes = 1;
  h.biBitCount = bits;
  h.biCompression = compression;
  // DIB rows are padded to four bytes: 161 pixels of 24 bits make 3864 bits, (3864 + 31) / 32 is
  // 121, and the row takes 484 bytes instead of 483. The YUV layouts take two bytes a pixel
  // without padding.
  DWORD row = compression == BI_RGB ? (width * bits + 31) / 32 * 4 : width * 2;
  // A negative height only marks a top-down picture, so the size uses its magnitude.
  h.biSizeImage = row * static_cast<DWORD>(height < 0 ? -height : height);
  return h;
}

// A picture's kind of bytes (flat areas, edges) with noise in a corner, so both runs and literals are coded.
std::vector<uint8_t> frameBytes(const BITMAPINFOHEADER& h, uint32_t seed) {
  std::vector<uint8_t> bytes(h.biSizeImage);
  std::mt19937 random(seed);
  // The first 300 bytes of each 997 are random; the rest hold a level that changes at multiples of
  // 1500. With seed 1, byte 1400 is 1 and byte 3500 is 2 * 37 + 1 = 75. A given seed yields the
  // same frame on each run.
  for (size_t i = 0; i < bytes.size(); ++i)
    bytes[i] = i % 997 < 300 ? static_cast<uint8_t>(random()) : static_cast<uint8_t>(i / 1500 * 37 + seed);
  return bytes;
}

class Codec {
 public:
  // ICOpen gives null when it finds no codec for the mode, so get() may be null and the destructor
  // closes only a real handle.
  explicit Codec(UINT mode) : hic_(ICOpen(ICTYPE_VIDEO, zvc1, mode)) {}
  ~Codec() {
    if (hic_) ICClose(hic_);
  }
  HIC get() const { return hic_; }

 private:
  HIC hic_;
};

// The format is kept as bytes because the codec decides its length, which may exceed a
// BITMAPINFOHEADER. Empty bytes mean that the compression failed.
struct Coded {
  std::vector<uint8_t> format, bytes;
  DWORD flags = 0;
};

Coded compressed(HIC hic, BITMAPINFOHEADER raw, std::vector<uint8_t>& frame) {
  Coded out;
  // The format is fetched first, since the size query and the begin call both need it.
  out.format.resize(ICCompressGetFormatSize(hic, &raw));
  if (out.format.empty() || ICCompressGetFormat(hic, &raw, out.format.data()) != ICERR_OK) return {};
  auto* coded = reinterpret_cast<BITMAPINFOHEADER*>(out.format.data());
  // This is the codec's upper bound for one frame; the true length is known only after ICCompress.
  out.bytes.resize(ICCompressGetSize(hic, &raw, coded));
  if (ICCompressBegin(hic, &raw, coded) != ICERR_OK) return {};
  DWORD chunk = 0;
  // The two null pointers say that there is no previous frame to build on. out.flags receives the
  // index flags, where RoundTrip looks for AVIIF_KEYFRAME.
  if (ICCompress(hic, ICCOMPRESS_KEYFRAME, coded, out.bytes.data(), &raw, frame.data(), &chunk, &out.flags, 0, 0, 0,
                 nullptr, nullptr) != ICERR_OK)
    return {};
  // ICCompress leaves the coded frame's length in biSizeImage, and the spare room is cut off.
  out.bytes.resize(coded->biSizeImage);
  ICCompressEnd(hic);
  return out;
}

// The frame decoded into a buffer one byte larger than the frame, whose last byte must stay.
std::vector<uint8_t> decompressed(HIC hic, Coded& coded, BITMAPINFOHEADER raw, DWORD* result = nullptr) {
  auto* format = reinterpret_cast<BITMAPINFOHEADER*>(coded.format.data());
  // This field tells the decoder how many bytes it has, so it must follow the vector: a frame cut
  // in half has to announce the halved length.
  format->biSizeImage = static_cast<DWORD>(coded.bytes.size());
  std::vector<uint8_t> frame(raw.biSizeImage + 1, 0xA5);
  DWORD outcome = ICDecompressBegin(hic, format, &raw);
  // Decoding goes ahead only after a successful begin, so outcome keeps the first error.
  if (outcome == ICERR_OK) outcome = ICDecompress(hic, 0, format, coded.bytes.data(), &raw, frame.data());
  ICDecompressEnd(hic);
  if (result) *result = outcome;
  // Checked after a failure too: a broken frame must not make the decoder write past the end
  // either.
  EXPECT_EQ(frame.back(), 0xA5);
  frame.pop_back();
  return outcome == ICERR_OK ? frame : std::vector<uint8_t>{};
}

struct LayoutCase {
  const char* name;
  DWORD compression;
  WORD bits;
  LONG width, height;
};

class RoundTrip : public testing::TestWithParam<LayoutCase> {};

}  // namespace

TEST(CodecInstall, TheRegistryEntryMakesItKnownToICM) {
  bool listed = false;
  ICINFO info{};
  // ICInfo returns false past the last entry, which ends the loop.
  for (DWORD i = 0; ICInfo(ICTYPE_VIDEO, i, &info); ++i) {
    char name[5] = {};
    std::memcpy(name, &info.fccHandler, 4);
    // The handler may be listed in small letters, so it is raised to capitals before the
    // comparison.
    for (char& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    if (std::string(name) == "ZVC1") listed = true;
  }
  EXPECT_TRUE(listed);
  Codec codec(ICMODE_QUERY);
  ASSERT_NE(codec.get(), nullptr);
  // ICGetInfo returns the number of bytes it filled in, 0 on failure. It replaces what the listing
  // left in info with the opened codec's own answer.
  ASSERT_GT(ICGetInfo(codec.get(), &info, sizeof info), 0);
  EXPECT_EQ(info.fccType, ICTYPE_VIDEO);
  EXPECT_EQ(info.fccHandler, zvc1);
  EXPECT_EQ(std::wstring(info.szName), L"ZVC1");
}

TEST_P(RoundTrip, CompressesAndGivesBackTheSameBytes) {
  const LayoutCase& c = GetParam();
  Codec compressor(ICMODE_COMPRESS), decompressor(ICMODE_DECOMPRESS);
  ASSERT_NE(compressor.get(), nullptr);
  ASSERT_NE(decompressor.get(), nullptr);
  BITMAPINFOHEADER raw = rawHeader(c.compression, c.bits, c.width, c.height);
  ASSERT_EQ(ICCompressQuery(compressor.get(), &raw, nullptr), ICERR_OK);
  // Two different frames go through the same pair of handles, so the second shows that a finished
  // run leaves the codec ready for another.
  for (uint32_t seed : {1u, 2u}) {
    std::vector<uint8_t> frame = frameBytes(raw, seed);
    Coded coded = compressed(compressor.get(), raw, frame);
    ASSERT_FALSE(coded.bytes.empty());
    auto* format = reinterpret_cast<BITMAPINFOHEADER*>(coded.format.data());
    EXPECT_EQ(format->biCompression, zvc1);
    EXPECT_TRUE(coded.flags & AVIIF_KEYFRAME);
    // About 30 percent of a frame is noise, so the saving has to come from the flat remainder.
    EXPECT_LT(coded.bytes.size(), raw.biSizeImage);

    BITMAPINFOHEADER back{};
    // The decompressor sees only the coded format here, so that format must carry the original
    // layout with it.
    ASSERT_EQ(ICDecompressGetFormat(decompressor.get(), format, &back), ICERR_OK);
    EXPECT_EQ(back.biCompression, raw.biCompression);
    EXPECT_EQ(back.biBitCount, raw.biBitCount);
    EXPECT_EQ(back.biHeight, raw.biHeight);
    EXPECT_EQ(back.biSizeImage, raw.biSizeImage);
    EXPECT_EQ(ICDecompressQuery(decompressor.get(), format, &raw), ICERR_OK);
    // Comparing inside EXPECT_TRUE keeps a mismatch from printing whole frames.
    EXPECT_TRUE(decompressed(decompressor.get(), coded, raw) == frame);
  }
}

// The odd-width frame has 484 * 7 = 3388 bytes, 7 of them row padding. frameBytes fills those as
// well, and they must come back unchanged.
INSTANTIATE_TEST_SUITE_P(Layouts, RoundTrip,
                         testing::Values(LayoutCase{"Rgb24", BI_RGB, 24, 320, 240},
                                         LayoutCase{"Rgb24OddWidth", BI_RGB, 24, 161, 7},  // padded rows
                                         LayoutCase{"Rgb32", BI_RGB, 32, 320, 240},
                                         LayoutCase{"Yuy2", yuy2, 16, 768, 576}, LayoutCase{"Uyvy", uyvy, 16, 384, 288}),
                         [](const testing::TestParamInfo<LayoutCase>& info) { return std::string(info.param.name); });

TEST(Codec, RefusesLayoutsItCannotGiveBackAndBrokenFrames) {
  Codec codec(ICMODE_COMPRESS);
  ASSERT_NE(codec.get(), nullptr);
  // The YUY2 header is refused for its width of 321: two neighbouring pixels share one pair of
  // colour differences, so an odd width leaves a pixel without its partner.
  const BITMAPINFOHEADER refused[] = {rawHeader(BI_RGB, 16, 320, 240), rawHeader(BI_RGB, 8, 320, 240),
                                      rawHeader(yuy2, 16, 321, 240), rawHeader(mmioFOURCC('M', 'J', 'P', 'G'), 24, 320, 240)};
  for (BITMAPINFOHEADER h : refused) EXPECT_NE(ICCompressQuery(codec.get(), &h, nullptr), ICERR_OK) << h.biBitCount;

  BITMAPINFOHEADER raw = rawHeader(BI_RGB, 24, 160, 120);
  std::vector<uint8_t> frame = frameBytes(raw, 5);
  Coded coded = compressed(codec.get(), raw, frame);
  ASSERT_FALSE(coded.bytes.empty());
  auto* format = reinterpret_cast<BITMAPINFOHEADER*>(coded.format.data());
  Codec decoder(ICMODE_DECOMPRESS);
  BITMAPINFOHEADER other = rawHeader(BI_RGB, 32, 160, 120);  // lossless only into the layout it was coded from
  EXPECT_NE(ICDecompressQuery(decoder.get(), format, &other), ICERR_OK);
  // The damage is done to copies, so coded stays whole for the second damage and for the ICLocate
  // call.
  Coded cut = coded;
  cut.bytes.resize(cut.bytes.size() / 2);
  DWORD result = ICERR_OK;
  EXPECT_TRUE(decompressed(decoder.get(), cut, raw, &result).empty());
  EXPECT_NE(result, static_cast<DWORD>(ICERR_OK));
  Coded corrupt = coded;
  // The length stays right here; one wrong first byte must be enough for a refusal.
  corrupt.bytes[0] = 'X';
  EXPECT_TRUE(decompressed(decoder.get(), corrupt, raw, &result).empty());
  // ICM finds it for the coded format on its own.
  HIC found = ICLocate(ICTYPE_VIDEO, 0, format, &raw, ICMODE_DECOMPRESS);
  ASSERT_NE(found, nullptr);
  ICClose(found);
}

// What a recorder does: ICSeqCompressFrame over a run of frames, each a key frame that decodes exactly.
TEST(Codec, SequenceCompressionGivesEveryFrameBack) {
  // The fields are filled in by hand, in place of the compressor dialog. An lKey of 1 asks for a
  // key frame each time.
  COMPVARS vars{};
  vars.cbSize = sizeof vars;
  vars.dwFlags = ICMF_COMPVARS_VALID;
  vars.fccType = ICTYPE_VIDEO;
  vars.fccHandler = zvc1;
  // ICCompressorFree disposes of this handle at the end, so it is not put in a Codec, which would
  // close it again.
  vars.hic = ICOpen(ICTYPE_VIDEO, zvc1, ICMODE_COMPRESS);
  vars.lKey = 1;
  vars.lQ = ICQUALITY_DEFAULT;
  ASSERT_NE(vars.hic, nullptr);
  BITMAPINFO in{};
  in.bmiHeader = rawHeader(yuy2, 16, 320, 240);
  ASSERT_TRUE(ICSeqCompressFrameStart(&vars, &in));
  Codec decoder(ICMODE_DECOMPRESS);
  for (uint32_t n = 0; n < 5; ++n) {
    std::vector<uint8_t> frame = frameBytes(in.bmiHeader, n);
    BOOL key = FALSE;
    // Goes in as the largest size wanted and comes back as the size of the coded frame.
    LONG size = static_cast<LONG>(in.bmiHeader.biSizeImage);
    auto* bits = static_cast<uint8_t*>(ICSeqCompressFrame(&vars, 0, frame.data(), &key, &size));
    ASSERT_NE(bits, nullptr);
    EXPECT_TRUE(key);
    // The results lie in buffers that belong to vars, so format and bytes are copied; decompressed
    // then writes its biSizeImage into the copy.
    const auto* out = reinterpret_cast<const uint8_t*>(&vars.lpbiOut->bmiHeader);
    Coded coded{std::vector<uint8_t>(out, out + vars.lpbiOut->bmiHeader.biSize), std::vector<uint8_t>(bits, bits + size)};
    EXPECT_TRUE(decompressed(decoder.get(), coded, in.bmiHeader) == frame) << n;
  }
  ICSeqCompressFrameEnd(&vars);
  ICCompressorFree(&vars);
}

// A file of ZVC1 frames plays through the platform's frame reader, which finds the codec by itself.
TEST(Codec, AnAviFileOfItsFramesDecodesThroughAVIFile) {
  char folder[MAX_PATH];
  GetModuleFileNameA(nullptr, folder, sizeof folder);
  // The file goes beside the test program: the module's path is cut at its last backslash and the
  // name added.
  std::string path = std::string(folder).substr(0, std::string(folder).find_last_of('\\')) + "\\zvc1-frames.avi";
  DeleteFileA(path.c_str());
  BITMAPINFOHEADER raw = rawHeader(BI_RGB, 24, 160, 120);
  Codec codec(ICMODE_COMPRESS);
  std::vector<std::vector<uint8_t>> frames;
  AVIFileInit();
  PAVIFILE file = nullptr;
  ASSERT_EQ(AVIFileOpenA(&file, path.c_str(), OF_CREATE | OF_WRITE, nullptr), 0);
  AVISTREAMINFOA info{};
  info.fccType = streamtypeVIDEO;
  info.fccHandler = zvc1;
  // Rate over scale is the frame rate: 25 / 1 is 25 frames a second.
  info.dwScale = 1;
  info.dwRate = 25;
  SetRect(&info.rcFrame, 0, 0, 160, 120);
  PAVISTREAM stream = nullptr;
  ASSERT_EQ(AVIFileCreateStreamA(file, &stream, &info), 0);
  for (LONG n = 0; n < 3; ++n) {
    frames.push_back(frameBytes(raw, static_cast<uint32_t>(n) + 10));
    Coded coded = compressed(codec.get(), raw, frames.back());
    ASSERT_FALSE(coded.bytes.empty());
    // The stream needs its format before the first sample, and the format is known only once a
    // frame has been coded.
    if (n == 0) {
      ASSERT_EQ(AVIStreamSetFormat(stream, 0, coded.format.data(), static_cast<LONG>(coded.format.size())), 0);
    }
    ASSERT_EQ(AVIStreamWrite(stream, n, 1, coded.bytes.data(), static_cast<LONG>(coded.bytes.size()), AVIIF_KEYFRAME,
                             nullptr, nullptr),
              0);
  }
  // Releasing the stream and then the file finishes the writing, so both must come before the file
  // is opened for reading.
  AVIStreamRelease(stream);
  AVIFileRelease(file);

  PAVISTREAM reading = nullptr;
  ASSERT_EQ(AVIStreamOpenFromFileA(&reading, path.c_str(), streamtypeVIDEO, 0, OF_READ, nullptr), 0);
  // Passing raw asks for frames in the layout they were coded from; a null result means that no
  // fitting decompressor was found.
  PGETFRAME getFrame = AVIStreamGetFrameOpen(reading, &raw);
  ASSERT_NE(getFrame, nullptr);
  for (LONG n = 0; n < 3; ++n) {
    auto* dib = static_cast<const BITMAPINFOHEADER*>(AVIStreamGetFrame(getFrame, n));
    ASSERT_NE(dib, nullptr) << n;
    // The pixels follow the header and its colour table. With biSize 40 and biClrUsed 0 they start
    // at byte 40.
    const auto* bits = reinterpret_cast<const uint8_t*>(dib) + dib->biSize + dib->biClrUsed * sizeof(RGBQUAD);
    EXPECT_EQ(std::memcmp(bits, frames[static_cast<size_t>(n)].data(), raw.biSizeImage), 0) << n;
  }
  // The frame reader goes before the stream it reads, and both before AVIFileExit; only then is
  // the file free to be deleted.
  AVIStreamGetFrameClose(getFrame);
  AVIStreamRelease(reading);
  AVIFileExit();
  DeleteFileA(path.c_str());
}
