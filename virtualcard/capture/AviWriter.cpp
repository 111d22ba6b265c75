#include "virtualcard/capture/AviWriter.h"

#include "virtualcard/capture/AviHeaderFix.h"

namespace vcap {

namespace {
constexpr DWORD microSecondsPerSecond = 1000000;
}

HRESULT AviWriter::open(const std::string& path, const VideoStreamFormat& video, const WAVEFORMATEX* audio) {
  close();
  path_ = path;
  microSecondsPerFrame_ = video.microSecondsPerFrame;
  audioSamples_ = 0;
  HRESULT result = AVIFileOpenA(&file_, path.c_str(), OF_CREATE | OF_WRITE, nullptr);
  if (result != 0) {
    file_ = nullptr;
    return result;
  }
  result = createVideo(video);
  if (result == 0 && audio) result = createAudio(*audio);
  if (result != 0) close();
  return result;
}

HRESULT AviWriter::createVideo(const VideoStreamFormat& video) {
  uint32_t frameBytes = compressedFrameBytes(*video.compressor, video.size.width, video.size.height);
  AVISTREAMINFOA info{};
  info.fccType = streamtypeVIDEO;
  info.fccHandler = video.compressor->fourcc;
  info.dwScale = video.microSecondsPerFrame;
  info.dwRate = microSecondsPerSecond;
  info.dwSuggestedBufferSize = frameBytes;
  info.dwQuality = static_cast<DWORD>(-1);
  SetRect(&info.rcFrame, 0, 0, video.size.width, video.size.height);
  HRESULT result = AVIFileCreateStreamA(file_, &video_, &info);
  if (result != 0) {
    video_ = nullptr;
    return result;
  }
  BITMAPINFOHEADER format{};
  format.biSize = sizeof format;
  format.biWidth = video.size.width;
  format.biHeight = video.size.height;
  format.biPlanes = 1;
  format.biBitCount = video.compressor->bitsPerPixel;
  format.biCompression = video.compressor->fourcc;  // BI_RGB for full frames
  format.biSizeImage = frameBytes;
  return AVIStreamSetFormat(video_, 0, &format, sizeof format);
}

HRESULT AviWriter::createAudio(const WAVEFORMATEX& audio) {
  AVISTREAMINFOA info{};
  info.fccType = streamtypeAUDIO;
  info.dwScale = audio.nBlockAlign;
  info.dwRate = audio.nAvgBytesPerSec;
  info.dwSampleSize = audio.nBlockAlign;
  info.dwSuggestedBufferSize = audio.nAvgBytesPerSec;
  info.dwQuality = static_cast<DWORD>(-1);
  HRESULT result = AVIFileCreateStreamA(file_, &audio_, &info);
  if (result != 0) {
    audio_ = nullptr;
    return result;
  }
  WAVEFORMATEX format = audio;
  return AVIStreamSetFormat(audio_, 0, &format, sizeof format);
}

bool AviWriter::writeVideo(LONG frame, const std::vector<uint8_t>& data) {
  if (!video_) return false;
  return AVIStreamWrite(video_, frame, 1, const_cast<uint8_t*>(data.data()), static_cast<LONG>(data.size()),
                        AVIIF_KEYFRAME, nullptr, nullptr) == 0;
}

bool AviWriter::writeAudio(const std::vector<uint8_t>& data, LONG samples) {
  if (!audio_) return false;
  if (samples <= 0) return true;
  // Appended where the stream ends; the platforms count that end differently, so it is asked for.
  LONG end = AVIStreamLength(audio_);
  bool written = AVIStreamWrite(audio_, end, samples, const_cast<uint8_t*>(data.data()),
                                static_cast<LONG>(data.size()), 0, nullptr, nullptr) == 0;
  if (written) audioSamples_ += static_cast<uint32_t>(samples);
  return written;
}

void AviWriter::close() {
  if (!file_) return;
  bool hadAudio = audio_ != nullptr;
  if (audio_) AVIStreamRelease(audio_);
  if (video_) AVIStreamRelease(video_);
  AVIFileRelease(file_);
  audio_ = video_ = nullptr;
  file_ = nullptr;
  fixAviHeaders(path_, microSecondsPerFrame_, hadAudio, audioSamples_);
}

}  // namespace vcap
