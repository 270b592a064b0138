/*
 * Lets the player change the skill in one slot of a Legion hero. Show stores the loadout, skill
 * type and place in static fields and loads the scene; Init then binds the controls, and PostInit
 * reads those fields to find the hero and the skill now in the slot. A choice in the list becomes
 * the selected skill, which the buttons equip through the hero's view. Edits reach that view at
 * once, and closing the screen calls its SyncSkillSetting.
 */
#include "modes/legion/UISystemLegionChangeSkill.h"

#include <algorithm>
#include <utility>

#include "core/Localization.h"
#include "model/GearView.h"
#include "model/LegionLoadoutView.h"
#include "model/LegionPawnView.h"
#include "platform/Button.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/SceneManager.h"
#include "platform/Text.h"
#include "platform/Toggle.h"
#include "platform/ToggleGroup.h"
#include "state/LocalLegion.h"
#include "tables/GearTable.h"
#include "tables/PawnTable.h"
#include "ui/framework/RegisteredScreen.h"
#include "ui/framework/UISystemPopupBox.h"
#include "ui/widgets/UIModuleGearListing.h"
#include "ui/widgets/UIRuntimeSpriteHolder.h"

namespace {

void SetLabel(Text* label, const std::string& text) {
  if (label) label->SetText(text);
}

// The range test keeps the shift defined, since shifting a 32-bit value by a negative count or by
// 32 and more is not. Index 3 tests the value 8.
bool HasBit(int32_t mask, int32_t index) { return index >= 0 && index < 32 && (mask & (1 << index)) != 0; }

// The bit the hero's weapon stands for in a skill's required-weapon mask: the wielded
// weapon's sub type + 1, else the hero row's weapon lock.
int32_t WeaponBit(LegionWrapper::Loadout& loadout, const Wrapper::Pawn& pawn) {
  // A wielded weapon of sub type 2 gives bit 3, and it takes precedence over the hero row's lock.
  if (const auto weapon = loadout.weaponData()) return weapon->mSubType + 1;
  // A hero without a table row yields 0.
  return pawn.data() ? pawn.data()->mLockWeaponType : 0;
}

// Compares ids, as two views may stand for one skill. Two empty pointers do not count as the same,
// so callers must handle an empty slot themselves.
bool SameSkill(const std::shared_ptr<Wrapper::Gear>& a, const std::shared_ptr<Wrapper::Gear>& b) {
  return a && b && a->id() == b->id();
}

}  // namespace

UISystemLegionChangeSkill::UISystemLegionChangeSkill() = default;
UISystemLegionChangeSkill::~UISystemLegionChangeSkill() = default;

void UISystemLegionChangeSkill::Register() {
  using S = UISystemLegionChangeSkill;
  auto r = ComponentRegistry::Register<S>("UISystemLegionChangeSkill");
  UISystem::AddProperties(r).Property("runtimeSprites", &S::runtimeSprites);
  // value0: the Legion hero's id, value1: the skill type, value2: the slot's place.
  RegisteredScreen::RegisterShow("UISystemLegionChangeSkill", [](const RegisteredScreen::ShowArguments& a) {
    // The id is resolved here, so an unknown hero is refused before a scene is loaded.
    const auto pawn = LocalLegion::GetLegionPawn(a.value0);
    if (!pawn) {
      Log::Warning("UISystemLegionChangeSkill: the Legion has no hero {0}", a.value0);
      return;
    }
    Show(pawn->loadout(), a.value1, a.value2);
  });
}

void UISystemLegionChangeSkill::Show(LoadoutPtr loadout, int32_t skillType, int32_t place) {
  if (!loadout) return;
  // Trait is the highest type accepted, which keeps the casts below in range. The place is held to
  // 0 up to kPassives - 1 for each type, the ultra included.
  if (skillType < 0 || skillType > static_cast<int32_t>(SkillType::Trait) || place < 0 ||
      place >= Wrapper::Loadout::kPassives) {
    Log::Warning("UISystemLegionChangeSkill: no skill slot of type {0} at {1}", skillType, place);
    return;
  }
  // The three fields must be set before the scene loads, because the new screen takes its slot
  // from them and gets no arguments of its own.
  mDisplayLoadout = std::move(loadout);
  mDisplayType = static_cast<SkillType>(skillType);
  mDisplayPlace = static_cast<int16_t>(place);
  (void)SceneManager::LoadScene(kSceneName, LoadSceneMode::Additive);
}

// ---- Opening ----------------------------------------------------------------------------

void UISystemLegionChangeSkill::Init() {
  GameObject& root = gameObject();
  for (const char* path : {"Background", "Window/ButtonClose"})
    if (Button* close = root.GetComponentAt<Button>(path))
      close->onClick().AddListener(Ref<Object>(this), [this] { OnButtonClose(); });
  mList = Ref<UIModuleGearListing>(root.GetComponentAt<UIModuleGearListing>("Window/Lists/LearnedList"));
  if (UIModuleGearListing* list = mList.Get())
    SkillSlotEntry::SetupList(*list, [this](const GearPtr& gear) { SelectSkill(gear); });
  // The toggle's first state comes with the scene.
  mToggle = Ref<Toggle>(root.GetComponentAt<Toggle>("Window/Lists/LearnedList/ToggleLevel"));
  if (Toggle* toggle = mToggle.Get()) {
    // Read before PostInit first fills the list, so the first listing already follows the scene's
    // toggle; the listener only reports later changes.
    mHighestLevelOnly = toggle->isOn();
    toggle->onValueChanged().AddListener(Ref<Object>(this), [this](bool on) { OnToggleLevel(on); });
  }
  SetLabel(root.GetComponentAt<Text>("Window/Lists/LearnedList/ToggleLevel/Label"),
           Localization::Get("legion_skill_highest_only"));
  BindEntries();
  SetLabel(root.GetComponentAt<Text>("Window/Current/Caption"), Localization::Get("skill_current"));
  SetLabel(root.GetComponentAt<Text>("Window/New/Caption"), Localization::Get("skill_preview"));
  mRemove = Ref<Button>(root.GetComponentAt<Button>("Window/Current/ButtonRemove"));
  mEquip = Ref<Button>(root.GetComponentAt<Button>("Window/New/ButtonEquip"));
  mEquipLabel = Ref<Text>(root.GetComponentAt<Text>("Window/New/ButtonEquip/Label"));
  SetLabel(root.GetComponentAt<Text>("Window/Current/ButtonRemove/Label"), Localization::Get("skill_button_remove"));
  if (Button* remove = mRemove.Get()) remove->onClick().AddListener(Ref<Object>(this), [this] { OnButtonRemove(); });
  if (Button* equip = mEquip.Get()) equip->onClick().AddListener(Ref<Object>(this), [this] { OnButtonEquip(); });
}

void UISystemLegionChangeSkill::PostInit() {
  // A loadout whose owner is not a Legion hero casts to null. The screen still opens, but its list
  // stays empty and the remove and equip handlers return at once.
  mPawn = mDisplayLoadout ? std::dynamic_pointer_cast<LegionWrapper::Pawn>(mDisplayLoadout->pawn()) : nullptr;
  if (!mPawn) Log::Error("UISystemLegionChangeSkill: opened without a Legion hero's loadout");
  mCurrentSkill = mDisplayLoadout && mPawn
                      ? mDisplayLoadout->GetGear(GearType::Skill, static_cast<int32_t>(mDisplayType), mDisplayPlace)
                      : nullptr;
  SetLabel(gameObject().GetComponentAt<Text>("Window/Header/Title"),
           Localization::Get(SkillSlotEntry::SlotTitleKey(static_cast<int32_t>(mDisplayType))));
  // Last, since the drawing reads the hero and the current skill set above.
  RefreshAll();
}

// Only a Legion hero's view is ever stored (PostInit), so the cast is safe.
LegionWrapper::Pawn* UISystemLegionChangeSkill::pawn() const { return static_cast<LegionWrapper::Pawn*>(mPawn.get()); }

// ---- Rules ------------------------------------------------------------------------------

bool UISystemLegionChangeSkill::SkillFilter(const Wrapper::Gear& gear) const {
  if (!mPawn || gear.type() != GearType::Skill) return false;
  if (mCurrentSkill && gear.id() == mCurrentSkill->id()) return false;
  const auto& record = pawn()->legionPI();
  // Leaves out skills worn in the hero's other slots too, so that one skill is not offered for a
  // second passive place.
  if (gear.id() == record.mUltra || std::ranges::find(record.mPassives, gear.id()) != record.mPassives.end())
    return false;
  if (gear.subType() != static_cast<int32_t>(mDisplayType)) return false;
  if (!mHighestLevelOnly) return true;
  // The highest level is told by rarity, with a separate top value for passives and ultras; a type
  // with neither passes whatever the toggle says.
  if (mDisplayType == SkillType::Passive) return gear.rarity() == kHighestPassiveRarity;
  if (mDisplayType == SkillType::Ultra) return gear.rarity() == kHighestUltraRarity;
  return true;
}

// The general CanEquipSkill admits passives only, so the ultra slot has its own check:
// a Legion ultra of this hero whose required weapon, if any, the hero wields.
bool UISystemLegionChangeSkill::CanEquip(const Wrapper::Gear& gear, std::string& explain) const {
  // The caller's string may hold an older reason, and the fallback below fills it only when it is
  // empty.
  explain.clear();
  if (!mPawn || !mDisplayLoadout) return false;
  bool admitted = false;
  if (gear.type() == GearType::Skill && gear.subType() == static_cast<int32_t>(SkillType::Ultra)) {
    // Ownership is checked against the Legion cache: an ultra that is not in it, or belongs to
    // another hero, is refused with the general text.
    const auto* owned = LocalLegion::GetSkill(gear.id());
    const auto& row = gear.data();
    if (owned && owned->mPawn == mPawn->id() && row) {
      // A mask below 2 has no weapon bit, as weapon bits start at sub type 0 + 1 = 1, and so
      // admits any weapon. A mask of 8 admits sub type 2 (bit 3) and refuses sub type 1, whose bit
      // 2 has the value 4.
      admitted = row->mRequiredWeapon < 2 || HasBit(row->mRequiredWeapon, WeaponBit(*mDisplayLoadout, *mPawn));
      if (!admitted) explain = Localization::Get("pawn_equip_gear_weapon_not_suited");
    }
  } else {
    admitted = mDisplayLoadout->CanEquipSkill(gear, mDisplayPlace, explain);
  }
  // A refusal always says something.
  if (!admitted && explain.empty()) explain = Localization::Get("legion_skill_not_suited");
  return admitted;
}

// ---- Drawing ----------------------------------------------------------------------------

void UISystemLegionChangeSkill::RefreshCurrent() { mCurrent.Fill(mCurrentSkill, runtimeSprites.Get()); }

void UISystemLegionChangeSkill::RefreshNew() { mNew.Fill(Preview(), runtimeSprites.Get()); }

// Remove needs a filled slot; equip needs a selection that differs from the slot's skill. The
// label reads exchange over a filled slot and equip over an empty one.
void UISystemLegionChangeSkill::RefreshButtons() {
  if (Button* remove = mRemove.Get()) remove->gameObject().SetActive(mCurrentSkill != nullptr);
  if (Button* equip = mEquip.Get())
    equip->gameObject().SetActive(mSelectedSkill != nullptr && !SameSkill(mSelectedSkill, mCurrentSkill));
  SetLabel(mEquipLabel.Get(), Localization::Get(mCurrentSkill ? "pawn_gear_exchange" : "pawn_gear_equip"));
}

void UISystemLegionChangeSkill::RefreshList() {
  UIModuleGearListing* list = mList.Get();
  if (!list) return;
  std::vector<GearPtr> shown;
  // Without a hero the list is still refreshed, with nothing in it, so no older rows remain.
  if (mPawn)
    for (const GearPtr& skill : LocalLegion::GetSkillsByPawn(mPawn->id()))
      if (skill && SkillFilter(*skill)) shown.push_back(skill);
  list->Refresh(std::span<const GearPtr>(shown), true);
  list->ClearSelection();
}

// ---- Controls ---------------------------------------------------------------------------

void UISystemLegionChangeSkill::OnToggleLevel(bool highestOnly) {
  // Set before the refresh, because SkillFilter reads it for each skill.
  mHighestLevelOnly = highestOnly;
  RefreshList();
}

void UISystemLegionChangeSkill::OnButtonRemove() {
  if (!mCurrentSkill || !mPawn) return;
  // The id is passed on before the field is cleared; after that RefreshAll draws the slot as empty
  // and the filter no longer leaves this skill out as the current one.
  pawn()->RemoveSkill(mCurrentSkill->id());
  mCurrentSkill = nullptr;
  RefreshAll();
}

void UISystemLegionChangeSkill::OnButtonEquip() {
  if (!mSelectedSkill || !mPawn || !mDisplayLoadout) return;
  std::string explain;
  // Asked again at the press because the list's filter knows nothing of weapons; a refusal leaves
  // the slot and the selection as they were.
  if (!CanEquip(*mSelectedSkill, explain)) {
    if (UISystemPopupBox* box = UISystemPopupBox::Show(explain)) box->SetButtonLayout(1);
    return;
  }
  pawn()->EquipSkill(*mSelectedSkill, mDisplayPlace);
  // The hero ignores a skill that is not its own: the slot then keeps what it held.
  GearPtr held = mDisplayLoadout->GetGear(GearType::Skill, static_cast<int32_t>(mDisplayType), mDisplayPlace);
  // An empty slot also counts as not taken, as SameSkill is false for null. The selection then
  // stays and nothing is redrawn.
  if (!SameSkill(held, mSelectedSkill)) {
    Log::Warning("UISystemLegionChangeSkill: hero {0} did not take skill {1}", mPawn->id(), mSelectedSkill->id());
    return;
  }
  mCurrentSkill = std::move(held);
  // Both fields change before RefreshAll, so the redraw hides the equip button, shows the remove
  // button and lists the replaced skill again if the filter admits it.
  mSelectedSkill = nullptr;
  RefreshAll();
  mCurrent.Trigger("Refresh");
  PlayMenuSound(menuSounds.get(), MenuSoundCollection::Type::Click, 1.0f);
}

void UISystemLegionChangeSkill::OnButtonClose() {
  // A second tap during the linger does nothing.
  if (!closing()) Close(kCloseLinger);
}

void UISystemLegionChangeSkill::AboutToClose() {
  // Called on closing without checking for an edit; the hero is null when PostInit found none.
  if (LegionWrapper::Pawn* hero = pawn()) hero->SyncSkillSetting();
}
