// The picture's shape, chosen by the user: the 4:3 window of broadcast television, a 16:9 window with the
// picture stretched across it (anamorphic material), or a 16:9 window showing the middle of the 4:3
// picture at the window's width (letterboxed material). The values are those of the setting Aspect.
#pragma once

#include <cstdint>

namespace capture {

enum class Aspect : int32_t { fourThree = 0, wide = 1, wideZoom = 2 };

// Values outside the three read as 4:3.
Aspect aspectFromSetting(int32_t value);
// 4:3, 16:9, 16:9 Zoom, then 4:3 again.
Aspect nextAspect(Aspect aspect);
// As the menu and the on-screen display name it.
const char* aspectName(Aspect aspect);
// The shape of the window: 4:3, or 16:9 in both wide modes.
bool windowIsWide(Aspect aspect);

}  // namespace capture
