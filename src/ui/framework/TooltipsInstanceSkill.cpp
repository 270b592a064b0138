/*
 * Shows one skill slot and lets the player change it. A refresh turns the trigger's three
 * parameters into mLoadout, mType and mIndex, and these stay set so that a later tap on the button
 * acts on the slot last shown, without going back to the trigger.
 */
#include "ui/framework/TooltipsInstanceSkill.h"

#include "core/ExtensionFunctions.h"
#include "core/Localization.h"
#include "model/GearView.h"
#include "model/LoadoutView.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/Text.h"
#include "state/LocalPlayer.h"
#include "ui/framework/RegisteredScreen.h"
#include "ui/framework/TooltipsTrigger.h"
#include "ui/framework/UISystemPopupBox.h"

namespace {
constexpr float kSkillFrame = 150.0f;  // caption, button and margins around the text
}  // namespace

void TooltipsInstanceSkill::Init(GameObject& panel) {
  mCaption = FindLabel(panel, "Caption");
  mContent = FindLabel(panel, "Content");
  mChangeLabel = Ref<Text>(
      ExtensionFunctions::FindInChildren<Text>(ExtensionFunctions::FindInHierarchy(&panel, "ButtonChange"), "Label"));
  mBaseSize = {PanelSize().x, kSkillFrame};
  (void)ListenToButton(panel, "ButtonChange", [this] { OnButtonChange(); });
}

void TooltipsInstanceSkill::RefreshContent(TooltipsTrigger& trigger) {
  mLoadout = LocalPlayer::GetLoadout(trigger.param1());
  mType = trigger.param2();
  mIndex = static_cast<int16_t>(trigger.param3());
  // A missing loadout and an empty slot both give null here and take the same branch below.
  const auto skill = mLoadout ? mLoadout->GetGear(GearType::Skill, mType, mIndex) : nullptr;
  if (skill) {
    SetText(mCaption, skill->name());
    SetText(mContent, skill->desc());
    SetText(mChangeLabel, Localization::Get("gear_change"));
  } else {
    SetText(mCaption, Localization::Get("skill_empty_slot"));
    // Clears the last skill's description, which would otherwise stay visible and count towards
    // the height.
    SetText(mContent, "");
    SetText(mChangeLabel, Localization::Get("pawn_gear_equip"));
  }
}

// Text 90 high gives a panel 240 high.
void TooltipsInstanceSkill::Layout() { SetPanelSize(mBaseSize.x, mBaseSize.y + FitHeight(mContent.Get())); }

void TooltipsInstanceSkill::OnButtonChange() {
  if (!mLoadout) return;  // the trigger names no loadout of the player's: nothing to change
  if (!mLoadout->canChange()) {
    if (UISystemPopupBox* box = UISystemPopupBox::Show(Localization::Get("loadout_locked"))) box->SetButtonLayout(1);
    return;
  }
  // Looked up first, so that an unregistered screen is reported by name instead of being opened.
  if (!ComponentRegistry::Find("UISystemChangeSkill")) {
    ReportAbsentScreen("UISystemChangeSkill");
    return;
  }
  (void)RegisteredScreen::OpenScene("UISystemChangeSkill", "ChangeSkill", {mLoadout->id(), mType, mIndex});
}
