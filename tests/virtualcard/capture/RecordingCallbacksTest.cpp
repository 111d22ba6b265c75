// Recordings report through the program's callbacks: 300 first, a progress text per frame, 301 last, from
// the capture thread with fYield and from the window's thread without it; and every way of failing says so
// instead of leaving an empty file behind.
#include <gtest/gtest.h>

#include <mutex>
#include <string>
#include <vector>

#include "tests/virtualcard/capture/CapDriverHarness.h"

using namespace captest;

namespace {

struct Call {
  bool error;
  int id;
  std::string text;
  DWORD thread;
};

// The callbacks come from the capture thread while the test reads them.
std::mutex callsLock;
std::vector<Call> calls;

LRESULT CALLBACK onStatus(HWND, int id, LPCSTR text) {
  std::lock_guard<std::mutex> hold(callsLock);
  calls.push_back({false, id, text ? text : "", GetCurrentThreadId()});
  return TRUE;
}

LRESULT CALLBACK onError(HWND, int id, LPCSTR text) {
  std::lock_guard<std::mutex> hold(callsLock);
  calls.push_back({true, id, text ? text : "", GetCurrentThreadId()});
  return TRUE;
}

std::vector<Call> callsSoFar() {
  std::lock_guard<std::mutex> hold(callsLock);
  return calls;
}

int countErrors() {
  int n = 0;
  for (const Call& c : callsSoFar()) n += c.error;
  return n;
}

bool sawStatus(int id) {
  for (const Call& c : callsSoFar())
    if (!c.error && c.id == id) return true;
  return false;
}

// A capture window set up as the program sets it up for a recording, small so the tests stay quick.
class Recording : public testing::Test {
 protected:
  void SetUp() override {
    calls.clear();
    card.show(stationPicture(1, "Two"));
    host.connect();
    host.send(WM_CAP_SET_CALLBACK_STATUS, 0, reinterpret_cast<LPARAM>(onStatus));
    host.send(WM_CAP_SET_CALLBACK_ERROR, 0, reinterpret_cast<LPARAM>(onError));
    WAVEFORMATEX audio = pcmFormat(11025, 8, 1);
    host.send(WM_CAP_SET_AUDIOFORMAT, sizeof audio, &audio);
  }
  LRESULT start(const std::string& path, CAPTUREPARMS parms) {
    host.send(WM_CAP_FILE_SET_CAPTURE_FILE, 0, path.c_str());
    host.send(WM_CAP_SET_SEQUENCE_SETUP, sizeof parms, &parms);
    return host.send(WM_CAP_SEQUENCE);
  }
  // The video stream's length as AVIFile reads the finished file, or -1 when it cannot.
  static LONG videoFrames(const std::string& path) {
    AVIFileInit();
    LONG frames = -1;
    PAVISTREAM stream = nullptr;
    if (AVIStreamOpenFromFileA(&stream, path.c_str(), streamtypeVIDEO, 0, OF_READ, nullptr) == 0) {
      frames = AVIStreamLength(stream);
      AVIStreamRelease(stream);
    }
    AVIFileExit();
    return frames;
  }

  FakeCard card;
  CaptureHost host{160, 120};
};

}  // namespace

TEST_F(Recording, StatusBeginsWith300AndEndsWith301FromTheCaptureThread) {
  std::string path = freshPath("callbacks.avi");
  ASSERT_TRUE(start(path, programParms(true)));
  ASSERT_TRUE(pumpUntil([] { return callsSoFar().size() >= 6; }));
  EXPECT_TRUE(host.send(WM_CAP_STOP));
  EXPECT_FALSE(host.send(WM_CAP_STOP));  // nothing runs any more

  ASSERT_GE(calls.size(), 3u);
  EXPECT_EQ(calls.front().id, IDS_CAP_BEGIN);
  EXPECT_EQ(calls.back().id, IDS_CAP_END);
  int progress = 0;
  for (size_t i = 1; i + 1 < calls.size(); ++i) {
    EXPECT_FALSE(calls[i].error) << calls[i].text;
    EXPECT_EQ(calls[i].id, IDS_CAP_STAT_VIDEOCURRENT);
    EXPECT_EQ(calls[i].text.rfind("Captured " + std::to_string(++progress) + " frames", 0), 0u) << calls[i].text;
  }
  // fYield: one thread of the driver's own makes every call of the running recording.
  for (const Call& c : calls) EXPECT_EQ(c.thread, calls.front().thread);
  EXPECT_NE(calls.front().thread, GetCurrentThreadId());
  // The stop returned with the file complete: every reported frame is in it.
  EXPECT_GE(videoFrames(path), progress);
  DeleteFileA(path.c_str());
}

TEST_F(Recording, WithoutYieldTheSequenceReturnsWhenTheTimeLimitEndsIt) {
  std::string path = freshPath("limit.avi");
  CAPTUREPARMS parms = programParms(false);
  parms.fYield = FALSE;
  parms.fLimitEnabled = TRUE;
  parms.wTimeLimit = 1;
  ASSERT_TRUE(start(path, parms));
  ASSERT_FALSE(calls.empty());
  EXPECT_EQ(calls.back().id, IDS_CAP_END);  // already over
  for (const Call& c : calls) EXPECT_EQ(c.thread, GetCurrentThreadId());  // the thread that sent the message
  LONG frames = videoFrames(path);
  EXPECT_GT(frames, 0);
  EXPECT_LE(frames, 25);  // never past the limit's second at 25 frames a second
  DeleteFileA(path.c_str());
}

struct FailureCase {
  const char* name;
  const char* path;   // relative to the program's folder unless absolute
  const char* diskFree;
  int error;
};

class RecordingFailure : public Recording, public testing::WithParamInterface<FailureCase> {};

TEST_P(RecordingFailure, ReportsTheErrorAndReturnsFalse) {
  const FailureCase& c = GetParam();
  ScopedConfig config({{"DISKFREE", c.diskFree}});
  CaptureHost failing{160, 120};  // made with the configuration above
  failing.connect();
  failing.send(WM_CAP_SET_CALLBACK_STATUS, 0, reinterpret_cast<LPARAM>(onStatus));
  failing.send(WM_CAP_SET_CALLBACK_ERROR, 0, reinterpret_cast<LPARAM>(onError));
  std::string path = c.path[1] == ':' ? std::string(c.path) : freshPath(c.path);
  failing.send(WM_CAP_FILE_SET_CAPTURE_FILE, 0, path.c_str());
  CAPTUREPARMS parms = programParms(false);
  failing.send(WM_CAP_SET_SEQUENCE_SETUP, sizeof parms, &parms);

  EXPECT_FALSE(failing.send(WM_CAP_SEQUENCE));
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_TRUE(calls[0].error);
  EXPECT_EQ(calls[0].id, c.error);
  EXPECT_NE(calls[0].text.find(path), std::string::npos) << calls[0].text;
  EXPECT_FALSE(sawStatus(IDS_CAP_BEGIN));
}

INSTANTIATE_TEST_SUITE_P(
    Paths, RecordingFailure,
    testing::Values(FailureCase{"FolderMissing", "no-such-folder\\capture.avi", "", IDS_CAP_FILE_OPEN_ERROR},
                    FailureCase{"WritesGoNowhere", "Z:\\dev\\full", "", IDS_CAP_FILE_WRITE_ERROR},
                    FailureCase{"DiskAlreadyFull", "full.avi", "1000000", IDS_CAP_NODISKSPACE}),
    [](const testing::TestParamInfo<FailureCase>& info) { return std::string(info.param.name); });

TEST_F(Recording, AFolderThatDoesNotExistCannotBeSetAside) {
  std::string path = exeFolder() + "\\no-such-folder\\capture.avi";
  host.send(WM_CAP_FILE_SET_CAPTURE_FILE, 0, path.c_str());
  EXPECT_FALSE(host.send(WM_CAP_FILE_ALLOCATE, 0, LPARAM{0x100000}));
  ASSERT_EQ(countErrors(), 1);
  EXPECT_EQ(calls[0].id, IDS_CAP_SETFILESIZE);
}

TEST_F(Recording, ADiskThatFillsUpEndsTheRecordingWithAnErrorAndAPlayableFile) {
  // 160 x 120 full frames are 1.44 MB a second; the driver keeps a second of room, so this disk takes
  // less than a second of them.
  ScopedConfig config({{"DISKFREE", "2500000"}, {"FORMAT", "160x120"}});
  CaptureHost small{160, 120};
  small.connect();
  small.send(WM_CAP_SET_CALLBACK_STATUS, 0, reinterpret_cast<LPARAM>(onStatus));
  small.send(WM_CAP_SET_CALLBACK_ERROR, 0, reinterpret_cast<LPARAM>(onError));
  std::string path = freshPath("fills-up.avi");
  small.send(WM_CAP_FILE_SET_CAPTURE_FILE, 0, path.c_str());
  CAPTUREPARMS parms = programParms(false);
  small.send(WM_CAP_SET_SEQUENCE_SETUP, sizeof parms, &parms);

  ASSERT_TRUE(small.send(WM_CAP_SEQUENCE)) << (calls.empty() ? "" : calls[0].text);
  ASSERT_TRUE(pumpUntil([] { return sawStatus(IDS_CAP_END); }));
  ASSERT_EQ(countErrors(), 1);
  EXPECT_EQ(calls[calls.size() - 2].id, IDS_CAP_NODISKSPACE);  // reported just before the end
  EXPECT_GT(videoFrames(path), 0);  // ended by itself, not by a stop, and the file reads back
  DeleteFileA(path.c_str());
}
