// The stand-in avicap32.dll's entry points: the drivers it reports and the capture window it makes.
#include <windows.h>
#include <vfw.h>

#include "virtualcard/capture/CaptureWindowClass.h"
#include "virtualcard/capture/DriverConfig.h"
#include "virtualcard/capture/DriverModule.h"
#include "virtualcard/capture/MessageDescription.h"
#include "virtualcard/capture/MessageRecord.h"
#include "virtualcard/capture/ShortText.h"

namespace {

constexpr const char* driverVersion = "Version: 1.0";

void copyBounded(char* target, int size, const char* text) {
  if (target && size > 0) lstrcpynA(target, text, size);
}

vcap::ShortText driverName(UINT index) {
  if (index == 0) return vcap::shortText("Zelo Virtual Capture Driver");
  return vcap::shortText("Zelo Virtual Capture Driver %u", index + 1);
}

}  // namespace

extern "C" BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID reserved) {
  if (reason == DLL_PROCESS_ATTACH) vcap::setDriverModule(instance);
  if (reason == DLL_PROCESS_DETACH && !reserved) vcap::unregisterCaptureWindowClass();
  return TRUE;
}

extern "C" BOOL WINAPI capGetDriverDescriptionA(UINT index, LPSTR name, int nameSize, LPSTR version,
                                                int versionSize) {
  vcap::DriverConfig config = vcap::loadDriverConfig();
  vcap::MessageRecord(config.recordPath).write(vcap::describeDriverDescription(index, nameSize, versionSize));
  if (index >= static_cast<UINT>(config.drivers)) return FALSE;
  copyBounded(name, nameSize, driverName(index).chars);
  copyBounded(version, versionSize, driverVersion);
  return TRUE;
}

extern "C" HWND WINAPI capCreateCaptureWindowA(LPCSTR name, DWORD style, int x, int y, int width, int height,
                                               HWND parent, int id) {
  vcap::DriverConfig config = vcap::loadDriverConfig();
  vcap::MessageRecord(config.recordPath)
      .write(vcap::describeCreateWindow(name, style, x, y, width, height, parent, id));
  return vcap::createCaptureWindow(name, style, x, y, width, height, parent, id, config);
}
