#pragma once
// BattleEntranceShowcase: a developer screen (scene "RequirementEntrance", registered in
// builds other than release) that fills a sample roster with three saved teams and opens
// the requirement entry screen for a Xeno chapter that asks for two heroes of the first
// class, one of the third, a summed rarity and a team power rating, so that a screenshot
// run can photograph it and page through the teams. No flow of the game loads its scene.

#include <cstdint>

#include "ui/framework/UISystem.h"

class BattleEntranceShowcase : public UISystem {
 public:
  static constexpr int32_t kChapter = 1002;
  static constexpr int32_t kRarityRequirement = 15;
  static constexpr int32_t kPowerRequirement = 500;

  static void Register();

 protected:
  void PostInit() override;
};
