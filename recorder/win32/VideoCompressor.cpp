/*
 * Compresses frames with an installed Video for Windows codec. The user's pick from the codec
 * dialog goes into a CompressorChoice; start opens that codec, agrees an output format with it,
 * sizes the buffers and describes the result in output_; compress then turns one frame at a time
 * into a chunk. The buffers and the frame counter carry over from call to call, and compress
 * refuses frames while no codec is open.
 */
#include "recorder/win32/VideoCompressor.h"

#include <algorithm>
#include <cstring>

namespace recorder {

namespace {

constexpr uint32_t fullFrames = mmioFOURCC('D', 'I', 'B', ' ');  // ICCompressorChoose's "Full Frames"
// The largest BITMAPINFO a codec's output format comes in: the header, a palette and the codec's data.
constexpr size_t largestFormat = 64 * 1024;

// BITMAPINFO: the header (biSize counting a codec's own data after it), then the palette.
std::vector<uint8_t> bitmapInfoOf(const VideoFormat& format) {
  const size_t palette = size_t{format.paletteEntries()} * 4;
  std::vector<uint8_t> info(sizeof(BITMAPINFOHEADER) + format.extra.size() + palette);
  const BITMAPINFOHEADER header = bitmapHeaderOf(format);
  memcpy(info.data(), &header, sizeof header);
  if (!format.extra.empty()) memcpy(info.data() + sizeof header, format.extra.data(), format.extra.size());
  if (palette) memcpy(info.data() + sizeof header + format.extra.size(), format.palette.data(), palette);
  return info;
}

}  // namespace

BITMAPINFOHEADER bitmapHeaderOf(const VideoFormat& format) {
  BITMAPINFOHEADER header{};
  header.biSize = static_cast<DWORD>(sizeof header + format.extra.size());
  header.biWidth = format.width;
  header.biHeight = format.height;
  header.biPlanes = 1;
  header.biBitCount = format.bitCount;
  header.biCompression = format.compression;
  header.biSizeImage = format.imageSize;
  header.biClrUsed = format.paletteEntries();
  return header;
}

bool chooseCompressor(HWND owner, const VideoFormat& input, CompressorChoice& choice, const char* title) {
  std::vector<uint8_t> info = bitmapInfoOf(input);
  COMPVARS vars{};
  vars.cbSize = sizeof vars;
  vars.dwFlags = ICMF_COMPVARS_VALID;
  vars.fccType = ICTYPE_VIDEO;
  vars.fccHandler = choice.handler ? choice.handler : fullFrames;
  vars.lQ = choice.quality;
  vars.lKey = choice.keyFrameRate;
  if (!ICCompressorChoose(owner, ICMF_CHOOSE_KEYFRAME | ICMF_CHOOSE_ALLCOMPRESSORS, info.data(), nullptr, &vars,
                          const_cast<char*>(title)))
    return false;
  // Handler 0 stands for uncompressed frames, and VideoCompressor::start returns false for it. The
  // fields are read before ICCompressorFree releases what the dialog put into vars; a cancelled
  // dialog leaves choice as it was.
  choice.handler = vars.fccHandler == fullFrames || vars.hic == nullptr ? 0 : vars.fccHandler;
  choice.quality = vars.lQ;
  choice.keyFrameRate = vars.lKey;
  ICCompressorFree(&vars);
  return true;
}

bool VideoCompressor::start(const CompressorChoice& choice, const VideoFormat& input) {
  end();
  if (choice.handler == 0) return false;
  input_ = bitmapInfoOf(input);
  codec_ = ICOpen(ICTYPE_VIDEO, choice.handler, ICMODE_COMPRESS);
  if (!codec_) return false;
  const LONG formatSize = ICCompressGetFormatSize(codec_, input_.data());
  // The null output asks whether the codec takes this input at all. The size is checked before the
  // cast and the allocation, since the codec may answer with a negative error code, and the header
  // is read from this buffer later.
  if (ICCompressQuery(codec_, input_.data(), nullptr) != ICERR_OK || formatSize < static_cast<LONG>(sizeof(BITMAPINFOHEADER)) ||
      static_cast<size_t>(formatSize) > largestFormat) {
    return refuse();
  }
  format_.assign(static_cast<size_t>(formatSize), 0);
  if (ICCompressGetFormat(codec_, input_.data(), format_.data()) != ICERR_OK) return refuse();
  frameOut_.assign(ICCompressGetSize(codec_, input_.data(), format_.data()) + input.imageSize, 0);
  if (ICCompressBegin(codec_, input_.data(), format_.data()) != ICERR_OK) return refuse();
  ICINFO info{};
  info.dwSize = sizeof info;
  ICGetInfo(codec_, &info, sizeof info);
  // A codec with only the temporal flag needs the previous frame from its caller; one with the
  // fast flag too keeps its own, so previous_ stays empty.
  temporal_ = (info.dwFlags & VIDCF_TEMPORAL) && !(info.dwFlags & VIDCF_FASTTEMPORALC);
  previous_.assign(temporal_ ? input.imageSize : 0, 0);
  frameNumber_ = 0;
  keyFrameRate_ = choice.keyFrameRate > 0 ? choice.keyFrameRate : static_cast<LONG>(ICGetDefaultKeyFrameRate(codec_));
  quality_ = choice.quality >= 0 ? static_cast<DWORD>(choice.quality) : ICGetDefaultQuality(codec_);

  const BITMAPINFOHEADER& out = *reinterpret_cast<const BITMAPINFOHEADER*>(format_.data());
  output_ = VideoFormat();
  output_.width = out.biWidth;
  output_.height = out.biHeight;
  output_.bitCount = out.biBitCount;
  output_.compression = out.biCompression;
  output_.handler = choice.handler;
  output_.rate = input.rate;
  output_.scale = input.scale;
  // The largest frame the codec may give, for the readers' buffers.
  output_.imageSize = static_cast<uint32_t>(frameOut_.size() - input.imageSize);
  // Keeps the codec's biSize between the 40-byte header and the whole format. With a biSize of 44,
  // bytes 40 to 43 become extra and the palette starts at 44; 8 bits with biClrUsed 0 then give
  // 256 entries, at most 1024 bytes.
  const size_t header = std::min<size_t>(std::max<size_t>(out.biSize, sizeof out), format_.size());
  output_.extra.assign(format_.begin() + sizeof out, format_.begin() + header);
  if (out.biBitCount <= 8) {
    const size_t entries = out.biClrUsed ? out.biClrUsed : size_t{1} << out.biBitCount;
    output_.palette.assign(format_.begin() + header, format_.begin() + std::min(format_.size(), header + 4 * entries));
  }
  return true;
}

bool VideoCompressor::compress(const void* frame, const uint8_t*& data, uint32_t& size, bool& keyFrame) {
  if (!codec_) return false;
  // With a key frame rate of 30, frames 0, 30 and 60 are forced; a rate of 0 or less forces just
  // the first.
  const bool forceKey = frameNumber_ == 0 || (keyFrameRate_ > 0 && frameNumber_ % keyFrameRate_ == 0);
  // The codec writes the frame's size into the header it is given: a copy for each frame.
  std::vector<uint8_t> header(format_);
  auto* out = reinterpret_cast<BITMAPINFOHEADER*>(header.data());
  auto* in = reinterpret_cast<BITMAPINFOHEADER*>(input_.data());
  const bool againstPrevious = temporal_ && !forceKey;
  DWORD chunkId = 0, flags = 0;
  const DWORD result = ICCompress(codec_, forceKey ? ICCOMPRESS_KEYFRAME : 0, out, frameOut_.data(), in,
                                  const_cast<void*>(frame), &chunkId, &flags, frameNumber_, 0, quality_,
                                  againstPrevious ? in : nullptr, againstPrevious ? previous_.data() : nullptr);
  if (result != ICERR_OK || out->biSizeImage > frameOut_.size()) return false;
  // Copied only after success, so a failed frame neither becomes the reference nor advances the
  // count, and a forced key frame is tried again. The frame must hold at least the input's
  // imageSize bytes.
  if (temporal_) memcpy(previous_.data(), frame, previous_.size());
  ++frameNumber_;
  // Points into frameOut_, which the next compress overwrites: the caller must use or copy the
  // chunk before then.
  data = frameOut_.data();
  size = out->biSizeImage;
  keyFrame = (flags & AVIIF_KEYFRAME) != 0;
  return true;
}

// For failures in start before compression has begun: closes the codec without ICCompressEnd, and
// the cleared handle keeps end from closing it twice.
bool VideoCompressor::refuse() {
  ICClose(codec_);
  codec_ = nullptr;
  return false;
}

// A handle still set here comes from a start that succeeded, so ICCompressEnd matches its
// ICCompressBegin and must come before the close. Calling it again does nothing.
void VideoCompressor::end() {
  if (!codec_) return;
  ICCompressEnd(codec_);
  ICClose(codec_);
  codec_ = nullptr;
}

}  // namespace recorder
