#pragma once
// GuideProcess4: tutorial step 20, the resonating crystal. From the battle result
// (skipped when the step is met on the castle) to the roster's Resonate button, a look at
// the crystal, its first slot, the first hero in the picker and its OK. A picker with no
// hero to offer ends the step there.

#include <array>
#include <cstdint>

#include "tutorial/GuideSubStepProcess.h"

class GuideProcess4 : public GuideSubStepProcess {
 public:
  enum class SubStepEnum : int32_t { S1 = 1, S2, S3, S4, S5, S6, Last };

  GuideProcess4();
  bool CheckStart() override;
  bool CanStepBegin(int32_t subStep) override;
  void StartStep(int32_t subStep) override;
};

template <>
struct EnumTraits<GuideProcess4::SubStepEnum> {
  using E = GuideProcess4::SubStepEnum;
  static constexpr std::array values{E::S1, E::S2, E::S3, E::S4, E::S5, E::S6, E::Last};
};
