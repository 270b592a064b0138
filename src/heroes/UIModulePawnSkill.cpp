/*
 * Draws a loadout's ultra and two passives and opens the screen that changes them. Build makes
 * three entries, Refresh hands each its skill or null, and Draw sets the lock, label, button and
 * tooltip from that skill and the hero. The entries keep no copy of the hero or loadout but read
 * the owner's at each draw and tap, so the owner must outlive them. A tap goes to one of two
 * pickers, depending on whether the hero is a Legion one.
 */
#include "heroes/UIModulePawnSkill.h"

#include "core/ExtensionFunctions.h"
#include "core/Localization.h"
#include "core/TextFormat.h"
#include "core/TooltipsType.h"
#include "model/GearView.h"
#include "model/LegionLoadoutView.h"
#include "model/LegionPawnView.h"
#include "model/LoadoutView.h"
#include "model/PawnHelper.h"
#include "model/PawnView.h"
#include "platform/Button.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/Graphic.h"
#include "platform/Log.h"
#include "platform/Text.h"
#include "tables/AbilityTable.h"
#include "tables/PawnTable.h"
#include "ui/framework/RegisteredScreen.h"
#include "ui/framework/TooltipsTrigger.h"
#include "ui/framework/UISystemPopupBox.h"
#include "ui/widgets/UIInfoFillerGear.h"
#include "ui/widgets/UIModuleGridAnimation.h"
#include "ui/widgets/UIRuntimeSpriteHolder.h"

namespace {

// The rarity whose unlock opens passive slot index: 6, then 9.
int32_t UnlockRarity(int32_t index) { return 6 + 3 * index; }

void SetLabel(Text* label, const std::string& text) {
  if (label) label->SetText(text);
}

void SetButton(Button* button, bool interactable) {
  if (button) ExtensionFunctions::SetInteractable(button, interactable);
}

}  // namespace

// ---- SkillEntry -----------------------------------------------------------------------

TooltipsTrigger* UIModulePawnSkill::SkillEntry::tooltip() const { return mTooltip.Get(); }

// With a null root the entry stays a shell without a filler, which Draw tests for before touching
// anything. The button's listener captures this entry's address, so the entry must stay where it
// is while the button can be tapped.
UIModulePawnSkill::SkillEntry::SkillEntry(GameObject* root, UIModulePawnSkill& owner, int32_t index, SkillType type)
    : mRoot(root), mOwner(&owner), mIndex(index), mType(type) {
  if (!root) {
    Log::Error("{0}: a skill entry is missing", owner.gameObject().name());
    return;
  }
  mFiller = std::make_unique<UIInfoFiller::Gear>(root, false);
  mLock = Ref<GameObject>(root->Find("Lock"));
  mChange = Ref<Button>(root->GetComponentAt<Button>("ButtonChange"));
  mChangeLabel = Ref<Text>(root->GetComponentAt<Text>("ButtonChange/Label"));
  mName = Ref<Text>(ExtensionFunctions::FindInHierarchy<Text>(root, "Name"));
  mIcon = Ref<Graphic>(ExtensionFunctions::FindInHierarchy<Graphic>(root, "Icon"));
  if (Button* change = mChange.Get()) change->onClick().AddListener(Ref<Object>(root), [this] { OnButtonChange(); });
}

UIModulePawnSkill::SkillEntry::~SkillEntry() = default;

// Unregisters only when this entry's tooltip still exists and then forgets it, so a repeated call
// does nothing.
void UIModulePawnSkill::SkillEntry::RemoveTooltip() {
  if (mTooltip.Get()) ExtensionFunctions::UnRegisterTooltips(mIcon.Get(), TooltipsType::ContentWithCaption);
  mTooltip = Ref<TooltipsTrigger>();
}

void UIModulePawnSkill::SkillEntry::Draw(const GearPtr& gear) {
  mGear = gear;
  if (!mRoot.Get() || !mFiller) return;
  const PawnPtr& pawn = mOwner->mPawn;
  // With a skill load of 1, passive 0 is open and passive 1 is locked; without a hero both are
  // locked. The ultra is never locked in this sense: its own lock, further down, only disables the
  // button.
  mLocked = mType == SkillType::Passive && (!pawn || mIndex >= pawn->skillLoad());
  if (GameObject* lock = mLock.Get()) lock->SetActive(mLocked);

  // The old tooltip goes before the early returns below; otherwise a slot that became locked or
  // empty would go on describing its former skill.
  RemoveTooltip();
  if (const UIRuntimeSpriteHolder* sprites = mOwner->runtimeSprites.Get()) mFiller->Refresh(gear, *sprites);
  else Log::Error("{0}: no runtimeSprites, skill entry left unfilled", mOwner->gameObject().name());

  // A locked slot is named by the rarity that opens it: index 1 gives 6 + 3 x 1 = 9 and so the key
  // pawn_filter_rarity_9. The return leaves it without a tooltip.
  if (mLocked) {
    SetLabel(mChangeLabel.Get(), Localization::Get("pawn_gear_equip"));
    SetButton(mChange.Get(), false);
    // The slot opens at a rarity: named as the attribute panel's locked cells name it,
    // never by its bare number.
    SetLabel(mName.Get(),
             TextFormat::Format(Localization::Get("skill_locked_content"),
                                Localization::Get(TextFormat::Format("pawn_filter_rarity_{0}", UnlockRarity(mIndex)))));
    return;
  }
  // A missing hero or missing row counts as not locked, so the change button stays on.
  const bool ultraLocked = mType == SkillType::Ultra && pawn && pawn->data() && pawn->data()->mLockUltraSkill;
  if (ultraLocked) {
    SetLabel(mChangeLabel.Get(), Localization::Get("skill_change_locked"));
    SetButton(mChange.Get(), false);
  } else {
    SetLabel(mChangeLabel.Get(), Localization::Get(gear ? "gear_change" : "pawn_gear_equip"));
    SetButton(mChange.Get(), true);
  }
  if (!gear) {
    SetLabel(mName.Get(), Localization::Get("skill_empty_caption"));
    return;
  }
  if (TooltipsTrigger* tip = ExtensionFunctions::RegisterTooltips(mIcon.Get(), TooltipsType::ContentWithCaption)) {
    std::string caption = gear->name();
    // A skill of sub type 0 also shows its charge requirement in the caption, without decimals; a
    // skill with no main ability shows 0.
    if (gear->subType() == 0) {
      const auto ability = gear->mainAbility();
      caption = TextFormat::Format("{0}  <sub>{1}:{2}</sub>", caption, Localization::Get("ult_charge"),
                                   TextFormat::Format("{0:N0}", ability ? ability->mSuperChargeRequirement : 0.0f));
    }
    tip->SetCaption(caption);
    tip->SetContent(PawnHelper::GetSkillDesc(gear));
    tip->SetVerticalOffset(mOwner->tooltipsVerticalOffset);
    mTooltip = Ref<TooltipsTrigger>(tip);
  }
}

void UIModulePawnSkill::SkillEntry::OnButtonChange() {
  const LoadoutPtr& loadout = mOwner->mLoadout;
  if (!loadout || mLocked) return;
  // The picker receives the enum's number, so the second passive sends type 1 and index 1, and the
  // ultra sends 0 and 0. Renumbering SkillType changes what the picker is told.
  const RegisteredScreen::ShowArguments arguments{loadout->id(), static_cast<int32_t>(mType), mIndex};
  if (dynamic_cast<const LegionWrapper::Pawn*>(mOwner->mPawn.get())) {
    if (!dynamic_cast<const LegionWrapper::Loadout*>(loadout.get())) {
      Log::Error("UIModulePawnSkill: a Legion hero without a Legion loadout, nothing to change");
      return;
    }
    // A Legion loadout has no id of its own: the picker is named by its hero.
    (void)RegisteredScreen::OpenScene("UISystemLegionChangeSkill", "LegionChangeSkill",
                                      {loadout->instance().mPawnID, arguments.value1, arguments.value2});
    return;
  }
  // Legion heroes have returned by now, so this lock applies to ordinary loadouts only.
  if (!loadout->canChange()) {
    if (UISystemPopupBox* box = UISystemPopupBox::Show(Localization::Get("loadout_locked"))) box->SetButtonLayout(1);
    return;
  }
  (void)RegisteredScreen::OpenScene("UISystemChangeSkill", "ChangeSkill", arguments);
}

// ---- The panel ------------------------------------------------------------------------

UIModulePawnSkill::UIModulePawnSkill() = default;
UIModulePawnSkill::~UIModulePawnSkill() = default;

void UIModulePawnSkill::Register() {
  using P = UIModulePawnSkill;
  auto r = ComponentRegistry::Register<P>("UIModulePawnSkill");
  AddPanelProperties(r).Property("tooltipsVerticalOffset", &P::tooltipsVerticalOffset);
}

// Missing objects are logged, yet all three entries are created, with a null root if need be.
// Refresh relies on this and calls Draw on them without a null test.
void UIModulePawnSkill::Build() {
  GameObject* group = gameObject().Find("Group");
  if (!group) Log::Error("{0}: no \"Group\"", gameObject().name());
  mGroup = Ref<GameObject>(group);
  if (group) mGridAnimation = Ref<UIModuleGridAnimation>(group->GetComponent<UIModuleGridAnimation>());
  mUltra = std::make_unique<SkillEntry>(group ? group->Find("Ultra") : nullptr, *this, 0, SkillType::Ultra);
  for (int i = 0; i < kPassiveSlots; ++i)
    mSkillEntries[static_cast<std::size_t>(i)] = std::make_unique<SkillEntry>(
        group ? group->Find(TextFormat::Format("Slot{0}", i)) : nullptr, *this, i, SkillType::Passive);
}

void UIModulePawnSkill::Refresh() {
  Init();
  GearPtr ultra;
  std::array<GearPtr, kPassiveSlots> passives{};
  if (mLoadout) {
    ultra = mLoadout->ultra();
    const auto& held = mLoadout->passives();
    // Copies two passives at most. A loadout that holds one leaves the second pointer null, and
    // drawing that null clears the slot.
    for (std::size_t i = 0; i < passives.size() && i < held.size(); ++i) passives[i] = held[i];
  }
  for (std::size_t i = 0; i < passives.size(); ++i) mSkillEntries[i]->Draw(passives[i]);
  mUltra->Draw(ultra);
}

void UIModulePawnSkill::PlayEntrance() {
  if (UIModuleGridAnimation* grid = mGridAnimation.Get())
    grid->PlayTransitionIn(UIModuleGridAnimation::Style::Stamp, true);
}
