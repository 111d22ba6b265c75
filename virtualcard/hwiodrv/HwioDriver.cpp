// The library's entry points: the five of the hardware I/O library, the picture the virtual capture
// driver reads, and the test controls. One virtual card per process, made on first use from the
// configuration beside the library.
#include <cstdint>

#include "virtualcard/core/CardSettings.h"
#include "virtualcard/core/Config.h"
#include "virtualcard/core/VirtualCard.h"
#include "virtualcard/hwiodrv/Module.h"
#include "virtualcard/include/VirtualCardApi.h"
#include "virtualcard/include/VirtualCardTestApi.h"

namespace {

vc::VirtualCard& card() {
  static vc::VirtualCard instance(vc::CardSettings::from(vc::Config::load(vc::moduleFolder())), vc::moduleFolder());
  return instance;
}

}  // namespace

extern "C" {

uint32_t VC_API pciGetHardwareResources(uint32_t vendor, uint32_t device, uint32_t* base, uint32_t* size,
                                        uint32_t* extra) {
  return card().pciGetHardwareResources(vendor, device, base, size, extra);
}

uint32_t VC_API memoryMap(uint32_t base, uint32_t size) { return card().memoryMap(base, size); }

void VC_API memoryUnmap(uint32_t base, uint32_t size) { card().memoryUnmap(base, size); }

uint32_t VC_API memoryRead(uint32_t offset) { return card().memoryRead(offset); }

void VC_API memoryWrite(uint32_t offset, uint32_t value) { card().memoryWrite(offset, value); }

int32_t VC_API vcGetPicture(VirtualCardPicture* picture) {
  if (!picture || picture->size != sizeof(VirtualCardPicture)) return 0;
  card().picture(*picture);
  return 1;
}

int32_t VC_API vcGetState(VirtualCardState* state) {
  if (!state || state->size != sizeof(VirtualCardState)) return 0;
  card().state(*state);
  state->errorModeAtLoad = vc::errorModeAtLoad();
  return 1;
}

void VC_API vcReset(void) { card().reset(); }

void VC_API vcConfigure(const char* text) {
  vc::Config config = text ? vc::Config::parse(text) : vc::Config::load(vc::moduleFolder());
  card().reconfigure(vc::CardSettings::from(config));
}

void VC_API vcClearLog(void) { card().clearLog(); }

uint32_t VC_API vcPeekRegister(uint32_t offset) { return card().peekRegister(offset); }

void VC_API vcPokeRegister(uint32_t offset, uint32_t value) { card().pokeRegister(offset, value); }

}  // extern "C"
