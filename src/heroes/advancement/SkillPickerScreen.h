#pragma once
// SkillPickerScreen: the base of the skill pickers (the roster's change skill and the
// Legion's): one skill slot of a hero, the skill in it ("Window/Current") and the one
// picked from a list ("Window/New", previewed as this hero would hold it). The pickers
// write how each part is drawn and what their lists hold; the pick and the redraw order
// are the same for both. Main thread only.

#include <memory>

#include "heroes/advancement/SkillSlotEntry.h"
#include "ui/framework/AnimatedScreen.h"
#include "ui/widgets/ViewsForward.h"

class SkillPickerScreen : public AnimatedScreen {
 public:
  using GearPtr = std::shared_ptr<Wrapper::Gear>;

  // A skill picked in the list: previewed, the buttons updated, the preview's "Refresh"
  // played.
  void SelectSkill(const GearPtr& gear);

  const GearPtr& currentSkill() const { return mCurrentSkill; }
  const GearPtr& selectedSkill() const { return mSelectedSkill; }

 protected:
  // Finds the two entries below "Window/Current" and "Window/New".
  void BindEntries();
  // The current entry, the preview, the buttons, then the list.
  void RefreshAll();
  virtual void RefreshCurrent() = 0;
  virtual void RefreshNew() = 0;
  virtual void RefreshButtons() = 0;
  virtual void RefreshList() = 0;
  // The picked skill as this hero would hold it (a copy bound to the hero); null for none.
  GearPtr Preview() const;

  std::shared_ptr<Wrapper::Pawn> mPawn;
  GearPtr mCurrentSkill;
  GearPtr mSelectedSkill;
  SkillSlotEntry mCurrent;
  SkillSlotEntry mNew;
};
