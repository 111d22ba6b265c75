// Decodes frames of a recording the program made with the virtual card's ZVC1 codec, for the recorder's
// cases: ZvcFrames <file.avi> <rowBytes> <rows> <step> <out.raw> <frame>... writes each frame's decoded rows,
// one after the other. It reads the file with the program's own AVI reader and decodes with the codec's own
// coding, so nothing of the platform's ICM stands between the file and the check. Exit code 0 when every
// frame decoded, 1 otherwise.
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "platform/RecordingFile.h"
#include "recorder/AviReader.h"
#include "recorder/ByteSource.h"
#include "virtualcard/codec/LineDeltaCoding.h"

int main(int argc, char** argv) {
  if (argc < 7) {
    std::fprintf(stderr, "usage: ZvcFrames file.avi rowBytes rows step out.raw frame...\n");
    return 2;
  }
  auto disk = platform::systemRecordingDisk();
  auto file = disk->open(argv[1]);
  if (!file) return 1;
  recorder::FileSource source(*file);
  recorder::AviReader reader;
  if (!reader.open(source)) return 1;
  const zvc::FrameShape shape{static_cast<uint32_t>(std::atoi(argv[2])), static_cast<uint32_t>(std::atoi(argv[3])),
                              static_cast<uint32_t>(std::atoi(argv[4]))};
  std::FILE* out = std::fopen(argv[5], "wb");
  if (!out) return 1;
  std::vector<uint8_t> coded, rows(static_cast<size_t>(shape.rowBytes) * shape.rows);
  int status = 0;
  for (int i = 6; i < argc; ++i) {
    if (!reader.readFrame(static_cast<uint32_t>(std::atoi(argv[i])), coded) ||
        !zvc::decodeFrame(coded.data(), coded.size(), shape, rows.data(), rows.size())) {
      status = 1;
      break;
    }
    std::fwrite(rows.data(), 1, rows.size(), out);
  }
  std::fclose(out);
  std::printf("%u\n", reader.frameCount());
  return status;
}
