#pragma once
// UISystemNewEvents: the events hub (additive scene "NewEvents"): a strip of first-level
// tabs above one content area. Five tabs show a panel of their own, nested in the scene
// ("EarlyStageQuest", "NewComerLogin", "DailyLogin", "OnlineReward", "RedeemCode"); the
// convene, cumulative recharge and daily bundle tabs share the generic event module
// ("General", UIModuleEventsGeneral), whose rows one strategy per tab fills.
//
// Opened by its type name with the first-level tag (Count: the first tab): the resource
// panel's events button, the castle's online reward button and the go-to actions. The
// tab set is decided when the hub opens and stays as it is while it is open. While open
// the hub answers the caches through OfferLinks::newEvents and takes the online reward
// notices of LocalPlayer::rewardListener; both are given back when it closes. Main
// thread only.

#include <cstdint>
#include <string>

#include "platform/Ref.h"
#include "ui/framework/AnimatedScreen.h"

class GameObject;
class RawImage;
class TabBarButton;
class UIModuleEventsDailyLogin;
class UIModuleEventsEarlyStageQuest;
class UIModuleEventsGeneral;
class UIModuleEventsNewComerLogin;
class UIModuleOnlineReward;
class UIModuleRedeemCode;
class UIModuleTabBar;

class UISystemNewEvents : public AnimatedScreen {
 public:
  static constexpr const char* kSceneName = "NewEvents";

  enum class FirstLevelTag : int32_t {
    Nothing = 0,
    UIEarlyStageQuest = 1,
    UINewComerLogin = 2,
    UIDailyLogin = 3,
    UIConvene = 4,
    UICumulativeRechargeBundle = 5,
    UIDailyBundle = 6,
    UIOnlineRewardBundle = 7,
    UIRedeemCode = 8,
    Count = 9,
  };

  // The first-level tab strip: its tab buttons carry their tag as tab index.
  class BundleEntry {
   public:
    // Taps the first tab of the tag; the tab at position 0 when none carries it; nothing
    // without tabs.
    void SelectBundle(FirstLevelTag tag);
    // Taps the tab at the position, if there is one.
    void SelectBundleByIndex(int32_t position);
    int32_t bundlesCount() const;
    // The tab bar's portrait callback: the hero's icon for the daily login tab or a hero
    // without skins, else its first skin; nothing for a hero the table does not hold.
    static void SetupPortrait(RawImage& image, int32_t heroKind, int32_t tag);
    // Every tab's change callback.
    void OnButtonGeneral(TabBarButton& tab);

    UISystemNewEvents* mOwner = nullptr;
    Ref<GameObject> mRoot;
    Ref<UIModuleTabBar> mBundleTab;
  };

  UISystemNewEvents() = default;
  // Opens the hub on a tag. The newcomer login tag opens nothing before the first guides
  // are finished.
  static void Show(FirstLevelTag mode);
  static void Register();
  static FirstLevelTag defaultMode() { return mDefaultMode; }

  FirstLevelTag curFirstLevelTag() const { return mCurFirstLevelTag; }
  // Shows the content of a tag (1 to 8); any other tag is only stored.
  void SwitchViewer(FirstLevelTag tag);
  void SwitchViewer(TabBarButton& tab);
  void RefreshOnlineReward();
  void OnButtonClose();
  // A paid daily bundle's payment result, sent by the platform to the hub's object: a
  // failed one is told.
  void OnPurchaseResult(const std::string& text);
  // Starts the payment of a paid offer at its catalogue price, its result sent to the
  // open hub; false (the player told) when it cannot start.
  static bool StartPayment(const std::string& productId);

  UIModuleEventsGeneral* moduleGeneral() const;
  const BundleEntry& bundleEntry() const { return mBundleEntry; }
  GameObject* panel(FirstLevelTag tag) const;

 protected:
  void Init() override;
  void PostInit() override;
  void AboutToClose() override;
  void OnDestroy() override;

 private:
  void BuildTabs();
  void InstallLinks();
  void RemoveLinks();

  static inline FirstLevelTag mDefaultMode = FirstLevelTag::Count;
  FirstLevelTag mCurFirstLevelTag = FirstLevelTag::Nothing;
  BundleEntry mBundleEntry;
  Ref<UIModuleEventsEarlyStageQuest> mEarlyStageQuest;
  Ref<UIModuleEventsNewComerLogin> mModuleNewComerLogin;
  Ref<UIModuleEventsDailyLogin> mModuleDailyLogin;
  Ref<UIModuleEventsGeneral> mModuleGeneral;
  Ref<UIModuleOnlineReward> mOnlineRewardViewer;
  Ref<UIModuleRedeemCode> mModuleRedeemCode;
  bool mLinksInstalled = false;
};
