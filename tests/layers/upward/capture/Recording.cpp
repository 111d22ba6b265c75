// A recording that shows its start on the picture, through a leaf.
#include "osd/win32/OnScreenDisplay.h"
