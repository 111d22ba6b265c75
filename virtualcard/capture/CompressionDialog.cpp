/*
 * Lets the user pick the session's compressor. showCompressionDialog lists the names in the order
 * of videoCompressor, so the index from the dialog is the compressor's index, and it stores that
 * on OK.
 */
#include "virtualcard/capture/CaptureHandlers.h"
#include "virtualcard/capture/VideoCompressors.h"
#include "virtualcard/capture/ChoiceDialog.h"
#include "virtualcard/capture/ShortText.h"

namespace vcap {

namespace {

std::vector<std::string> compressorNames() {
  std::vector<std::string> names;
  for (size_t i = 0; i < videoCompressorCount(); ++i) names.push_back(videoCompressor(i).name);
  return names;
}

}  // namespace

LRESULT showCompressionDialog(CaptureSession& session, std::string& outcome) {
  if (!session.connected || session.capturing()) return FALSE;  // a running sequence keeps its compressor
  int selection = static_cast<int>(session.compressor);
  bool shown = false;
  bool chosen = runChoiceDialog(GetAncestor(session.window, GA_ROOT), session.config.compressionTitle.c_str(),
                                "Compressor:", compressorNames(), selection, shown);
  if (chosen) session.compressor = static_cast<size_t>(selection);
  // Built after the pick is stored, so it names the compressor now in force, on Cancel the
  // unchanged one.
  outcome = shortText(" closed=%s compressor=%u name=\"%s\"", chosen ? "OK" : "Cancel",
                       static_cast<unsigned>(session.compressor), videoCompressor(session.compressor).name).chars;
  // Cancel also returns TRUE; here FALSE means that no dialog came up.
  return shown;
}

}  // namespace vcap
