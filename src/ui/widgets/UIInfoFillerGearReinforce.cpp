/*
 * Fills a refine card in two passes: the base gear filler draws the gear at its present quality,
 * then this class adds the faction widgets and the ability lines of a copy one quality higher.
 * Refresh works out that copy first, or takes the gear itself at the top quality, and keeps it for
 * gearNext(). The lines under the next-quality grid are held by this filler and cleared on each
 * refresh that has a gear with a table row.
 */
#include "ui/widgets/UIInfoFillerGearReinforce.h"

#include "core/ExtensionFunctions.h"
#include "core/TextFormat.h"
#include "model/GearHelper.h"
#include "model/GearView.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/Text.h"
#include "tables/GearReinforceTable.h"
#include "ui/widgets/UIRuntimeSpriteHolder.h"

namespace UIInfoFiller {

GearReinforce::GearReinforce(GameObject* root, bool useFullname) : Gear(root, useFullname, ReinforceCard{}) {
  mElement = Ref<Image>(ExtensionFunctions::FindInHierarchy<Image>(root, "Element"));
  mElementValue = Ref<Text>(ExtensionFunctions::FindInHierarchy<Text>(root, "ElementValue"));
  mAttributeRootNext = Ref<GameObject>(ExtensionFunctions::FindInHierarchy(root, "AttributeGridNext"));
  GameObject* source = ExtensionFunctions::FindInChildren(mAttributeRootNext.Get(), "Template");
  // The template only serves as the source of copies, so it is hidden to keep it from showing as a
  // line itself.
  if (source) source->SetActive(false);
  mAttributeTemplateNext = Ref<GameObject>(source);
}

GearReinforce::~GearReinforce() = default;

void GearReinforce::Refresh(const std::shared_ptr<Wrapper::Gear>& gear, const UIRuntimeSpriteHolder& sprites) {
  const GearTable::Data* row = gear ? gear->data().get() : nullptr;
  if (!gear || !row) {
    mGearNext = nullptr;
    mIsMaxQuality = false;
    Gear::Refresh(nullptr, sprites);
    if (Image* element = mElement.Get()) element->SetEnabled(false);
    if (Text* value = mElementValue.Get()) value->SetText("");
    if (GameObject* grid = mAttributeRootNext.Get()) grid->SetActive(false);
    return;
  }
  mIsMaxQuality = gear->quality() >= GearReinforceTable::MaxQualityAtRarity(row->mRarity);
  // With a top quality of 5 for the rarity, a gear at 4 gives a copy at 5 with the same level,
  // while a gear at 5 is its own preview.
  mGearNext = mIsMaxQuality
                  ? gear
                  : std::make_shared<Wrapper::Gear>(*gear, gear->level(), static_cast<int16_t>(gear->quality() + 1));
  Gear::Refresh(gear, sprites);
  if (Image* element = mElement.Get()) {
    element->SetEnabled(true);
    element->SetSprite(UIRuntimeSpriteHolder::At(sprites.elements, row->mFaction));
  }
  if (Text* value = mElementValue.Get()) value->SetText(TextFormat::Format("{0}", gear->factionBoost()));
  GameObject* grid = mAttributeRootNext.Get();
  if (!grid) return;
  // At the top quality there is nothing next to show.
  grid->SetActive(!mIsMaxQuality);
  // Cleared before the top-quality return, so lines built for an earlier gear do not stay behind
  // in the hidden grid.
  DestroyEntries(mAttributeNextEntries);
  if (mIsMaxQuality) return;
  // The next quality's lines are measured against the gear as it stands.
  BuildAbilityLines(*mGearNext, grid, mAttributeTemplateNext.Get(), 0, Wrapper::Gear::kTableAbilities, sprites,
                    WearerFaction(*gear), mAttributeNextEntries,
                    mAttributeColorOverride ? mAttributeColor : std::string(), gear.get());
}

}  // namespace UIInfoFiller
