#include "platform/win32/OwnedHandles.h"

#include <gtest/gtest.h>

#include <utility>

namespace {

bool handleOpen(HANDLE handle) {
  DWORD flags;
  return GetHandleInformation(handle, &flags) != 0;
}

HFONT testFont() {
  return CreateFontA(20, 0, 0, 0, FW_BOLD, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                     CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH, "Arial");
}

}  // namespace

TEST(OwnedHandles, KernelHandleClosesWhenReplacedMovedOverOrLeft) {
  HANDLE first = CreateEventA(nullptr, TRUE, FALSE, nullptr);
  HANDLE second = CreateEventA(nullptr, TRUE, FALSE, nullptr);
  HANDLE third = CreateEventA(nullptr, TRUE, FALSE, nullptr);
  {
    win::KernelHandle held(first);
    held.reset(second);
    EXPECT_FALSE(handleOpen(first));
    win::KernelHandle other(third);
    held = std::move(other);
    EXPECT_FALSE(handleOpen(second));
    EXPECT_TRUE(handleOpen(third));
    EXPECT_FALSE(other.valid());
  }
  EXPECT_FALSE(handleOpen(third));
  // The file calls' failure value is no handle: nothing to close, and the wrapper says so.
  win::KernelHandle failed(INVALID_HANDLE_VALUE);
  EXPECT_FALSE(failed);
}

TEST(OwnedHandles, SelectionPutBackBeforeTheFontIsDeleted) {
  HWND window = CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, 64, 64, nullptr, nullptr, nullptr, nullptr);
  ASSERT_TRUE(window);
  HFONT raw = testFont();
  {
    win::WindowDc dc(window);
    ASSERT_TRUE(dc);
    HGDIOBJ before = GetCurrentObject(dc.get(), OBJ_FONT);
    {
      win::Font font(raw);
      win::SelectedObject selected(dc.get(), font.get());
      EXPECT_EQ(GetCurrentObject(dc.get(), OBJ_FONT), raw);
    }
    EXPECT_EQ(GetCurrentObject(dc.get(), OBJ_FONT), before);
    EXPECT_EQ(GetObjectType(raw), 0u) << "the font is deleted once it is out of the context";
  }
  DestroyWindow(window);
}

TEST(OwnedHandles, MemoryContextAndGdiObjectsGoAway) {
  HDC memory;
  HBRUSH brush;
  {
    win::MemoryDc dc(nullptr);
    memory = dc.get();
    ASSERT_TRUE(memory);
    win::Brush owned(CreateSolidBrush(RGB(255, 0, 255)));
    brush = owned.get();
    win::Brush taken = std::move(owned);
    EXPECT_FALSE(owned);
    EXPECT_EQ(GetObjectType(brush), static_cast<DWORD>(OBJ_BRUSH));
  }
  EXPECT_EQ(GetObjectType(brush), 0u);
  EXPECT_EQ(GetObjectType(memory), 0u);
}

TEST(OwnedHandles, ClipboardClosedAtTheEndOfTheScope) {
  HWND window = CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, 8, 8, nullptr, nullptr, nullptr, nullptr);
  ASSERT_TRUE(window);
  {
    win::OpenedClipboard clipboard(window);
    ASSERT_TRUE(clipboard.isOpen());
    EXPECT_EQ(GetOpenClipboardWindow(), window);
  }
  EXPECT_EQ(GetOpenClipboardWindow(), nullptr);
  DestroyWindow(window);
}
