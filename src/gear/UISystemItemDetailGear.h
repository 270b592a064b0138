#pragma once
// UISystemItemDetailGear: the additive scene "ItemDetailGear", one held weapon, armour
// or jewellery piece on a gear card with its suit bonuses counted on its wearer's main
// loadout, and the roads to salvage (the workshop), refine and reinforce it. A rarity-5
// piece gets the taller window that fits its suit lines. The refine and reinforce screens
// open above it; it reads the piece again when they close. A piece of a Realm run's own
// gear shows no roads and the Realm tips. Main thread only.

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

  // realmRecord: the piece is one of the Realm run's records, not of the inventory.
  static void Show(GearPtr gear, bool realmRecord = false);
  static const GearPtr& shownGear() { return mGear; }
  bool isHalidom() const { return mIsHalidom; }

  UISystemItemDetailGear();
  ~UISystemItemDetailGear() override;
  static void Register();

 private:
  // The card counts the suit bonuses on the wearer's main loadout.
  void Refresh() override;
  // A Realm record has no roads.
  bool roadsOpen() const override { return !mRealmRecord; }

  static inline GearPtr mGear;
  static inline bool mRealmRecord = false;
  bool mIsHalidom = false;
};
