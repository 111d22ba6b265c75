#include "virtualcard/capture/MessageDescription.h"

#include <cstddef>
#include <cstring>

#include <vfw.h>

#include "virtualcard/capture/ShortText.h"

namespace vcap {

namespace {

constexpr size_t longestText = 1024;  // a path or window name is cut there in the record

struct MessageName {
  UINT message;
  const char* name;
};

constexpr MessageName messageNames[] = {
    {WM_CAP_SET_CALLBACK_ERRORA, "WM_CAP_SET_CALLBACK_ERROR"},
    {WM_CAP_SET_CALLBACK_STATUSA, "WM_CAP_SET_CALLBACK_STATUS"},
    {WM_CAP_SET_CALLBACK_YIELD, "WM_CAP_SET_CALLBACK_YIELD"},
    {WM_CAP_DRIVER_CONNECT, "WM_CAP_DRIVER_CONNECT"},
    {WM_CAP_DRIVER_DISCONNECT, "WM_CAP_DRIVER_DISCONNECT"},
    {WM_CAP_DRIVER_GET_CAPS, "WM_CAP_DRIVER_GET_CAPS"},
    {WM_CAP_FILE_SET_CAPTURE_FILEA, "WM_CAP_FILE_SET_CAPTURE_FILE"},
    {WM_CAP_FILE_ALLOCATE, "WM_CAP_FILE_ALLOCATE"},
    {WM_CAP_EDIT_COPY, "WM_CAP_EDIT_COPY"},
    {WM_CAP_GRAB_FRAME_NOSTOP, "WM_CAP_GRAB_FRAME_NOSTOP"},
    {WM_CAP_SET_AUDIOFORMAT, "WM_CAP_SET_AUDIOFORMAT"},
    {WM_CAP_DLG_VIDEOFORMAT, "WM_CAP_DLG_VIDEOFORMAT"},
    {WM_CAP_DLG_VIDEOSOURCE, "WM_CAP_DLG_VIDEOSOURCE"},
    {WM_CAP_DLG_VIDEOCOMPRESSION, "WM_CAP_DLG_VIDEOCOMPRESSION"},
    {WM_CAP_SET_PREVIEW, "WM_CAP_SET_PREVIEW"},
    {WM_CAP_SET_OVERLAY, "WM_CAP_SET_OVERLAY"},
    {WM_CAP_SET_PREVIEWRATE, "WM_CAP_SET_PREVIEWRATE"},
    {WM_CAP_GET_STATUS, "WM_CAP_GET_STATUS"},
    {WM_CAP_SEQUENCE, "WM_CAP_SEQUENCE"},
    {WM_CAP_SET_SEQUENCE_SETUP, "WM_CAP_SET_SEQUENCE_SETUP"},
    {WM_CAP_GET_SEQUENCE_SETUP, "WM_CAP_GET_SEQUENCE_SETUP"},
    {WM_CAP_STOP, "WM_CAP_STOP"},
    {WM_CAP_ABORT, "WM_CAP_ABORT"},
};

struct Field {
  const char* name;
  size_t offset;
  size_t size;
};

constexpr Field captureParmsFields[] = {
    {"dwRequestMicroSecPerFrame", offsetof(CAPTUREPARMS, dwRequestMicroSecPerFrame), sizeof(DWORD)},
    {"fMakeUserHitOKToCapture", offsetof(CAPTUREPARMS, fMakeUserHitOKToCapture), sizeof(BOOL)},
    {"wPercentDropForError", offsetof(CAPTUREPARMS, wPercentDropForError), sizeof(UINT)},
    {"fYield", offsetof(CAPTUREPARMS, fYield), sizeof(BOOL)},
    {"dwIndexSize", offsetof(CAPTUREPARMS, dwIndexSize), sizeof(DWORD)},
    {"wChunkGranularity", offsetof(CAPTUREPARMS, wChunkGranularity), sizeof(UINT)},
    {"fUsingDOSMemory", offsetof(CAPTUREPARMS, fUsingDOSMemory), sizeof(BOOL)},
    {"wNumVideoRequested", offsetof(CAPTUREPARMS, wNumVideoRequested), sizeof(UINT)},
    {"fCaptureAudio", offsetof(CAPTUREPARMS, fCaptureAudio), sizeof(BOOL)},
    {"wNumAudioRequested", offsetof(CAPTUREPARMS, wNumAudioRequested), sizeof(UINT)},
    {"vKeyAbort", offsetof(CAPTUREPARMS, vKeyAbort), sizeof(UINT)},
    {"fAbortLeftMouse", offsetof(CAPTUREPARMS, fAbortLeftMouse), sizeof(BOOL)},
    {"fAbortRightMouse", offsetof(CAPTUREPARMS, fAbortRightMouse), sizeof(BOOL)},
    {"fLimitEnabled", offsetof(CAPTUREPARMS, fLimitEnabled), sizeof(BOOL)},
    {"wTimeLimit", offsetof(CAPTUREPARMS, wTimeLimit), sizeof(UINT)},
    {"fMCIControl", offsetof(CAPTUREPARMS, fMCIControl), sizeof(BOOL)},
    {"fStepMCIDevice", offsetof(CAPTUREPARMS, fStepMCIDevice), sizeof(BOOL)},
    {"dwMCIStartTime", offsetof(CAPTUREPARMS, dwMCIStartTime), sizeof(DWORD)},
    {"dwMCIStopTime", offsetof(CAPTUREPARMS, dwMCIStopTime), sizeof(DWORD)},
    {"fStepCaptureAt2x", offsetof(CAPTUREPARMS, fStepCaptureAt2x), sizeof(BOOL)},
    {"wStepCaptureAverageFrames", offsetof(CAPTUREPARMS, wStepCaptureAverageFrames), sizeof(UINT)},
    {"dwAudioBufferSize", offsetof(CAPTUREPARMS, dwAudioBufferSize), sizeof(DWORD)},
    {"fDisableWriteCache", offsetof(CAPTUREPARMS, fDisableWriteCache), sizeof(BOOL)},
    {"AVStreamMaster", offsetof(CAPTUREPARMS, AVStreamMaster), sizeof(UINT)},
};

constexpr Field waveFormatFields[] = {
    {"wFormatTag", offsetof(WAVEFORMATEX, wFormatTag), sizeof(WORD)},
    {"nChannels", offsetof(WAVEFORMATEX, nChannels), sizeof(WORD)},
    {"nSamplesPerSec", offsetof(WAVEFORMATEX, nSamplesPerSec), sizeof(DWORD)},
    {"nAvgBytesPerSec", offsetof(WAVEFORMATEX, nAvgBytesPerSec), sizeof(DWORD)},
    {"nBlockAlign", offsetof(WAVEFORMATEX, nBlockAlign), sizeof(WORD)},
    {"wBitsPerSample", offsetof(WAVEFORMATEX, wBitsPerSample), sizeof(WORD)},
    {"cbSize", offsetof(WAVEFORMATEX, cbSize), sizeof(WORD)},
};

void append(std::string& line, const char* format, ...)
#if defined(__GNUC__)
    __attribute__((format(printf, 2, 3)))
#endif
    ;

void append(std::string& line, const char* format, ...) {
  char piece[shortTextSize];
  va_list arguments;
  va_start(arguments, format);
  formatShortText(piece, sizeof piece, format, arguments);
  va_end(arguments);
  line += piece;
}

void appendText(std::string& line, const char* key, const char* text) {
  line += ' ';
  line += key;
  if (!text) {
    line += "=null";
    return;
  }
  line += "=\"";
  for (size_t i = 0; i < longestText && text[i]; ++i) {
    unsigned char c = static_cast<unsigned char>(text[i]);
    line += c < 0x20 ? '?' : static_cast<char>(c);
  }
  line += '"';
}

template <size_t n>
void appendRecord(std::string& line, const char* key, WPARAM size, LPARAM record, const Field (&fields)[n]) {
  append(line, " size=%u", static_cast<unsigned>(size));
  const auto* bytes = reinterpret_cast<const unsigned char*>(record);
  if (!bytes) {
    append(line, " %s=null", key);
    return;
  }
  for (const Field& field : fields) {
    if (field.offset + field.size > size) break;
    uint32_t value = 0;
    std::memcpy(&value, bytes + field.offset, field.size);  // little-endian: the low bytes
    append(line, " %s=%lu", field.name, static_cast<unsigned long>(value));
  }
}

void appendHandle(std::string& line, const char* key, LPARAM value) {
  append(line, " %s=0x%08lX", key, static_cast<unsigned long>(value));
}

const char* nameOf(UINT message) {
  for (const MessageName& entry : messageNames)
    if (entry.message == message) return entry.name;
  return nullptr;
}

void appendParameters(std::string& line, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CAP_SET_CALLBACK_ERRORA:
    case WM_CAP_SET_CALLBACK_STATUSA:
    case WM_CAP_SET_CALLBACK_YIELD:
      appendHandle(line, "callback", lParam);
      break;
    case WM_CAP_DRIVER_CONNECT:
      append(line, " index=%u", static_cast<unsigned>(wParam));
      break;
    case WM_CAP_DRIVER_GET_CAPS:
    case WM_CAP_GET_STATUS:
    case WM_CAP_GET_SEQUENCE_SETUP:
      append(line, " size=%u", static_cast<unsigned>(wParam));
      break;
    case WM_CAP_FILE_SET_CAPTURE_FILEA:
      appendText(line, "path", reinterpret_cast<const char*>(lParam));
      break;
    case WM_CAP_FILE_ALLOCATE:
      append(line, " bytes=%lu", static_cast<unsigned long>(lParam));
      break;
    case WM_CAP_SET_AUDIOFORMAT:
      appendRecord(line, "format", wParam, lParam, waveFormatFields);
      break;
    case WM_CAP_SET_SEQUENCE_SETUP:
      appendRecord(line, "parms", wParam, lParam, captureParmsFields);
      break;
    case WM_CAP_SET_PREVIEW:
    case WM_CAP_SET_OVERLAY:
      append(line, " enable=%u", static_cast<unsigned>(wParam));
      break;
    case WM_CAP_SET_PREVIEWRATE:
      append(line, " period=%u", static_cast<unsigned>(wParam));
      break;
    default:
      break;  // the dialogs, the copy, the start and the stops carry nothing
  }
}

}  // namespace

bool isCaptureMessage(UINT message) { return message >= WM_CAP_START && message <= WM_CAP_END; }

std::string describeMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  std::string line;
  if (const char* name = nameOf(message)) {
    line = name;
    appendParameters(line, message, wParam, lParam);
  } else {
    append(line, "WM_CAP_START+%u wParam=%lu", message - WM_CAP_START, static_cast<unsigned long>(wParam));
    appendHandle(line, "lParam", lParam);
  }
  return line;
}

std::string describeCreateWindow(const char* name, DWORD style, int x, int y, int width, int height, HWND parent,
                                 int id) {
  std::string line = "capCreateCaptureWindowA";
  appendText(line, "name", name);
  append(line, " style=0x%08lX x=%d y=%d width=%d height=%d", static_cast<unsigned long>(style), x, y, width, height);
  appendHandle(line, "parent", reinterpret_cast<LPARAM>(parent));
  append(line, " id=%d", id);
  return line;
}

std::string describeDriverDescription(UINT index, int nameSize, int versionSize) {
  std::string line = "capGetDriverDescriptionA";
  append(line, " index=%u nameSize=%d versionSize=%d", index, nameSize, versionSize);
  return line;
}

}  // namespace vcap
