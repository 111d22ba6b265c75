// Zelo's recorder at the card's largest picture: 768x576 YUY2 at 25 frames a second with 48 kHz 16-bit
// stereo sound, for five simulated minutes fed at a multiple of real time. Prints, each against a
// baseline of the same run: the recorder's processor time (all its threads, the callbacks' copies
// included) against plain write() calls of the same bytes; the bytes of the file against the frames'
// and samples' own; the frames dropped. Both are fed at the same pace; the recorder's queue is its usual
// 64 MiB times the speed, so that it holds as many seconds as at real time. Two rounds of each, one after
// the other, the lower time counting: the page cache makes a run dearer or cheaper depending on what ran
// before it.
//
//   zelo_recorder_bench [folder] [seconds] [speed]     (defaults: /tmp, 300, 8)
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "platform/RecordingFile.h"
#include "recorder/Recorder.h"

namespace {

constexpr uint32_t width = 768, height = 576, frameBytes = width * height * 2;
constexpr uint32_t framesPerSecond = 25;
constexpr uint32_t soundBytes = 48000 / framesPerSecond * 4;

double processorSeconds() {
  rusage usage;
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
         static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

double wallSeconds() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

struct Run {
  double processor = 0, wall = 0;
};

// Sleeps until frame n is due at speed times real time from start.
void waitForFrame(std::chrono::steady_clock::time_point start, uint32_t n, double speed) {
  std::this_thread::sleep_until(start + std::chrono::duration<double, std::milli>(n * 1000.0 / framesPerSecond / speed));
}

// The baseline: the frames and the sound as they come, each written with one write(), then on the disk.
Run plainWrites(const std::string& path, uint32_t frames, double speed, const std::vector<uint8_t>& frame,
                const std::vector<uint8_t>& sound) {
  Run run;
  const double processor = processorSeconds(), wall = wallSeconds();
  int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (fd < 0) return run;
  bool ok = true;
  const auto start = std::chrono::steady_clock::now();
  for (uint32_t n = 0; n < frames && ok; ++n) {
    waitForFrame(start, n, speed);
    ok = write(fd, sound.data(), sound.size()) == static_cast<ssize_t>(sound.size()) &&
         write(fd, frame.data(), frame.size()) == static_cast<ssize_t>(frame.size());
  }
  ok = fdatasync(fd) == 0 && ok;
  close(fd);
  if (!ok) fprintf(stderr, "the plain writes failed\n");
  run.processor = processorSeconds() - processor;
  run.wall = wallSeconds() - wall;
  return run;
}

// The recorder fed at speed times real time by the clock it is given: the capture's callbacks on this
// thread, the writer on its own.
Run recorded(const std::string& path, uint32_t frames, double speed, const std::vector<uint8_t>& frame,
             const std::vector<uint8_t>& sound, recorder::RecorderStatistics& statistics) {
  Run run;
  std::unique_ptr<platform::RecordingDisk> disk = platform::systemRecordingDisk();
  const auto start = std::chrono::steady_clock::now();
  // The simulated capture's milliseconds.
  auto simulated = [start, speed] {
    return static_cast<uint64_t>(
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count() * speed);
  };
  recorder::Recorder recorder(*disk, simulated);
  recorder::RecordingSetup setup;
  setup.video.width = width;
  setup.video.height = height;
  setup.video.bitCount = 16;
  setup.video.compression = recorder::fourcc('Y', 'U', 'Y', '2');
  setup.video.imageSize = frameBytes;
  setup.sound = recorder::SoundFormat{2, 48000, 16};
  recorder::RecorderOptions options;
  options.queueBytes = static_cast<size_t>(options.queueBytes * speed);
  const double processor = processorSeconds(), wall = wallSeconds();
  if (!recorder.start(path, setup, options, nullptr, 0)) {
    fprintf(stderr, "the recording could not start in %s\n", path.c_str());
    return run;
  }
  for (uint32_t n = 0; n < frames; ++n) {
    waitForFrame(start, n, speed);
    const uint64_t time = n * 1000000ull / framesPerSecond;
    recorder.pushSound(sound.data(), soundBytes, time + 1000000 / framesPerSecond);
    recorder.pushFrame(frame.data(), frameBytes, true, time);
  }
  recorder.stop();
  run.processor = processorSeconds() - processor;
  run.wall = wallSeconds() - wall;
  statistics = recorder.statistics();
  return run;
}

uint64_t fileSize(const std::string& path) {
  struct stat facts;
  return stat(path.c_str(), &facts) == 0 ? static_cast<uint64_t>(facts.st_size) : 0;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string folder = argc > 1 ? argv[1] : "/tmp";
  const uint32_t seconds = argc > 2 ? static_cast<uint32_t>(atoi(argv[2])) : 300;
  const double speed = argc > 3 ? atof(argv[3]) : 8;
  const uint32_t frames = seconds * framesPerSecond;
  std::vector<uint8_t> frame(frameBytes), sound(soundBytes);
  for (size_t i = 0; i < frame.size(); ++i) frame[i] = static_cast<uint8_t>(i * 31);
  for (size_t i = 0; i < sound.size(); ++i) sound[i] = static_cast<uint8_t>(i * 7);
  const std::string plainPath = folder + "/zelo-bench-plain.bin", recordedPath = folder + "/zelo-bench.avi";
  printf("768x576 YUY2, 25 fps, 48 kHz 16-bit stereo: %u s (%u frames) at %.1fx real time, in %s\n", seconds, frames,
         speed, folder.c_str());

  constexpr int rounds = 2;
  Run plain, recorder;
  recorder::RecorderStatistics statistics;
  uint64_t bytes = 0;
  for (int round = 0; round < rounds; ++round) {
    const Run plainRound = plainWrites(plainPath, frames, speed, frame, sound);
    unlink(plainPath.c_str());
    const Run recorderRound = recorded(recordedPath, frames, speed, frame, sound, statistics);
    bytes = fileSize(recordedPath);
    unlink(recordedPath.c_str());
    printf("round %d: plain write() %.2f s, recorder %.2f s of CPU; %llu frames dropped\n", round + 1,
           plainRound.processor, recorderRound.processor, static_cast<unsigned long long>(statistics.framesDropped));
    if (round == 0 || plainRound.processor < plain.processor) plain = plainRound;
    if (round == 0 || recorderRound.processor < recorder.processor) recorder = recorderRound;
  }

  const uint64_t own = static_cast<uint64_t>(frames) * (frameBytes + soundBytes);
  printf("%-26s %10s %10s\n", "", "CPU s", "wall s");
  printf("%-26s %10.2f %10.2f\n", "plain write()", plain.processor, plain.wall);
  printf("%-26s %10.2f %10.2f\n", "recorder", recorder.processor, recorder.wall);
  printf("CPU ratio recorder / plain write(): %.2f (target at most 1.2)\n",
         plain.processor > 0 ? recorder.processor / plain.processor : 0.0);
  printf("bytes: file %llu, frames and samples %llu, %.3f %% above (target at most 1 %%)\n",
         static_cast<unsigned long long>(bytes), static_cast<unsigned long long>(own),
         own ? (static_cast<double>(bytes) / static_cast<double>(own) - 1) * 100 : 0.0);
  printf("frames: %u given, %llu written, %llu dropped by the queue (target 0), %llu inserted, %llu left out\n",
         frames, static_cast<unsigned long long>(statistics.counts.framesWritten),
         static_cast<unsigned long long>(statistics.framesDropped),
         static_cast<unsigned long long>(statistics.counts.framesInserted),
         static_cast<unsigned long long>(statistics.counts.framesLeftOut));
  printf("queue: at most %.1f MiB of its %.1f MiB; sound lost %llu bytes\n",
         static_cast<double>(statistics.queuePeakBytes) / (1 << 20),
         static_cast<double>(statistics.queueBytes) / (1 << 20),
         static_cast<unsigned long long>(statistics.soundBytesLost));
  return 0;
}
