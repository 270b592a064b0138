#pragma once
// UISystemRewardReceive: a short floating notice (a toast) made from the template
// "Prefabs/Common/RewardReceive": one line of text, or the rewards one after another,
// each shown with its name while the notice rises by mYMoveDist and fades out over
// mDuration seconds of game time (so it holds while the game's time scale is 0). It
// closes (linger 2) after its last cycle, at once when it has nothing to show. Notices
// opened one after the other overlap; none waits for another. It takes no touches.
//
//   UISystemRewardReceive::Show(Localization::Get("no_idle_rewards_yet"));
//
// Main thread only.

#include <span>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "platform/Ref.h"
#include "tables/MerchInfo.h"
#include "ui/framework/UISystem.h"

class CanvasGroup;
class GameObject;
class RectTransform;
class Text;
class UIModuleMerchandiseListing;

class UISystemRewardReceive : public UISystem {
 public:
  static constexpr const char* kTemplatePath = "Prefabs/Common/RewardReceive";

  float mDuration = 1.0f;     // seconds of game time per notice
  float mYMoveDist = 100.0f;  // the local y the notice rises to

  // A text notice; an empty text leaves nothing to show. Null (logged) when the
  // template cannot be built.
  static UISystemRewardReceive* Show(const std::string& text);
  // The rewards whose type is not Nothing and whose amount is not 0, one by one.
  static UISystemRewardReceive* Show(std::span<const MerchInfo> merchInfos);

  const std::vector<MerchInfo>& merchInfos() const { return mMerchInfos; }

  static void Register();

 protected:
  void Init() override;
  void PostInit() override;

 private:
  static UISystemRewardReceive* Open();
  Routine TextFade();
  Routine RewardSequence();
  // One rise and fade of the notice.
  Routine Fade();
  void Restore();
  void ShowDesc(const std::string& text);

  Ref<CanvasGroup> mBg;
  Ref<RectTransform> mRTBg;
  Ref<UIModuleMerchandiseListing> mMerchants;
  Ref<RectTransform> mLayout;
  Ref<GameObject> mTemplate;
  Ref<Text> mDesc;
  glm::vec3 mInitPos{0.0f};
  std::vector<MerchInfo> mMerchInfos;
};
