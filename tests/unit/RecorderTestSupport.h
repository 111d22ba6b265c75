// What the recorder's tests share: the formats of a small recording, frames that carry their number,
// a walk over a file's RIFF tree, and ffprobe's view of a file.
#pragma once

#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "recorder/AviFormat.h"
#include "recorder/LittleEndian.h"
#include "recorder/StreamFormats.h"

namespace rectest {

constexpr int32_t width = 64, height = 48;
constexpr uint32_t frameBytes = width * height * 2;

inline recorder::RecordingSetup yuy2Setup(bool sound = true, uint32_t samplesPerSecond = 48000) {
  recorder::RecordingSetup setup;
  setup.video.width = width;
  setup.video.height = height;
  setup.video.bitCount = 16;
  setup.video.compression = recorder::fourcc('Y', 'U', 'Y', '2');
  setup.video.imageSize = frameBytes;
  if (sound) setup.sound = recorder::SoundFormat{2, samplesPerSecond, 16};
  return setup;
}

// A frame whose first four bytes are its number and whose other bytes follow from it.
inline std::vector<uint8_t> stampedFrame(uint32_t number, uint32_t size = frameBytes) {
  std::vector<uint8_t> frame(size);
  for (uint32_t i = 0; i < size; ++i) frame[i] = static_cast<uint8_t>(number * 7 + i);
  if (size >= 4) recorder::put32(frame.data(), number);
  return frame;
}

inline uint32_t stampOf(const std::vector<uint8_t>& frame) { return frame.size() >= 4 ? recorder::get32(frame.data()) : ~0u; }

inline bool stampedFrameIntact(const std::vector<uint8_t>& frame) { return frame == stampedFrame(stampOf(frame), frame.size()); }

// One chunk or list of a RIFF file: "RIFF:AVI ", "LIST:hdrl", "avih", "00dc".
struct Node {
  std::string name;
  uint64_t offset = 0;  // of its FOURCC
  uint32_t size = 0;
  int depth = 0;
  const uint8_t* data = nullptr;  // after the header (and a list's type)
};

inline std::string fourccText(uint32_t id) {
  return std::string{static_cast<char>(id), static_cast<char>(id >> 8), static_cast<char>(id >> 16),
                     static_cast<char>(id >> 24)};
}

// Every chunk and list in file order; walks into RIFF and LIST.
inline void walkRiff(const std::vector<uint8_t>& file, uint64_t begin, uint64_t end, int depth, std::vector<Node>& nodes) {
  for (uint64_t at = begin; at + 8 <= end;) {
    const uint32_t id = recorder::get32(file.data() + at), size = recorder::get32(file.data() + at + 4);
    Node node;
    node.offset = at;
    node.size = size;
    node.depth = depth;
    if ((id == recorder::avi::RIFF || id == recorder::avi::LIST) && at + 12 <= end) {
      node.name = fourccText(id) + ":" + fourccText(recorder::get32(file.data() + at + 8));
      node.data = file.data() + at + 12;
      nodes.push_back(node);
      walkRiff(file, at + 12, std::min<uint64_t>(at + 8 + size, end), depth + 1, nodes);
    } else {
      node.name = fourccText(id);
      node.data = file.data() + at + 8;
      nodes.push_back(node);
    }
    at += 8 + static_cast<uint64_t>(size) + (size & 1);
  }
}

inline std::vector<Node> riffTree(const std::vector<uint8_t>& file) {
  std::vector<Node> nodes;
  walkRiff(file, 0, file.size(), 0, nodes);
  return nodes;
}

// A folder of its own under /tmp, removed with what it holds at the end of the test.
class TemporaryFolder {
 public:
  TemporaryFolder() {
    char name[] = "/tmp/zelo-recorder-XXXXXX";
    path_ = mkdtemp(name) ? name : "/tmp";
  }
  ~TemporaryFolder() {
    std::string command = "rm -rf '" + path_ + "'";
    if (path_ != "/tmp" && system(command.c_str()) != 0) perror("rm");
  }
  std::string file(const std::string& name) const { return path_ + "/" + name; }

 private:
  std::string path_;
};

inline void writeBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

struct ProbedStream {
  std::string type;          // video, audio
  int64_t headerFrames = -1; // nb_frames: the header's length
  int64_t packets = 0;       // packets ffprobe read
  double end = 0;            // seconds: the end of the last packet read
};

struct Probe {
  bool ran = false;
  std::vector<ProbedStream> streams;
  std::string errors;
  const ProbedStream* of(const std::string& type) const {
    for (const ProbedStream& s : streams)
      if (s.type == type) return &s;
    return nullptr;
  }
};

// ffprobe's reading of a file: each stream's header length, and the packets it reads with their times.
inline Probe ffprobe(const std::string& path) {
  Probe probe;
  const std::string errors = path + ".ffprobe-errors";
  const std::string command = "ffprobe -v error -of flat -show_entries stream=codec_type,nb_frames,time_base "
                              "-show_entries packet=stream_index,pts,duration '" + path + "' 2>'" + errors + "'";
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return probe;
  std::map<std::string, std::string> values;
  std::map<int, std::map<std::string, std::string>> packetFields;
  char line[512];
  while (fgets(line, sizeof line, pipe)) {
    std::string text(line);
    size_t equals = text.find('=');
    if (equals == std::string::npos) continue;
    std::string key = text.substr(0, equals), value = text.substr(equals + 1);
    while (!value.empty() && (value.back() == '\n' || value.back() == '"')) value.pop_back();
    if (!value.empty() && value.front() == '"') value.erase(0, 1);
    if (key.rfind("packets.packet.", 0) == 0) {
      std::string rest = key.substr(15);
      int n = atoi(rest.c_str());
      packetFields[n][rest.substr(rest.find('.') + 1)] = value;
    } else {
      values[key] = value;
    }
  }
  probe.ran = pclose(pipe) == 0;
  std::ifstream in(errors);
  std::stringstream text;
  text << in.rdbuf();
  probe.errors = text.str();
  unlink(errors.c_str());
  std::vector<std::pair<int64_t, int64_t>> timeBases;
  for (int s = 0; values.count("streams.stream." + std::to_string(s) + ".codec_type"); ++s) {
    const std::string prefix = "streams.stream." + std::to_string(s) + ".";
    ProbedStream stream;
    stream.type = values[prefix + "codec_type"];
    const std::string frames = values[prefix + "nb_frames"];
    if (!frames.empty() && frames != "N/A") stream.headerFrames = atoll(frames.c_str());
    const std::string base = values[prefix + "time_base"];
    int64_t num = atoll(base.c_str()), den = atoll(base.substr(base.find('/') + 1).c_str());
    timeBases.push_back({num, den > 0 ? den : 1});
    probe.streams.push_back(stream);
  }
  for (auto& packet : packetFields) {
    int s = atoi(packet.second["stream_index"].c_str());
    if (s < 0 || static_cast<size_t>(s) >= probe.streams.size()) continue;
    ++probe.streams[s].packets;
    double end = static_cast<double>(atoll(packet.second["pts"].c_str()) + atoll(packet.second["duration"].c_str())) *
                 static_cast<double>(timeBases[s].first) / static_cast<double>(timeBases[s].second);
    if (end > probe.streams[s].end) probe.streams[s].end = end;
  }
  return probe;
}

}  // namespace rectest
