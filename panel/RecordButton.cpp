#include "panel/RecordButton.h"

#include "base/AppState.h"
#include "res/resource.h"

namespace {

struct IconImages {
  int icon;
  HIMAGELIST images;
};
IconImages buttonIcons[] = {{IDI_RECORD, nullptr}, {IDI_STOP, nullptr}};

HICON sharedIcon(int icon) { return LoadIconA(app.instance, MAKEINTRESOURCEA(icon)); }

HIMAGELIST makeImages(int icon) {
  HIMAGELIST images = ImageList_Create(GetSystemMetrics(SM_CXICON), GetSystemMetrics(SM_CYICON),
                                       ILC_COLOR32 | ILC_MASK, 1, 0);
  if (images && ImageList_AddIcon(images, sharedIcon(icon)) < 0) {
    ImageList_Destroy(images);
    images = nullptr;
  }
  return images;
}

}  // namespace

HIMAGELIST recordButtonImages(int icon) {
  for (IconImages& entry : buttonIcons) {
    if (entry.icon != icon) continue;
    if (!entry.images) entry.images = makeImages(icon);
    return entry.images;
  }
  return nullptr;
}

void showRecordButton(HWND page, int control, const char* text, int icon) {
  if (!page) return;
  SetDlgItemTextA(page, control, text);
  BUTTON_IMAGELIST list{};
  list.himl = recordButtonImages(icon);
  list.uAlign = BUTTON_IMAGELIST_ALIGN_CENTER;
  if (list.himl && SendDlgItemMessageA(page, control, BCM_SETIMAGELIST, 0, reinterpret_cast<LPARAM>(&list))) {
    InvalidateRect(GetDlgItem(page, control), nullptr, TRUE);
    return;
  }
  SendDlgItemMessageA(page, control, BM_SETIMAGE, IMAGE_ICON, reinterpret_cast<LPARAM>(sharedIcon(icon)));
}
