#include "tests/virtualcard/capture/FakeHwioDrv.h"

#include <mutex>

namespace {

std::mutex pictureLock;  // the capture window and its recording thread both ask
VirtualCardPicture current{};
int32_t answers = 1;

}  // namespace

extern "C" int32_t VC_API vcGetPicture(VirtualCardPicture* picture) {
  if (!picture || picture->size != sizeof(VirtualCardPicture)) return 0;
  std::lock_guard<std::mutex> hold(pictureLock);
  if (!answers) return 0;
  *picture = current;
  picture->size = sizeof(VirtualCardPicture);
  return 1;
}

extern "C" void VC_API fakeSetPicture(const VirtualCardPicture* picture, int32_t answering) {
  std::lock_guard<std::mutex> hold(pictureLock);
  current = *picture;
  answers = answering;
}
