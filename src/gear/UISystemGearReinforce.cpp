/*
 * Turns chosen oil and spare gear into experience for one piece and shows the outcome before it is
 * paid for. Refresh loads the piece and redraws the screen. Each change of selection goes from the
 * item list into mSelectedItems and through RefreshAddtiveExp, whose totals the bars, costs and
 * buttons read. A feed sends the selection to the server; the reply starts GearFeedSuccess, which
 * updates the list and calls Refresh again. mShouldRefreshUI holds back redraws while the
 * selection changes in bulk.
 */
#include "gear/UISystemGearReinforce.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "core/Defines.h"
#include "core/ExtensionFunctions.h"
#include "core/Localization.h"
#include "core/TextFormat.h"
#include "gear/GearScreens.h"
#include "model/AccountInfo.h"
#include "model/GearHelper.h"
#include "model/GearView.h"
#include "model/ItemData.h"
#include "model/ItemHelper.h"
#include "model/PawnView.h"
#include "net/NetReader.h"
#include "net/ServerProxyManager.h"
#include "net/ServerRequest.h"
#include "net/StringHelper.h"
#include "platform/Button.h"
#include "platform/CanvasGroup.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/Log.h"
#include "platform/SceneManager.h"
#include "platform/Slider.h"
#include "platform/Template.h"
#include "platform/Text.h"
#include "state/LocalPlayer.h"
#include "tables/GearFeedTable.h"
#include "tables/MerchType.h"
#include "ui/framework/RegisteredScreen.h"
#include "ui/framework/UISystemPopupBox.h"
#include "ui/widgets/UIHelper.h"
#include "ui/widgets/UIInfoFillerGear.h"
#include "ui/widgets/UIModuleItemListing.h"
#include "ui/widgets/UIRuntimeSpriteHolder.h"

namespace {

constexpr const char* kMaxSuffix = "<size=60%>(Max)</size>";

int64_t FeedSilverHeld() {
  const DataStructure::AccountInfo* account = LocalPlayer::accountInfo();
  return account ? account->mMoney[0] : 0;
}

int32_t ReinforcePointsHeld() {
  const DataStructure::AccountInfo* account = LocalPlayer::accountInfo();
  return account ? account->mHalidomReinforcePoint : 0;
}

bool IsOil(const ItemData& item) {
  return item.mItemType == ItemType::Resource && item.mMerchInfo && item.mMerchInfo->mType == MerchType::ReinforceOil;
}

bool IsFeedGear(const ItemData& item) { return item.mItemType == ItemType::Gear && item.mGear; }

int32_t OilGrade(const ItemData& item) { return item.mMerchInfo ? item.mMerchInfo->mData0 : -1; }

// The grade comes from item data, so it is checked before indexing. A grade outside 0 to
// NumReinforceOilTypes - 1 is worth 0 points, which makes autofill pass it over.
int32_t OilPoints(int32_t grade) {
  if (grade < 0 || grade >= Defines::NumReinforceOilTypes) return 0;
  return Defines::PointForReinforceOils[static_cast<std::size_t>(grade)];
}

int32_t WearerFaction(const Wrapper::Gear& gear) {
  const auto pawn = gear.equipPawn();
  return pawn ? pawn->faction() : 0;
}

}  // namespace

UISystemGearReinforce::UISystemGearReinforce() = default;
UISystemGearReinforce::~UISystemGearReinforce() = default;

void UISystemGearReinforce::Register() {
  using S = UISystemGearReinforce;
  auto r = ComponentRegistry::Register<S>("UISystemGearReinforce");
  UISystem::AddProperties(r).Property("runtimeSprites", &S::runtimeSprites);
  RegisteredScreen::RegisterShow("UISystemGearReinforce",
                                 [](const RegisteredScreen::ShowArguments& a) { Show(a.value0); });
}

void UISystemGearReinforce::Show(int32_t gearID) {
  // Only the id is kept here. Refresh looks the piece up by it, on opening and again after a feed,
  // so the screen follows a piece whose quality has changed.
  mDisplayGearID = gearID;
  (void)SceneManager::LoadScene(kSceneName, LoadSceneMode::Additive);
}

UIModuleItemListing* UISystemGearReinforce::itemList() const { return mItemList.Get(); }

int32_t UISystemGearReinforce::rarity() const { return mGear ? mGear->rarity() : 0; }

// ---- Rules ------------------------------------------------------------------------------

bool UISystemGearReinforce::ItemFilter(const ItemPtr& item) const {
  // Decides what the list offers as material. Oil passes; gear passes only if it is a weapon,
  // armor or suit, is worn by nobody, is not the piece itself and has no higher rarity than it.
  // For a piece of rarity 3, spare gear of rarity 3 is offered and rarity 4 is not. While mGear is
  // null no gear passes.
  if (!item) return false;
  if (item->mItemType == ItemType::Resource) return IsOil(*item);
  if (!IsFeedGear(*item)) return false;
  const Wrapper::Gear& g = *item->mGear;
  const GearType type = g.type();
  if (type != GearType::Weapon && type != GearType::Armor && type != GearType::Suit) return false;
  if (g.hasEquipPawn()) return false;
  if (!mGear || g.rarity() > mGear->rarity()) return false;
  return g.id() != mGear->id();
}

// Ranks oil before gear, oil by grade, and gear by rarity and then quality. Gear of rarity 2 and
// quality 5 against rarity 3 and quality 0 gives -1: quality counts only between equal rarities.
// Both pointers must be non-null.
int UISystemGearReinforce::ItemComparer(const ItemPtr& lhs, const ItemPtr& rhs) {
  const bool lr = lhs->mItemType == ItemType::Resource;
  const bool rr = rhs->mItemType == ItemType::Resource;
  if (lr != rr) return lr ? -1 : 1;
  if (lr) return OilGrade(*lhs) - OilGrade(*rhs);
  if (IsFeedGear(*lhs) && IsFeedGear(*rhs)) {
    if (const int d = lhs->mGear->rarity() - rhs->mGear->rarity()) return d;
    return lhs->mGear->quality() - rhs->mGear->quality();
  }
  return 0;
}

// Oil counts per selected unit, gear once: 3 units of an oil worth 100 points give 300, while a
// selected piece gives the feed table's value for its rarity and quality whatever the amount.
// Unselected gear, other items and gear with no table row give 0.
int32_t UISystemGearReinforce::ExperienceOf(const ItemData& item) {
  if (IsOil(item)) return item.mSeletedAmount * OilPoints(OilGrade(item));
  if (!IsFeedGear(item) || item.mSeletedAmount < 1) return 0;
  const auto row = GearFeedTable::Get(static_cast<int16_t>(item.mGear->rarity()), item.mGear->quality());
  return row ? row->mExperience : 0;
}

// ---- Creation ---------------------------------------------------------------------------

void UISystemGearReinforce::Init() {
  GameObject& root = gameObject();
  mCurrentGear = Ref<GameObject>(root.Find("Window/CurrentGear"));
  if (GameObject* card = mCurrentGear.Get()) mFiller = std::make_unique<UIInfoFiller::Gear>(card, true);
  mAttributeRoot = Ref<GameObject>(root.Find("Window/CurrentGear/GearAttributes"));
  mAttributeTemplate = Ref<GameObject>(root.Find("Window/CurrentGear/GearAttributes/Template"));
  if (GameObject* t = mAttributeTemplate.Get()) t->SetActive(false);
  mLevelChange = Ref<GameObject>(root.Find("Window/CurrentGear/GearAttributes/LevelChange"));
  mProgress = Ref<Slider>(root.GetComponentAt<Slider>("Window/Progress"));
  mProgressAdditive = Ref<Slider>(root.GetComponentAt<Slider>("Window/Progress/Additive"));
  mExperienceLabel = Ref<Text>(root.GetComponentAt<Text>("Window/Progress/Experience"));
  mMaterialContainer = Ref<GameObject>(root.Find("Window/UpgradeInfo/MaterialContainer"));
  mMaterialValue = Ref<Text>(root.GetComponentAt<Text>("Window/UpgradeInfo/MaterialContainer/Value"));
  mSilverValue = Ref<Text>(root.GetComponentAt<Text>("Window/UpgradeInfo/SilverContainer/Value"));
  mCurrentLevel = Ref<Text>(root.GetComponentAt<Text>("Window/UpgradeInfo/LevelContainer/CurrentLevel"));
  mNextLevel = Ref<Text>(root.GetComponentAt<Text>("Window/UpgradeInfo/LevelContainer/NextLevel"));
  mNextLevelIcon = Ref<GameObject>(root.Find("Window/UpgradeInfo/LevelContainer/Icon"));
  mItemList = Ref<UIModuleItemListing>(root.GetComponentAt<UIModuleItemListing>("Window/ItemList"));
  if (!mItemList) Log::Error("UISystemGearReinforce: no material list at Window/ItemList");
  mHitCapView = Ref<GameObject>(root.Find("Window/HitCap"));
  mChangeValueSpawn = Ref<GameObject>(root.Find("Window/CurrentGear/ChangeValueSpawn"));
  mChangeValueTemplate = Ref<GameObject>(root.Find("Window/CurrentGear/ChangeValueSpawn/Template"));
  if (GameObject* t = mChangeValueTemplate.Get()) t->SetActive(false);

  mButtonAutofill = GearScreens::Bind(root, "Window/ButtonLayout/ButtonAutofill", this, [this] { OnButtonAutofill(); });
  mButtonReinforce = GearScreens::Bind(root, "Window/ButtonLayout/ButtonReinforce", this, [this] { OnButtonFeed(); });
  mButtonClear = GearScreens::Bind(root, "Window/ButtonLayout/ButtonClear", this, [this] { OnButtonClear(); });
  (void)GearScreens::Bind(root, "Window/ButtonClose", this, [this] { OnButtonClose(); });
  (void)GearScreens::Bind(root, "Background", this, [this] { OnButtonClose(); });

  GearScreens::SetLabel(root, "Window/Header/Title", "gear_reinforce_title");
  GearScreens::SetLabel(root, "Window/ButtonLayout/ButtonAutofill/Label", "gear_reinforce_autofill");
  GearScreens::SetLabel(root, "Window/ButtonLayout/ButtonReinforce/Label", "gear_reinforce_button");
  GearScreens::SetLabel(root, "Window/ButtonLayout/ButtonClear/Label", "gear_reinforce_clear");
  GearScreens::SetLabel(root, "Window/UpgradeInfo/MaterialContainer/Caption", "gear_reinforce_points");
  GearScreens::SetLabel(root, "Window/UpgradeInfo/SilverContainer/Caption", "gear_reinforce_silver");
  GearScreens::SetLabel(root, "Window/UpgradeInfo/LevelContainer/Caption", "gear_reinforce_quality");
  GearScreens::SetLabel(root, "Window/HitCap/Label", "gear_reinforce_hit_cap");
  GearScreens::SetLabel(root, "Window/CurrentGear/GearAttributes/LevelChange/Caption", "gear_reinforce_quality");
}

void UISystemGearReinforce::PostInit() {
  if (UIModuleItemListing* list = mItemList.Get()) {
    list->SetSortComparer(&UISystemGearReinforce::ItemComparer);
    list->SetPreProcessSelectEntryCallback([this](const ItemPtr& item) { return OnPreProcessSelectEntry(item); });
    list->SetSelectEntryCallback([this](const ItemPtr&) { OnSelectEntry(); });
    list->SetTapEntryCallback([](const ItemPtr&) {});
  }
  Refresh();
}

void UISystemGearReinforce::OnDestroy() {
  // The override's callback captures this, so it has to be given back before the screen is gone;
  // otherwise a late reply would call into a destroyed object.
  RestoreFeedHandler();
  UISystem::OnDestroy();
}

void UISystemGearReinforce::OnButtonClose() {
  if (!closing()) Close(kCloseLinger);
}

// ---- Refreshes --------------------------------------------------------------------------

void UISystemGearReinforce::Refresh() {
  // Order matters from here on. rarity() reads mGear, so the piece comes first; the cap and the
  // current quality decide whether the list is filled at all; and OnHitCap comes after
  // RefreshUpgradeInfo because it overwrites the bars and the experience label which that call has
  // just set.
  mGear = LocalPlayer::GetGear(mDisplayGearID);
  if (!mGear) {
    Log::Error("UISystemGearReinforce: no gear {0}", mDisplayGearID);
    return;
  }
  mMaxQuality = GearReinforceTable::MaxQualityAtRarity(rarity());
  mCurrentQuality = mGear->quality();
  if (mCurrentQuality >= mMaxQuality) {
    mHitCap = true;
    mExpFull = true;
    mNextQuality = mCurrentQuality;
  } else {
    mNextQuality = mCurrentQuality + 1;
  }
  if (!mHitCap) RefreshList();
  if (isLevelUp) (void)StartRoutine(ShowLevelUpEffect());
  RefreshGear();
  RefreshAddtiveExp();
  RefreshUpgradeInfo();
  if (mHitCap) OnHitCap();
  RefreshButtonAccessability();
}

void UISystemGearReinforce::RefreshList() {
  UIModuleItemListing* list = mItemList.Get();
  if (!list) return;
  list->ClearSelection();
  list->Refresh([this](const ItemPtr& item) { return ItemFilter(item); }, true);
}

void UISystemGearReinforce::RefreshAddtiveExp() {
  // The total is rebuilt from the whole selection each time, so repeated calls do no harm and a
  // deselected item drops out by itself. This also resets mExpToSpare, which RefreshUpgradeInfo
  // may alter, so the two run as a pair in this order.
  mAddedExp = 0;
  for (const ItemPtr& item : mSelectedItems)
    if (item) mAddedExp += ExperienceOf(*item);
  if (!mGear) return;
  const int16_t q = mGear->quality();
  const int32_t e = mGear->experience();
  mReachedQuality = GearReinforceTable::GetReachedQuality(rarity(), q, e, mAddedExp);
  mExpToSpare = GearReinforceTable::GetExpToSpare(rarity(), q, e, mAddedExp);
  // mNextQuality picks the table row the bars measure against. With a cap of 10, a selection that
  // reaches 7 gives 8, while one that reaches 10 stays at 10, and mExpFull then blocks new picks
  // until something is taken out.
  if (mReachedQuality >= mMaxQuality) {
    mExpFull = true;
    mNextQuality = mReachedQuality;
  } else {
    mExpFull = false;
    mNextQuality = mReachedQuality + 1;
  }
}

void UISystemGearReinforce::RefreshUpgradeInfo() {
  if (!mGear) return;
  const int16_t q = mGear->quality();
  const int32_t e = mGear->experience();
  const auto row = GearReinforceTable::Get(static_cast<int16_t>(mNextQuality), rarity());
  const int32_t required = row ? row->mRequireExp : 0;
  // A missing row gives a requirement of 0; the range is still 1 then, so the bars keep a usable
  // length.
  const float range = static_cast<float>(std::max(required, 1));
  Slider* bar = mProgress.Get();
  Slider* additive = mProgressAdditive.Get();
  for (Slider* s : {bar, additive})
    if (s) s->SetMaxValue(range);
  // While the quality stays the same, the main bar shows the experience already held and the
  // additive bar shows mExpToSpare. Once the selection lifts the quality, the held experience
  // belongs to a level left behind, so the main bar empties and the additive bar alone shows the
  // rest.
  if (mReachedQuality == mCurrentQuality) {
    if (bar) bar->SetValue(static_cast<float>(e));
    if (additive) additive->SetValue(static_cast<float>(mExpToSpare));
  } else {
    if (bar) bar->SetValue(0.0f);
    // At the cap the requirement is added on top, so the bar stands full instead of at a small
    // remainder: a requirement of 200 with 30 to spare reads 230 / 200. This changes the field
    // itself, so a second run without RefreshAddtiveExp in between would add 200 again.
    if (mReachedQuality >= mMaxQuality) mExpToSpare += required;
    if (additive) additive->SetValue(static_cast<float>(mExpToSpare));
  }
  if (Text* label = mExperienceLabel.Get()) label->SetText(TextFormat::Format("{0} / {1}", mExpToSpare, required));

  mSilverCost = GearReinforceTable::GetSilverCost(rarity(), q, e, mAddedExp);
  mMaterialCost = GearReinforceTable::GetMaterialCost(rarity(), q, e, mAddedExp);

  const int32_t shownCurrent = std::clamp(mCurrentQuality, 0, std::max(mMaxQuality - 1, 0));
  if (Text* label = mCurrentLevel.Get()) label->SetText(std::to_string(shownCurrent));
  const bool rises = mReachedQuality > mCurrentQuality;
  if (Text* label = mNextLevel.Get()) {
    label->SetText(std::to_string(mReachedQuality) + (mReachedQuality >= mMaxQuality ? kMaxSuffix : ""));
    label->gameObject().SetActive(rises);
  }
  if (GameObject* icon = mNextLevelIcon.Get()) icon->SetActive(rises);

  if (GameObject* container = mMaterialContainer.Get()) container->SetActive(mMaterialCost != 0);
  if (mMaterialCost != 0)
    if (Text* label = mMaterialValue.Get()) {
      const int64_t held = ReinforcePointsHeld();
      label->SetText(UIHelper::HeldOverCost(held, mMaterialCost, std::to_string(held), std::to_string(mMaterialCost)));
    }
  if (Text* label = mSilverValue.Get()) {
    const int64_t held = LocalPlayer::GetMerchCount(MerchInfo::Of(MerchType::Money0, 0, 0));
    const auto cost = static_cast<int64_t>(mSilverCost);
    label->SetText(UIHelper::HeldOverCost(held, cost, StringHelper::ShortHandDigit(held, "N0"),
                                          StringHelper::ShortHandDigit(cost, "N0")));
  }
}

void UISystemGearReinforce::RefreshButtonAccessability() {
  if (mHitCap) return;
  if (Button* b = mButtonAutofill.Get()) ExtensionFunctions::SetInteractable(b, !mExpFull);
  if (Button* b = mButtonClear.Get()) ExtensionFunctions::SetInteractable(b, mAddedExp > 0);
  if (Button* b = mButtonReinforce.Get()) ExtensionFunctions::SetInteractable(b, mAddedExp > 0);
}

void UISystemGearReinforce::OnHitCap() {
  for (Button* b : {mButtonReinforce.Get(), mButtonAutofill.Get(), mButtonClear.Get()})
    if (b) b->gameObject().SetActive(false);
  if (UIModuleItemListing* list = mItemList.Get()) list->gameObject().SetActive(false);
  if (GameObject* view = mHitCapView.Get()) view->SetActive(true);
  for (Slider* s : {mProgress.Get(), mProgressAdditive.Get()})
    if (s) {
      s->SetMaxValue(100.0f);
      s->SetValue(s == mProgress.Get() ? 100.0f : 0.0f);
    }
  if (Text* label = mExperienceLabel.Get()) label->SetText(Localization::Get("gear_reinforce_hit_cap"));
}

// ---- Gear display -------------------------------------------------------------------------

void UISystemGearReinforce::RefreshGear() {
  // GearDisplay may still be waiting between the lines of a level-up; left running, it would go on
  // adding lines to mAttributeLines beside those of the new run.
  StopRoutine(mDisplayRoutine);
  mDisplayRoutine = StartRoutine(GearDisplay(isLevelUp));
}

Routine UISystemGearReinforce::GearDisplay(bool levelUp) {
  // The local copy keeps the piece alive across the waits below, even if Refresh puts another one
  // in mGear meanwhile.
  const GearPtr gear = mGear;
  if (!gear) co_return;
  mGearNextLevel = std::make_shared<Wrapper::Gear>(*gear, gear->level(), static_cast<int16_t>(mReachedQuality));
  // OnButtonAutofill and OnButtonFeed do nothing while this row is null, so both depend on this
  // routine having run.
  mReinforceData = GearReinforceTable::Get(static_cast<int16_t>(mNextQuality), gear->rarity());
  if (mFiller)
    if (const UIRuntimeSpriteHolder* sprites = runtimeSprites.Get()) mFiller->Refresh(gear, *sprites);
  for (const Ref<GameObject>& line : mAttributeLines)
    if (GameObject* object = line.Get()) Object::DestroyImmediate(object);
  mAttributeLines.clear();

  const bool rises = mReachedQuality > mCurrentQuality;
  if (GameObject* change = mLevelChange.Get()) {
    if (Text* t = change->GetComponentAt<Text>("CurrentValue")) t->SetText(std::to_string(mCurrentQuality));
    if (Text* t = change->GetComponentAt<Text>("NextValue")) {
      t->SetText(std::to_string(mReachedQuality));
      t->gameObject().SetActive(rises);
    }
    if (GameObject* icon = change->Find("Icon")) icon->SetActive(rises);
    // On a level-up the header effect plays first and the attribute lines wait for kEffectDelay.
    // On a plain redraw nothing is awaited, and the lines are all built in one pass.
    if (levelUp) {
      GearScreens::RestartEffect(change->Find("GearUpgradeEffect"));
      co_await WaitSeconds(kEffectDelay);
    }
  }

  const GameObject* lineTemplate = mAttributeTemplate.Get();
  const int32_t wearer = WearerFaction(*gear);
  for (int32_t i = 0; i < Wrapper::Gear::kTableAbilities; ++i) {
    const auto& ability = gear->abilities()[static_cast<std::size_t>(i)];
    if (!ability || !lineTemplate || !mAttributeRoot) continue;
    const auto desc = GearHelper::GetAbilityDescString(*gear, i, false);
    if (!desc || desc->empty()) continue;
    GameObject* line = Instantiate(*lineTemplate, mAttributeRoot.Get());
    if (!line) continue;
    line->SetActive(true);
    mAttributeLines.emplace_back(line);
    const int32_t required = ability->mRequiredFaction;
    // A requirement is unmet only when both sides are known: required 2 with a wearer of faction 3
    // dims the line, while required 0, or a piece nobody wears, leaves it at full strength.
    const bool matches = required == 0 || wearer == 0 || required == wearer;
    const std::string current = GearHelper::GetAbilityNumberString(*gear, i);
    const std::string next = GearHelper::GetAbilityNumberString(*mGearNextLevel, i);
    if (Text* t = line->GetComponentAt<Text>("Label")) t->SetText(GearHelper::GetGearAttributeName(*gear, i));
    if (Text* t = line->GetComponentAt<Text>("CurrentValue")) t->SetText(current);
    // Comparing the printed texts hides a next value that would read the same as the current one,
    // such as 12 beside 12, even though the quality rises.
    const bool showNext = rises && current != next;
    if (Text* t = line->GetComponentAt<Text>("NextValue")) {
      t->SetText(next);
      t->gameObject().SetActive(showNext);
    }
    if (GameObject* icon = line->Find("Icon")) icon->SetActive(showNext);
    if (!matches)
      for (const char* name : {"Label", "CurrentValue", "NextValue"})
        if (Text* t = line->GetComponentAt<Text>(name)) GearScreens::SetAlpha(*t, kMismatchAlpha);
    if (Image* faction = line->GetComponentAt<Image>("Faction")) {
      const UIRuntimeSpriteHolder* sprites = runtimeSprites.Get();
      const auto sprite = sprites && required != 0 ? sprites->GetFactionSprite(required) : std::nullopt;
      faction->gameObject().SetActive(sprite.has_value());
      if (sprite) {
        faction->SetSprite(*sprite);
        if (!matches) faction->SetColor({1.0f, 1.0f, 1.0f, kMismatchAlpha});
      }
    }
    if (levelUp) {
      GearScreens::RestartEffect(line->Find("GearUpgradeEffect"));
      co_await WaitSeconds(kLineEffectDelay);
    }
  }
}

Routine UISystemGearReinforce::ShowLevelUpEffect() {
  GameObject* spawn = mChangeValueSpawn.Get();
  const GameObject* source = mChangeValueTemplate.Get();
  if (spawn && source) {
    std::string text;
    for (const std::string& line : mAttributesChangeValue) text += line + "\n";
    if (GameObject* copy = Instantiate(*source, spawn)) {
      copy->SetActive(true);
      if (Text* label = copy->GetComponentInChildren<Text>(true)) label->SetText(text);
    }
  }
  co_await WaitSeconds(kEffectDelay);
  if (GameObject* card = mCurrentGear.Get())
    for (const char* path : {"EffectGearUpgrade2", "GearInfoContainer/Thumbnail/GearUpgradeEffect1",
                             "GearInfoContainer/RatingBg/E_PawnUpgrade_1"})
      GearScreens::RestartEffect(card->Find(path));
}

// ---- Material choice -----------------------------------------------------------------------

bool UISystemGearReinforce::OnPreProcessSelectEntry(const ItemPtr& item) const {
  // Once the selection reaches the cap a new item is refused, but one already selected still
  // passes, so its amount can be changed or the item taken out.
  return !mExpFull || (item && item->mSeletedAmount > 0);
}

void UISystemGearReinforce::OnSelectEntry() {
  // The selection and totals are kept current even while mShouldRefreshUI is false; only the
  // drawing is skipped. OnButtonAutofill depends on this: its loop selects an item and then reads
  // the mReachedQuality and mExpFull that this call has updated.
  if (UIModuleItemListing* list = mItemList.Get()) mSelectedItems = list->GetSelectedItems();
  RefreshAddtiveExp();
  if (!mShouldRefreshUI) return;
  RefreshUpgradeInfo();
  RefreshGear();
  RefreshButtonAccessability();
}

void UISystemGearReinforce::OnButtonAutofill() {
  UIModuleItemListing* list = mItemList.Get();
  if (!mReinforceData || !list || !mGear || mHitCap) return;
  mShouldRefreshUI = false;
  // Read before the selection is cleared, so each press aims one quality above what the selection
  // already reached. A piece at quality 3 with nothing selected is filled until it reaches 4; a
  // second press starts from an empty selection and goes on until 5, if the material lasts.
  const int32_t target = mReachedQuality;
  list->ClearSelection();
  mSelectedItems.clear();
  RefreshAddtiveExp();
  const int32_t e = mGear->experience();
  const int32_t needed =
      GearReinforceTable::GetExpRequired(rarity(), mGear->quality(), e, static_cast<int32_t>(target + 1));
  // The list's own copy: a selection tells the screen, which reads the list again.
  const std::vector<ItemPtr> candidates = list->filteredList();
  for (const ItemPtr& item : candidates) {
    if (mReachedQuality > target || mExpFull) break;
    if (!item) continue;
    if (IsOil(*item)) {
      const int32_t points = OilPoints(OilGrade(*item));
      // This also keeps the division below from dividing by zero.
      if (points <= 0) continue;
      const int64_t stock = item->mMerchInfo->mData1;
      // Worked out in 64 bits, since stock times points can pass the int32_t range: 30,000,000
      // units at 100 points make 3,000,000,000. If the whole stock falls short, all of it is
      // selected and the loop goes on to the next item.
      const int64_t all = static_cast<int64_t>(e) + mAddedExp + stock * points;
      const int64_t units = all < needed ? stock : (static_cast<int64_t>(needed) + points - 1) / points;
      list->SelectItem(*item, static_cast<int32_t>(std::min<int64_t>(units, INT32_MAX)));
    } else if (IsFeedGear(*item) && item->mGear->rarity() < mGear->rarity()) {
      list->SelectItem(*item, 1);
    }
  }
  if (list) mSelectedItems = list->GetSelectedItems();
  RefreshAddtiveExp();
  RefreshUpgradeInfo();
  RefreshGear();
  RefreshButtonAccessability();
  mShouldRefreshUI = true;
  // Autofill takes oil and gear of a lower rarity only: with none held the press says why
  // instead of leaving the screen as it was without a word.
  if (mSelectedItems.empty())
    if (UISystemPopupBox* box = UISystemPopupBox::Show(Localization::Get("gear_reinforce_autofill_none")))
      box->SetButtonLayout(1);
}

void UISystemGearReinforce::OnButtonClear() {
  if (UIModuleItemListing* list = mItemList.Get()) list->ClearSelection();
  mSelectedItems.clear();
  RefreshAddtiveExp();
  RefreshUpgradeInfo();
  RefreshGear();
  RefreshButtonAccessability();
}

void UISystemGearReinforce::OnButtonFeed() {
  if (!mReinforceData || mHitCap || mReinforcementInProgress) return;
  // Gear above quality 0 or level 1 needs a confirmation: quality 1 at level 1 asks, quality 0 at
  // level 1 does not, and oil never does. One such piece in the selection is enough. Answering no
  // leaves the selection as it is.
  const bool valuable = std::any_of(mSelectedItems.begin(), mSelectedItems.end(), [](const ItemPtr& item) {
    return item && IsFeedGear(*item) && (item->mGear->quality() > 0 || item->mGear->level() > 1);
  });
  if (valuable) {
    if (UISystemPopupBox* box = UISystemPopupBox::Show(Localization::Get("salvaging_valuable_confirm"))) {
      box->SetButtonLayout(2);
      box->OnDecision.AddListener(Ref<Object>(this), [this](bool ok) {
        if (ok) OnFeedDecision(true);
      });
    }
    return;
  }
  // mSilverCost, like mMaterialCost below, was worked out by the last RefreshUpgradeInfo, so it
  // matches the selection on screen. Holding exactly the cost is enough: 500 against 500 passes,
  // 499 opens the popup.
  if (FeedSilverHeld() < mSilverCost) {
    if (UISystemPopupBox* box = UISystemPopupBox::Show(TextFormat::Format(
            Localization::Get("purchase_not_enough_money"), TextFormat::Format("<sprite name=\"money_{0}\">", 0))))
      box->SetButtonLayout(1);
    return;
  }
  if (ReinforcePointsHeld() < mMaterialCost) {
    const std::string name = UIHelper::GetMerchandiseNameNoAmount(
        MerchInfo::Of(MerchType::HalidomReinforcePoint, 0, mReinforceData->mMaterialCount), false);
    if (UISystemPopupBox* box =
            UISystemPopupBox::Show(TextFormat::Format(Localization::Get("purchase_not_enough_money"), name)))
      box->SetButtonLayout(1);
    return;
  }
  OnFeedDecision(true);
}

void UISystemGearReinforce::OnFeedDecision(bool ok) {
  // Tested again although OnButtonFeed did so, because the popup's answer comes later, when
  // another feed may already be under way.
  if (!ok || !mGear || mReinforcementInProgress) return;
  LocalPlayer::SyncLoadout();
  // Oil units are summed with the grade as the index: 2 units of grade 0 and 3 of grade 2 give 2,
  // 0, 3 and then zeros. Gear goes by id instead, one entry per piece.
  std::array<int32_t, Defines::NumReinforceOilTypes> oils{};
  std::vector<int32_t> gears;
  for (const ItemPtr& item : mSelectedItems) {
    if (!item) continue;
    if (IsOil(*item)) {
      const int32_t grade = OilGrade(*item);
      if (grade >= 0 && grade < Defines::NumReinforceOilTypes)
        oils[static_cast<std::size_t>(grade)] += item->mSeletedAmount;
    } else if (IsFeedGear(*item) && item->mSeletedAmount > 0) {
      gears.push_back(item->mGear->id());
    }
  }
  // The reply shares 3050 with the guild point update: the screen hears it only from now
  // until the reply.
  RestoreFeedHandler();
  // Subscribed before the request goes out, so the reply cannot arrive unheard. An earlier
  // override has been given back just above, so the screen does not stack one on another.
  mFeedOverride = ServerProxyManager::worldServerProxy().SubscribeOverride(
      PlayerMessage::GearFeed, this, [this](NetReader& reader) { HandleGearFeed(reader); });
  ServerRequest::GearFeed(mGear->id(), oils, gears);
  mReinforcementInProgress = true;
}

void UISystemGearReinforce::RestoreFeedHandler() {
  if (mFeedOverride.active()) ServerProxyManager::worldServerProxy().Restore(mFeedOverride);
}

// ---- The reply ------------------------------------------------------------------------------

// i32 gear id, 5 x i32 oil units used by grade, i16 count, count x i32 gear ids consumed.
void UISystemGearReinforce::HandleGearFeed(NetReader& reader) {
  const int32_t gearID = reader.ReadI32();
  std::vector<int32_t> oils(Defines::NumReinforceOilTypes);
  for (int32_t& n : oils) n = reader.ReadI32();
  const int16_t count = reader.ReadI16();
  std::vector<int32_t> consumed;
  // Each id takes four bytes: a count beyond the body is cut to what it holds.
  const int32_t readable = static_cast<int32_t>(std::min<std::size_t>(reader.Remaining() / 4, 0x7fff));
  // A count of 10 with 12 bytes left reads 3 ids; a negative count reads none.
  for (int32_t i = 0; i < std::min<int32_t>(count, readable); ++i) consumed.push_back(reader.ReadI32());
  RestoreFeedHandler();
  Log::Info("gear {0} feeded", gearID);
  mReinforcementInProgress = false;
  (void)StartRoutine(GearFeedSuccess(std::move(oils), std::move(consumed)));
}

// Both vectors are taken by value, so they live in the coroutine and outlast the wait, by which
// time the reply handler has returned.
Routine UISystemGearReinforce::GearFeedSuccess(std::vector<int32_t> oils, std::vector<int32_t> consumed) {
  // Worked out now, because Refresh reloads the piece and sets mCurrentQuality to its new value,
  // after which the rise can no longer be seen. The changed figures are collected before Refresh
  // for the same reason.
  isLevelUp = mCurrentQuality < mReachedQuality;
  mShouldRefreshUI = false;
  mAttributesChangeValue.clear();
  if (mGear)
    for (int32_t i = 0; i < Wrapper::Gear::kTableAbilities; ++i) {
      if (!mGear->abilities()[static_cast<std::size_t>(i)]) continue;
      const std::string diff = GearHelper::GetGearAttributeDiffValue(*mGear, i, static_cast<int16_t>(mCurrentQuality),
                                                                     static_cast<int16_t>(mReachedQuality));
      if (!diff.empty()) mAttributesChangeValue.push_back(GearHelper::GetGearAttributeName(*mGear, i) + diff);
    }
  if (UIModuleItemListing* list = mItemList.Get()) list->DeleteGears(consumed);
  co_await WaitSeconds(kSuccessDelay);
  if (UIModuleItemListing* list = mItemList.Get()) list->UseReforceOil(oils);
  mSelectedItems.clear();
  Refresh();
  if (isLevelUp) GearScreens::RefreshGearInfoOnOtherUI(mDisplayGearID);
  // Lowered only after Refresh, which reads it to start the effects. GearDisplay received it by
  // value, so a display still running keeps its own copy.
  isLevelUp = false;
  mShouldRefreshUI = true;
}
