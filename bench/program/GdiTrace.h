// The drawing objects a program holds, read from Wine's trace of its GDI handles: Wine does not tell one
// process another's count, but with WINEDEBUG=trace+gdi a program logs its live count at each allocation
// and release ("allocated NTGDI_OBJ_FONT 0x... 77/65536").
#pragma once

namespace bench {

// The variable that turns the trace on for the one program started with it.
constexpr char gdiTraceVariable[] = "WINEDEBUG=-all,trace+gdi";

// The live count in the last trace line of the log, or -1 when the log holds none.
int liveGdiObjects(const char* logPath);

}  // namespace bench
