// The five dialog templates against the layout the program's pages and About box are written for: every
// control's identifier, class, text, exact style bits, position and size in dialog units, in template order.
// Each dialog is then created, which proves that every class (the common controls included) exists.
#include "res/resource.h"
#include "tests/win32/support/DialogTemplate.h"

#include <windows.h>
#include <commctrl.h>
#include <gtest/gtest.h>

#include <vector>

namespace {

// Every control is a visible child window; the tables list the style bits beyond these two.
constexpr DWORD visibleChild = WS_CHILD | WS_VISIBLE;
constexpr DWORD propertyPage = DS_SETFONT | DS_CONTROL | WS_CHILD;

constexpr DWORD dropDownList = CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP;
constexpr DWORD pushButton = BS_PUSHBUTTON | WS_TABSTOP;
constexpr DWORD flatButton = BS_PUSHBUTTON | BS_FLAT | WS_TABSTOP;
constexpr DWORD programCheckBox = BS_CHECKBOX | WS_TABSTOP;
constexpr DWORD autoCheckBox = BS_AUTOCHECKBOX | WS_TABSTOP;
constexpr DWORD numberField = ES_CENTER | ES_NUMBER | WS_TABSTOP;
constexpr DWORD groupLabel = SS_LEFT | WS_GROUP;
constexpr DWORD sunkenCentred = SS_CENTER | SS_CENTERIMAGE | SS_SUNKEN;

struct Control {
  int id;
  const wchar_t* className;
  const wchar_t* text;  // nullptr: the text is the program's icon resource
  DWORD style;
  DWORD exStyle;
  short x, y, cx, cy;
};

struct Dialog {
  const char* name;
  int id;
  DWORD style;
  DWORD exStyle;
  short cx, cy;
  const wchar_t* title;
  std::vector<Control> controls;
};

const Dialog capturePage{"CapturePage", IDD_CAPTURE_PAGE, propertyPage, 0, 213, 180, L"", {
  {IDC_CAPTURE_DRIVER, L"ComboBox", L"", dropDownList, 0, 85, 5, 120, 57},
  {IDC_CAPTURE_ABOUT, L"Button", L"About", pushButton | BS_CENTER | BS_VCENTER, WS_EX_STATICEDGE | WS_EX_TRANSPARENT, 5, 7, 45, 10},
  {IDC_CAPTURE_RECORD, L"Button", L"Record", pushButton | BS_ICON | BS_CENTER, WS_EX_STATICEDGE | WS_EX_CLIENTEDGE | WS_EX_DLGMODALFRAME, 5, 20, 45, 31},
  {IDC_CAPTURE_SOURCE, L"Button", L"Source", pushButton, WS_EX_STATICEDGE, 55, 20, 45, 11},
  {IDC_CAPTURE_FORMAT, L"Button", L"Format", pushButton, WS_EX_STATICEDGE, 55, 30, 45, 11},
  {IDC_CAPTURE_COMPRESSION, L"Button", L"Compression", pushButton, WS_EX_STATICEDGE, 55, 40, 45, 11},
  {IDC_CAPTURE_CHANNEL, L"ComboBox", L"", dropDownList, 0, 105, 20, 100, 379},
  {IDC_CAPTURE_MOSAIC, L"Button", L"Mosaic", programCheckBox, 0, 105, 35, 35, 8},
  {IDC_CAPTURE_EXIT, L"Button", L"Exit", pushButton, WS_EX_CLIENTEDGE, 165, 35, 40, 20},
  {IDC_STATIC, L"Button", L"Capture File", BS_GROUPBOX, 0, 5, 55, 200, 35},
  {IDC_CAPTURE_FILE, L"Edit", L"", ES_AUTOHSCROLL | WS_TABSTOP, 0, 10, 65, 179, 9},
  {IDC_CAPTURE_BROWSE, L"Button", L"...", pushButton, 0, 190, 65, 9, 10},
  {IDC_CAPTURE_AUTO_NAME, L"Button", L"Auto", flatButton, 0, 10, 76, 25, 10},
  {IDC_CAPTURE_DELETE, L"Button", L"Del", flatButton, 0, 35, 76, 25, 10},
  {IDC_CAPTURE_AUTO_NUMBER, L"Button", L"Auto Num", programCheckBox, 0, 140, 77, 44, 8},
  {IDC_CAPTURE_PREVIOUS, L"Button", L"<-", flatButton, 0, 189, 76, 10, 10},
  {IDC_STATIC, L"Static", L"Frame rate :", groupLabel | SS_CENTERIMAGE, 0, 73, 94, 38, 8},
  {IDC_CAPTURE_FRAME_RATE, L"Edit", L"", numberField, 0, 114, 94, 11, 9},
  {IDC_STATIC, L"Static", L"fps", SS_CENTER | SS_CENTERIMAGE | WS_GROUP, 0, 126, 94, 12, 8},
  {IDC_STATIC, L"Button", L"", BS_GROUPBOX, 0, 5, 106, 200, 27},
  {IDC_CAPTURE_AUDIO, L"Button", L"Capture Audio", autoCheckBox, 0, 10, 105, 61, 10},
  {IDC_CAPTURE_AUDIO_FORMAT, L"ComboBox", L"", dropDownList, 0, 10, 116, 140, 205},
  {IDC_CAPTURE_AV_SYNC, L"Button", L"AV Sync", autoCheckBox, 0, 155, 118, 41, 10},
  {IDC_CAPTURE_SHOW_INFO, L"Button", L"Show capture info", programCheckBox, 0, 5, 135, 70, 8},
  {IDC_STATIC, L"Static", L"File size :", groupLabel | SS_CENTERIMAGE, 0, 100, 135, 30, 8},
  {IDC_CAPTURE_FILE_SIZE, L"Static", L"", SS_CENTER | WS_GROUP, WS_EX_STATICEDGE, 130, 135, 75, 10},
  {IDC_STATIC, L"Static", L"Current   :", groupLabel, 0, 5, 145, 32, 8},
  {IDC_CAPTURE_CURRENT, L"Static", L"", SS_CENTER | WS_GROUP, WS_EX_STATICEDGE, 40, 145, 165, 10},
  {IDC_STATIC, L"Static", L"Average :", groupLabel, 0, 5, 155, 32, 8},
  {IDC_CAPTURE_AVERAGE, L"Static", L"", SS_CENTER | WS_GROUP, WS_EX_STATICEDGE, 40, 155, 165, 10},
  {IDC_STATIC, L"Static", L"Info :", groupLabel, 0, 5, 165, 17, 8},
  {IDC_CAPTURE_INFO, L"Static", L"", SS_CENTER | WS_GROUP, WS_EX_STATICEDGE, 40, 165, 165, 10},
  {IDC_STATIC, L"Static", L"Device :", groupLabel, 0, 55, 7, 28, 8},
  {IDC_CAPTURE_UNDER_INFO, L"Static", L"", groupLabel, WS_EX_STATICEDGE, 40, 165, 165, 10},
}};

const Dialog tvPage{"TvPage", IDD_TV_PAGE, propertyPage, 0, 212, 180, L"", {
  {IDC_STATIC, L"Static", L"Standard", SS_LEFT, 0, 6, 7, 30, 8},
  {IDC_TV_STANDARD, L"ComboBox", L"", dropDownList, 0, 37, 5, 73, 220},
  {IDC_STATIC, L"Static", L"Tuner", SS_LEFT, 0, 6, 21, 25, 8},
  {IDC_TV_TUNER, L"ComboBox", L"", dropDownList, 0, 37, 19, 73, 220},
  {IDC_STATIC, L"Static", L"-----", SS_LEFT, 0, 110, 20, 8, 8},
  {IDC_TV_HIGH_QUALITY, L"Button", L"High Quality", autoCheckBox, 0, 120, 7, 90, 8},
  {IDC_TV_ALT_ADDRESS, L"Button", L"Use alternative address", programCheckBox | BS_MULTILINE, 0, 120, 21, 90, 8},
  {IDC_TV_CHANNELS, L"SysListView32", L"List1", LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS | WS_BORDER | WS_TABSTOP, 0, 5, 35, 145, 83},
  {IDC_TV_SCAN, L"Button", L"Scan", autoCheckBox | BS_PUSHLIKE, 0, 168, 35, 40, 20},
  {IDC_TV_NEW, L"Button", L"New", flatButton, 0, 168, 63, 40, 15},
  {IDC_TV_DELETE, L"Button", L"Delete", flatButton, 0, 168, 83, 40, 15},
  {IDC_TV_CLEAR_ALL, L"Button", L"Clear All", flatButton, 0, 168, 103, 40, 15},
  {IDC_STATIC, L"Button", L"", BS_GROUPBOX, 0, 5, 118, 205, 36},
  {IDC_TV_NUMBER, L"Static", L"", SS_LEFT | SS_SUNKEN | SS_CENTERIMAGE, 0, 8, 125, 11, 9},
  {IDC_TV_NAME, L"Edit", L"", ES_LEFT | WS_TABSTOP, 0, 24, 125, 81, 8},
  {IDC_TV_FREQUENCY, L"Edit", L"", ES_RIGHT | ES_NUMBER | WS_TABSTOP, 0, 111, 125, 22, 8},
  {IDC_STATIC, L"Static", L"x10  Khz", SS_LEFT, 0, 136, 125, 28, 8},
  {IDC_TV_APPLY, L"Button", L"Apply", pushButton, WS_EX_STATICEDGE, 168, 124, 40, 12},
  {IDC_TV_MOVE, L"msctls_updown32", L"Spin1", UDS_ARROWKEYS, WS_EX_CLIENTEDGE, 8, 136, 12, 15},
  {IDC_STATIC, L"Static", L"Vol.", SS_LEFT, 0, 27, 140, 11, 8},
  {IDC_TV_VOLUME, L"Edit", L"", numberField, 0, 40, 140, 15, 8},
  {IDC_STATIC, L"Static", L"%", SS_LEFT, 0, 56, 140, 6, 8},
  {IDC_STATIC, L"Static", L"Bri.", SS_LEFT, 0, 72, 140, 11, 8},
  {IDC_TV_BRIGHTNESS, L"Edit", L"", numberField, 0, 83, 140, 15, 8},
  {IDC_STATIC, L"Static", L"%", SS_LEFT, 0, 99, 140, 6, 8},
  {IDC_STATIC, L"Static", L"Con.", SS_LEFT, 0, 117, 140, 16, 8},
  {IDC_TV_CONTRAST, L"Edit", L"", numberField, 0, 133, 140, 15, 8},
  {IDC_STATIC, L"Static", L"%", SS_LEFT, 0, 149, 140, 6, 8},
  {IDC_STATIC, L"Static", L"Sat.", SS_LEFT, 0, 170, 140, 14, 8},
  {IDC_TV_SATURATION, L"Edit", L"", numberField, 0, 184, 140, 15, 8},
  {IDC_STATIC, L"Static", L"%", SS_LEFT, 0, 200, 140, 6, 8},
  {IDC_TV_VIEW_CHANNEL, L"Button", L"View channel", autoCheckBox | BS_MULTILINE, 0, 5, 156, 60, 10},
  {IDC_STATIC, L"Static", L"Table", SS_LEFT, 0, 68, 157, 20, 8},
  {IDC_TV_TABLE, L"ComboBox", L"", dropDownList, 0, 88, 155, 62, 220},
  {IDC_TV_PROGRESS, L"msctls_progress32", L"Progress1", PBS_SMOOTH, 0, 155, 156, 55, 10},
  {IDC_TV_SCAN_STATUS, L"Static", L"", SS_LEFT, WS_EX_STATICEDGE, 5, 168, 205, 10},
}};

const Dialog schedulerPage{"SchedulerPage", IDD_SCHEDULER_PAGE, propertyPage, 0, 212, 158, L"", {
  {IDC_SCHEDULE_ACTIVATE, L"Button", L"Activate", programCheckBox, 0, 5, 10, 42, 10},
  {IDC_STATIC, L"Static", L"Channel :", SS_LEFT, 0, 5, 27, 35, 8},
  {IDC_SCHEDULE_CHANNEL, L"ComboBox", L"", dropDownList, 0, 41, 25, 97, 360},
  {IDC_STATIC, L"Static", L"Start :", SS_LEFT, 0, 5, 49, 20, 8},
  {IDC_SCHEDULE_START, L"SysDateTimePick32", L"", DTS_RIGHTALIGN | WS_TABSTOP, 0, 41, 45, 69, 15},
  {IDC_STATIC, L"Static", L"End :", SS_LEFT, 0, 5, 63, 20, 8},
  {IDC_SCHEDULE_END, L"SysDateTimePick32", L"", DTS_RIGHTALIGN | WS_TABSTOP, 0, 41, 61, 69, 15},
  {IDC_STATIC, L"Static", L"Duration :", SS_LEFT, 0, 125, 56, 35, 10},
  {IDC_SCHEDULE_DURATION, L"Edit", L"", numberField, 0, 163, 56, 18, 8},
  {IDC_STATIC, L"Static", L"min.", SS_LEFT, 0, 185, 56, 12, 10},
  {IDC_SCHEDULE_SHUTDOWN, L"Button", L"Exit && Shutdown when finished", autoCheckBox, 0, 5, 85, 113, 10},
  {IDC_SCHEDULE_STATUS, L"Static", L"", SS_LEFT | SS_SUNKEN, 0, 5, 100, 202, 10},
}};

const Dialog miscPage{"MiscPage", IDD_MISC_PAGE, propertyPage, 0, 212, 180, L"", {
  {IDC_STATIC, L"Button", L"", BS_GROUPBOX, 0, 5, 10, 200, 9},
  {IDC_MISC_OSD, L"Button", L"On Screen Display", programCheckBox, 0, 5, 25, 75, 8},
  {IDC_STATIC, L"Button", L"", BS_GROUPBOX, 0, 5, 45, 200, 9},
  {IDC_MISC_OVERLAY, L"Button", L"Overlay", BS_RADIOBUTTON, 0, 5, 60, 40, 8},
  {IDC_MISC_PREVIEW, L"Button", L"Preview at", BS_RADIOBUTTON, 0, 5, 71, 46, 8},
  {IDC_MISC_PREVIEW_RATE, L"Edit", L"", numberField, 0, 55, 71, 10, 8},
  {IDC_STATIC, L"Static", L"fps", SS_CENTER, 0, 65, 71, 14, 10},
  {IDC_STATIC, L"Button", L"", BS_GROUPBOX, 0, 5, 81, 200, 9},
  {IDC_MISC_SHOW_TIME, L"Button", L"Show Time", programCheckBox, 0, 5, 35, 50, 8},
}};

// Popup with a caption, no system menu (so no close box), modal frame, centred, tool window, hidden.
const Dialog aboutBox{"AboutBox", IDD_ABOUT, DS_SETFONT | DS_MODALFRAME | DS_CENTER | WS_POPUP | WS_CAPTION,
                      WS_EX_TOOLWINDOW, 180, 137, L"About ...", {
  {IDC_STATIC, L"Button", L"", BS_GROUPBOX, 0, 5, 0, 170, 105},
  {IDC_STATIC, L"Static", nullptr, SS_ICON | SS_SUNKEN, WS_EX_DLGMODALFRAME, 15, 10, 20, 20},
  {IDC_ABOUT_TITLE, L"Static", L"", sunkenCentred, 0, 55, 10, 110, 11},
  {IDC_ABOUT_AUTHOR, L"Static", L"Written by the Zelo authors", sunkenCentred, 0, 55, 25, 110, 11},
  {IDC_STATIC, L"Static", L"http://zelo.example.org", sunkenCentred, 0, 55, 40, 110, 11},
  {IDC_STATIC, L"Static", L"zelo@example.org", sunkenCentred, 0, 55, 55, 110, 11},
  {IDC_STATIC, L"Static", L"Please check Zelo web site for updates", SS_CENTER | SS_CENTERIMAGE, 0, 10, 75, 160, 8},
  {IDC_ABOUT_BUILD_DATE, L"Static", L"", sunkenCentred, WS_EX_STATICEDGE, 15, 90, 150, 11},
  {IDOK, L"Button", L"OK", BS_PUSHBUTTON, WS_EX_CLIENTEDGE, 5, 110, 170, 25},
}};

class DialogResources : public testing::TestWithParam<const Dialog*> {};

TEST_P(DialogResources, TemplateHoldsEveryControlInOrder) {
  const Dialog& expected = *GetParam();
  auto dialog = loadDialogTemplate(GetModuleHandleA(nullptr), expected.id);
  ASSERT_TRUE(dialog) << "dialog " << expected.id << " is missing or malformed";
  EXPECT_EQ(dialog->style, expected.style);
  EXPECT_EQ(dialog->exStyle, expected.exStyle);
  EXPECT_EQ(dialog->cx, expected.cx);
  EXPECT_EQ(dialog->cy, expected.cy);
  EXPECT_EQ(dialog->title, expected.title);
  EXPECT_EQ(dialog->font, L"MS Sans Serif");
  EXPECT_EQ(dialog->pointSize, 8);
  ASSERT_EQ(dialog->items.size(), expected.controls.size());
  for (size_t i = 0; i < expected.controls.size(); ++i) {
    const Control& want = expected.controls[i];
    const DialogItem& got = dialog->items[i];
    SCOPED_TRACE(testing::Message() << "control " << i << " (id " << want.id << ")");
    EXPECT_EQ(got.id, want.id);
    // The resource compiler may store a class name in upper case; the platform looks classes up
    // regardless of case, and the creation test below sees the registered names.
    EXPECT_EQ(CompareStringOrdinal(got.className.c_str(), -1, want.className, -1, TRUE), CSTR_EQUAL)
        << "class " << testing::PrintToString(got.className);
    if (want.text) {
      EXPECT_EQ(got.text, want.text);
    } else {
      EXPECT_EQ(got.textOrdinal, IDI_ZELO);
    }
    EXPECT_EQ(got.style, want.style | visibleChild) << std::hex << got.style;
    EXPECT_EQ(got.exStyle, want.exStyle) << std::hex << got.exStyle;
    EXPECT_EQ(got.x, want.x);
    EXPECT_EQ(got.y, want.y);
    EXPECT_EQ(got.cx, want.cx);
    EXPECT_EQ(got.cy, want.cy);
  }
}

INT_PTR CALLBACK inertDialogProc(HWND, UINT, WPARAM, LPARAM) { return FALSE; }

TEST_P(DialogResources, CreatesWithEveryControlOfItsClass) {
  const Dialog& expected = *GetParam();
  INITCOMMONCONTROLSEX classes{sizeof(classes), ICC_WIN95_CLASSES | ICC_DATE_CLASSES};
  ASSERT_TRUE(InitCommonControlsEx(&classes));
  HINSTANCE instance = GetModuleHandleA(nullptr);
  HWND owner = CreateWindowExA(0, "Static", "owner", WS_POPUP, 0, 0, 400, 400, nullptr, nullptr, instance, nullptr);
  HWND dialog = CreateDialogParamA(instance, MAKEINTRESOURCEA(expected.id), owner, inertDialogProc, 0);
  ASSERT_NE(dialog, nullptr) << "GetLastError " << GetLastError();
  EXPECT_FALSE(IsWindowVisible(dialog));
  size_t index = 0;
  for (HWND child = GetWindow(dialog, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT), ++index) {
    ASSERT_LT(index, expected.controls.size());
    wchar_t className[64] = {};
    GetClassNameW(child, className, 64);
    EXPECT_STREQ(className, expected.controls[index].className) << "control " << index;
    EXPECT_EQ(GetDlgCtrlID(child), expected.controls[index].id) << "control " << index;
  }
  EXPECT_EQ(index, expected.controls.size());
  DestroyWindow(dialog);
  DestroyWindow(owner);
}

INSTANTIATE_TEST_SUITE_P(Zelo, DialogResources,
                         testing::Values(&capturePage, &tvPage, &schedulerPage, &miscPage, &aboutBox),
                         [](const testing::TestParamInfo<const Dialog*>& info) { return info.param->name; });

}  // namespace
