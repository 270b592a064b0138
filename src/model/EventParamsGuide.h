#pragma once
// EventParams::Guide: the argument of the bus event GuideStepUpdate: the tutorial step
// and sub-step that ended.

#include <cstdint>

namespace EventParams {

struct Guide {
  int32_t guideStep = 0;
  int32_t subGuideStep = 0;
};

}  // namespace EventParams
