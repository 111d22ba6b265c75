#include "virtualcard/capture/CaptureHandlers.h"
#include "virtualcard/capture/CardPicture.h"
#include "virtualcard/capture/DialogTemplate.h"
#include "virtualcard/capture/ShortText.h"

namespace vcap {

namespace {

constexpr WORD inputTextId = 100;
constexpr WORD signalTextId = 101;
constexpr WORD labelId = 102;
constexpr short dialogWidth = 220, dialogHeight = 74;

// The program selects the card's input through the chip's registers; the dialog shows what it selected.
ShortText inputText(const CardPicture& picture) {
  switch (picture.kind) {
    case PictureKind::noCard: return shortText("No card");
    case PictureKind::noVideo: return shortText("No video input selected");
    case PictureKind::snow: return shortText("Tuner, no station");
    case PictureKind::externalInput: return shortText("External input (AV)");
    case PictureKind::sVideo: return shortText(picture.colourless ? "S-Video input, no colour" : "S-Video input");
    case PictureKind::station: break;
  }
  return shortText("Tuner: %s", picture.stationName);
}

INT_PTR CALLBACK sourceProcedure(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  if (message == WM_INITDIALOG) {
    CardPicture picture = readCardPicture();
    SetDlgItemTextA(dialog, inputTextId, inputText(picture).chars);
    SetDlgItemTextA(dialog, signalTextId, shortText("Signal: %d %%", picture.signal).chars);
    return TRUE;
  }
  if (message == WM_COMMAND && (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL)) {
    EndDialog(dialog, LOWORD(wParam));
    return TRUE;
  }
  return FALSE;
}

}  // namespace

LRESULT showSourceDialog(CaptureSession& session, std::string& outcome) {
  if (!session.connected) return FALSE;
  DialogTemplate dialog("Video Source", dialogWidth, dialogHeight);
  dialog.add({ControlClass::staticText, "Input:", labelId, SS_LEFT, 8, 10, 40, 10});
  dialog.add({ControlClass::staticText, "", inputTextId, SS_LEFT, 50, 10, 160, 10});
  dialog.add({ControlClass::staticText, "", signalTextId, SS_LEFT, 50, 24, 160, 10});
  dialog.add({ControlClass::button, "OK", IDOK, BS_DEFPUSHBUTTON | WS_TABSTOP, 104, 52, 50, 14});
  dialog.add({ControlClass::button, "Cancel", IDCANCEL, BS_PUSHBUTTON | WS_TABSTOP, 160, 52, 50, 14});
  INT_PTR result = dialog.run(GetAncestor(session.window, GA_ROOT), sourceProcedure, 0);
  outcome = shortText(" closed=%s", result == IDOK ? "OK" : "Cancel").chars;
  return result != -1 && result != 0;
}

}  // namespace vcap
