/*
 * Fills the appointment help panel with one row per chance step and the player's rarity count.
 * Build finds the two row sources and sets the fixed texts once; Refresh then throws away the old
 * rows and copies new ones each time the panel comes in. The numbers in the rows come from the
 * tables in Defines, while the current step and the count come from LocalPlayer.
 */
#include "summon/UIModuleSummonAppointHelper.h"

#include <string>

#include "core/Defines.h"
#include "core/Localization.h"
#include "core/TextFormat.h"
#include "core/TimerEvents.h"
#include "model/SummonAppointData.h"
#include "platform/Animator.h"
#include "platform/Button.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/Template.h"
#include "platform/Text.h"
#include "state/LocalPlayer.h"
#include "ui/framework/ActionHelper.h"

void UIModuleSummonAppointHelper::Register() {
  auto registration = ComponentRegistry::Register<UIModuleSummonAppointHelper>("UIModuleSummonAppointHelper");
  UIModule::AddProperties(registration)
      .EntryPoint("TransitionIn", &UIModuleSummonAppointHelper::TransitionIn)
      .EntryPoint("TransitionOut", &UIModuleSummonAppointHelper::TransitionOut)
      .EntryPoint("OnButtonOK", &UIModuleSummonAppointHelper::OnButtonOK);
}

void UIModuleSummonAppointHelper::Build(GameObject& root) {
  mContent = Ref<GameObject>(root.Find("Window/Content"));
  mTemplate = Ref<GameObject>(root.Find("Window/Content/Template"));
  mCurrent = Ref<GameObject>(root.Find("Window/Content/Current"));
  // The sources serve only for copying and stay hidden; Refresh activates each copy itself.
  for (const Ref<GameObject>& source : {mTemplate, mCurrent})
    if (GameObject* object = source.Get()) object->SetActive(false);
  mStatusLabel = Ref<Text>(root.GetComponentAt<Text>("Window/Caption2/CurStatus/Label"));
  auto label = [&root](const char* path, const char* key) {
    if (Text* text = root.GetComponentAt<Text>(path)) text->SetText(Localization::Get(key));
  };
  label("Window/Title", "appoint_help_title");
  label("Window/Caption1/Label", "appoint_help_caption");
  label("Window/Header/RateDesc", "appoint_help_rarity_count");
  label("Window/Header/RateNum", "appoint_help_chances");
  label("Window/Caption2/Label", "appoint_help_merge");
  label("Window/ButtonLayout/ButtonCancel/Label", "cancel");
  label("Window/ButtonLayout/ButtonOK/Label", "appoint_help_goto_merge");
}

void UIModuleSummonAppointHelper::Refresh() {
  // Destroyed immediately, so the old rows are out of the content before the new ones are added
  // beside them.
  for (const ChanceEntry& entry : mEntries)
    if (GameObject* object = entry.mObject.Get()) Object::DestroyImmediate(object);
  mEntries.clear();
  GameObject* content = mContent.Get();
  // A step outside the listed range matches no row, and then all rows are made from the plain
  // template.
  const int32_t current = LocalPlayer::summonAppointStep();
  // Every step is listed, whatever the record holds.
  for (int32_t step = 0; step < Defines::MaxSummonAppointChanceStep; ++step) {
    // With a current step of 2, row 2 is copied from mCurrent and the others from mTemplate.
    GameObject* source = (step == current ? mCurrent : mTemplate).Get();
    // A missing source skips just its own steps. Without mCurrent the current step gets no row and
    // the later ones move up, so a position in mEntries equals the step only when both sources
    // exist.
    if (!content || !source) continue;
    GameObject* object = Instantiate(*source, content);
    object->SetName("Step" + std::to_string(step));
    object->SetActive(true);
    ChanceEntry entry{Ref<GameObject>(object), Ref<Text>(object->GetComponentAt<Text>("RateDesc")),
                      Ref<Text>(object->GetComponentAt<Text>("RateNum")), step == current};
    // Both Defines tables are indexed by step, so each needs at least MaxSummonAppointChanceStep
    // values.
    const auto index = static_cast<size_t>(step);
    if (Text* desc = entry.mRateDesc.Get()) desc->SetText(std::to_string(Defines::SummonAppointGetPawnCount[index]));
    if (Text* num = entry.mRateNum.Get()) num->SetText(std::to_string(Defines::SummonAppointChanceCount[index]));
    mEntries.push_back(std::move(entry));
  }
  // The localized text supplies the placeholder that the rarity count fills.
  if (Text* status = mStatusLabel.Get())
    status->SetText(
        TextFormat::Format(Localization::Get("appoint_help_statuslabel"), LocalPlayer::summonAppoint().mRarityCount));
}

void UIModuleSummonAppointHelper::OnButtonOK() {
  // A locked merge feature shows its message there and leaves the panel open; else the
  // merge screen opens and closes the screens above the castle, this hall among them.
  (void)ActionHelper::DoAction(static_cast<int32_t>(ActionHelper::ActionType::PawnMerge), 0);
}
