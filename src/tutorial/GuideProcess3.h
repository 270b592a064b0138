#pragma once
// GuideProcess3: tutorial step 5, the challenge tower. From the battle result (skipped
// when the step is met on the castle) to the adventure tab, the mode selection map's
// tower, the first tower, its first floor's chapter information and back, and the
// floor's Challenge button.

#include <array>
#include <cstdint>

#include "tutorial/GuideSubStepProcess.h"

class GuideProcess3 : public GuideSubStepProcess {
 public:
  enum class SubStepEnum : int32_t { S1 = 1, S2, S3, S4, S5, S6, Last };

  GuideProcess3();
  bool CheckStart() override;
  bool CanStepBegin(int32_t subStep) override;
  void StartStep(int32_t subStep) override;
};

template <>
struct EnumTraits<GuideProcess3::SubStepEnum> {
  using E = GuideProcess3::SubStepEnum;
  static constexpr std::array values{E::S1, E::S2, E::S3, E::S4, E::S5, E::S6, E::Last};
};
