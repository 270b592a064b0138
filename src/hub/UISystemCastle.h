#pragma once
// UISystemCastle: the castle hub, the home screen, which comes with the scene "Castle".
// It holds the loading fade until 1.2 s of game time after its start (then raises
// UICastleLoaded with itself) and shows, under "MinorSystems/LowerCanvas": the idle
// reward box filling by stages with the idle time, the income per minute, the collect
// and fast-loot controls, the battle and map buttons, the campaign path of the next
// chapter's catalog with the player's avatar ("ChapterRoot"), the online reward with its
// thumbnail and countdown, and the shortcuts to the offer, event, chat and achievement
// screens with their red dots; the rolling banners of the
// day ("MinorSystems/Banner") and the idle reward viewer ("MinorSystems/RewardViewer").
//
// Covered by another exclusive screen it transitions out (OutOfView); Show brings it
// back into view (the tray's return to the castle, screens opened from the hub when they
// close), first letting the tray reopen a popup offer obtained meanwhile. Screens the
// hub opens belong to other parts and open by their registered names. Main thread only.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/Hook.h"
#include "platform/Ref.h"
#include "platform/Routine.h"
#include "ui/framework/UISystem.h"

class Animator;
class Button;
class CampaignChapterLayout;
class GameObject;
class NetReader;
class Text;
class UIModuleClassicBanner;
class UIModuleMiniBattleground;
class UIModuleIdleRewardViewer;
class UISystemPopupBox;
class UIRuntimeSpriteHolder;
namespace UIInfoFiller {
class Merchandise;
}

class UISystemCastle : public UISystem {
 public:
  UISystemCastle();
  ~UISystemCastle() override;
  static constexpr float kLoadingFadeDelay = 1.2f;
  static constexpr int mMaxHourLevel = 4;
  static constexpr std::array<int, 4> mRewardsHourLv = {0, 1, 3, 12};
  static constexpr int32_t kFastLootPrice = 50;
  static constexpr const char* kFastLootHours = "120";

  // Back into view when out of view; nothing otherwise. Registered as the entry point
  // "Show", through which the tray and ActionHelper reach it by its registered name.
  void Show();
  // The same as being covered: out of view, transitioned out.
  void Hide() { OutOfView(); }
  bool outOfView() const { return mOutOfView; }
  // The loading fade has been removed.
  bool loadFinish() const { return mLoadFinish; }

  // At least 60 s of idle time since a recorded collection, past the first chapter.
  static bool CanReceiveIdleReward();
  // The box stage for an idle time since the last collection: -1 (empty) below 61 s or
  // without a recorded collection, then 0 to 3 from 0, 1, 3 and 12 hours.
  static int BoxStageFor(int64_t elapsedSeconds, int64_t lastReceiveTime);
  // Whether a free fast loot is left today.
  static bool FreeFastLootLeft();
  void SetFirstRechargeButton(bool shown);
  // The month-card task button, shown while the tasks are active.
  void RefreshMonthCardTask();
  // The timed products' carousel button: shown while timingProducts finds any, with the
  // time left until the earliest of them ends.
  void RefreshSelectableProductsIcon();

  // The timed products on offer now: how many, and the earliest end (server seconds).
  // Filled by the shop library, which holds the carousel.
  static inline Hook<int32_t(int64_t& minEndTime)> timingProducts{"UISystemCastle::timingProducts"};
  // Opens the timed products' carousel.
  static inline Hook<void()> showTimingProducts{"UISystemCastle::showTimingProducts"};

  int curBoxLevel() const { return mCurBoxLevel; }
  int32_t idleRewardFastLootCost() const { return mIdleRewardFastLootCost; }
  UIModuleIdleRewardViewer* rewardViewer() const;
  UIModuleClassicBanner* banner() const;
  // The campaign path of the next chapter's catalog; null when that catalog has no layout.
  CampaignChapterLayout* chapterLayout() const;

  // Handlers a control of the template may call.
  void OnButtonVIP();
  void OnButtonSkillCatalog();
  void OnButtonHelpManual();
  void SummonPageShow(int page);
  void DisableStarParticlesInModeSelection();

  static void Register();

 protected:
  // The developer console refreshes the hub after a chapter cheat.
  friend class CheatcodeEngine;

  float tickInterval() const override { return 1.0f; }
  void Init() override;
  void PostInit() override;
  void Tick(float deltaTime) override;
  void TransitionIn() override;
  void TransitionOut() override;
  void OutOfView() override;
  void BackToFocus(UISystem* prev) override;

 private:
  Routine LoadingFinishProcess();
  void LookUp();
  void RegisterButtons();
  void AttachRedDots();
  void InitBanner();
  void CollectCastleEffects(GameObject* root);
  void SetCastleEffects(bool active);

  void RefreshRewardBox(bool isInit);
  void RefreshIncome();
  void RefreshOnlineReward(bool isInit);
  void RefreshBattleground();
  void RefreshProgression();
  void RefreshCastleAvatar();
  void RefreshIdleRewardReceiveTime() { RefreshRewardBox(true); }

  void OnButtonBattle();
  void OnButtonReceiveIdleReward();
  void OnButtonFastLoot();
  void OnButtonMap();
  // The chapter path opens the campaign chapter browser.
  void OnButtonChapters();
  void OnButtonOnlineReward();
  void OnButtonTrainCamp();
  void OnBannerClick(int kind);

  void HandleReceiveIdleReward(NetReader& reader);
  void HandleIdleRewardFastLoot(NetReader& reader);

  Ref<Animator> mAnimator;
  Ref<GameObject> mLowerCanvas;
  Ref<UIModuleIdleRewardViewer> mRewardViewer;
  Ref<UIModuleClassicBanner> mBanner;
  Ref<UIModuleMiniBattleground> mMiniBattleground;
  Ref<CampaignChapterLayout> mChapterLayout;
  Ref<GameObject> mChapterRoot;
  Ref<UIRuntimeSpriteHolder> mRuntimeSprites;
  // The online reward's thumbnail, made on the first refresh that shows the reward.
  std::unique_ptr<UIInfoFiller::Merchandise> mOnlineRewardThumbnail;
  std::vector<Ref<GameObject>> mCastleEffects;
  std::vector<Ref<GameObject>> mRewardsList;
  struct BannerRow {
    int32_t mKind = 0;
    int32_t mType = 0;
  };
  std::vector<BannerRow> mBanners;
  bool mOutOfView = false;
  bool mLoadFinish = false;
  bool mOnlineRewardActived = false;
  int mCurBoxLevel = -1;
  int32_t mIdleRewardFastLootCost = kFastLootPrice;
};
