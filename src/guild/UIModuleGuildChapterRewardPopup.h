#pragma once
// UIModuleGuildChapterRewardPopup: the chapter screen's pop-up ("RewardPopup") listing the
// rewards of clearing a chapter first, each marked acquired once the chapter is cleared,
// under the boss's name (its number when the name has no text).
// "Background", "Window/ButtonClose" and "Window/ButtonLayout/ButtonOK" close it. A
// chapter without a table row opens the popup with what it showed before. Main thread
// only.

#include <cstdint>

#include "platform/Ref.h"
#include "ui/widgets/UIPopupPanel.h"

class GameObject;
class RectTransform;
class Text;
class UIModuleMerchandiseListing;

class UIModuleGuildChapterRewardPopup : public UIPopupPanel {
 public:
  static constexpr float kDescPadding = 30.0f;

  void DisplayChapterReward(int32_t chapter);
  void OnButtonClose() { TransitionOut(); }

  static void Register();

  // Read-out: the tags put on the listed rewards.
  int acquiredTags() const;

 protected:
  void InitPanel() override;

 private:
  Ref<Text> mTitle;
  Ref<RectTransform> mDesc;
  Ref<Text> mDescLabel;
  Ref<GameObject> mAcquiredTag;
  Ref<UIModuleMerchandiseListing> mListing;
};
