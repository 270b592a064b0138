/*
 * Drives one skill slot from a tapped scroll to the server's answer. Show stores the loadout, slot
 * type and place in statics and loads the scene; Init wires the widgets and PostInit derives mPawn
 * and mCurrentSkill from the statics. The panels and buttons draw from mCurrentSkill and
 * mSelectedSkill but do not watch them, so code that changes either has to call the matching
 * refresh. The equip and remove buttons only send a request; the loadout itself changes in
 * HandleSkillLearn when the reply arrives.
 */
#include "heroes/advancement/UISystemChangeSkill.h"

#include <string>

#include <tsl/ordered_map.h>

#include "core/Localization.h"
#include "core/TextFormat.h"
#include "heroes/advancement/UISystemSkillUpgrade.h"
#include "model/GearView.h"
#include "model/LoadoutView.h"
#include "model/PawnView.h"
#include "net/NetReader.h"
#include "net/ServerProxyManager.h"
#include "net/ServerRequest.h"
#include "net/TcpServerProxy.h"
#include "platform/Button.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/SceneManager.h"
#include "platform/Text.h"
#include "platform/Toggle.h"
#include "platform/ToggleGroup.h"
#include "state/LocalPlayer.h"
#include "tables/PawnTable.h"
#include "ui/framework/RegisteredScreen.h"
#include "ui/framework/UISystemPopupBox.h"
#include "ui/widgets/UIModuleGearListing.h"
#include "ui/widgets/UIModuleTabBar.h"
#include "ui/widgets/UIRuntimeSpriteHolder.h"

namespace {

void SetLabel(Text* label, const std::string& text) {
  if (label) label->SetText(text);
}

void ShowOkOnly(const std::string& text) {
  if (UISystemPopupBox* box = UISystemPopupBox::Show(text)) box->SetButtonLayout(1);
}

// Mask 6 has bits 1 and 2 set, so index 2 gives true and index 0 false. Only the low five bits of
// the index count, which keeps the shift inside 32 bits: index 33 tests bit 1.
bool HasBit(int32_t mask, int32_t index) { return (mask & (1 << (index & 31))) != 0; }

}  // namespace

UISystemChangeSkill::UISystemChangeSkill() = default;
UISystemChangeSkill::~UISystemChangeSkill() = default;

void UISystemChangeSkill::Register() {
  using S = UISystemChangeSkill;
  auto r = ComponentRegistry::Register<S>("UISystemChangeSkill");
  UISystem::AddProperties(r).Property("runtimeSprites", &S::runtimeSprites);
  // value0: the loadout's id, value1: the skill type, value2: the place in the loadout.
  RegisteredScreen::RegisterShow("UISystemChangeSkill", [](const RegisteredScreen::ShowArguments& a) {
    // A registered caller can pass only numbers, so the loadout is looked up by id; an unknown id
    // is logged and no scene is loaded.
    LoadoutPtr loadout = LocalPlayer::GetLoadout(a.value0);
    if (!loadout) {
      Log::Warning("UISystemChangeSkill: loadout {0} is not the player's", a.value0);
      return;
    }
    Show(std::move(loadout), static_cast<SkillType>(a.value1), static_cast<int16_t>(a.value2));
  });
}

// The arguments reach the screen through statics, so they must be set before the load. The class
// has one set of them, and the request and reply handlers keep reading it while the screen is
// open.
void UISystemChangeSkill::Show(LoadoutPtr loadout, SkillType type, int16_t place) {
  mDisplayLoadout = std::move(loadout);
  mDisplayType = type;
  mDisplayPlace = place;
  (void)SceneManager::LoadScene(kSceneName, LoadSceneMode::Additive);
}

int UISystemChangeSkill::SkillComparer(const Wrapper::Gear& l, const Wrapper::Gear& r) {
  return SkillSlotEntry::Compare(l, r);
}

bool UISystemChangeSkill::FitsPawn(const Wrapper::Gear& gear, const Wrapper::Pawn& pawn) {
  const auto& row = gear.data();
  const auto& hero = pawn.data();
  if (!row || !hero) return false;
  // The class mask restricts only when positive: mask 4 admits base class 2 alone, and 0 admits
  // every class.
  if (row->mApplicableClass > 0 && !HasBit(row->mApplicableClass, hero->mBaseClass)) return false;
  // A requirement of 1 names no weapon and admits every hero.
  return row->mRequiredWeapon < 2 || HasBit(row->mRequiredWeapon, hero->mLockWeaponType);
}

void UISystemChangeSkill::Init() {
  GameObject& root = gameObject();
  for (const char* path : {"Background", "Window/ButtonClose"})
    if (Button* close = root.GetComponentAt<Button>(path))
      close->onClick().AddListener(Ref<Object>(this), [this] { OnButtonClose(); });
  mTab = Ref<UIModuleTabBar>(root.GetComponentAt<UIModuleTabBar>("Window/Lists/Tab"));
  if (UIModuleTabBar* tab = mTab.Get()) {
    // The buttons are added in the order of Mode's values, because PreselectTab passes the mode to
    // the bar as an index and OnTabChange turns an index back into a mode.
    tab->AddButton(Localization::Get("skill_tab_recommend"));
    tab->AddButton(Localization::Get("skill_tab_all"));
    tab->OnTabChange.AddListener(Ref<Object>(this), [this](int index) { OnTabChange(index); });
  }
  mToggle = Ref<Toggle>(root.GetComponentAt<Toggle>("Window/Lists/LearnedList/ToggleLevel"));
  if (Toggle* toggle = mToggle.Get()) {
    // Copies the state the toggle starts with, so that the first recommendations made in PostInit
    // already respect it.
    mUnequipOnly = toggle->isOn();
    toggle->onValueChanged().AddListener(Ref<Object>(this), [this](bool on) { OnToggleUnequipOnly(on); });
  }
  SetLabel(root.GetComponentAt<Text>("Window/Lists/LearnedList/ToggleLevel/Label"),
           Localization::Get("skill_unbound_only"));
  const auto pick = [this](const GearPtr& gear) { SelectSkill(gear); };
  for (auto [list, path] : {std::pair{&mLearnedList, "Window/Lists/LearnedList"},
                            std::pair{&mLearnableList, "Window/Lists/LearnableList"}}) {
    *list = Ref<UIModuleGearListing>(root.GetComponentAt<UIModuleGearListing>(path));
    if (UIModuleGearListing* listing = list->Get()) SkillSlotEntry::SetupList(*listing, pick);
  }
  BindEntries();
  // Both panels have the same children, so one loop binds them, and the address of the struct
  // tells which caption applies. A missing panel leaves its Refs empty, which the refresh methods
  // test for.
  for (auto [upgrade, path] : {std::pair{&mCurrentUpgrade, "Window/Current"}, std::pair{&mNewUpgrade, "Window/New"}}) {
    GameObject* object = root.Find(path);
    if (!object) continue;
    upgrade->button = Ref<Button>(object->GetComponentAt<Button>("ButtonUpgrade"));
    upgrade->label = Ref<Text>(object->GetComponentAt<Text>("ButtonUpgrade/Label"));
    SetLabel(object->GetComponentAt<Text>("Caption"),
             Localization::Get(upgrade == &mCurrentUpgrade ? "skill_current" : "skill_preview"));
  }
  mRemove = Ref<Button>(root.GetComponentAt<Button>("Window/Current/ButtonRemove"));
  mExchange = Ref<Button>(root.GetComponentAt<Button>("Window/New/ButtonExchange"));
  SetLabel(root.GetComponentAt<Text>("Window/Current/ButtonRemove/Label"), Localization::Get("skill_button_remove"));
  SetLabel(root.GetComponentAt<Text>("Window/New/ButtonExchange/Label"), Localization::Get("skill_button_equip"));
  if (Button* remove = mRemove.Get())
    remove->onClick().AddListener(Ref<Object>(this), [this] { OnButtonRemoveCurrentSkill(); });
  if (Button* exchange = mExchange.Get())
    exchange->onClick().AddListener(Ref<Object>(this), [this] { OnButtonEquipSelectSkill(); });
  if (Button* upgrade = mCurrentUpgrade.button.Get())
    upgrade->onClick().AddListener(Ref<Object>(this), [this] { OpenUpgrade(mCurrentSkill); });
  if (Button* upgrade = mNewUpgrade.button.Get())
    upgrade->onClick().AddListener(Ref<Object>(this), [this] { OpenUpgrade(mSelectedSkill); });
  ServerProxyManager::worldServerProxy().Subscribe(PlayerMessage::SkillLearn, this,
                                                   &UISystemChangeSkill::HandleSkillLearn);
}

void UISystemChangeSkill::PostInit() {
  // The hero and the current scroll must be set before PreselectTab: without a hero
  // GetRecommendSkill returns nothing and the full list would be chosen. A null loadout is logged
  // and leaves both fields null.
  mPawn = mDisplayLoadout ? mDisplayLoadout->pawn() : nullptr;
  if (!mPawn) Log::Error("UISystemChangeSkill: opened without a hero's loadout");
  mCurrentSkill = mDisplayLoadout
                      ? mDisplayLoadout->GetGear(GearType::Skill, static_cast<int32_t>(mDisplayType), mDisplayPlace)
                      : nullptr;
  SetLabel(gameObject().GetComponentAt<Text>("Window/Header/Title"),
           Localization::Get(SkillSlotEntry::SlotTitleKey(static_cast<int32_t>(mDisplayType))));
  PreselectTab();
  RefreshAll();
}

void UISystemChangeSkill::PreselectTab() {
  mMode = GetRecommendSkill().empty() ? Mode::Learnable : Mode::Recommend;
  if (UIModuleTabBar* tab = mTab.Get()) tab->RefreshTab(static_cast<int>(mMode));
}

std::vector<UISystemChangeSkill::GearPtr> UISystemChangeSkill::GetRecommendSkill() const {
  if (!mPawn || !mDisplayLoadout) return {};
  tsl::ordered_map<int32_t, int32_t> slotted;  // kind -> level of the loadout's passives
  for (const GearPtr& passive : mDisplayLoadout->passives())
    if (passive) slotted[passive->kind()] = passive->level();
  const int32_t hero = mPawn->id();
  std::vector<GearPtr> candidates;
  for (const GearPtr& gear : LocalPlayer::gears()) {
    if (!gear || gear == mCurrentSkill || gear->type() != GearType::Skill) continue;
    // A kind already in a passive slot is worth recommending only at a higher level: with level 3
    // slotted, another level 3 is dropped and a level 4 goes on.
    if (const auto found = slotted.find(gear->kind()); found != slotted.end() && gear->level() <= found->second)
      continue;
    // Scrolls bound to this hero are left out, and those bound to other heroes too while the
    // toggle is on. An exclusivePawn of 0 or less counts as unbound.
    if (gear->exclusivePawn() == hero || (mUnequipOnly && gear->exclusivePawn() > 0)) continue;
    if (gear->subType() != static_cast<int32_t>(mDisplayType) || !FitsPawn(*gear, *mPawn)) continue;
    candidates.push_back(gear);
  }
  // The first pass finds the top level of each kind and counts the unbound scrolls at it. A higher
  // level restarts the count, so unbound 3, bound 5, unbound 5 ends with mMaxLevel 5 and
  // mUnEquipNum 1.
  tsl::ordered_map<int32_t, RecommendSkillState> states;
  for (const GearPtr& gear : candidates) {
    RecommendSkillState& state = states[gear->kind()];
    state.mSkillKind = gear->kind();
    if (gear->level() > state.mMaxLevel) {
      state.mMaxLevel = gear->level();
      state.mUnEquipNum = 0;
    }
    if (gear->exclusivePawn() <= 0 && gear->level() == state.mMaxLevel) ++state.mUnEquipNum;
  }
  std::vector<GearPtr> kept;
  // The second pass needs the final top levels. In the same example the 3 falls to its level and
  // the bound 5 to the unbound one, which alone is kept. With no unbound scroll at the top level,
  // all bound ones there stay.
  for (const GearPtr& gear : candidates) {
    RecommendSkillState& state = states[gear->kind()];
    if (gear->level() < state.mMaxLevel) continue;
    const bool bound = gear->exclusivePawn() > 0;
    if (bound && state.mUnEquipNum >= 1) continue;
    // Of several unbound scrolls at the top level only the last in inventory order stays.
    if (!bound && state.mUnEquipNum > 1) {
      // Three equal unbound scrolls take the count from 3 to 2 to 1, and the third is kept. The
      // count stops at 1, so bound scrolls that come later are still dropped.
      --state.mUnEquipNum;
      continue;
    }
    kept.push_back(gear);
  }
  return kept;
}

bool UISystemChangeSkill::SkillFilter(const Wrapper::Gear& gear) const {
  // Unlike the recommendations, the full list ignores the toggle and the levels of slotted
  // passives, and does not look at which hero a scroll is bound to.
  if (!mPawn || (mCurrentSkill && &gear == mCurrentSkill.get()) || gear.type() != GearType::Skill) return false;
  if (mDisplayLoadout && mDisplayLoadout->ContainsGear(gear.id())) return false;
  return gear.subType() == static_cast<int32_t>(mDisplayType) && FitsPawn(gear, *mPawn);
}

bool UISystemChangeSkill::BelowMaxLevel(const GearPtr& gear) const {
  return gear && gear->level() < UISystemSkillUpgrade::MaxSkillLevel(*gear);
}

void UISystemChangeSkill::FillPanel(SkillSlotEntry& entry, UpgradeButton& upgrade, const GearPtr& gear) {
  entry.Fill(gear, runtimeSprites.Get());
  // A null scroll is not below the maximum either, so it is tested separately; otherwise an empty
  // panel would carry the maximum-level label.
  SetLabel(upgrade.label.Get(),
           Localization::Get(BelowMaxLevel(gear) || !gear ? "skill_button_upgrade" : "skill_max_level"));
}

void UISystemChangeSkill::RefreshCurrent() { FillPanel(mCurrent, mCurrentUpgrade, mCurrentSkill); }

void UISystemChangeSkill::RefreshNew() {
  // The preview shows the scroll as this hero would hold it.
  FillPanel(mNew, mNewUpgrade, Preview());
}

void UISystemChangeSkill::RefreshButtons() {
  // Buttons with no scroll to act on are hidden, while an upgrade button at the maximum level
  // stays visible but disabled.
  if (Button* remove = mRemove.Get()) remove->gameObject().SetActive(mCurrentSkill != nullptr);
  if (Button* upgrade = mCurrentUpgrade.button.Get()) {
    upgrade->gameObject().SetActive(mCurrentSkill != nullptr);
    upgrade->SetInteractable(BelowMaxLevel(mCurrentSkill));
  }
  if (Button* exchange = mExchange.Get())
    exchange->gameObject().SetActive(mSelectedSkill != nullptr && mSelectedSkill != mCurrentSkill);
  if (Button* upgrade = mNewUpgrade.button.Get()) {
    upgrade->gameObject().SetActive(mSelectedSkill != nullptr);
    upgrade->SetInteractable(BelowMaxLevel(mSelectedSkill));
  }
}

void UISystemChangeSkill::RefreshList() {
  UIModuleGearListing* learned = mLearnedList.Get();
  UIModuleGearListing* learnable = mLearnableList.Get();
  if (mMode == Mode::Learnable) {
    if (learned) learned->gameObject().SetActive(false);
    if (learnable) {
      learnable->gameObject().SetActive(true);
      learnable->Refresh([this](const GearPtr& gear) { return gear && SkillFilter(*gear); }, true);
      learnable->ClearSelection();
    }
    return;
  }
  if (learnable) learnable->gameObject().SetActive(false);
  mRecommends = GetRecommendSkill();
  if (learned) {
    learned->gameObject().SetActive(true);
    learned->Refresh(std::span<const GearPtr>(mRecommends), true);
    learned->ClearSelection();
  }
}

void UISystemChangeSkill::OnTabChange(int index) {
  if (index < 0) {
    // A tap on the shown tab: it stays shown.
    if (UIModuleTabBar* tab = mTab.Get()) tab->RefreshTab(static_cast<int>(mMode));
    return;
  }
  mMode = index == 0 ? Mode::Recommend : Mode::Learnable;
  RefreshList();
  // A pick does not survive a tab change, so the preview and the buttons are drawn again without
  // it.
  mSelectedSkill = nullptr;
  RefreshNew();
  RefreshButtons();
}

void UISystemChangeSkill::OnToggleUnequipOnly(bool on) {
  mUnequipOnly = on;
  RefreshList();
}

void UISystemChangeSkill::OnButtonRemoveCurrentSkill() {
  if (!mCurrentSkill || !mDisplayLoadout || !mPawn) return;
  std::string explain;
  if (!mDisplayLoadout->CanUnequipGear(*mCurrentSkill, explain)) return;
  // The 0 stands for no scroll to learn. The loadout keeps the scroll until the reply names it as
  // removed.
  ServerRequest::SkillLearn(0, mPawn->id(), mCurrentSkill->id());
}

void UISystemChangeSkill::OnButtonEquipSelectSkill() {
  if (!mSelectedSkill || !mDisplayLoadout || !mPawn) return;
  // The comparison is by kind, so a scroll of a learned kind is refused whatever its level.
  for (const GearPtr& learned : LocalPlayer::GetListOfLearnedSkills(mPawn->id())) {
    if (learned && learned->kind() == mSelectedSkill->kind()) {
      ShowOkOnly(TextFormat::Format(Localization::Get("skill_already_learned"), mSelectedSkill->name()));
      return;
    }
  }
  std::string explain;
  if (!mDisplayLoadout->CanEquipSkill(*mSelectedSkill, mDisplayPlace, explain)) {
    ShowOkOnly(explain);
    return;
  }
  // An exchange is a single request: the scroll to learn comes first and the one to give up last,
  // or 0 when the slot is empty.
  ServerRequest::SkillLearn(mSelectedSkill->id(), mPawn->id(), mCurrentSkill ? mCurrentSkill->id() : 0);
  mDelayedEquipSkillID = mSelectedSkill->id();
}

void UISystemChangeSkill::HandleSkillLearn(NetReader& reader) {
  const int32_t pawnID = reader.ReadI32();
  const int32_t learned = reader.ReadI32();
  const int32_t removed = reader.ReadI32();
  if (mPawn && pawnID == mPawn->id()) {
    // The learned id is tested first: if a reply carries both ids, EquipSkill replaces the old
    // scroll and the removal branch is not entered. Only the scroll this screen last asked for is
    // equipped.
    if (learned >= 1) {
      if (learned == mDelayedEquipSkillID) {
        if (GearPtr gear = LocalPlayer::GetGear(learned)) EquipSkill(gear);
        mCurrent.Trigger("RefreshStrong");
        PlayMenuSound(menuSounds.get(), MenuSoundCollection::Type::Click, 1.0f);
      }
    } else if (removed >= 1 && mDisplayLoadout) {
      mDisplayLoadout->RemoveGear(removed);
      mCurrentSkill = nullptr;
      RefreshAll();
    }
  }
  LocalPlayer::SyncLoadout();
}

void UISystemChangeSkill::EquipSkill(const GearPtr& gear) {
  std::string explain;
  // Checked again because the loadout may have changed between request and reply. The scroll
  // itself must not be null, as it is dereferenced here.
  if (!mDisplayLoadout || !mDisplayLoadout->CanEquipSkill(*gear, mDisplayPlace, explain)) {
    ShowOkOnly(explain);
    return;
  }
  std::string notification;
  (void)mDisplayLoadout->EquipOrReplaceGear(gear, mDisplayPlace, notification);
  mCurrentSkill = gear;
  mSelectedSkill = nullptr;
  RefreshAll();
  LocalPlayer::SyncLoadout();
  mCurrent.Trigger("Refresh");
  PlayMenuSound(menuSounds.get(), MenuSoundCollection::Type::Click, 1.0f);
}

void UISystemChangeSkill::OpenUpgrade(const GearPtr& gear) {
  if (gear) UISystemSkillUpgrade::Show(gear);
}

void UISystemChangeSkill::BackToFocus(UISystem* prev) {
  (void)prev;
  // An upgrade may have raised a level, which can change the panels, the enabled buttons and the
  // scroll recommended for a kind, so everything is drawn again.
  RefreshCurrent();
  RefreshNew();
  RefreshList();
  RefreshButtons();
}

void UISystemChangeSkill::OnButtonClose() {
  // The background and the close button both lead here, and a tap during closing must not start a
  // second close.
  if (!closing()) Close(kCloseLinger);
}
