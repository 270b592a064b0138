#pragma once
// UISystemVIP: the player's VIP rank (additive scene "VIP"). The header shows the level,
// the points towards the next VipLevelTable row and that row's description; below it one
// page per VIP level: the level's privileges (VipPrivilegeTable lines with an amount of 1
// or more), its one-time level-up reward sold for gold at the row's fare, and its daily
// reward. Opened by its type name from the dashboard's VIP badge, the castle, the hero
// screen, the gold purchase popup's VIP button and the VIP action.
//
// Pages run from the lowest browsable level (1 once the player is above VIP 0 and has
// claimed the level-0 reward, else 0) to the last level with a row; the screen opens on
// the player's level. The level-up reward can be claimed on the pages of levels reached,
// the daily reward on the player's own level only. The claim records live in LocalVip:
// the server's privilege update (3302) arrives before the claim's reply (3303 level-up,
// 3304 daily), which lists the rewards granted; the screen shows them as loot and redraws
// the section from the cache. While the screen exists 3303 and 3304 go to it; no cache
// reads them. A reward of hero or skin shards opens the hero card of that hero on a tap
// instead of a tooltip. Main thread only.

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/Ref.h"
#include "tables/MerchInfo.h"
#include "ui/framework/AnimatedScreen.h"
#include "ui/widgets/UIRuntimeSpriteHolder.h"
#include "ui/widgets/ViewsForward.h"

class GameObject;
class NetReader;
class Text;
class UIModulePawnPagePortrait;

class UISystemVIP : public AnimatedScreen {
 public:
  static constexpr const char* kSceneName = "VIP";
  static constexpr float kCloseLinger = 2.0f;
  // The hero preview's waits around the hero card, in seconds.
  static constexpr float kPreviewWait = 0.5f;

  // One reward widget: the merchandise, its cell and its rewarded mark.
  struct RewardItemEntry {
    MerchInfo info;
    Ref<GameObject> root, rewarded;
    // False for hero and skin shards, which open the hero card on a tap instead.
    bool needsTooltip = true;
  };

  UISystemVIP();
  ~UISystemVIP() override;
  static void Show();
  static void Register();

  // The profile screen opening over this one hides the page (false) and shows it again
  // after the delay (true).
  void UpdateShow(bool show, float delay);

  void OnButtonClose();
  void OnButtonGotoRecharge();
  void OnButtonPrev();
  void OnButtonNext();
  void ButtonVipAcceptUpgradeReward();
  void ButtonVipAcceptDailyReward();
  // Asks for the day's milestone reward unless it was taken today; bound by no control.
  void OnBtnAcceptDailyBonus();
  void OnButtonGuide() {}
  // A tap on a reward widget: the hero card of a shard's hero (a skin's hero in the skin).
  void OnTapped(const RewardItemEntry& entry);

  int32_t minVipLevel() const { return mMinVipLevel; }
  int32_t curVipLevel() const { return mCurVipLevel; }
  const std::vector<RewardItemEntry>& upgradeRewards() const { return mUpgradeEntries; }
  const std::vector<RewardItemEntry>& dailyRewards() const { return mDailyEntries; }
  // The privilege lines' texts, in list order.
  std::vector<std::string> privilegeTexts() const;

  // The hero of the portrait: kind, rarity and skin (no skin when the kind has no such row).
  int32_t showcasePawnKind = 42;
  int32_t showcasePawnRarity = 5;
  int32_t showcaseSkinKind = 1470;
  bool doTooltips = true;
  Ref<UIRuntimeSpriteHolder> runtimeSprites;

  // The lowest page: 1 once the player is above VIP 0 and took the level-0 reward.
  static int32_t MinVipLevel();

 protected:
  void Init() override;
  void PostInit() override;
  void Tick(float deltaTime) override;
  void TransitionIn() override;
  void TransitionOut() override;
  void AboutToClose() override;

 private:
  void RefreshInfo();
  void RefreshUpgradeReward();
  void RefreshDailyReward();
  void RefreshPage();
  void RefreshTimer();
  void RefreshPrivilegesMore();
  void ShowShowcase();
  void BuildEntries(std::vector<RewardItemEntry>& entries, GameObject* content,
                    const std::vector<std::shared_ptr<MerchInfo>>& rewards, int32_t count);
  void HandleVipAcceptUpgradeReward(NetReader& reader);
  void HandleVipAcceptDailyReward(NetReader& reader);
  Routine PreviewProcess(std::shared_ptr<Wrapper::Pawn> pawn);
  Routine ShowAgain(float delay);
  Routine ListTransition();

  int32_t mMinVipLevel = 0;
  int32_t mCurVipLevel = 0;
  std::vector<Ref<GameObject>> mPrivilegeLines;
  std::vector<RewardItemEntry> mUpgradeEntries, mDailyEntries;
  Ref<UIModulePawnPagePortrait> mPortrait;
  Ref<GameObject> mPrivileges, mPrivilegeTemplate, mUpgradeContent, mDailyContent, mRewardTemplate;
  Ref<GameObject> mButtonPrev, mButtonNext, mButtonUpgrade, mButtonDaily, mDiscount, mNoVipTip;
  Ref<GameObject> mProgress, mNextTips, mLockedUpgrade, mLockedDaily;
  Ref<Text> mRefreshTimer, mPrivilegesMore;
};
