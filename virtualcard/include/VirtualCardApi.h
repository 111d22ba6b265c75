/* The virtual HWIODRV.DLL's own entry points, beyond the five of the hardware library: what the virtual
   capture driver and the tests read of the virtual card. Undecorated names, __stdcall on Windows. */
#pragma once

#include <stdint.h>

#if defined(_WIN32)
#define VC_API __stdcall
#else
#define VC_API
#endif

#ifdef __cplusplus
extern "C" {
#endif

/* What the card's decoder puts out now, as the virtual capture driver draws it. */
typedef struct VirtualCardPicture {
  uint32_t size;           /* set by the caller to sizeof(VirtualCardPicture) */
  int32_t mapped;          /* a program has found and mapped the chip */
  int32_t input;           /* MUXSEL of IFORM: 2 the tuner, 3 composite, 1 S-Video, 0 no picture */
  int32_t brightness;      /* BRIGHT, signed: -128 to 127, 0 neutral */
  int32_t contrast;        /* 9 bits with CON_MSB: 0 to 511 */
  int32_t saturationU;     /* 9 bits with SAT_U_MSB: 0 to 511 */
  int32_t saturationV;     /* 9 bits with SAT_V_MSB: 0 to 511 */
  int32_t station;         /* index of the tuned station in the configured table, -1 when none */
  char stationName[32];    /* its name, empty when none */
  int32_t signal;          /* 0 no signal (snow) to 100 (tuned exactly on the station) */
  uint32_t tunedFrequency; /* the frequency the tuner is on, 10 kHz units (0 before the first tuning) */
  uint32_t toneHz;         /* the tone of the station's sound, 0 when none */
  int32_t separateChroma;  /* COMP set in both field control registers: chroma taken from the C input */
  int32_t chromaAdcAwake;  /* C_SLEEP of ADC clear */
  int32_t hue;             /* HUE, signed: -128 to 127, 0 neutral; the colours turn by hue x 90 / 128 degrees */
} VirtualCardPicture;

/* Fills picture (whose size field the caller has set); returns 1, or 0 when the size is not known. */
int32_t VC_API vcGetPicture(VirtualCardPicture* picture);

#ifdef __cplusplus
}
#endif
