#include "app/AppState.h"
#include "app/Shell.h"

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
  app.instance = instance;
  createInterfaceCourier(instance);
  return runMessageLoop();
}
