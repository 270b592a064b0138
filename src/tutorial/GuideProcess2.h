#pragma once
// GuideProcess2: tutorial step 2, the summon hall. The tray's summon button, the hall's
// summon button, then, once the pull has been revealed (the summoned hero's detail screen
// closed, or a reply that showed none), back to the castle and on to the battle entrance,
// whose layout a tap anywhere acknowledges.

#include <array>
#include <cstdint>

#include "tutorial/GuideSubStepProcess.h"

class GuideProcess2 : public GuideSubStepProcess {
 public:
  enum class SubStepEnum : int32_t { S1 = 1, S2 = 2, S4 = 4, S5 = 5, Last = 6 };

  GuideProcess2();
  bool CheckStart() override;
  bool CanStepBegin(int32_t subStep) override;
  void StartStep(int32_t subStep) override;

  // The summoned hero's reveal has been seen (its detail screen was open, or the hall
  // has revealed the pull's reply); sub-step 4 waits for it.
  bool pawnResultShowed = false;
};

template <>
struct EnumTraits<GuideProcess2::SubStepEnum> {
  using E = GuideProcess2::SubStepEnum;
  static constexpr std::array values{E::S1, E::S2, E::S4, E::S5, E::Last};
};
