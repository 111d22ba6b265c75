// The Aspect submenu and the A key: the picture's shape, the window's shape with it, and the menu's mark.
#pragma once

#include "capture/PictureShape.h"
#include "video/FourThreeSizing.h"

// Makes aspect current: marks its item, gives the window the shape it needs (keeping the height), places
// the picture and announces it on the screen.
void setAspect(capture::Aspect aspect);
// The next of the three, as the A key steps.
void stepAspect();
// The shape the window keeps while it is sized: 4:3, or 16:9 in both wide aspects.
const video::SizingRatio& currentWindowRatio();
// The mark of the stored aspect, at start-up; the window keeps the rectangle it was stored with.
void markAspect();
