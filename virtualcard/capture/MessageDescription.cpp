/*
 * Turns a capture window message, or the arguments of the two capture library calls, into one line
 * of text. describeMessage looks the message up by number: a listed one gets its name and the
 * parameters that matter to it, another its offset from WM_CAP_START and both raw parameters.
 * Structures passed by pointer are written by walking a table of fields, so printing one more
 * field takes one more row. The helpers add to the same string, each part with its own leading
 * space, so parts can follow one another freely.
 */
#include "virtualcard/capture/MessageDescription.h"

#include <cctype>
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

// The messages that carry text are listed in their A form, under a name without the letter. Their
// W forms have other numbers, so they are not found here and are written as an offset.
constexpr MessageName messageNames[] = {
    {WM_CAP_SET_CALLBACK_ERRORA, "WM_CAP_SET_CALLBACK_ERROR"},
    {WM_CAP_SET_CALLBACK_STATUSA, "WM_CAP_SET_CALLBACK_STATUS"},
    {WM_CAP_SET_CALLBACK_YIELD, "WM_CAP_SET_CALLBACK_YIELD"},
    {WM_CAP_SET_CALLBACK_FRAME, "WM_CAP_SET_CALLBACK_FRAME"},
    {WM_CAP_SET_CALLBACK_VIDEOSTREAM, "WM_CAP_SET_CALLBACK_VIDEOSTREAM"},
    {WM_CAP_SET_CALLBACK_WAVESTREAM, "WM_CAP_SET_CALLBACK_WAVESTREAM"},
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
    {WM_CAP_GET_VIDEOFORMAT, "WM_CAP_GET_VIDEOFORMAT"},
    {WM_CAP_SET_VIDEOFORMAT, "WM_CAP_SET_VIDEOFORMAT"},
    {WM_CAP_SEQUENCE, "WM_CAP_SEQUENCE"},
    {WM_CAP_SEQUENCE_NOFILE, "WM_CAP_SEQUENCE_NOFILE"},
    {WM_CAP_SET_SEQUENCE_SETUP, "WM_CAP_SET_SEQUENCE_SETUP"},
    {WM_CAP_GET_SEQUENCE_SETUP, "WM_CAP_GET_SEQUENCE_SETUP"},
    {WM_CAP_STOP, "WM_CAP_STOP"},
    {WM_CAP_ABORT, "WM_CAP_ABORT"},
};

// How appendField prints the 32 bits it is given: unsigned, signed, or as four letters with the
// unsigned number as the fallback.
enum class FieldKind { number, signedNumber, fourcc };

// Where a value lies in its structure and how to print it. size may be at most 4, because
// appendRecord copies the bytes into a uint32_t.
struct Field {
  const char* name;
  size_t offset;
  size_t size;
  FieldKind kind = FieldKind::number;
};

// Rows in every field table must stay in order of rising offset: appendRecord stops at the first
// field that does not fit the given size, and a row out of place would cut off those after it.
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

// A caller may pass the 16-byte PCM form, which has no cbSize: that field would end at byte 18, so
// the line then stops after wBitsPerSample.
constexpr Field waveFormatFields[] = {
    {"wFormatTag", offsetof(WAVEFORMATEX, wFormatTag), sizeof(WORD)},
    {"nChannels", offsetof(WAVEFORMATEX, nChannels), sizeof(WORD)},
    {"nSamplesPerSec", offsetof(WAVEFORMATEX, nSamplesPerSec), sizeof(DWORD)},
    {"nAvgBytesPerSec", offsetof(WAVEFORMATEX, nAvgBytesPerSec), sizeof(DWORD)},
    {"nBlockAlign", offsetof(WAVEFORMATEX, nBlockAlign), sizeof(WORD)},
    {"wBitsPerSample", offsetof(WAVEFORMATEX, wBitsPerSample), sizeof(WORD)},
    {"cbSize", offsetof(WAVEFORMATEX, cbSize), sizeof(WORD)},
};

// The frame's header: sizes signed (a negative height is a top-down DIB), the compression as its four
// letters when they are letters and digits (BI_RGB and the other numbers stay numbers).
constexpr Field bitmapHeaderFields[] = {
    {"biSize", offsetof(BITMAPINFOHEADER, biSize), sizeof(DWORD)},
    {"biWidth", offsetof(BITMAPINFOHEADER, biWidth), sizeof(LONG), FieldKind::signedNumber},
    {"biHeight", offsetof(BITMAPINFOHEADER, biHeight), sizeof(LONG), FieldKind::signedNumber},
    {"biPlanes", offsetof(BITMAPINFOHEADER, biPlanes), sizeof(WORD)},
    {"biBitCount", offsetof(BITMAPINFOHEADER, biBitCount), sizeof(WORD)},
    {"biCompression", offsetof(BITMAPINFOHEADER, biCompression), sizeof(DWORD), FieldKind::fourcc},
    {"biSizeImage", offsetof(BITMAPINFOHEADER, biSizeImage), sizeof(DWORD)},
    {"biXPelsPerMeter", offsetof(BITMAPINFOHEADER, biXPelsPerMeter), sizeof(LONG), FieldKind::signedNumber},
    {"biYPelsPerMeter", offsetof(BITMAPINFOHEADER, biYPelsPerMeter), sizeof(LONG), FieldKind::signedNumber},
    {"biClrUsed", offsetof(BITMAPINFOHEADER, biClrUsed), sizeof(DWORD)},
    {"biClrImportant", offsetof(BITMAPINFOHEADER, biClrImportant), sizeof(DWORD)},
};

// Declared apart from its definition to carry the attribute, with which GCC checks the arguments
// against the format; 2 and 3 are the positions of the format and of the first argument after it.
void append(std::string& line, const char* format, ...)
#if defined(__GNUC__)
    __attribute__((format(printf, 2, 3)))
#endif
    ;

// Each piece is formatted in a buffer of shortTextSize, so this is for names and numbers; text of
// any length goes through appendText.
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
  // Written without quotes, so a null pointer can be told from an empty text, which gives key="".
  if (!text) {
    line += "=null";
    return;
  }
  line += "=\"";
  // The limit is tested before the character, so a text without an end is read no further than
  // longestText bytes.
  for (size_t i = 0; i < longestText && text[i]; ++i) {
    // As an unsigned value a byte from 0x80 up, such as an accented letter, passes unchanged; a
    // signed char would be negative and become a question mark. Control characters are replaced,
    // so a line break in a text cannot split the record.
    unsigned char c = static_cast<unsigned char>(text[i]);
    line += c < 0x20 ? '?' : static_cast<char>(c);
  }
  line += '"';
}

// Looks at the lowest byte first, which is the first letter: 0x32595559 reads as YUY2.
// BI_BITFIELDS, the number 3, fails at its first byte.
bool isFourcc(uint32_t value) {
  for (int i = 0; i < 4; ++i) {
    unsigned char c = static_cast<unsigned char>(value >> (8 * i));
    if (!std::isalnum(c)) return false;
  }
  return true;
}

void appendField(std::string& line, const Field& field, uint32_t value) {
  if (field.kind == FieldKind::signedNumber) {
    // The cast to int32_t brings back the sign: 0xFFFFFF10 is printed as -240.
    append(line, " %s=%ld", field.name, static_cast<long>(static_cast<int32_t>(value)));
  } else if (field.kind == FieldKind::fourcc && isFourcc(value)) {
    append(line, " %s=\"%c%c%c%c\"", field.name, static_cast<char>(value), static_cast<char>(value >> 8),
           static_cast<char>(value >> 16), static_cast<char>(value >> 24));
  } else {
    append(line, " %s=%lu", field.name, static_cast<unsigned long>(value));
  }
}

// Writes the size first, so it is on record even when the pointer is null. The table comes as a
// reference to an array, which lets the compiler work out n and the loop run over it without a
// count. A record that is not null must be readable for the fields that fit in size.
template <size_t n>
void appendRecord(std::string& line, const char* key, WPARAM size, LPARAM record, const Field (&fields)[n]) {
  append(line, " size=%u", static_cast<unsigned>(size));
  const auto* bytes = reinterpret_cast<const unsigned char*>(record);
  if (!bytes) {
    append(line, " %s=null", key);
    return;
  }
  for (const Field& field : fields) {
    // Only fields that lie wholly within the caller's size are read, as a shorter structure may
    // end there. A larger size does no harm: the loop ends with the table, and what follows a
    // bitmap header, such as its colours, is not printed.
    if (field.offset + field.size > size) break;
    uint32_t value = 0;
    // Copying works at any alignment. A WORD fills the low half of the zeroed value, so the bytes
    // 02 00 give 2.
    std::memcpy(&value, bytes + field.offset, field.size);  // little-endian: the low bytes
    appendField(line, field, value);
  }
}

// Eight digits with leading zeros, so a null callback, which takes the callback away, reads
// callback=0x00000000.
void appendHandle(std::string& line, const char* key, LPARAM value) {
  append(line, " %s=0x%08lX", key, static_cast<unsigned long>(value));
}

// Null means that the message is not in the table; describeMessage then writes the raw form.
const char* nameOf(UINT message) {
  for (const MessageName& entry : messageNames)
    if (entry.message == message) return entry.name;
  return nullptr;
}

// Reached only for messages in messageNames. A message added there without a case here is written
// as its name alone, so the two have to be kept in step.
void appendParameters(std::string& line, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CAP_SET_CALLBACK_ERRORA:
    case WM_CAP_SET_CALLBACK_STATUSA:
    case WM_CAP_SET_CALLBACK_YIELD:
    case WM_CAP_SET_CALLBACK_FRAME:
    case WM_CAP_SET_CALLBACK_VIDEOSTREAM:
    case WM_CAP_SET_CALLBACK_WAVESTREAM:
      appendHandle(line, "callback", lParam);
      break;
    case WM_CAP_DRIVER_CONNECT:
      append(line, " index=%u", static_cast<unsigned>(wParam));
      break;
    case WM_CAP_DRIVER_GET_CAPS:
    case WM_CAP_GET_STATUS:
    case WM_CAP_GET_SEQUENCE_SETUP:
    case WM_CAP_GET_VIDEOFORMAT:
      // lParam points to the caller's buffer for the answer, so its contents are not read; only
      // its size is written.
      append(line, " size=%u", static_cast<unsigned>(wParam));
      break;
    case WM_CAP_SET_VIDEOFORMAT:
      appendRecord(line, "format", wParam, lParam, bitmapHeaderFields);
      break;
    case WM_CAP_FILE_SET_CAPTURE_FILEA:
      // Only the A message comes here, so lParam can be read as a string of single bytes.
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

// Both ends count. The range also holds numbers that messageNames lacks, among them the W forms,
// so passing this test does not promise a name.
bool isCaptureMessage(UINT message) { return message >= WM_CAP_START && message <= WM_CAP_END; }

std::string describeMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  std::string line;
  if (const char* name = nameOf(message)) {
    line = name;
    appendParameters(line, message, wParam, lParam);
  } else {
    // Meant for messages that isCaptureMessage accepts: the subtraction is unsigned, and a number
    // below WM_CAP_START would wrap to a huge offset. The W form of the error callback message,
    // for example, is written as WM_CAP_START+102.
    append(line, "WM_CAP_START+%u wParam=%lu", message - WM_CAP_START, static_cast<unsigned long>(wParam));
    appendHandle(line, "lParam", lParam);
  }
  return line;
}

std::string describeCreateWindow(const char* name, DWORD style, int x, int y, int width, int height, HWND parent,
                                 int id) {
  std::string line = "capCreateCaptureWindowA";
  // The name goes through appendText because it may be null or longer than a short piece; the
  // numbers after it fit append.
  appendText(line, "name", name);
  append(line, " style=0x%08lX x=%d y=%d width=%d height=%d", static_cast<unsigned long>(style), x, y, width, height);
  appendHandle(line, "parent", reinterpret_cast<LPARAM>(parent));
  append(line, " id=%d", id);
  return line;
}

// The two texts are results of the call, so only the sizes of the buffers offered for them are
// written.
std::string describeDriverDescription(UINT index, int nameSize, int versionSize) {
  std::string line = "capGetDriverDescriptionA";
  append(line, " index=%u nameSize=%d versionSize=%d", index, nameSize, versionSize);
  return line;
}

}  // namespace vcap
