/*
 * Shows three list widgets side by side, each from its own sample data. PostInit opens the
 * bundles, then fetches the sprite holder, then places the refine card, the merchandise grid and
 * the item listing. The three are independent: if a prefab or its component is missing, that block
 * is skipped and the others are still filled.
 */
#include "ui/widgets/ItemListingShowcase.h"

#include <string>

#include "model/ItemData.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "ui/widgets/ShowcaseSetup.h"
#include "ui/widgets/UIInfoFillerGearReinforce.h"
#include "ui/widgets/UIModuleItemListing.h"
#include "ui/widgets/UIModuleMerchandiseListing.h"
#include "ui/widgets/UIRuntimeSpriteHolder.h"

// Defined here, where GearReinforce is a complete type; the header only forward-declares it, and
// the unique_ptr must be able to delete it.
ItemListingShowcase::ItemListingShowcase() = default;
ItemListingShowcase::~ItemListingShowcase() = default;

void ItemListingShowcase::Register() {
  auto r = ComponentRegistry::Register<ItemListingShowcase>("ItemListingShowcase");
  UISystem::AddProperties(r);
}

void ItemListingShowcase::PostInit() {
  // The scene is loaded first, in place of the entrance (its managers beside it): the
  // screen opens the bundles and the art as the entrance does.
  ShowcaseSetup::OpenBundles(true);
  GameObject& root = gameObject();
  GameObject* holderObject = ShowcaseSetup::Place("Prefabs/Widgets/RuntimeSprites", root, 0, 0);
  UIRuntimeSpriteHolder* sprites = holderObject ? holderObject->GetComponent<UIRuntimeSpriteHolder>() : nullptr;
  // Only the refine card takes the holder, but without it the grid and the listing are left out as
  // well.
  if (!sprites) return;

  if (GameObject* card = ShowcaseSetup::Place("Prefabs/Widgets/GearReinforceCard", root, -600, 0)) {
    mReinforce = std::make_unique<UIInfoFiller::GearReinforce>(card, true);
    mReinforce->Refresh(ShowcaseSetup::AddSampleGear(40402, 20, 3), *sprites);
  }

  if (GameObject* grid = ShowcaseSetup::Place("Prefabs/Widgets/MerchandiseGrid", root, -60, 40))
    if (auto* listing = grid->GetComponent<UIModuleMerchandiseListing>()) {
      // Seven entries, among them one of type Nothing between the two kinds of money, so the grid
      // is also given a reward without content.
      const MerchInfo rewards[] = {
          MerchInfo::Of(MerchType::Pawn, 101, 9),      MerchInfo::Of(MerchType::Pawn, 103, 6),
          MerchInfo::Of(MerchType::Money0, 0, 150000), MerchInfo::Of(MerchType::Nothing, 0, 0),
          MerchInfo::Of(MerchType::Money1, 0, 1500),   MerchInfo::Of(MerchType::Gear, 40101, 1),
          MerchInfo::Of(MerchType::ReinforceOil, 1, 3)};
      listing->Setup(std::span<const MerchInfo>(rewards), true);
    }

  if (GameObject* panel = ShowcaseSetup::Place("Prefabs/Widgets/ItemListing", root, 480, 40))
    if (auto* listing = panel->GetComponent<UIModuleItemListing>()) {
      for (const auto& gear : {ShowcaseSetup::AddSampleGear(40101, 12, 2), ShowcaseSetup::AddSampleGear(50111, 5, 0),
                               ShowcaseSetup::AddSampleGear(40402, 1, 0)})
        mItems.push_back(std::make_shared<ItemData>(gear));
      // The amount grows with the grade: grade 0 gets 3, grade 1 gets 7 and grade 2 gets 11. With
      // the three gear pieces above, the listing receives six items.
      for (int grade = 0; grade < 3; ++grade)
        mItems.push_back(std::make_shared<ItemData>(MerchInfo::Of(MerchType::ReinforceOil, grade, 3 + grade * 4)));
      // The span only points into mItems, which is a member so that the records outlive this call;
      // it is taken after the last push_back, since growing the vector could move its elements.
      listing->Refresh(std::span<const std::shared_ptr<ItemData>>(mItems), true);
    }
}
