// Channel switching selecting the channel in the Capture page's box itself, past the picker it was given.
#include <windows.h>

void select(HWND page, int n) { SendDlgItemMessageA(page, IDC_CAPTURE_CHANNEL, CB_SETCURSEL, n, 0); }
