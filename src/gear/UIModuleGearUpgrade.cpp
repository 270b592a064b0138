/*
 * Turns the piece of gear on show into two priced preview copies, one a level higher and one as
 * high as the silver reaches, and sends a preview's level to the server when its button is
 * pressed. Refresh is the centre: it computes levels, costs, labels and button states together
 * from the piece and the account's silver, and the button handlers use only what it stored.
 * Nothing is raised locally. The server's reply leads back into Refresh, which reads the piece
 * again, and then plays the effects.
 */
#include "gear/UIModuleGearUpgrade.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "core/Defines.h"
#include "core/ExtensionFunctions.h"
#include "core/Localization.h"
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
#include "ui/guidance/PersistentGuides.h"
#include "ui/widgets/UIHelper.h"
#include "ui/widgets/UIInfoFillerGear.h"
#include "ui/widgets/UIRuntimeSpriteHolder.h"

namespace {

// Without account data the balance reads as 0, so any cost above 0 is drawn as short and its
// button stays disabled.
int64_t SilverHeld() {
  const DataStructure::AccountInfo* account = LocalPlayer::accountInfo();
  return account ? account->mMoney[Defines::MoneyTypeForGearUpgrade] : 0;
}

// The highest level from level up to cap (never past 50) whose shown cost the silver
// covers; total receives the table costs of the levels paid. The walk compares the shown
// (multiplied) costs: the table's own costs would offer a piece of rarity 4 or 5 levels its
// shown cost does not cover, and one of rarity 1 or 2 fewer levels than the silver buys.
int16_t ExpressLevel(int16_t level, int16_t cap, int64_t silver, int32_t rarity, int64_t& total) {
  total = 0;
  const int16_t last = std::min(cap, static_cast<int16_t>(GearUpgradeTable::kMaxLevel));
  int16_t reached = level;
  // The table is indexed by the level being left, so Get(reached) pays for reached to reached + 1.
  // Say the costs are 100 and 120 and the multiplier 1.5: the shown sums are 150 and 330, so 200
  // silver buys one level and total stays 100. The running sum is multiplied as a whole, exactly
  // as Refresh does for mExpressCost, so a level reached here never shows a cost above the silver.
  for (; reached < last; ++reached) {
    const int64_t next = total + GearUpgradeTable::Get(reached);
    if (UIModuleGearUpgrade::ShownCost(next, rarity) > silver) break;
    total = next;
  }
  // Equals level, with total 0, when the first step is too dear or the cap is already reached;
  // Refresh tells those two cases apart.
  return reached;
}

// "Upgrade 3/50": the card's own level line shows the piece's quality.
std::string LevelLine(int16_t level) {
  return TextFormat::Format(Localization::Get("gear_upgrade_level"), level, GearUpgradeTable::kMaxLevel);
}

// The amount is formatted on its own first and goes into the sprite line as finished text.
std::string MoneyLine(int64_t amount) {
  return TextFormat::Format("<sprite name=\"money_{0}\"> {1}", Defines::MoneyTypeForGearUpgrade,
                            TextFormat::Format("{0:N0}", amount));
}

}  // namespace

UIModuleGearUpgrade::UIModuleGearUpgrade() = default;
// Defaulted here rather than in the header, where UIInfoFiller::Gear is only declared: the
// unique_ptr members need the complete type to delete their fillers.
UIModuleGearUpgrade::~UIModuleGearUpgrade() = default;

void UIModuleGearUpgrade::Register() {
  using M = UIModuleGearUpgrade;
  auto r = ComponentRegistry::Register<M>("UIModuleGearUpgrade");
  UIModule::AddProperties(r)
      .Property("runtimeSprites", &M::runtimeSprites)
      .Property("upgradeSfx", &M::upgradeSfx)
      .Property("expressSfx", &M::expressSfx);
}

int64_t UIModuleGearUpgrade::ShownCost(int64_t tableCost, int32_t rarity) {
  // A rarity outside the table uses the nearest end: a negative one takes the first multiplier,
  // one too large the last.
  const auto index =
      static_cast<std::size_t>(std::clamp(rarity, 0, static_cast<int32_t>(Defines::GearRefineMultiplier.size()) - 1));
  // Single precision like the multiplier, then to the nearest integer, halves to even.
  const float cost = static_cast<float>(tableCost) * Defines::GearRefineMultiplier[index];
  // In the default rounding mode 2.5 becomes 2 and 3.5 becomes 4. Both the affordability test and
  // the labels go through this function, so they cannot round differently.
  return static_cast<int64_t>(std::nearbyint(cost));
}

void UIModuleGearUpgrade::Init() {
  // Refresh calls Init on every pass, so this guard keeps the buttons from being bound and the
  // reply from being subscribed to again.
  if (mInitialized) return;
  mInitialized = true;
  GameObject& root = gameObject();
  mAnimator = Ref<Animator>(root.GetComponent<Animator>());
  mUpgradable = Ref<GameObject>(root.Find("Upgradable"));
  mHitCap = Ref<GameObject>(root.Find("HitCap"));
  mStockMoney = Ref<Text>(root.GetComponentAt<Text>("InStock/Money"));
  mCostMoney = Ref<Text>(root.GetComponentAt<Text>("Upgradable/Cost/Money"));
  mExpressMoney = Ref<Text>(root.GetComponentAt<Text>("Upgradable/Express/CostExpress/Money"));
  // A card absent from the layout gets no filler, and Refresh tests each filler before using it.
  if (GameObject* card = root.Find("Current")) mCurrentFiller = std::make_unique<UIInfoFiller::Gear>(card, true);
  if (GameObject* card = root.Find("Upgradable/Next")) mNextFiller = std::make_unique<UIInfoFiller::Gear>(card, true);
  if (GameObject* card = root.Find("Upgradable/Express/Entry"))
    mExpressFiller = std::make_unique<UIInfoFiller::Gear>(card, true);
  mButtonUpgrade = GearScreens::Bind(root, "Upgradable/ButtonUpgrade", this, [this] { OnButtonUpgrade(); });
  mButtonExpress = GearScreens::Bind(root, "Upgradable/Express/ButtonExpress", this, [this] { OnButtonExpress(); });
  if (root.Find("ButtonGuide"))
    (void)GearScreens::Bind(root, "ButtonGuide", this,
                            [] { PersistentGuides::ManuallyOpenGuide(GuideType::GearUpgradeMenu); });
  mCurrentLevel = Ref<Text>(root.GetComponentAt<Text>("Current/LevelValue"));
  mNextLevel = Ref<Text>(root.GetComponentAt<Text>("Upgradable/Next/LevelValue"));
  mExpressLevel = Ref<Text>(root.GetComponentAt<Text>("Upgradable/Express/Entry/LevelValue"));
  mEffectTemplate = Ref<GameObject>(root.Find("Current/Thumbnail/Effect"));
  // The effect stays hidden as a template; HandleGearUpgrade activates copies of it.
  if (GameObject* effect = mEffectTemplate.Get()) effect->SetActive(false);
  GearScreens::SetLabel(root, "Upgradable/ButtonUpgrade/Label", "gear_upgrade_button");
  GearScreens::SetLabel(root, "Upgradable/Express/ButtonExpress/Label", "gear_upgrade_express");
  GearScreens::SetLabel(root, "HitCap/Label", "gear_upgrade_hit_cap");
  GearScreens::SetLabel(root, "InStock/Caption", "gear_upgrade_held");
  ServerProxyManager::worldServerProxy().Subscribe(PlayerMessage::GearUpgrade, this,
                                                   &UIModuleGearUpgrade::HandleGearUpgrade);
}

void UIModuleGearUpgrade::Refresh(const GearPtr& gear) {
  Init();
  // Stored before the null test, so that clearing the panel also stops later requests and replies,
  // which both check mGear. The labels keep their last text in that case.
  mGear = gear;
  if (!gear) return;
  const int64_t silver = SilverHeld();
  if (Text* label = mStockMoney.Get()) label->SetText(MoneyLine(silver));

  const int16_t level = gear->level();
  // Level 49 gives 50 > 50, so one more level is offered; level 50 gives 51 > 50 and is capped.
  // When capped, the next level equals the current one and both costs are 0, which is why the
  // buttons below test mCapped as well as the silver.
  mCapped = level + 1 > GearUpgradeTable::kMaxLevel;
  const int16_t nextLevel = mCapped ? level : static_cast<int16_t>(level + 1);
  const int64_t nextTableCost = mCapped ? 0 : GearUpgradeTable::Get(level);
  if (GameObject* o = mUpgradable.Get()) o->SetActive(!mCapped);
  if (GameObject* o = mHitCap.Get()) o->SetActive(mCapped);

  int64_t total = 0;
  // From level 45 the cap passed is 55, which ExpressLevel lowers to 50.
  int16_t express = ExpressLevel(level, static_cast<int16_t>(level + expressInterval), silver, gear->rarity(), total);
  // Not even one level is affordable: show the price of a single level anyway, so the card
  // displays a real step with its cost marked as short instead of an unchanged level for 0.
  if (!mCapped && express == level) {
    total = GearUpgradeTable::Get(level);
    express = static_cast<int16_t>(level + 1);
  }
  // The previews are separate objects built from the live piece with another level and the same
  // quality. RequestUpgrade later reads its target level from them.
  mNextGear = std::make_shared<Wrapper::Gear>(*gear, nextLevel, gear->quality());
  mExpressGear = std::make_shared<Wrapper::Gear>(*gear, express, gear->quality());
  if (const UIRuntimeSpriteHolder* sprites = runtimeSprites.Get()) {
    if (mCurrentFiller) mCurrentFiller->Refresh(gear, *sprites);
    if (mNextFiller) mNextFiller->Refresh(mNextGear, *sprites);
    if (mExpressFiller) mExpressFiller->Refresh(mExpressGear, *sprites);
  }

  for (auto [label, shown] : {std::pair{mCurrentLevel.Get(), level}, std::pair{mNextLevel.Get(), nextLevel},
                              std::pair{mExpressLevel.Get(), express}})
    if (label) label->SetText(LevelLine(shown));

  mNextCost = ShownCost(nextTableCost, gear->rarity());
  mExpressCost = ShownCost(total, gear->rarity());
  // Colours the line under the exact opposite of the silver >= cost test used for the buttons, so
  // a marked price goes with a disabled button.
  auto costLine = [silver](int64_t cost) {
    const std::string line = MoneyLine(cost);
    return silver < cost ? StringHelper::ColorString(line, UIHelper::fontColorInsufficientCurrencyHashcode) : line;
  };
  if (Text* label = mCostMoney.Get()) label->SetText(costLine(mNextCost));
  if (Text* label = mExpressMoney.Get()) label->SetText(costLine(mExpressCost));
  if (Button* b = mButtonUpgrade.Get()) ExtensionFunctions::SetInteractable(b, !mCapped && silver >= mNextCost);
  if (Button* b = mButtonExpress.Get()) ExtensionFunctions::SetInteractable(b, !mCapped && silver >= mExpressCost);
}

void UIModuleGearUpgrade::OnButtonUpgrade() { RequestUpgrade(mNextGear, upgradeSfx, kUpgradeSfxVolume); }

void UIModuleGearUpgrade::OnButtonExpress() { RequestUpgrade(mExpressGear, expressSfx, 1.0f); }

void UIModuleGearUpgrade::RequestUpgrade(const GearPtr& target, int sfx, float volume) {
  // A capped piece still has preview objects, so mCapped has to be tested separately from the null
  // pointers.
  if (!mGear || !target || mCapped) return;
  PlayMenuSound(menuSounds.get(), static_cast<MenuSoundCollection::Type>(sfx), volume);
  ServerRequest::GearUpgrade(mGear->id(), target->level());
}

// i32 gear id; the rest is not read: the new level and silver came with the server's updates.
void UIModuleGearUpgrade::HandleGearUpgrade(NetReader& reader) {
  const int32_t gearID = reader.ReadI32();
  // The panel may have moved on to another piece since the request, and a reply for the earlier
  // one must not redraw or animate this one.
  if (!mGear || gearID != mGear->id()) return;
  Refresh(mGear);
  // True up to level 49. At 50 the Refresh above has just hidden the Upgradable part, so there is
  // nothing to animate.
  if (mGear->level() <= GearUpgradeTable::kMaxLevel - 1)
    if (GameObject* o = mUpgradable.Get())
      if (Animator* animator = o->GetComponent<Animator>()) animator->SetTrigger("Refresh");
  if (const GameObject* source = mEffectTemplate.Get())
    if (GameObject* copy = Instantiate(
            *source, source->transform().parent() ? &source->transform().parent()->gameObject() : nullptr)) {
      // The copy comes from an inactive template, so it has to be switched on; it is removed after
      // kEffectLifetime.
      copy->SetActive(true);
      Object::Destroy(copy, kEffectLifetime);
    }
}
