// zelovc.dll's one entry point: the installable compressor driver's DriverProc, answering the driver
// messages and the ICM messages of a lossless intra-only video codec. It keeps no state between frames,
// so every open instance is the same and every frame is a key frame.
#include <windows.h>
#include <mmsystem.h>
#include <vfw.h>

#include "virtualcard/codec/CodecFormats.h"

namespace {

constexpr DWORD_PTR instanceId = 1;  // every instance is alike: the codec keeps nothing between calls
constexpr DWORD codecVersion = 1;
constexpr DWORD bestQuality = 10000;
constexpr DWORD everyFrameKey = 1;
const wchar_t codecName[] = L"ZVC1";
const wchar_t codecDescription[] = L"Zelo virtual card lossless codec";
const wchar_t driverFile[] = L"zelovc.dll";

const BITMAPINFOHEADER* headerAt(LPARAM value) { return reinterpret_cast<const BITMAPINFOHEADER*>(value); }

LRESULT openInstance(LPARAM openParameters) {
  auto* open = reinterpret_cast<ICOPEN*>(openParameters);
  if (!open) return instanceId;  // opened to be configured or installed
  if (open->fccType != ICTYPE_VIDEO && open->fccType != 0) return 0;
  open->dwError = ICERR_OK;
  return instanceId;
}

LRESULT getInfo(LPARAM info, LPARAM size) {
  if (!info || static_cast<size_t>(size) < sizeof(ICINFO)) return 0;
  ICINFO* i = reinterpret_cast<ICINFO*>(info);
  ZeroMemory(i, sizeof *i);
  i->dwSize = sizeof *i;
  i->fccType = ICTYPE_VIDEO;
  i->fccHandler = zvc::codecFourcc;
  i->dwVersion = codecVersion;
  i->dwVersionICM = ICVERSION;
  lstrcpynW(i->szName, codecName, ARRAYSIZE(i->szName));
  lstrcpynW(i->szDescription, codecDescription, ARRAYSIZE(i->szDescription));
  lstrcpynW(i->szDriver, driverFile, ARRAYSIZE(i->szDriver));
  return sizeof *i;
}

// An input the codec takes, and an output (if given) that is the coded format of it.
bool compressible(LPARAM input, LPARAM output) {
  zvc::FrameShape shape;
  if (!input || !zvc::shapeOfRaw(*headerAt(input), shape)) return false;
  if (!output) return true;
  BITMAPINFOHEADER raw;
  return zvc::rawFormatOf(*headerAt(output), raw) && zvc::sameLayout(raw, *headerAt(input));
}

LRESULT compressQuery(LPARAM input, LPARAM output) { return compressible(input, output) ? ICERR_OK : ICERR_BADFORMAT; }

LRESULT compressGetFormat(LPARAM input, LPARAM output) {
  if (!compressible(input, 0)) return ICERR_BADFORMAT;
  if (!output) return sizeof(zvc::CodedFormat);
  zvc::CodedFormat coded = zvc::codedFormatFor(*headerAt(input));
  CopyMemory(reinterpret_cast<void*>(output), &coded, sizeof coded);
  return ICERR_OK;
}

LRESULT compressGetSize(LPARAM input) {
  zvc::FrameShape shape;
  if (!input || !zvc::shapeOfRaw(*headerAt(input), shape)) return 0;
  return static_cast<LRESULT>(zvc::maxCodedBytes(shape));
}

LRESULT compress(LPARAM parameters) {
  auto* c = reinterpret_cast<ICCOMPRESS*>(parameters);
  zvc::FrameShape shape;
  if (!c || !c->lpbiInput || !c->lpbiOutput || !c->lpInput || !c->lpOutput ||
      !zvc::shapeOfRaw(*c->lpbiInput, shape))
    return ICERR_BADFORMAT;
  // The caller's output buffer is the size ICM_COMPRESS_GET_SIZE gave.
  size_t written = zvc::encodeFrame(static_cast<const uint8_t*>(c->lpInput), shape, static_cast<uint8_t*>(c->lpOutput),
                                    zvc::maxCodedBytes(shape));
  if (written == 0) return ICERR_ERROR;
  c->lpbiOutput->biSizeImage = static_cast<DWORD>(written);
  if (c->lpdwFlags) *c->lpdwFlags = AVIIF_KEYFRAME;
  // Wine's ICSeqCompressFrame looks for the key frame in the request's own flags rather than in
  // *lpdwFlags; said in both places, every frame is a key frame to either platform.
  c->dwFlags |= AVIIF_KEYFRAME;
  return ICERR_OK;
}

// A coded input, and an output (if given) of exactly the layout it was coded from.
bool decompressible(LPARAM input, LPARAM output, BITMAPINFOHEADER& raw) {
  if (!input || !zvc::rawFormatOf(*headerAt(input), raw)) return false;
  return !output || zvc::sameLayout(raw, *headerAt(output));
}

LRESULT decompressQuery(LPARAM input, LPARAM output) {
  BITMAPINFOHEADER raw;
  return decompressible(input, output, raw) ? ICERR_OK : ICERR_BADFORMAT;
}

LRESULT decompressGetFormat(LPARAM input, LPARAM output) {
  BITMAPINFOHEADER raw;
  if (!decompressible(input, 0, raw)) return ICERR_BADFORMAT;
  if (!output) return sizeof raw;
  CopyMemory(reinterpret_cast<void*>(output), &raw, sizeof raw);
  return ICERR_OK;
}

LRESULT decompress(LPARAM parameters) {
  auto* d = reinterpret_cast<ICDECOMPRESS*>(parameters);
  BITMAPINFOHEADER raw;
  zvc::FrameShape shape;
  if (!d || !d->lpInput || !d->lpOutput || !decompressible(reinterpret_cast<LPARAM>(d->lpbiInput),
                                                            reinterpret_cast<LPARAM>(d->lpbiOutput), raw) ||
      !zvc::shapeOfRaw(raw, shape))
    return ICERR_BADFORMAT;
  // biSizeImage is the coded frame's length; a caller that leaves it 0 is held to the most a frame takes.
  size_t codedBytes = d->lpbiInput->biSizeImage ? d->lpbiInput->biSizeImage : zvc::maxCodedBytes(shape);
  bool decoded = zvc::decodeFrame(static_cast<const uint8_t*>(d->lpInput), codedBytes, shape,
                                  static_cast<uint8_t*>(d->lpOutput), raw.biSizeImage);
  return decoded ? ICERR_OK : ICERR_BADFORMAT;
}

LRESULT putValue(LPARAM target, DWORD value) {
  if (!target) return ICERR_BADPARAM;
  *reinterpret_cast<DWORD*>(target) = value;
  return ICERR_OK;
}

LRESULT codecMessage(UINT message, LPARAM p1, LPARAM p2) {
  switch (message) {
    case ICM_GETINFO: return getInfo(p1, p2);
    case ICM_COMPRESS_QUERY: return compressQuery(p1, p2);
    case ICM_COMPRESS_GET_FORMAT: return compressGetFormat(p1, p2);
    case ICM_COMPRESS_GET_SIZE: return compressGetSize(p1);
    case ICM_COMPRESS_BEGIN: return compressQuery(p1, p2);
    case ICM_COMPRESS: return compress(p1);
    case ICM_COMPRESS_END: return ICERR_OK;
    case ICM_COMPRESS_FRAMES_INFO: return ICERR_OK;
    case ICM_DECOMPRESS_QUERY: return decompressQuery(p1, p2);
    case ICM_DECOMPRESS_GET_FORMAT: return decompressGetFormat(p1, p2);
    case ICM_DECOMPRESS_BEGIN: return decompressQuery(p1, p2);
    case ICM_DECOMPRESS: return decompress(p1);
    case ICM_DECOMPRESS_END: return ICERR_OK;
    case ICM_GETDEFAULTQUALITY:
    case ICM_GETQUALITY: return putValue(p1, bestQuality);
    case ICM_SETQUALITY: return ICERR_OK;  // lossless at every quality
    case ICM_GETDEFAULTKEYFRAMERATE: return putValue(p1, everyFrameKey);
    case ICM_GETSTATE: return 0;  // no state to keep
    case ICM_SETSTATE: return 0;
    case ICM_ABOUT:
    case ICM_CONFIGURE: return ICERR_UNSUPPORTED;  // no dialogs, whether asked about (lParam1 -1) or shown
    default: return ICERR_UNSUPPORTED;
  }
}

}  // namespace

extern "C" LRESULT WINAPI DriverProc(DWORD_PTR id, HDRVR driver, UINT message, LPARAM p1, LPARAM p2) {
  switch (message) {
    case DRV_LOAD:
    case DRV_FREE:
    case DRV_ENABLE:
    case DRV_DISABLE:
    case DRV_CLOSE: return TRUE;
    case DRV_OPEN: return openInstance(p2);
    case DRV_INSTALL:
    case DRV_REMOVE: return DRV_OK;
    case DRV_QUERYCONFIGURE: return FALSE;
    case DRV_CONFIGURE: return DRVCNF_OK;
    default:
      if (message < DRV_USER) return DefDriverProc(id, driver, message, p1, p2);
      return codecMessage(message, p1, p2);
  }
}
