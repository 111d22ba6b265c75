#include "card/VideoInputs.h"

namespace {

constexpr int32_t sVideoSetting = 1;

constexpr VideoInputRow inputs[] = {
    {VideoInput::tuner, 2, false},
    {VideoInput::composite, 3, false},
    {VideoInput::sVideo, 1, true},
};

}  // namespace

const VideoInputRow& videoInputRow(VideoInput input) {
  for (const VideoInputRow& row : inputs)
    if (row.input == input) return row;
  return inputs[0];
}

VideoInput externalInputFor(int32_t avInputSetting) {
  return avInputSetting == sVideoSetting ? VideoInput::sVideo : VideoInput::composite;
}
