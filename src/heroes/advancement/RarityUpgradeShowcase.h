#pragma once
// RarityUpgradeShowcase: a developer screen (scene "RarityUpgradeShowcase", registered in
// builds other than release) that fills a sample roster of one hero kind at several
// rarities and opens the rarity upgrade on its rarity-3 hero, so that a screenshot run can
// drag heroes onto the slots. No flow of the game loads its scene.

#include "ui/framework/UISystem.h"

class RarityUpgradeShowcase : public UISystem {
 public:
  static constexpr int kPawnKind = 101;

  static void Register();

 protected:
  void PostInit() override;
};
