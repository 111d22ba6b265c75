// A recording that shows its start on the picture, through a leaf.
#include "video/OnScreenDisplay.h"
