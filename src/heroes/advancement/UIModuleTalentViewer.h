#pragma once
// UIModuleTalentViewer: the talent tree's list of every talent the account holds with
// its current effects, one group per class (group 0 the common talents). A group with no
// talent shows its "EmptyTips". Main thread only.

#include <vector>

#include "platform/Ref.h"
#include "platform/Routine.h"
#include "ui/framework/UIModule.h"

class Animator;
class GameObject;

class UIModuleTalentViewer : public UIModule {
 public:
  static constexpr float kHideDelay = 0.5f;
  static constexpr float kCommonGroupHeight = 150.0f;
  static constexpr float kClassGroupHeight = 101.0f;
  static constexpr float kEntryHeight = 49.0f;

  void Refresh();
  std::size_t entryCount() const { return mEntries.size(); }

  void TransitionIn() override;
  void TransitionOut() override;
  static void Register();

 protected:
  void Init() override;

 private:
  void EnsureInit();
  Routine HideLater();

  std::vector<Ref<GameObject>> mGroups;
  std::vector<Ref<GameObject>> mTemplates;
  std::vector<Ref<GameObject>> mEntries;
  bool mInitialized = false;
  Ref<Animator> mAnimator;
};
