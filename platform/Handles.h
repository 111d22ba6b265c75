// Window-system handles as opaque types, so portable records can hold them without windows.h.
// They are the very types that windows.h declares (STRICT handles), so the shell needs no casts.
#pragma once

struct HWND__;
struct HMENU__;
struct HACCEL__;
struct HINSTANCE__;

using WindowHandle = HWND__*;
using MenuHandle = HMENU__*;
using AcceleratorHandle = HACCEL__*;
using InstanceHandle = HINSTANCE__*;
