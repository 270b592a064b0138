/*
 * Finds the ultra among gear records and draws it on a hero card. LastUltraOf gives an index into
 * the caller's span; ShowOnCard takes one record, looks up its table row and leaves the sprite to
 * Show.
 */
#include "ui/widgets/UltraIcon.h"

#include <string>

#include <memory>

#include "core/ExtensionFunctions.h"
#include "core/Localization.h"
#include "core/TooltipsType.h"
#include "model/GearView.h"
#include "model/PawnHelper.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/Sprite.h"
#include "tables/GearType.h"
#include "ui/framework/TooltipsTrigger.h"

namespace UltraIcon {

bool IsUltra(const GearTable::Data& row) { return row.mType == GearType::Skill && row.mSubType == kUltraSubType; }

std::optional<std::size_t> LastUltraOf(std::span<const DataStructure::GearInstance> gears) {
  std::optional<std::size_t> found;
  for (std::size_t i = 0; i < gears.size(); ++i) {
    // Kind 0 marks an empty slot, but it still counts in the index: an empty slot, an ultra,
    // another gear and an ultra give 3.
    if (gears[i].mKind == 0) continue;
    const auto row = GearTable::Get(gears[i].mKind);
    if (row && IsUltra(*row)) found = i;
  }
  return found;
}

void Show(Image& icon, const GearTable::Data& ultra) {
  const std::string sprite = ultra.mIconBundleName + "/" + ultra.mIconBundleAssetName + "_Mini";
  icon.SetEnabled(false);
  if (!SpriteAtlas::Find(sprite)) return;
  icon.SetSprite(sprite);
  icon.SetEnabled(true);
}

std::optional<int32_t> ShowOnCard(GameObject* card, const DataStructure::GearInstance* ultra) {
  GameObject* frame = card ? card->FindDeep("Ultra") : nullptr;
  const auto row = ultra ? GearTable::Get(ultra->mKind) : nullptr;
  // Set before the early return, so a reused card hides the frame of its earlier ultra.
  if (frame) frame->SetActive(row != nullptr);
  if (!row) return std::nullopt;
  GameObject* iconObject = frame ? frame->FindDeep("UltraIcon") : nullptr;
  Image* icon = iconObject ? iconObject->GetComponent<Image>() : nullptr;
  // The kind is returned even when the card has no icon to draw on; only a missing row gives none.
  if (!icon) return ultra->mKind;
  Show(*icon, *row);
  if (TooltipsTrigger* tip = ExtensionFunctions::RegisterTooltips(icon, TooltipsType::ContentWithCaption)) {
    tip->SetCaption(Localization::Get(row->mNameID));
    // The view takes shared ownership of its record, and the caller's is a plain pointer, so it
    // gets a copy.
    tip->SetContent(PawnHelper::GetSkillDesc(
        std::make_shared<Wrapper::Gear>(std::make_shared<DataStructure::GearInstance>(*ultra))));
  }
  return ultra->mKind;
}

}  // namespace UltraIcon
