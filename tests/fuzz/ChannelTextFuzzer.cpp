// The channel line parser on any text: the fields stay within their buffers and the text form of the result
// reads back to the same channel.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "channels/Channel.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string text(reinterpret_cast<const char*>(data), size);
  Channel channel;
  channel.parseText(text.c_str());
  if (strlen(channel.name()) >= static_cast<size_t>(Channel::nameSize)) abort();
  char line[Channel::textSize];
  channel.formatText(line);
  // A name that holds no ";" or line feed, and is not cut by the 255-character line, reads back the same.
  if (channel.name()[0] != '\0' && strlen(line) < 255) {
    Channel again;
    again.parseText(line);
    char other[Channel::textSize];
    again.formatText(other);
    if (strcmp(line, other) != 0) abort();
  }
  return 0;
}
