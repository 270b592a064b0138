#pragma once
// GuideProcess7: tutorial step 35, the guild finder. From the battle result (skipped
// when the step is met on the castle) to the guild tab, a look at the recommended guilds
// and the tab for founding one's own guild.

#include <array>
#include <cstdint>

#include "tutorial/GuideSubStepProcess.h"

class GuideProcess7 : public GuideSubStepProcess {
 public:
  enum class SubStepEnum : int32_t { S1 = 1, S2, S3, Last };

  GuideProcess7();
  bool CheckStart() override;
  bool CanStepBegin(int32_t subStep) override;
  void StartStep(int32_t subStep) override;
};

template <>
struct EnumTraits<GuideProcess7::SubStepEnum> {
  using E = GuideProcess7::SubStepEnum;
  static constexpr std::array values{E::S1, E::S2, E::S3, E::Last};
};
