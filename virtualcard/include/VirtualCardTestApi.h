/* The virtual HWIODRV.DLL's entry points for tests and the benchmark: reset, new configuration, the
   log, and what the card has seen. Undecorated names, __stdcall on Windows (VC_API). */
#pragma once

#include <stdint.h>

#include "virtualcard/include/VirtualCardApi.h"

#ifdef __cplusplus
extern "C" {
#endif

typedef struct VirtualCardState {
  uint32_t size;           /* set by the caller to sizeof(VirtualCardState) */
  uint32_t mappedDevice;   /* device id of the chip whose window is mapped, 0 when none */
  uint32_t mappedBase;     /* its physical base and size */
  uint32_t mappedSize;
  uint32_t mapCalls;       /* memoryMap calls, successful or not */
  uint32_t unmapCalls;     /* memoryUnmap calls */
  uint32_t lastUnmapBase;  /* the values the last memoryUnmap was given */
  uint32_t lastUnmapSize;
  uint32_t registerWrites; /* register writes that reached the mapped window */
  uint32_t registerReads;  /* register reads answered from the mapped window */
  uint32_t droppedAccesses;/* reads and writes with nothing mapped or outside the window */
  uint32_t i2cMessages;    /* messages from a start condition to a stop or a new start */
  uint32_t tunerDivider;   /* the tuner's divider, 0 before the first */
  uint32_t tunerBandWord;  /* its control byte (high) and band byte (low) */
  uint32_t errorModeAtLoad;/* Windows: the process error mode when the library was loaded; 0 elsewhere */
} VirtualCardState;

/* Fills state (whose size field the caller has set); returns 1, or 0 when the size is not known. */
int32_t VC_API vcGetState(VirtualCardState* state);
/* Power-on: nothing mapped, reset register values, tuner untuned, counts at 0; the log goes on. */
void VC_API vcReset(void);
/* Replaces the configuration by text in the configuration file's form, or, for a null text, reads the
   file and the environment again; then powers on. The log starts afresh. */
void VC_API vcConfigure(const char* text);
/* Empties the log file. */
void VC_API vcClearLog(void);
/* A register of the chip mapped now or last (before any mapping, the first chip on the bus), read or
   written as the chip holds it, without touching the I2C bus and without a log line; 0 with no chip. */
uint32_t VC_API vcPeekRegister(uint32_t offset);
void VC_API vcPokeRegister(uint32_t offset, uint32_t value);

#ifdef __cplusplus
}
#endif
