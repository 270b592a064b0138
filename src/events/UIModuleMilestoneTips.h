#pragma once
// UIModuleMilestoneTips: the castle hub's milestone panel (template
// "Prefabs/Castle/MilestoneTips"). It shows the account's current milestone (icon
// "T_Milestone_<index>" of "icons/milestone" and the milestone's name), redrawn whenever
// the account's milestone index changes, and opens the milestone screen on a tap. Its
// red dot shows while today's daily milestone bonus is not claimed, the milestone can be
// left, or a quest of the milestone waits for its reward.
//
// While the panel is active it also rotates tips over the current milestone's quests
// with a bubble order of 1 or more that are not finished, in bubble order: 3 s of waiting,
// then the tips frame slides in with the quest's description and, when the quest's
// condition has a go-to action, a button that runs it; 5 s later it slides out and the
// next tip follows. Quests finished meanwhile are dropped; the rotation stops when none
// is left. The waits count only while the hub is the top screen, so no tip shows over
// a popup. Main thread only.

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/Ref.h"
#include "platform/Routine.h"
#include "tables/MilestoneQuestTable.h"
#include "ui/framework/ActionHelper.h"
#include "ui/framework/UIModule.h"

class Animator;
class GameObject;
class RawImage;
class Text;

class UIModuleMilestoneTips : public UIModule {
 public:
  static constexpr const char* kTemplatePath = "Prefabs/Castle/MilestoneTips";
  // The rotation's wait before a tip and the time a tip stays, in seconds.
  static constexpr float kTipWait = 3.0f;
  static constexpr float kTipShown = 5.0f;
  // The frame's exit, after which it is hidden.
  static constexpr float kTipOut = 0.25f;

  UIModuleMilestoneTips();
  ~UIModuleMilestoneTips() override;
  static void Register();

  // Stores the account's milestone index and shows its icon and name.
  void Refresh();
  // Opens the milestone screen.
  void OnButtonMilestone();
  // Runs the go-to action of the tip shown.
  void OnButtonGoto();

  int32_t cachedMilestone() const { return mCachedMilestone; }
  // Whether the red dot's conditions hold now.
  static bool HasNotice();
  // The tip rows of the current milestone: bubble order 1 or more, quest not finished,
  // sorted by bubble order.
  static MilestoneQuestTable::Group TipRows();

 protected:
  void Init() override;
  void PostInit() override;
  void Tick(float deltaTime) override;

 private:
  Routine TipProcess();
  // Waits seconds of unscaled time counted while the hub is the top screen.
  Routine WaitWhileInView(float seconds);
  bool InView() const;
  void ShowTip(const MilestoneQuestTable::Data& row);
  void HideTip();

  int32_t mCachedMilestone = -1;
  ActionHelper::Action mTipAction;
  Ref<GameObject> mTips, mGoto;
  Ref<RawImage> mIcon;
  Ref<Text> mName, mTipLabel;
  Ref<Animator> mTipsAnimator;
};
