#pragma once
// HeroPanelsShowcase: a developer screen (scene "HeroPanels", registered in builds other
// than release) that shows the gear, jewellery and skill panels side by side on a
// sample hero, as the map modes' and Legion's hero screens will host them: a suit
// weapon, a plain body armour, empty helm and boots slots, an amulet, the ultra, one
// passive and one passive slot still locked by rarity. No flow of the game loads
// its scene.

#include "ui/framework/UISystem.h"

class HeroPanelsShowcase : public UISystem {
 public:
  static void Register();

 protected:
  void PostInit() override;
};
