#include "base/AppState.h"

AppState app;
