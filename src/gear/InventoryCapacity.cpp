/*
 * Pairs the player's held amount of an item kind with the capacity from the account level's row,
 * and formats the pair as display text.
 */
#include "gear/InventoryCapacity.h"

#include "core/Localization.h"
#include "core/TextFormat.h"
#include "net/StringHelper.h"
#include "state/LocalPlayer.h"
#include "tables/AccountLevelTable.h"
#include "ui/widgets/UIHelper.h"

namespace InventoryCapacity {

Amounts Of(Kind kind) {
  // Without a level row each capacity is 0, so holding even one piece counts as over the limit.
  const auto level = LocalPlayer::levelData();
  switch (kind) {
    case Kind::Gear:
      return {LocalPlayer::AmountOfUnequippedGear(), level ? level->mGearCapacity : 0};
    case Kind::SkillScroll:
      return {LocalPlayer::AmountOfSkillScroll(), level ? level->mSkillScrollCapacity : 0};
    case Kind::Gem:
      return {LocalPlayer::AmountOfUnequippedGem(), level ? level->mGemCapacity : 0};
    case Kind::Jewellery:
      return {LocalPlayer::AmountOfUnequippedJewellery(), level ? level->mJewelleryCapacity : 0};
  }
  return {};
}

std::string Line(const char* key, Amounts amounts) {
  std::string held = TextFormat::Format("{0}", amounts.held);
  // A full inventory is not over: 50 of 50 stays plain, 51 of 50 is coloured.
  if (amounts.held > amounts.capacity)
    held = StringHelper::ColorString(held, UIHelper::fontColorInsufficientCurrencyHashcodeB);
  return TextFormat::Format(Localization::Get(key), held, amounts.capacity);
}

}  // namespace InventoryCapacity
