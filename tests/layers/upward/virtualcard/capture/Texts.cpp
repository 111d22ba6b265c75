// The virtual card borrowing the program's text helper.
#include "base/BoundedText.h"
