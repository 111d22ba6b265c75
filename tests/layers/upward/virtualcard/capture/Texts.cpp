// The virtual card borrowing the program's text helper.
#include "app/state/BoundedText.h"
