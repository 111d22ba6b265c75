// The AVI reader on any bytes: it opens them or refuses them, never reads outside them, and every chunk it
// lists, frame it reads and block of sound it returns lies within them. The inputs start from a small
// recording of the program's own writer, so that the fuzzer reaches the indexes behind the headers.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "recorder/AviReader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  recorder::MemorySource source(data, size);
  for (bool tail : {false, true}) {
    recorder::AviReader reader;
    recorder::ReaderOptions options;
    options.recoverTail = tail;
    if (!reader.open(source, options)) continue;
    size_t chunks = 0;
    for (const recorder::ReaderStream& stream : reader.streams()) {
      for (const recorder::ChunkEntry& chunk : stream.chunks)
        if (chunk.dataOffset > size || chunk.size > size - chunk.dataOffset) abort();
      chunks += stream.chunks.size();
    }
    // Each chunk has at least its 8-byte header in the file.
    if (chunks > size / 8 + 1) abort();
    std::vector<uint8_t> bytes;
    const uint32_t frames = reader.frameCount();
    for (uint32_t n : {0u, frames / 2, frames - 1, frames})
      if (reader.readFrame(n, bytes) && bytes.size() > size) abort();
    const uint64_t blocks = reader.soundBlocks();
    if (reader.readSound(blocks / 3, 4096, bytes) > 4096 || bytes.size() > size) abort();
    reader.soundBlockAt(1000000);
  }
  return 0;
}
