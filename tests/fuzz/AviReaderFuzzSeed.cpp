// Writes the AVI reader fuzzer's first inputs into the folder named on the command line: small recordings
// of the program's own writer (two RIFF parts, repeats, odd sound chunks), finished, cut before their end,
// and with the super indexes left to checkpoints. Each stays within the fuzzer's 64 KiB.
#include <sys/stat.h>

#include <cstdio>
#include <string>
#include <vector>

#include "platform/RecordingFile.h"
#include "recorder/AviWriter.h"

namespace {

bool writeSeed(platform::RecordingDisk& disk, const std::string& path, uint32_t frames, bool finish) {
  std::unique_ptr<platform::RecordingFile> file = disk.create(path.c_str());
  if (!file) return false;
  recorder::RecordingSetup setup;
  setup.video.width = 8;
  setup.video.height = 4;
  setup.video.bitCount = 16;
  setup.video.compression = recorder::fourcc('Y', 'U', 'Y', '2');
  setup.video.imageSize = 64;
  setup.sound = recorder::SoundFormat{1, 8000, 8};
  recorder::WriterLimits limits;
  limits.partBytes = 12 * 1024;
  limits.superIndexCapacity = 8;
  limits.checkpointsPerRun = 3;
  limits.blockBytes = 4096;
  recorder::AviWriter writer(*file, setup, limits);
  if (!writer.begin()) return false;
  std::vector<uint8_t> frame(64), sound(321);
  for (uint32_t n = 0; n < frames; ++n) {
    for (size_t i = 0; i < frame.size(); ++i) frame[i] = static_cast<uint8_t>(n + i);
    writer.video(frame.data(), n % 7 == 6 ? 0 : 64, n % 3 == 0);
    writer.sound(sound.data(), 319 + n % 3);
    if (n % 10 == 9) writer.checkpoint();
  }
  return finish ? writer.finish() : writer.checkpoint();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    fprintf(stderr, "usage: %s corpus-folder\n", argv[0]);
    return 2;
  }
  const std::string folder = argv[1];
  mkdir(folder.c_str(), 0755);
  std::unique_ptr<platform::RecordingDisk> disk = platform::systemRecordingDisk();
  const bool ok = writeSeed(*disk, folder + "/finished.avi", 60, true) &&
                  writeSeed(*disk, folder + "/checkpoints.avi", 45, false) &&
                  writeSeed(*disk, folder + "/short.avi", 8, true);
  if (!ok) fprintf(stderr, "%s: the seeds could not be written\n", argv[0]);
  return ok ? 0 : 1;
}
