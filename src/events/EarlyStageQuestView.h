#pragma once
// EarlyStageQuestView: the early-stage quest event drawn over a layout, shared by the
// events hub's panel and the event's own screen. It holds the shown state and the
// entries of the three lists and binds the widgets below its root by their paths:
// "Header/Countdown", "Groups" (one child per group, in group order), "Tiers/Chests"
// (three children), "Tiers/Points", "Tiers/Current/Label", "Tabs", the quest list
// "Quests/Scroll/Viewport/Content" with its "Template" child, and "RewardPopup".
//
// The view shows the second quest and tier set of EventEarlyAdopterTable: one entry per
// group (locked until its day of service), three tabs of the selected group's quests
// (titled by the name of each tab's first quest, else the default title), the quests of
// the shown tab in the claim order, the three chest tiers along the point slider and the
// countdown to the event's end. Selecting a group always shows its first tab (Growth).
//
// A quest's operate button claims it (146) once its progress is reached, or goes to
// where it is fulfilled; a quest without a go-to shows a disabled in-progress button. A
// chest opens the tier preview, whose accept claims the tier (147). After the event
// window has closed every claim and go-to says "daily_quest_outdated" and sends
// nothing. The replies carry no result: the host says what was claimed (by default the
// collected-loot popup) and the view redraws from the caches, which the server's own
// updates keep current.
//
// The host is the component that owns the view: buttons, bubbles and the 146/147
// handlers live as long as it does. A layout with fewer group children than groups, or
// fewer than three tier children, draws what it has and logs the rest. Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/Ref.h"
#include "tables/EventEarlyAdopterTable.h"
#include "tables/QuestTable.h"

class Animator;
class Button;
class GameObject;
class NetReader;
class Object;
class ScrollRect;
class Slider;
class Text;
class UIModuleGridAnimation;
class UIModuleMerchandiseListing;
class UIModuleRewardPopup;
class UIModuleTabBar;
class UIStateBubble;

class EarlyStageQuestView {
 public:
  enum class Tab { Growth = 0, Summon = 1, Battle = 2, Count = 3 };

  // What differs between the hosts.
  struct Options {
    // Names the host in logs.
    std::string ownerName;
    // After a go-to opened its destination (a locked one says so itself and calls
    // nothing).
    std::function<void()> onWentToQuest;
    // What a claim reply shows before the redraw; empty: the claimed rewards in the
    // collected-loot popup.
    std::function<void(int32_t kind)> onQuestClaimed;
    std::function<void(int16_t tier)> onTierClaimed;
  };

  // One group's entry: its button selects the group while the group is unlocked.
  class GroupEntry {
   public:
    GroupEntry(GameObject* root, int index, EarlyStageQuestView* owner);
    void OnTapped();
    // The lock mark and the button follow the group's unlocking.
    void RefreshLock();
    void SetHighlighted(bool highlighted);

    int mIndex = 0;
    EarlyStageQuestView* mOwner = nullptr;
    Ref<GameObject> mRoot, mHighlight, mLockRoot, mBubbleRoot;
    Ref<Button> mBtnGroup;
    Ref<UIStateBubble> mBubble;
  };

  // One listed quest.
  class QuestEntry {
   public:
    QuestEntry(GameObject* root, std::shared_ptr<QuestTable::Data> data, EarlyStageQuestView* owner);
    void Refresh();
    void OnButtonOperate();

    std::shared_ptr<QuestTable::Data> mQuestData;
    bool mCompleted = false;
    bool mRewarded = false;
    EarlyStageQuestView* mOwner = nullptr;
    Ref<GameObject> mRoot, mCompleteMask;
    Ref<Text> mDescription, mProgressLabel, mOperateLabel;
    Ref<Slider> mProgressBar;
    Ref<UIModuleMerchandiseListing> mRewardGrid;
    Ref<Button> mButtonOperate, mButtonInProgress;
  };

  // One chest tier.
  class RewardTierEntry {
   public:
    enum class Status { Accepted = 0, Accpetable = 1, Locked = 2 };

    RewardTierEntry(GameObject* root, int16_t index, EarlyStageQuestView* owner);
    void Refresh();
    void OnTapped();

    int16_t mIndex = 0;
    std::shared_ptr<EventEarlyAdopterTable::RewardTier> mData;
    Status mStatus = Status::Locked;
    EarlyStageQuestView* mOwner = nullptr;
    Ref<GameObject> mRoot, mClosedChest, mOpenChest;
    Ref<Button> mButton;
    Ref<Animator> mAnimator;
    Ref<Text> mRequirement;
    Ref<UIStateBubble> mBubble;
  };

  EarlyStageQuestView(Object& host, GameObject& root, Options options);
  EarlyStageQuestView(const EarlyStageQuestView&) = delete;
  EarlyStageQuestView& operator=(const EarlyStageQuestView&) = delete;

  // Binds the widgets, the tab bar with its bubbles and the default titles, and takes
  // 146 and 147 on the world connection.
  void Init();
  // Binds the groups (first call only) and the tiers, redraws the countdown and the
  // tiers, and selects the first group.
  void Refresh();
  // The periodic redraw: the countdown and the groups' locks.
  void Tick();

  void SelectGroup(int index);
  void OnTabChange(int tab);
  void OnTappedTierReward(int16_t index);
  void OnButtonAcceptTierReward();
  void GoOnQuest(const QuestTable::Data& data);
  void RefreshQuests();
  void RefreshTier();

  // The tab bubble's test: false without a view.
  static bool CanAcceptTabReward(const EarlyStageQuestView* view, int tab);

  void HandleEventEarlyAdopterAcceptQuestReward(NetReader& reader);
  void HandleEventEarlyAdopterAcceptTierReward(NetReader& reader);

  // ---- Read-outs
  Tab tab() const { return mTab; }
  int selectedGroup() const { return mSelectedGroup; }
  int16_t selectedTier() const { return mSelectedTier; }
  const std::vector<std::unique_ptr<GroupEntry>>& groupEntries() const { return mGroupEntries; }
  const std::vector<std::unique_ptr<QuestEntry>>& questEntries() const { return mQuestEntries; }
  const std::vector<std::unique_ptr<RewardTierEntry>>& tierEntries() const { return mTierEntries; }
  const std::vector<std::shared_ptr<QuestTable::Data>>& quests() const { return mQuests; }
  Object& host() const { return mHost; }
  const std::string& ownerName() const { return mOptions.ownerName; }

 private:
  void RefreshCountdown();
  void RefreshTitles();
  void BindGroups();
  void PlaceTiers(GameObject& tiers);

  Object& mHost;
  Ref<GameObject> mRoot;
  Options mOptions;

  Tab mTab = Tab::Battle;
  int mSelectedGroup = 0;
  int16_t mSelectedTier = 0;
  std::vector<std::unique_ptr<GroupEntry>> mGroupEntries;
  std::vector<std::unique_ptr<QuestEntry>> mQuestEntries;
  std::vector<std::unique_ptr<RewardTierEntry>> mTierEntries;
  std::vector<std::shared_ptr<QuestTable::Data>> mQuests;
  std::vector<std::string> mDefaultTitles;
  bool mGroupsBound = false;

  Ref<UIModuleTabBar> mTabBar;
  Ref<Text> mCountdown, mCurrentPoints, mRewardRequirement;
  Ref<GameObject> mGroupRoot, mTierRoot, mQuestTemplate;
  Ref<Slider> mPointSlider;
  Ref<ScrollRect> mQuestScroll;
  Ref<GameObject> mQuestLayout;
  Ref<UIModuleGridAnimation> mGridAnimation;
  Ref<UIModuleRewardPopup> mRewardPopup;
};
