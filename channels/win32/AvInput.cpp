#include "channels/win32/AvInput.h"

#include <windows.h>

#include "base/AppState.h"
#include "card/TvCard.h"
#include "card/VideoInputs.h"
#include "res/resource.h"

namespace {

constexpr int32_t avChannel = 0;

}  // namespace

void markAvInput() {
  const bool sVideo = externalInputFor(app.avInput) == VideoInput::sVideo;
  app.avInput = sVideo ? 1 : 0;
  CheckMenuRadioItem(app.mainMenu, IDM_AV_COMPOSITE, IDM_AV_SVIDEO, sVideo ? IDM_AV_SVIDEO : IDM_AV_COMPOSITE,
                     MF_BYCOMMAND);
}

void setAvInput(int32_t value) {
  app.avInput = value;
  markAvInput();
  if (app.currentChannel == avChannel && app.card) app.card->selectInput(externalInputFor(app.avInput));
}
