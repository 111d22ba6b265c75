// The one stream of frames from the capture driver to whoever reads them: the drawing now, Zelo's recorder
// and the pause buffer later. The driver's thread publishes each frame: it is copied once, into a free slot,
// and every attached reader then holds the same bytes until it lets them go; nothing is copied again.
//
// Each reader has its own line of waiting frames, as long as it asked for: the drawing asks for one, so
// it always takes the newest and a frame replaced before it was taken is dropped and counted; a recorder
// asks for more, so a short hold-up of its writer loses nothing. A full line drops its oldest frame, so
// the driver's thread never waits for a reader and no frame waits behind another. The stream keeps as many
// slots as its readers can hold at once (waiting and taken), plus the one being filled; a reader that holds
// more than it asked for makes the stream drop frames (counted), never wait.
//
// Threads: publish comes from the driver's callback thread; take, the frames' release and attaching or
// detaching a reader may come from any thread. One lock guards the slots' bookkeeping and is held only
// for a few pointer moves, never during the copy, the allocation of a frame's bytes or a reader's wake call.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>

#include "frames/FrameFormat.h"

namespace frames {

namespace stream {
struct Core;
struct Slot;
struct ReaderLine;
}  // namespace stream

struct FrameInfo {
  uint32_t sequence = 0;              // 1 for the stream's first frame, one more for each published frame
  uint32_t capturedMilliseconds = 0;  // VIDEOHDR.dwTimeCaptured
  uint32_t driverFlags = 0;           // VIDEOHDR.dwFlags
  FrameLayout layout;
  uint32_t publishedMilliseconds = 0; // the millisecond counter when the driver's thread handed it over
};

// A frame a reader has taken. Its bytes stay as they are until the last holder lets it go; moving it
// hands the hold on, destroying or resetting it lets go.
class FrameRef {
 public:
  FrameRef() = default;
  FrameRef(FrameRef&& other) noexcept;
  FrameRef& operator=(FrameRef&& other) noexcept;
  FrameRef(const FrameRef&) = delete;
  FrameRef& operator=(const FrameRef&) = delete;
  ~FrameRef();

  explicit operator bool() const { return slot_ != nullptr; }
  // Only of a frame that is there.
  const FrameInfo& info() const;
  const uint8_t* bytes() const;  // info().layout.frameBytes bytes
  void reset();

 private:
  friend class FrameReader;
  FrameRef(std::shared_ptr<stream::Core> core, stream::Slot* slot);

  std::shared_ptr<stream::Core> core_;
  stream::Slot* slot_ = nullptr;
};

struct ReaderNeeds {
  int32_t waiting = 1;  // frames that may wait untaken: 1 keeps only the newest
  int32_t held = 1;     // frames the reader holds at once after taking them
};

class FrameReader {
 public:
  ~FrameReader();  // detaches: its waiting frames are let go, frames it took stay valid
  FrameReader(const FrameReader&) = delete;
  FrameReader& operator=(const FrameReader&) = delete;

  // The oldest waiting frame (the newest, for a reader with one waiting place), or an empty one.
  FrameRef take();
  // Frames that left this reader's line untaken: replaced by a newer one in a full line.
  uint32_t dropped() const;

 private:
  friend class FrameStream;
  FrameReader(std::shared_ptr<stream::Core> core, stream::ReaderLine* line);

  std::shared_ptr<stream::Core> core_;
  stream::ReaderLine* line_;
};

enum class PublishResult {
  published,
  refused,  // fewer bytes than the layout needs, or a layout whose rows do not fit it: the frame is left out
  noRoom,   // every slot held: the frame is left out
};

struct StreamCounts {
  uint32_t published = 0;
  uint32_t refused = 0;
  uint32_t noRoom = 0;
};

class FrameStream {
 public:
  FrameStream();
  ~FrameStream();
  FrameStream(const FrameStream&) = delete;
  FrameStream& operator=(const FrameStream&) = delete;

  // A new reader, from the next published frame on; none beyond eight readers. Its needs are taken as
  // at least one waiting place and at most 256 of each. wake, if given, is called on the publishing thread
  // when a frame arrives in the reader's empty line, so one call stands for all frames that come until the
  // line is empty again: a woken reader takes until nothing is left. It must not block (post a message,
  // signal an event).
  std::unique_ptr<FrameReader> attach(ReaderNeeds needs, std::function<void()> wake = {});

  // From the driver's callback: copies layout.frameBytes of the size bytes into a free slot and hands the
  // frame to every reader.
  PublishResult publish(const FrameLayout& layout, const uint8_t* bytes, size_t size,
                        uint32_t capturedMilliseconds, uint32_t driverFlags);

  StreamCounts counts() const;

 private:
  std::shared_ptr<stream::Core> core_;
};

}  // namespace frames
