/*
 * Keeps the pick and fixes the redraw order, while derived pickers do the drawing.
 */
#include "heroes/advancement/SkillPickerScreen.h"

#include "model/GearView.h"
#include "model/PawnView.h"
#include "platform/GameObject.h"

void SkillPickerScreen::SelectSkill(const GearPtr& gear) {
  mSelectedSkill = gear;
  RefreshNew();
  RefreshButtons();
  // Fired after RefreshNew, so the animation plays on the newly picked skill.
  mNew.Trigger("Refresh");
}

void SkillPickerScreen::BindEntries() {
  mCurrent.Bind(gameObject().Find("Window/Current"));
  mNew.Bind(gameObject().Find("Window/New"));
}

void SkillPickerScreen::RefreshAll() {
  RefreshCurrent();
  RefreshNew();
  RefreshButtons();
  RefreshList();
}

SkillPickerScreen::GearPtr SkillPickerScreen::Preview() const {
  if (!mSelectedSkill) return nullptr;
  // With no hero set, the copy is bound to id 0.
  return std::make_shared<Wrapper::Gear>(*mSelectedSkill, mPawn ? mPawn->id() : 0);
}
