#pragma once
// GuideProcessMarket: the tutorial step that leads the player from the battle result (or
// the castle hub) through the community drop-down of the top resource panel to the black
// market, then explains the market's goods in two tip screens. Its sub-steps are chosen
// by a plain switch on their number. Main thread only.

#include <array>
#include <cstdint>

#include "core/EnumHelper.h"
#include "ui/guidance/GuideBase.h"

class GuideProcessMarket : public GuideBase {
 public:
  enum class SubStepEnum : int32_t { S1 = 1, S2 = 2, S3 = 3, Last = 4 };
  // The step begins once the campaign has passed this chapter.
  static constexpr int32_t kChapterAbove = 2009;

  GuideProcessMarket();

  void Init() override;
  bool CheckStart() override;
  bool CanStepBegin(int32_t subStep) override;
  void StartStep(int32_t subStep) override;
  void LoadStep(int32_t guideStep, int32_t subGuideStep) override;
  void EndStep(int32_t subStep) override;

  bool communityDropDownExpanded() const { return mCommunityDropDownExpanded; }

 private:
  void NextSubStep(int32_t subStep);
  static void ActionAfterEndStep(int32_t subStep);

  // The guide has asked the community drop-down to expand (once per process).
  bool mCommunityDropDownExpanded = false;
};

template <>
struct EnumTraits<GuideProcessMarket::SubStepEnum> {
  using E = GuideProcessMarket::SubStepEnum;
  static constexpr std::array values{E::S1, E::S2, E::S3, E::Last};
};
