#pragma once
// GuideProcess6: tutorial step 30, the arena's defence team. From the battle result
// (skipped when the step is met on the castle) to the adventure tab, the mode selection
// map's arena, its Defence Team button and a look at the team settings.

#include <array>
#include <cstdint>

#include "tutorial/GuideSubStepProcess.h"

class GuideProcess6 : public GuideSubStepProcess {
 public:
  enum class SubStepEnum : int32_t { S1 = 1, S2, S3, S4, Last };

  GuideProcess6();
  bool CheckStart() override;
  bool CanStepBegin(int32_t subStep) override;
  void StartStep(int32_t subStep) override;
};

template <>
struct EnumTraits<GuideProcess6::SubStepEnum> {
  using E = GuideProcess6::SubStepEnum;
  static constexpr std::array values{E::S1, E::S2, E::S3, E::S4, E::Last};
};
