#pragma once
// UIModuleEventsEarlyStageQuest: the early-stage quest panel of the events hub (template
// Prefabs/Events/EarlyStageQuestPanel, nested in the hub's scene). The hub activates it
// and calls Refresh each time its tab is selected, and hides it for another tab.
//
// The panel shows the second quest and tier set of EventEarlyAdopterTable: one entry per
// group ("Groups/Group_<n>", bound once; locked until its day of service, re-checked
// every tick), three tabs of the selected group's quests ("Tabs", titled by the name of
// each tab's first quest, else the default title), the quests of the shown tab in the
// claim order, the three chest tiers along the point slider and the countdown to the
// event's end. Selecting a group always shows its first tab (Growth).
//
// A quest's operate button claims it (146) once its progress is reached, or goes to
// where it is fulfilled (closing the hub around the panel when the go-to opens
// something); a quest without a go-to shows a disabled in-progress button. A chest opens
// the tier preview, whose accept claims the tier (147). After the event window has
// closed every claim and go-to says "daily_quest_outdated" and sends nothing. The
// replies carry no result: the claimed rewards show in the collected-loot popup and the
// panel redraws from the caches, which the server's own updates keep current.
//
// 146 and 147 are the panel's while it is their latest subscriber; it exists as long as
// the hub's scene. Main thread only.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/Ref.h"
#include "tables/EventEarlyAdopterTable.h"
#include "tables/QuestTable.h"
#include "ui/framework/UIModule.h"
#include "ui/widgets/UIRuntimeSpriteHolder.h"

class Animator;
class Button;
class GameObject;
class Image;
class NetReader;
class ScrollRect;
class Slider;
class Text;
class UIModuleGridAnimation;
class UIModuleMerchandiseListing;
class UIModuleRewardPopup;
class UIModuleTabBar;
class UIStateBubble;

class UIModuleEventsEarlyStageQuest : public UIModule {
 public:
  enum class Tab { Growth = 0, Summon = 1, Battle = 2, Count = 3 };

  // One group's entry: its button selects the group while the group is unlocked.
  class GroupEntry {
   public:
    GroupEntry(GameObject* root, int index, UIModuleEventsEarlyStageQuest* owner);
    void OnTapped();
    // The lock mark and the button follow the group's unlocking.
    void RefreshLock();
    void SetHighlighted(bool highlighted);

    int mIndex = 0;
    Ref<UIModuleEventsEarlyStageQuest> mOwner;
    Ref<GameObject> mRoot, mHighlight, mLockRoot, mBubbleRoot;
    Ref<Button> mBtnGroup;
    Ref<UIStateBubble> mBubble;
  };

  // One listed quest.
  class QuestEntry {
   public:
    QuestEntry(GameObject* root, std::shared_ptr<QuestTable::Data> data, UIModuleEventsEarlyStageQuest* owner);
    void Refresh();
    void OnButtonOperate();

    std::shared_ptr<QuestTable::Data> mQuestData;
    bool mCompleted = false;
    bool mRewarded = false;
    Ref<UIModuleEventsEarlyStageQuest> mOwner;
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

    RewardTierEntry(GameObject* root, int16_t index, UIModuleEventsEarlyStageQuest* owner);
    void Refresh();
    void OnTapped();

    int16_t mIndex = 0;
    std::shared_ptr<EventEarlyAdopterTable::RewardTier> mData;
    Status mStatus = Status::Locked;
    Ref<UIModuleEventsEarlyStageQuest> mOwner;
    Ref<GameObject> mRoot, mClosedChest, mOpenChest;
    Ref<Button> mButton;
    Ref<Animator> mAnimator;
    Ref<Text> mRequirement;
    Ref<UIStateBubble> mBubble;
  };

  static void Register();

  // Binds the groups (first call) and tiers, redraws the countdown and the tiers, and
  // selects the first group.
  void Refresh();
  void SelectGroup(int index);
  void OnTabChange(int tab);
  void OnTappedTierReward(int16_t index);
  void OnButtonAcceptTierReward();
  void GoOnQuest(const QuestTable::Data& data);

  // The tab bubble's test: false once the panel is gone.
  static bool CanAcceptTabReward(const Ref<UIModuleEventsEarlyStageQuest>& panel, int tab);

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

  Ref<UIRuntimeSpriteHolder> runtimeSprites;

 protected:
  void Init() override;
  void Tick(float deltaTime) override;

 private:
  void RefreshCountdown();
  void RefreshTier();
  void RefreshQuests();
  void RefreshTitles();
  void BindGroups();
  void PlaceTiers(GameObject& tiers);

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
