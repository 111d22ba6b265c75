// The main window asking the composition root whether the components are gone.
#include "app/Teardown.h"
