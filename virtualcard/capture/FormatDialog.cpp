/*
 * Lets the user pick the capture frame size. showFormatDialog lists frameSizes in table order, so
 * the index from the dialog picks the same entry of the table, and reports the size in force after
 * OK or Cancel.
 */
#include <algorithm>

#include "virtualcard/capture/CaptureHandlers.h"
#include "virtualcard/capture/ChoiceDialog.h"
#include "virtualcard/capture/ShortText.h"

namespace vcap {

namespace {

std::vector<std::string> frameSizeNames() {
  std::vector<std::string> names;
  for (FrameSize size : frameSizes) names.push_back(shortText("%d x %d", size.width, size.height).chars);
  return names;
}

// The capture window may be a child, and a modal dialog has to disable the whole top-level window.
HWND ownerOf(HWND window) { return GetAncestor(window, GA_ROOT); }

}  // namespace

LRESULT showFormatDialog(CaptureSession& session, std::string& outcome) {
  if (!session.connected || session.capturing()) return FALSE;  // the format stays while a sequence runs
  // A negative index becomes 0, so the combo box opens on the first entry.
  int selection = std::max(0, frameSizeIndex(session.format.size));
  bool shown = false;
  bool chosen = runChoiceDialog(ownerOf(session.window), "Video Format", "Frame size:", frameSizeNames(), selection,
                                shown);
  if (chosen) {
    session.format.size = frameSizes[selection];
    // The session and the display each hold the size, so both change together.
    session.display.setFormat(session.format.size);
  }
  outcome = shortText(" closed=%s format=%dx%d", chosen ? "OK" : "Cancel", session.format.size.width,
                       session.format.size.height).chars;
  return shown;
}

}  // namespace vcap
