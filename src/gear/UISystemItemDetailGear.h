#pragma once
// UISystemItemDetailGear: the additive scene "ItemDetailGear", one held weapon, armour
// or jewellery piece on a gear card with its suit bonuses counted on its wearer's main
// loadout, and the roads to salvage (the workshop), refine and reinforce it. A rarity-5
// piece gets the taller window that fits its suit lines. The refine and reinforce screens
// open above it; it reads the piece again when they close. Main thread only.

#include <memory>

#include "gear/ItemDetailScreens.h"

namespace Wrapper {
class Gear;
}

class UISystemItemDetailGear : public PieceDetailScreen {
 public:
  static constexpr const char* kSceneName = "ItemDetailGear";
  static constexpr float WindowHeight = 527.0f;
  static constexpr float WindowHeightWithSuitInfo = 600.0f;

  static void Show(GearPtr gear);
  static const GearPtr& shownGear() { return mGear; }
  bool isHalidom() const { return mIsHalidom; }

  UISystemItemDetailGear();
  ~UISystemItemDetailGear() override;
  static void Register();

 private:
  // The card counts the suit bonuses on the wearer's main loadout.
  void Refresh() override;

  static inline GearPtr mGear;
  bool mIsHalidom = false;
};
