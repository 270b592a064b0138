/*
 * Stateless helpers that fill widgets or compute values for display. Each works from its
 * arguments, LocalPlayer or the tables, and null widgets, rewards and heroes are skipped. No call
 * depends on an earlier one.
 */
#include "guild/DelegationWidgets.h"

#include "core/TextFormat.h"
#include "model/AccountInfo.h"
#include "model/PawnView.h"
#include "model/PowerRatingHelper.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/RawImage.h"
#include "state/LocalPlayer.h"
#include "tables/PawnTable.h"
#include "ui/widgets/UIHelper.h"
#include "ui/widgets/UIRuntimeSpriteHolder.h"

namespace DelegationWidgets {

void ShowClassIcons(GameObject* classesRoot, std::span<const int32_t> classes, const UIRuntimeSpriteHolder* sprites) {
  if (!classesRoot) return;
  for (int i = 0; i < classesRoot->childCount(); ++i) {
    GameObject* icon = classesRoot->GetChild(i);
    if (!icon) continue;
    // With two classes and four child icons, the first two show and the last two are hidden, so a
    // reused row keeps no icon from before. Classes beyond the child count get no icon.
    const bool shown = static_cast<std::size_t>(i) < classes.size();
    icon->SetActive(shown);
    Image* image = icon->GetComponent<Image>();
    if (shown && image && sprites)
      image->SetSprite(UIRuntimeSpriteHolder::At(sprites->classIcons, classes[static_cast<std::size_t>(i)] - 1));
  }
}

std::string LootLine(const std::vector<std::shared_ptr<MerchInfo>>& rewards) {
  std::string line;
  // A null reward adds neither tag nor spaces; an empty list gives an empty line.
  for (const auto& reward : rewards)
    if (reward) line += UIHelper::GetResourceTagRichText(reward->mType, reward->mData0, reward->mData1) + "  ";
  return line;
}

void BindPublisherBanner(RawImage* image, int32_t heroKind) {
  if (!image) return;
  const auto hero = PawnTable::Get(heroKind);
  if (!hero) return;
  // The hero's icon names lead to the portrait ID, which completes the texture name. Each early
  // return leaves the image untouched.
  const auto info = UIHelper::LoadPortraitInfo(hero->mIconBundleName, hero->mIconBundleAssetName);
  if (!info) return;
  UIHelper::BindTexture(image, "portraits/banner", TextFormat::Format("T_Banner_{0}", info->portraitID));
}

int64_t PremiumCurrency() {
  const DataStructure::AccountInfo* account = LocalPlayer::accountInfo();
  return account ? account->mMoney[1] : 0;
}

float TeamPower(std::span<const PawnPtr> team) {
  float sum = 0.0f;
  for (const PawnPtr& pawn : team)
    if (pawn) sum += PowerRatingHelper::GetPowerRatingOf(*pawn);
  return sum;
}

}  // namespace DelegationWidgets
