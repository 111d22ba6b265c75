// Whether this build may use SSE2: every x86-64 compiler, and 32-bit builds made for SSE2 (-msse2, MSVC's
// default /arch:SSE2). The program targets 32-bit Windows 7 machines, all of which have it.
#pragma once

#if defined(__SSE2__) || defined(_M_X64) || (defined(_M_IX86_FP) && _M_IX86_FP >= 2)
#define ZELO_FRAMES_SSE2 1
#else
#define ZELO_FRAMES_SSE2 0
#endif
