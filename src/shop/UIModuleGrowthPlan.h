#pragma once
// UIModuleGrowthPlan: the growth plan tab of the recharge offers hub (template
// "Prefabs/Recharge/GrowthPlanPanel"). Plan 1 rewards account levels, plan 2 campaign
// chapters; the plan tabs (the chapter plan's only once its unlock holds) choose which
// plan's reward rows (GrowthPlanRewardTable, in table order) are listed. A row shows its
// target, the progress towards it and its rewards; its button claims it (6032, input
// blocked until the reply) once it is reached on a bought plan, and a claimed row moves
// to the end of the list under its sold-out mask. The header shows the plan's art and
// title and whether it was bought.
//
// The chosen plan is one per process and outlives the hub. Selecting a plan's tab (every
// rebuild selects the chosen one again) reminds the server (6033, no reply) while an
// unbought plan has reached rows the account was not yet reminded of. The panel rebuilds
// when it first shows, on a plan change and after each claim reply, from the plans the
// account cache holds at that moment. GrowthPlanFinished is the notice check of the
// plan's tab, the hub's tab and the resource panel's drop-down. Main thread only.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/Ref.h"
#include "shop/CatagoryItem.h"
#include "shop/LocalizeTexture2D.h"
#include "ui/framework/UIModule.h"

class Button;
class GameObject;
class NetReader;
class RawImage;
class Slider;
class Text;
class TabBarButton;
class UIModuleMerchandiseListing;
class UIModuleTabBar;

class UIModuleGrowthPlan : public UIModule {
 public:
  // The plan tabs; the value is the plan id.
  enum class SecondLevelTag : int32_t { Nothing = 0, UISecondTabLevel = 1, UISecondTabChapter = 2, Count = 3 };

  // A description picture for one language.
  using LocalizeTexture2D = ::LocalizeTexture2D;
  // The header art of one plan, set in the template.
  struct InspectorSecondTab {
    SecondLevelTag mSecondTab = SecondLevelTag::Nothing;
    std::string mBackgroundTexture2D;
    std::string mDescTexture2D;  // kept with the record; the pictures by language are shown
    std::vector<LocalizeTexture2D> mDescTextures;
  };

  // One reward row.
  class RewardCell {
   public:
    RewardCell(GameObject* row, int32_t rewardId);
    // Fills what does not change while the panel shows: target, progress, rewards.
    void InitCell();
    // The button, its label, the sold-out mask and the notice from the plan's state.
    void Refresh();
    void OnButtonPurchase();
    // The reward row exists, its task kind is known and the account has reached its target.
    static bool CheckFinished(int32_t rewardId);
    // The account's figure for a task kind: its level (1), its current chapter (201), else 0.
    static int32_t GetTaskValue(int32_t taskKind);

    int32_t rewardId() const { return mRewardId; }
    GameObject* row() const { return mRow.Get(); }

    Ref<Text> mTask, mLimitText, mProgressValue, mButtonLabel;
    Ref<GameObject> mRow, mLimit, mSoldMask, mBubble;
    Ref<Slider> mProgress;
    Ref<UIModuleMerchandiseListing> mListing;
    Ref<Button> mButton;

   private:
    int32_t mRewardId = 0;
  };

  // Rebuilds the tabs, the header and the reward rows.
  void Refresh();
  void OnButtonTabLevel(TabBarButton& tab);
  void OnButtonTabChapter(TabBarButton& tab);
  void OnTabChange(SecondLevelTag plan);

  // An unbought plan with a reached row above the last reminder; false for a bought one.
  static bool IsNeedRemind(int32_t plan);
  // The plan needs the player: a bought plan has a reached row not yet claimed; an
  // unbought one needs a reminder.
  static bool GrowthPlanFinished(int32_t plan);

  static SecondLevelTag currentSecondTab() { return mCurrentSecondTab; }
  // The chosen plan without a rebuild; the level plan is the choice at start.
  static void SetCurrentSecondTab(SecondLevelTag plan) { mCurrentSecondTab = plan; }
  const std::vector<RewardCell>& rewardList() const { return mRewardList; }
  UIModuleTabBar* tabBar() const { return mTabBar.Get(); }

  std::vector<InspectorSecondTab> mInspectorSecondTab;

  static void Register();

 protected:
  void Init() override;
  void PostInit() override;

 private:
  // A plan tab: its index is the plan id, its bubble GrowthPlanFinished of the plan.
  CatagoryItem PlanTab(const std::string& caption, SecondLevelTag plan,
                       void (UIModuleGrowthPlan::*onChange)(TabBarButton&));
  void SetCatagoryItems(const std::vector<CatagoryItem>& items);
  void ShowHeader();
  void OnButtonPlan();
  // The catalogue product that buys the plan; empty without a plan row.
  static std::string PlanProductId(int32_t plan);
  void HandleGrowthPlanReceived(NetReader& reader);

  static inline SecondLevelTag mCurrentSecondTab = SecondLevelTag::UISecondTabLevel;

  Ref<Text> mTitle, mPlanButtonLabel;
  Ref<Button> mPlanButton;
  Ref<RawImage> mBackground, mDescription;
  Ref<GameObject> mLayout, mTemplate, mTabRoot;
  Ref<UIModuleTabBar> mTabBar;
  std::vector<RewardCell> mRewardList;
};
