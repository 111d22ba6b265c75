// The five entry points of the hardware I/O library, as the bridge binds them: undecorated names, the
// library's own (__stdcall) calling convention on Windows, 32-bit arguments, outputs through pointers.
#pragma once

#include <cstdint>

namespace hwio {

#if defined(_WIN32)
using PciGetHardwareResources = uint32_t(__stdcall*)(uint32_t vendor, uint32_t device, uint32_t* physicalBase,
                                                     uint32_t* regionSize, uint32_t* extra);
using MemoryMap = uint32_t(__stdcall*)(uint32_t physicalBase, uint32_t regionSize);
using MemoryUnmap = void(__stdcall*)(uint32_t physicalBase, uint32_t regionSize);
using MemoryRead = uint32_t(__stdcall*)(uint32_t offset);
using MemoryWrite = void(__stdcall*)(uint32_t offset, uint32_t value);
#else
using PciGetHardwareResources = uint32_t (*)(uint32_t vendor, uint32_t device, uint32_t* physicalBase,
                                             uint32_t* regionSize, uint32_t* extra);
using MemoryMap = uint32_t (*)(uint32_t physicalBase, uint32_t regionSize);
using MemoryUnmap = void (*)(uint32_t physicalBase, uint32_t regionSize);
using MemoryRead = uint32_t (*)(uint32_t offset);
using MemoryWrite = void (*)(uint32_t offset, uint32_t value);
#endif

constexpr char libraryName[] = "HWIODRV.DLL";
constexpr char pciGetHardwareResourcesName[] = "pciGetHardwareResources";
constexpr char memoryMapName[] = "memoryMap";
constexpr char memoryUnmapName[] = "memoryUnmap";
constexpr char memoryReadName[] = "memoryRead";
constexpr char memoryWriteName[] = "memoryWrite";

}  // namespace hwio
