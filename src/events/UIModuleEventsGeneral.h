#pragma once
// UIModuleEventsGeneral: the events hub's generic event module ("General" in the hub's
// scene), shown for the convene (4), cumulative recharge (5) and daily bundle (6) tags.
// A framed list of option rows (one reward tier or one offer per row) with a title, a
// refresh-time line, an optional row of second-level tabs and a background per tag
// (OptionListFrame, shared with the recharge hub's offer module). Two list layouts:
// "Options" (convene, cumulative recharge) and "Options1" (daily bundle), each with its
// own row template. One strategy object per tag fills the rows; the strategies share no
// base and are called by their own type.
//
// Routines (the refresh-time countdown, the cumulative recharge freshness checks) run on
// the module's object: their first step runs at once, and hiding the module stops them.
// The module takes the claim replies 201 (convene) and 6013 (cumulative recharge); the
// subscriptions end with the module. Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "events/UISystemNewEvents.h"
#include "platform/Ref.h"
#include "platform/Routine.h"
#include "shop/CatagoryItem.h"
#include "shop/OptionEntry.h"
#include "shop/OptionListFrame.h"
#include "ui/framework/UIModule.h"

class GameObject;
class ModuleEventsConvene;
class ModuleEventsCumulativeRecharge;
class ModuleEventsRechargeDailyBundle;
class NetReader;
class UIModuleTabBar;

class UIModuleEventsGeneral : public UIModule {
 public:
  using FirstLevelTag = UISystemNewEvents::FirstLevelTag;

  enum class SecondLevelTag : int32_t {
    Nothing = 0,
    UICumulativeRechargeBundleDaily = 3,
    UICumulativeRechargeBundleWeekly = 4,
    UICumulativeRechargeBundleLimit = 5,
    Count = 6,
  };

  // Which of the two list layouts is in use.
  enum class Layout : int32_t { Option = 0, Option1 = 1 };

  // A routine the module runs: the refresh-time countdowns take the strategy's argument.
  using RoutineFactory = std::function<Routine()>;
  using IndexedRoutineFactory = std::function<Routine(int32_t)>;

  UIModuleEventsGeneral();
  ~UIModuleEventsGeneral() override;

  // ---- Frame

  // Shows the module and rebuilds it for a tag; Nothing hides it.
  void ShowMode(FirstLevelTag tag);
  void SetCurOption(Layout layout);
  Layout curOption() const { return mCurOption; }
  void ClearEntries();
  // Apply the picture set of a tag; none leaves the pictures as they were.
  void ChangeBackground(FirstLevelTag tag);
  void ChangeBackground(SecondLevelTag tag);
  // Clears the entries and shows `first`; for the cumulative recharge tag the strategy
  // takes `second`.
  void SwitchTag(FirstLevelTag first, SecondLevelTag second);
  void UpdateTitle(const std::string& text);
  // An empty text stops the running countdown and hides the line.
  void UpdateRefreshTime(const std::string& text);
  // Stops the running countdown and starts the one the factory makes.
  void StartUpdateRefreshTime(const RoutineFactory& factory);
  void StartUpdateRefreshTime(const IndexedRoutineFactory& factory, int32_t index);
  // No items (null or empty): the tab row is hidden, its tabs kept. Otherwise the row is
  // rebuilt, the tab at position 0 is tapped, then the tab at `index` (-1: none).
  void SetCatagoryItems(const std::vector<CatagoryItem>* items, int32_t index);
  // Creates `count` rows from the current template, each filled by `fill` then
  // `availability`, and lays them out; false (nothing built) without template or layout.
  bool BuildEntries(int32_t count, const std::function<void(OptionEntry&)>& fill,
                    const std::function<void(OptionEntry&)>& availability);

  // ---- Convene

  void HandleConveneReceive(NetReader& reader);

  // ---- Cumulative recharge

  // The freshness check: ends when the account's recharge records are those of the
  // current periods, reloading them once when not.
  Routine CheckCumulativeRecharge();
  // The check, then the listing.
  Routine CheckCumulativeRechargeNewest();
  // The check, then the claim of the reward (or, with stale records, the end notice).
  Routine CheckCumulativeRechargeNewestAndReceive(int32_t rewardId);
  // Claims a reward of a kind after a freshness check.
  void ReceiveReward(int32_t kind, int32_t rewardId);
  // Rebuilds the entries when the strategy asks for it.
  void RefreshCumulativeRechargeBundle();
  void OnButtonCumulativeRechargeBundleDefault();
  void HandleCumulativeRechargeReceive(NetReader& reader);
  // Stops the running check wrapper and starts the routine as the new one.
  void StartCheckWrapper(Routine routine);
  // Stops the running freshness check, starts a new one and waits for it to end.
  Routine RestartCheckAndWait();

  // ---- Daily bundle

  // After a bundle take: re-checks every row's availability while tag 6 is shown.
  void RefreshDailyBundle();

  // ---- State

  FirstLevelTag curFirstLevelTag() const { return mCurFirstLevelTag; }
  const std::vector<std::unique_ptr<OptionEntry>>& entries() const { return mFrame.entries(); }
  ModuleEventsConvene* moduleConvene() const { return mModuleConvene.get(); }
  ModuleEventsCumulativeRecharge* moduleCumulativeRecharge() const { return mModuleCumulativeRecharge.get(); }
  ModuleEventsRechargeDailyBundle* moduleEventsDailyBundle() const { return mModuleEventsDailyBundle.get(); }
  UIModuleTabBar* catagoryTabBar() const { return mFrame.catagoryTabBar(); }
  OptionListFrame& frame() { return mFrame; }
  bool refreshTimeRunning() const { return mRefreshTimeRoutine.IsRunning(); }
  bool checkRunning() const { return mCheckRoutine.IsRunning(); }
  bool checkWrapperRunning() const { return mCheckWrapperRoutine.IsRunning(); }

  void Init() override;
  static void Register();

 private:
  OptionListFrame mFrame;
  Layout mCurOption = Layout::Option;
  Ref<GameObject> mDailyBundleSpecial;
  RoutineHandle mRefreshTimeRoutine;
  RoutineHandle mCheckRoutine;         // the freshness check
  RoutineHandle mCheckWrapperRoutine;  // the check wrapper or the claim wrapper
  FirstLevelTag mCurFirstLevelTag = FirstLevelTag::Nothing;
  std::unique_ptr<ModuleEventsConvene> mModuleConvene;
  std::unique_ptr<ModuleEventsCumulativeRecharge> mModuleCumulativeRecharge;
  std::unique_ptr<ModuleEventsRechargeDailyBundle> mModuleEventsDailyBundle;
  bool mInitDone = false;
};
