#pragma once
// UISystemItemDetailGem: the additive scene "ItemDetailGem", one gem on a gear card with
// the description of its kind in its element, and the roads to salvage (the workshop),
// upgrade and reinforce it. A core gem (sub type 0) gets the taller window. A gem of the
// Realm mode's own records shows no actions and the Realm tips. The upgrade and
// reinforce screens open above it; it reads the gem again when they close. Main thread
// only.

#include <memory>

#include "gear/ItemDetailScreens.h"

namespace Wrapper {
class Gear;
}

class UISystemItemDetailGem : public PieceDetailScreen {
 public:
  static constexpr const char* kSceneName = "ItemDetailGem";
  static constexpr float windowHeightNormal = 600.0f;
  static constexpr float windowHeightCore = 688.0f;

  // realmRecord: the gem is one of the Realm mode's records, not of the inventory.
  static void Show(GearPtr gem, bool realmRecord = false);
  static const GearPtr& shownGem() { return mGem; }

  UISystemItemDetailGem();
  ~UISystemItemDetailGem() override;
  static void Register();

 private:
  void Refresh() override;
  // A Realm record has no roads.
  bool roadsOpen() const override { return !mRealmRecord; }

  static inline GearPtr mGem;
  static inline bool mRealmRecord = false;
};
