// Sequences without a file: every frame to the video stream callback with its capture time, the sound to
// the wave stream callback in whole blocks, the callbacks from the capture thread with fYield and from the
// sending thread without it, and the card told to skip frames, run its clock fast or its sound off time.
#include <gtest/gtest.h>

#include <cmath>
#include <mutex>
#include <string>
#include <vector>

#include "tests/virtualcard/capture/StreamHarness.h"

using namespace captest;

namespace {

struct StatusCall {
  int id;
  DWORD thread;
  size_t framesBefore;  // the frames the video callback had had by then
};

std::mutex statusLock;
std::vector<StatusCall> statusCalls;

LRESULT CALLBACK logStatus(HWND, int id, LPCSTR) {
  size_t frames = streamLog().frameCount();
  std::lock_guard<std::mutex> hold(statusLock);
  statusCalls.push_back({id, GetCurrentThreadId(), frames});
  return TRUE;
}

std::vector<StatusCall> statusSoFar() {
  std::lock_guard<std::mutex> hold(statusLock);
  return statusCalls;
}

bool ended() {
  for (const StatusCall& c : statusSoFar())
    if (c.id == IDS_CAP_END) return true;
  return false;
}

CAPSTATUS statusOf(const CaptureHost& host) {
  CAPSTATUS status{};
  host.send(WM_CAP_GET_STATUS, sizeof status, &status);
  return status;
}

class Stream : public testing::Test {
 protected:
  void SetUp() override {
    streamLog().clear();
    {
      std::lock_guard<std::mutex> hold(statusLock);
      statusCalls.clear();
    }
    card.show(stationPicture(1, "Two"));
  }
  // A window made with the configuration of the test, set up as the program sets it up.
  void open(int width = 160, int height = 120) {
    host = std::make_unique<CaptureHost>(width, height);
    host->connect();
    host->send(WM_CAP_SET_CALLBACK_STATUS, 0, reinterpret_cast<LPARAM>(logStatus));
    WAVEFORMATEX audio = pcmFormat(22050, 16, 2);
    host->send(WM_CAP_SET_AUDIOFORMAT, sizeof audio, &audio);
  }
  void runUntilFrames(size_t frames, bool audio = false) {
    ASSERT_TRUE(startStream(*host, streamParms(true, audio)));
    ASSERT_TRUE(pumpUntil([&] { return streamLog().frameCount() >= frames; }));
    ASSERT_TRUE(host->send(WM_CAP_STOP));
  }

  FakeCard card;
  std::unique_ptr<CaptureHost> host;
};

}  // namespace

TEST_F(Stream, EveryFrameComesWholeWithItsTimeFromTheStart) {
  open();
  runUntilFrames(8);
  std::vector<StreamFrame> frames = streamLog().frames();
  BITMAPINFOHEADER format = currentFormat(*host);
  ASSERT_GE(frames.size(), 8u);
  EXPECT_EQ(frames[0].timeCaptured, 0u);
  for (size_t i = 0; i < frames.size(); ++i) {
    EXPECT_EQ(frames[i].bytesUsed, format.biSizeImage);
    EXPECT_EQ(frames[i].bufferLength, format.biSizeImage);
    EXPECT_EQ(frames[i].flags & (VHDR_DONE | VHDR_KEYFRAME), static_cast<DWORD>(VHDR_DONE | VHDR_KEYFRAME));
    EXPECT_EQ(frames[i].timeCaptured % cardFrameMs, 0u) << i;  // a whole frame period of the clock
    if (i > 0) {
      EXPECT_GT(frames[i].timeCaptured, frames[i - 1].timeCaptured) << i;
    }
    FrameLayout layout = layoutOf(format);
    PixelBytes station = pixelBytes(frames[i].bytes.data(), layout, layout.width / 2, layout.height * 7 / 16);
    EXPECT_EQ(rgb(station.c, station.b, station.a), rgb(40, 160, 40)) << i;
  }
  CAPSTATUS status = statusOf(*host);
  EXPECT_FALSE(status.fCapturingNow);
  EXPECT_EQ(status.dwCurrentVideoFrame, frames.size());
  // Every frame index up to the last is either handed over or counted as dropped.
  EXPECT_GE(status.dwCurrentVideoFrame + status.dwCurrentVideoFramesDropped, frames.back().timeCaptured / cardFrameMs + 1);
  std::vector<StatusCall> calls = statusSoFar();
  ASSERT_GE(calls.size(), 2u);
  EXPECT_EQ(calls.front().id, IDS_CAP_BEGIN);
  EXPECT_EQ(calls.front().framesBefore, 0u);  // the start is said before the first frame
  EXPECT_EQ(calls.back().id, IDS_CAP_END);
  EXPECT_EQ(calls.back().framesBefore, frames.size());  // and the end after the last
}

namespace {

struct ThreadCase {
  const char* name;
  BOOL yield;
  bool stopBySend;  // the video callback sends WM_CAP_STOP and waits for it, rather than posting it
};

class StreamThreads : public Stream, public testing::WithParamInterface<ThreadCase> {};

constexpr size_t stopAfterFrames = 5;

}  // namespace

TEST_P(StreamThreads, TheCallbacksComeFromTheCaptureThreadOnlyWithYield) {
  const ThreadCase& c = GetParam();
  open();
  bool bySend = c.stopBySend;
  streamLog().afterFrame = [bySend](HWND window, size_t frames) {
    if (frames != stopAfterFrames) return;
    if (bySend) SendMessageA(window, WM_CAP_STOP, 0, 0);
    else PostMessageA(window, WM_CAP_STOP, 0, 0);
  };
  ASSERT_TRUE(startStream(*host, streamParms(c.yield, true)));
  // Without fYield the message returns once the sequence has ended; with it, it ends in the background.
  if (!c.yield) {
    EXPECT_TRUE(ended());
  }
  ASSERT_TRUE(pumpUntil(ended));
  pumpFor(100);  // nothing comes after the end

  std::vector<StreamFrame> frames = streamLog().frames();
  std::vector<SoundBlock> sound = streamLog().sound();
  std::vector<StatusCall> calls = statusSoFar();
  ASSERT_GE(frames.size(), stopAfterFrames);
  if (c.stopBySend || !c.yield) {
    EXPECT_EQ(frames.size(), stopAfterFrames);  // the stop took effect at once
  }
  ASSERT_FALSE(sound.empty());
  DWORD capturing = frames[0].thread;
  for (const StreamFrame& f : frames) EXPECT_EQ(f.thread, capturing);
  for (const SoundBlock& s : sound) EXPECT_EQ(s.thread, capturing);
  for (const StatusCall& s : calls) EXPECT_EQ(s.thread, capturing);
  EXPECT_EQ(capturing == GetCurrentThreadId(), !c.yield);
  EXPECT_EQ(calls.back().id, IDS_CAP_END);
  EXPECT_EQ(calls.back().framesBefore, frames.size());
  EXPECT_FALSE(statusOf(*host).fCapturingNow);
}

INSTANTIATE_TEST_SUITE_P(
    Yield, StreamThreads,
    testing::Values(ThreadCase{"YieldStopPosted", TRUE, false}, ThreadCase{"YieldStopSentFromTheCallback", TRUE, true},
                    ThreadCase{"NoYieldStopPosted", FALSE, false}, ThreadCase{"NoYieldStopSent", FALSE, true}),
    [](const testing::TestParamInfo<ThreadCase>& info) { return std::string(info.param.name); });

namespace {
class StreamEnd : public Stream, public testing::WithParamInterface<UINT> {};
}  // namespace

TEST_P(StreamEnd, EndsTheSequenceBeforeItReturns) {
  open();
  ASSERT_TRUE(startStream(*host, streamParms(true, false)));
  ASSERT_TRUE(pumpUntil([] { return streamLog().frameCount() >= 3; }));
  EXPECT_TRUE(statusOf(*host).fCapturingNow);
  EXPECT_TRUE(host->send(GetParam()));
  EXPECT_TRUE(ended());
  EXPECT_FALSE(statusOf(*host).fCapturingNow);
  size_t frames = streamLog().frameCount();
  pumpFor(200);
  EXPECT_EQ(streamLog().frameCount(), frames);
  EXPECT_FALSE(host->send(GetParam()));  // nothing runs any more
  EXPECT_TRUE(startStream(*host, streamParms(true, false)));  // and the next one starts
  EXPECT_TRUE(host->send(WM_CAP_STOP));
}

INSTANTIATE_TEST_SUITE_P(Messages, StreamEnd, testing::Values(WM_CAP_STOP, WM_CAP_ABORT));

TEST_F(Stream, ARunningSequenceKeepsItsCallbacksAndSetUp) {
  open();
  const UINT callbackMessages[] = {WM_CAP_SET_CALLBACK_STATUS,      WM_CAP_SET_CALLBACK_ERROR,
                                   WM_CAP_SET_CALLBACK_YIELD,       WM_CAP_SET_CALLBACK_FRAME,
                                   WM_CAP_SET_CALLBACK_VIDEOSTREAM, WM_CAP_SET_CALLBACK_WAVESTREAM};
  ASSERT_TRUE(startStream(*host, streamParms(true, false)));
  for (UINT message : callbackMessages) EXPECT_FALSE(host->send(message, 0, LPARAM{0})) << message;
  CAPTUREPARMS parms = streamParms(true, false);
  EXPECT_FALSE(host->send(WM_CAP_SET_SEQUENCE_SETUP, sizeof parms, &parms));
  EXPECT_FALSE(host->send(WM_CAP_SEQUENCE_NOFILE));  // one at a time
  EXPECT_FALSE(host->send(WM_CAP_SEQUENCE));
  ASSERT_TRUE(pumpUntil([] { return streamLog().frameCount() >= 3; }));  // still the callbacks it began with
  EXPECT_TRUE(host->send(WM_CAP_STOP));
  EXPECT_TRUE(host->send(WM_CAP_SET_CALLBACK_STATUS, 0, reinterpret_cast<LPARAM>(logStatus)));
  EXPECT_TRUE(host->send(WM_CAP_SET_CALLBACK_FRAME, 0, LPARAM{0}));
}

TEST_F(Stream, WithoutADriverNothingStarts) {
  host = std::make_unique<CaptureHost>(160, 120);
  EXPECT_FALSE(startStream(*host, streamParms(true, false)));
  EXPECT_EQ(streamLog().frameCount(), 0u);
}

namespace {

struct SoundCase {
  const char* name;
  const char* clock;       // the sequence's clock
  const char* soundClock;  // the sound's against it
  DWORD bufferSize;        // dwAudioBufferSize, 0 for the default
  DWORD blockBytes;        // the whole blocks' size
};

class StreamSound : public Stream, public testing::WithParamInterface<SoundCase> {};

constexpr DWORD soundRate = 22050, soundBlockAlign = 4;

}  // namespace

TEST_P(StreamSound, TheSoundCoversTheFramesInWholeBlocksAtTheSoundsClock) {
  const SoundCase& c = GetParam();
  ScopedConfig config({{"CLOCK", c.clock}, {"SOUNDCLOCK", c.soundClock}});
  open();
  streamLog().keepBytes = false;
  CAPTUREPARMS parms = streamParms(true, true);
  parms.dwAudioBufferSize = c.bufferSize;
  ASSERT_TRUE(startStream(*host, parms));
  ASSERT_TRUE(pumpUntil([] { return streamLog().frameCount() >= 30; }));
  ASSERT_TRUE(host->send(WM_CAP_STOP));

  std::vector<StreamFrame> frames = streamLog().frames();
  std::vector<SoundBlock> sound = streamLog().sound();
  ASSERT_GE(sound.size(), 2u);
  uint64_t bytes = 0;
  for (size_t i = 0; i < sound.size(); ++i) {
    EXPECT_EQ(sound[i].bufferLength, c.blockBytes);
    if (i + 1 < sound.size()) {
      EXPECT_EQ(sound[i].bytesRecorded, c.blockBytes) << i;  // only the last one part full
    }
    EXPECT_TRUE(sound[i].flags & WHDR_DONE);
    bytes += sound[i].bytesRecorded;
  }
  // The sound runs to the end of the last frame handed over, at the sound's own clock.
  double seconds = (frames.back().timeCaptured + cardFrameMs) / 1000.0;
  uint64_t expected = static_cast<uint64_t>(std::floor(seconds * soundRate * std::stod(c.soundClock)));
  EXPECT_NEAR(static_cast<double>(bytes / soundBlockAlign), static_cast<double>(expected), 1.0);
  EXPECT_EQ(statusOf(*host).dwCurrentWaveSamples, bytes / soundBlockAlign);
}

INSTANTIATE_TEST_SUITE_P(
    Clocks, StreamSound,
    testing::Values(SoundCase{"DefaultBlocksOfHalfASecond", "1", "1", 0, 44100},
                    SoundCase{"SoundAThousandthFast", "1", "1.001", 4000, 4000},
                    SoundCase{"SoundAThousandthSlow", "1", "0.999", 4000, 4000},
                    SoundCase{"FastClock", "8", "1", 0, 44100},
                    SoundCase{"BlockOfWholeSamples", "1", "1", 4001, 4000}),
    [](const testing::TestParamInfo<SoundCase>& info) { return std::string(info.param.name); });

TEST_F(Stream, ASkippedFrameNeverComesAndCountsAsDropped) {
  ScopedConfig config({{"SKIP", "10"}, {"STAMP", "1"}});
  open();
  runUntilFrames(40);
  std::vector<StreamFrame> frames = streamLog().frames();
  BITMAPINFOHEADER format = currentFormat(*host);
  for (const StreamFrame& f : frames) {
    uint32_t index = f.timeCaptured / cardFrameMs;
    EXPECT_NE((index + 1) % 10, 0u) << index;
    EXPECT_EQ(stampOfFrame(f.bytes.data(), layoutOf(format)), static_cast<long>(index));
  }
  uint32_t last = frames.back().timeCaptured / cardFrameMs;
  CAPSTATUS status = statusOf(*host);
  EXPECT_GE(status.dwCurrentVideoFramesDropped, (last + 1) / 10);
  EXPECT_GE(status.dwCurrentVideoFrame + status.dwCurrentVideoFramesDropped, last + 1);
}

TEST_F(Stream, TheFastClockRunsTheSequenceAndItsPicturesFaster) {
  ScopedConfig config({{"CLOCK", "8"}, {"STAMP", "1"}});
  open();
  runUntilFrames(300);  // 12 s of the sequence's clock
  std::vector<StreamFrame> frames = streamLog().frames();
  BITMAPINFOHEADER format = currentFormat(*host);
  const StreamFrame &first = frames.front(), &last = frames.back();
  double sequenceMs = last.timeCaptured - first.timeCaptured, realMs = last.tick - first.tick;
  ASSERT_GT(realMs, 0);
  // Eight times real time; wide bounds, as a loaded machine delays the callbacks unevenly.
  EXPECT_GT(sequenceMs / realMs, 4.0) << sequenceMs << " ms in " << realMs;
  EXPECT_LT(sequenceMs / realMs, 16.0) << sequenceMs << " ms in " << realMs;
  // The pictures go with the clock: each frame is the card's frame of its time.
  for (const StreamFrame& f : frames)
    EXPECT_EQ(stampOfFrame(f.bytes.data(), layoutOf(format)), static_cast<long>(f.timeCaptured / cardFrameMs));
}

namespace {

struct StatusRead {
  int id;
  BOOL capturing;
  DWORD frames;
};

std::mutex readsLock;
std::vector<StatusRead> reads;

// What a program's status callback does with fYield: it asks the capture window for the figures, a message
// to the window's thread while the capture thread waits for the answer, at the start, the stop and the end.
LRESULT CALLBACK readStatusOnEveryCall(HWND window, int id, LPCSTR) {
  CAPSTATUS status{};
  SendMessageA(window, WM_CAP_GET_STATUS, sizeof status, reinterpret_cast<LPARAM>(&status));
  std::lock_guard<std::mutex> hold(readsLock);
  reads.push_back({id, status.fCapturingNow, status.dwCurrentVideoFrame});
  return TRUE;
}

std::vector<StatusRead> readsSoFar() {
  std::lock_guard<std::mutex> hold(readsLock);
  return reads;
}

class StatusFromTheCaptureThread : public Stream, public testing::WithParamInterface<UINT> {};

}  // namespace

TEST_P(StatusFromTheCaptureThread, ACallbackMayAskTheWindowForTheFiguresAtAnyTime) {
  {
    std::lock_guard<std::mutex> hold(readsLock);
    reads.clear();
  }
  open();
  host->send(WM_CAP_SET_CALLBACK_STATUS, 0, reinterpret_cast<LPARAM>(readStatusOnEveryCall));
  std::string path = freshPath("status-reads.avi");
  host->send(WM_CAP_FILE_SET_CAPTURE_FILE, 0, path.c_str());
  CAPTUREPARMS parms = streamParms(true, true);
  host->send(WM_CAP_SET_SEQUENCE_SETUP, sizeof parms, &parms);
  ASSERT_TRUE(host->send(GetParam()));  // the start waits for the first frame while the 300 asks
  ASSERT_TRUE(pumpUntil([] { return readsSoFar().size() >= 6; }));
  ASSERT_TRUE(host->send(WM_CAP_STOP));  // and the stop for the end while the 301 asks
  std::vector<StatusRead> r = readsSoFar();
  ASSERT_GE(r.size(), 3u);
  EXPECT_EQ(r.front().id, IDS_CAP_BEGIN);
  EXPECT_TRUE(r.front().capturing);
  for (size_t i = 1; i + 1 < r.size(); ++i) {
    EXPECT_EQ(r[i].id, IDS_CAP_STAT_VIDEOCURRENT);
    EXPECT_TRUE(r[i].capturing);
    EXPECT_GE(r[i].frames, r[i - 1].frames);
  }
  EXPECT_EQ(r.back().id, IDS_CAP_END);
  EXPECT_FALSE(r.back().capturing);  // the end is said once the capture has ended
  EXPECT_EQ(r.back().frames, statusOf(*host).dwCurrentVideoFrame);
  DeleteFileA(path.c_str());
}

INSTANTIATE_TEST_SUITE_P(Sequences, StatusFromTheCaptureThread, testing::Values(WM_CAP_SEQUENCE, WM_CAP_SEQUENCE_NOFILE),
                         [](const testing::TestParamInfo<UINT>& info) {
                           return std::string(info.param == WM_CAP_SEQUENCE ? "IntoAFile" : "WithoutAFile");
                         });
