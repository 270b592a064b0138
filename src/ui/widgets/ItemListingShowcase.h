#pragma once
// ItemListingShowcase: a developer screen (scene "ItemListings", registered in builds
// other than release) that shows the list widgets over sample records: a refine
// preview card (a +3 weapon beside its next quality), the merchandise grid with hero
// rewards in their rarity glows, and the item listing with sample gear and reinforce
// oils on two pages, so that a screenshot run can photograph them and tap through the
// listing. No flow of the game loads its scene.

#include <memory>
#include <vector>

#include "ui/framework/UISystem.h"

class ItemData;
namespace UIInfoFiller {
class GearReinforce;
}

class ItemListingShowcase : public UISystem {
 public:
  ItemListingShowcase();
  ~ItemListingShowcase() override;
  static void Register();

 protected:
  void PostInit() override;

 private:
  std::unique_ptr<UIInfoFiller::GearReinforce> mReinforce;
  std::vector<std::shared_ptr<ItemData>> mItems;
};
