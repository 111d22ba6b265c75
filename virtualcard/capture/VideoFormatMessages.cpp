/*
 * Reads and replaces the session's capture format for a window message, answering 0 when the
 * session is not connected.
 */
#include <algorithm>
#include <cstring>

#include "virtualcard/capture/CaptureHandlers.h"

namespace vcap {

LRESULT getVideoFormat(CaptureSession& session, WPARAM size, LPARAM format) {
  if (!session.connected) return 0;
  BITMAPINFOHEADER header = headerOf(session.format);
  // Copies no more than the caller has room for, yet the full header size is returned either way,
  // so a null pointer serves to ask for the size.
  if (format) std::memcpy(reinterpret_cast<void*>(format), &header, std::min<size_t>(size, sizeof header));
  return sizeof header;
}

LRESULT setVideoFormat(CaptureSession& session, WPARAM size, LPARAM format) {
  // The format stays while a sequence runs, as the format dialog keeps it.
  if (!session.connected || session.capturing() || !format || size < sizeof(BITMAPINFOHEADER)) return FALSE;
  BITMAPINFOHEADER header;
  std::memcpy(&header, reinterpret_cast<const void*>(format), sizeof header);
  VideoFormat asked;
  // Parsed into a local, so a refused header leaves the session's format as it was.
  if (!videoFormatFrom(header, asked)) return FALSE;
  session.format = asked;
  session.display.setFormat(asked.size);
  return TRUE;
}

}  // namespace vcap
