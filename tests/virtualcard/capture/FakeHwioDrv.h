// A test double of the virtual HWIODRV.DLL for the capture driver's tests: vcGetPicture answers with the
// picture the test last set, so the tests do not depend on the card model.
#pragma once

#include "virtualcard/include/VirtualCardApi.h"

#ifdef __cplusplus
extern "C" {
#endif

/* Replaces the picture; with answering 0, vcGetPicture reports failure (no picture known). */
void VC_API fakeSetPicture(const VirtualCardPicture* picture, int32_t answering);

#ifdef __cplusplus
}
#endif
