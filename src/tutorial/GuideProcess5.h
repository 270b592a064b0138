#pragma once
// GuideProcess5: tutorial step 25, the side stories. The adventure tab, the mode
// selection map's side-story entry and the side-story screen's Challenge button.

#include <array>
#include <cstdint>

#include "tutorial/GuideSubStepProcess.h"

class GuideProcess5 : public GuideSubStepProcess {
 public:
  enum class SubStepEnum : int32_t { S1 = 1, S2, Last };

  GuideProcess5();
  bool CheckStart() override;
  bool CanStepBegin(int32_t subStep) override;
  void StartStep(int32_t subStep) override;
};

template <>
struct EnumTraits<GuideProcess5::SubStepEnum> {
  using E = GuideProcess5::SubStepEnum;
  static constexpr std::array values{E::S1, E::S2, E::Last};
};
