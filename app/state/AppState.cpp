#include "app/state/AppState.h"

AppState app;
