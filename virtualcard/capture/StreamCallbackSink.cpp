#include "virtualcard/capture/StreamCallbackSink.h"

#include <algorithm>
#include <cstring>

namespace vcap {

namespace {
constexpr DWORD doneFlags = VHDR_DONE | VHDR_PREPARED | VHDR_KEYFRAME;  // every uncompressed frame is a key frame
constexpr DWORD soundDoneFlags = WHDR_DONE | WHDR_PREPARED;
}  // namespace

StreamCallbackSink::StreamCallbackSink(const StreamSettings& settings) : settings_(settings) {}

bool StreamCallbackSink::open() {
  frames_.assign(std::max<uint32_t>(1, settings_.videoBuffers), {});
  if (settings_.soundBlockBytes == 0) return true;
  sound_.resize(std::max<uint32_t>(1, settings_.soundBuffers));
  for (SoundBlock& block : sound_) block.bytes.resize(settings_.soundBlockBytes);
  return true;
}

bool StreamCallbackSink::takeFrame(uint32_t, uint32_t timeMs, const FrameBuffer& picture) {
  std::vector<uint8_t>& bytes = frames_[nextFrameBuffer_];
  nextFrameBuffer_ = (nextFrameBuffer_ + 1) % frames_.size();
  pixelLayout(settings_.format.pixels).convert(picture, bytes);
  VIDEOHDR header{};
  header.lpData = bytes.data();
  header.dwBufferLength = static_cast<DWORD>(bytes.size());
  header.dwBytesUsed = static_cast<DWORD>(bytes.size());
  header.dwTimeCaptured = timeMs;
  header.dwFlags = doneFlags;
  if (settings_.videoCallback) settings_.videoCallback(settings_.window, &header);
  return true;
}

bool StreamCallbackSink::takeSound(const std::vector<uint8_t>& bytes, uint32_t) {
  if (sound_.empty()) return true;
  for (size_t taken = 0; taken < bytes.size();) {
    SoundBlock& block = sound_[nextSoundBuffer_];
    size_t piece = std::min<size_t>(bytes.size() - taken, block.bytes.size() - soundFilled_);
    std::memcpy(block.bytes.data() + soundFilled_, bytes.data() + taken, piece);
    soundFilled_ += static_cast<uint32_t>(piece);
    taken += piece;
    if (soundFilled_ == block.bytes.size()) handOverSound();
  }
  return true;
}

void StreamCallbackSink::handOverSound() {
  SoundBlock& block = sound_[nextSoundBuffer_];
  nextSoundBuffer_ = (nextSoundBuffer_ + 1) % sound_.size();
  block.header = WAVEHDR{};
  block.header.lpData = reinterpret_cast<LPSTR>(block.bytes.data());
  block.header.dwBufferLength = static_cast<DWORD>(block.bytes.size());
  block.header.dwBytesRecorded = soundFilled_;
  block.header.dwFlags = soundDoneFlags;
  soundFilled_ = 0;
  if (settings_.waveCallback) settings_.waveCallback(settings_.window, &block.header);
}

void StreamCallbackSink::close() {
  if (!sound_.empty() && soundFilled_ > 0) handOverSound();
}

}  // namespace vcap
