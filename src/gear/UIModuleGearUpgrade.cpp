#include "gear/UIModuleGearUpgrade.h"

#include <algorithm>
#include <cmath>

#include "core/Defines.h"
#include "core/ExtensionFunctions.h"
#include "core/TextFormat.h"
#include "gear/GearScreens.h"
#include "model/AccountInfo.h"
#include "model/GearView.h"
#include "net/NetReader.h"
#include "net/ServerProxyManager.h"
#include "net/ServerRequest.h"
#include "net/StringHelper.h"
#include "net/TcpServerProxy.h"
#include "platform/Animator.h"
#include "platform/Button.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/Template.h"
#include "platform/Text.h"
#include "state/LocalPlayer.h"
#include "tables/GearUpgradeTable.h"
#include "ui/widgets/UIHelper.h"
#include "ui/widgets/UIInfoFillerGear.h"
#include "ui/widgets/UIRuntimeSpriteHolder.h"

namespace {

int64_t SilverHeld() {
  const DataStructure::AccountInfo* account = LocalPlayer::accountInfo();
  return account ? account->mMoney[Defines::MoneyTypeForGearUpgrade] : 0;
}

std::string MoneyLine(int64_t amount) {
  return TextFormat::Format("<sprite name=\"money_{0}\"> {1}", Defines::MoneyTypeForGearUpgrade,
                            TextFormat::Format("{0:N0}", amount));
}

}  // namespace

UIModuleGearUpgrade::UIModuleGearUpgrade() = default;
UIModuleGearUpgrade::~UIModuleGearUpgrade() = default;

void UIModuleGearUpgrade::Register() {
  using M = UIModuleGearUpgrade;
  auto r = ComponentRegistry::Register<M>("UIModuleGearUpgrade");
  UIModule::AddProperties(r).Property<Ref<UIRuntimeSpriteHolder>>(
      "runtimeSprites", [](M& m, const Ref<UIRuntimeSpriteHolder>& v) { m.runtimeSprites = v; },
      [](const M& m) { return m.runtimeSprites; });
}

int64_t UIModuleGearUpgrade::ShownCost(int64_t tableCost, int32_t rarity) {
  const auto index =
      static_cast<std::size_t>(std::clamp(rarity, 0, static_cast<int32_t>(Defines::GearRefineMultiplier.size()) - 1));
  // Single precision like the multiplier, then to the nearest integer, halves to even.
  const float cost = static_cast<float>(tableCost) * Defines::GearRefineMultiplier[index];
  return static_cast<int64_t>(std::nearbyint(cost));
}

void UIModuleGearUpgrade::Init() {
  if (mInitialized) return;
  mInitialized = true;
  GameObject& root = gameObject();
  mAnimator = Ref<Animator>(root.GetComponent<Animator>());
  mUpgradable = Ref<GameObject>(root.Find("Upgradable"));
  mHitCap = Ref<GameObject>(root.Find("HitCap"));
  mStockMoney = Ref<Text>(root.GetComponentAt<Text>("InStock/Money"));
  mCostMoney = Ref<Text>(root.GetComponentAt<Text>("Upgradable/Cost/Money"));
  mExpressMoney = Ref<Text>(root.GetComponentAt<Text>("Upgradable/Express/CostExpress/Money"));
  if (GameObject* card = root.Find("Current")) mCurrentFiller = std::make_unique<UIInfoFiller::Gear>(card, true);
  if (GameObject* card = root.Find("Upgradable/Next")) mNextFiller = std::make_unique<UIInfoFiller::Gear>(card, true);
  if (GameObject* card = root.Find("Upgradable/Express/Entry"))
    mExpressFiller = std::make_unique<UIInfoFiller::Gear>(card, true);
  mButtonUpgrade = GearScreens::Bind(root, "Upgradable/ButtonUpgrade", this, [this] { OnButtonUpgrade(); });
  mButtonExpress = GearScreens::Bind(root, "Upgradable/Express/ButtonExpress", this, [this] { OnButtonExpress(); });
  if (root.Find("ButtonGuide")) (void)GearScreens::Bind(root, "ButtonGuide", this, [] {});
  mEffectTemplate = Ref<GameObject>(root.Find("Current/Thumbnail/Effect"));
  if (GameObject* effect = mEffectTemplate.Get()) effect->SetActive(false);
  GearScreens::SetLabel(root, "Upgradable/ButtonUpgrade/Label", "gear_upgrade_button");
  GearScreens::SetLabel(root, "Upgradable/Express/ButtonExpress/Label", "gear_upgrade_express");
  GearScreens::SetLabel(root, "HitCap/Label", "gear_upgrade_hit_cap");
  ServerProxyManager::worldServerProxy().Subscribe(PlayerMessage::GearUpgrade, this,
                                                   &UIModuleGearUpgrade::HandleGearUpgrade);
}

void UIModuleGearUpgrade::Refresh(const GearPtr& gear) {
  Init();
  mGear = gear;
  if (!gear) return;
  const int64_t silver = SilverHeld();
  if (Text* label = mStockMoney.Get()) label->SetText(MoneyLine(silver));

  const int16_t level = gear->level();
  mCapped = level + 1 > GearUpgradeTable::kMaxLevel;
  const int16_t nextLevel = mCapped ? level : static_cast<int16_t>(level + 1);
  const int64_t nextTableCost = mCapped ? 0 : GearUpgradeTable::Get(level);
  if (GameObject* o = mUpgradable.Get()) o->SetActive(!mCapped);
  if (GameObject* o = mHitCap.Get()) o->SetActive(mCapped);

  int64_t total = 0;
  int16_t express = GearUpgradeTable::LimitReachableLevelWithGivenMoney(
      level, static_cast<int16_t>(level + expressInterval), silver, total);
  if (!mCapped && express == level) {
    total = GearUpgradeTable::Get(level);
    express = static_cast<int16_t>(level + 1);
  }
  mNextGear = std::make_shared<Wrapper::Gear>(*gear, nextLevel, gear->quality());
  mExpressGear = std::make_shared<Wrapper::Gear>(*gear, express, gear->quality());
  if (const UIRuntimeSpriteHolder* sprites = runtimeSprites.Get()) {
    if (mCurrentFiller) mCurrentFiller->Refresh(gear, *sprites);
    if (mNextFiller) mNextFiller->Refresh(mNextGear, *sprites);
    if (mExpressFiller) mExpressFiller->Refresh(mExpressGear, *sprites);
  }

  mNextCost = ShownCost(nextTableCost, gear->rarity());
  mExpressCost = ShownCost(total, gear->rarity());
  auto costLine = [silver](int64_t cost) {
    const std::string line = MoneyLine(cost);
    return silver < cost ? StringHelper::ColorString(line, UIHelper::fontColorInsufficientCurrencyHashcode) : line;
  };
  if (Text* label = mCostMoney.Get()) label->SetText(costLine(mNextCost));
  if (Text* label = mExpressMoney.Get()) label->SetText(costLine(mExpressCost));
  if (Button* b = mButtonUpgrade.Get()) ExtensionFunctions::SetInteractable(b, !mCapped && silver >= mNextCost);
  if (Button* b = mButtonExpress.Get()) ExtensionFunctions::SetInteractable(b, !mCapped && silver >= mExpressCost);
}

void UIModuleGearUpgrade::OnButtonUpgrade() {
  if (mGear && mNextGear && !mCapped) ServerRequest::GearUpgrade(mGear->id(), mNextGear->level());
}

void UIModuleGearUpgrade::OnButtonExpress() {
  if (mGear && mExpressGear && !mCapped) ServerRequest::GearUpgrade(mGear->id(), mExpressGear->level());
}

// i32 gear id; the rest is not read: the new level and silver came with the server's updates.
void UIModuleGearUpgrade::HandleGearUpgrade(NetReader& reader) {
  const int32_t gearID = reader.ReadI32();
  if (!mGear || gearID != mGear->id()) return;
  Refresh(mGear);
  if (mGear->level() <= GearUpgradeTable::kMaxLevel - 1)
    if (GameObject* o = mUpgradable.Get())
      if (Animator* animator = o->GetComponent<Animator>()) animator->SetTrigger("Refresh");
  if (const GameObject* source = mEffectTemplate.Get())
    if (GameObject* copy = Instantiate(
            *source, source->transform().parent() ? &source->transform().parent()->gameObject() : nullptr)) {
      copy->SetActive(true);
      Object::Destroy(copy, kEffectLifetime);
    }
}
