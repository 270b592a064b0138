#pragma once
// UISystemDailyQuests: the account's daily quests (additive scene "DailyQuests"), opened by
// its type name from the resource panel's daily-quests button and the OpenDailyQuest go-to.
//
// Every daily quest row of QuestTable that the quest cache holds a record of is listed in
// QuestTable::Comparer's order; the list is re-sorted only on demand, so a claimed quest
// keeps its place until the next re-sort. The row with condition DailyQuestComplete is the
// daily chest: it fills the band above the list (bar, description, closed or open chest)
// instead of a row. Each row shows its name, description, rewards and two bars (the active
// one while the reward is not taken, the inactive one after), and one of: the accept button
// (finished, not taken), the go-to button (unfinished) or the done mask (taken).
//
// Claims (152) are sent only while the participation day captured at the last rebuild is
// today's day of service; otherwise the screen says "daily_quest_outdated", sends nothing
// and rebuilds once the quest cache's daily refresh has ended. The reply's kind 0 is the
// server's own refusal. The screen never writes the quest cache: the server's quest updates
// come before the reply and the screen redraws from what the cache holds. 152 is read only
// by this screen, and only while it lives. The countdown to the end of the service day
// ticks every second on the server clock. Main thread only.

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/Ref.h"
#include "tables/QuestTable.h"
#include "ui/framework/AnimatedScreen.h"
#include "ui/widgets/UIRuntimeSpriteHolder.h"

class GameObject;
class Image;
class NetReader;
class RawImage;
class Text;

class UISystemDailyQuests : public AnimatedScreen {
 public:
  static constexpr const char* kSceneName = "DailyQuests";
  static constexpr float kCloseLinger = 2.0f;

  // One listed quest: its row and the parts of its widget.
  struct QuestEntry {
    std::shared_ptr<QuestTable::Data> row;
    Ref<GameObject> root, accept, gotoButton, done;
    Ref<Text> name, description, progress;
    Ref<Image> activeBar, inactiveBar;
  };

  static void Show();
  static void Register();

  // Destroys the rows and builds them again, in a fresh order when resort is set (or
  // when no order is held yet); captures the participation day.
  void Refresh(bool resort);
  void OnButtonAccept(int32_t kind);
  void OnButtonGoto(int32_t kind);
  // The chest: its rewards in the collected-loot popup, claimable from there when ready.
  void OnButtonReward();
  void HandleEventDailyQuestAccept(NetReader& reader);

  const std::vector<std::shared_ptr<QuestTable::Data>>& questData() const { return mQuestData; }
  const std::shared_ptr<QuestTable::Data>& rewardData() const { return mRewardData; }
  const std::vector<QuestEntry>& entries() const { return mEntries; }
  int32_t participateDay() const { return mParticipateDay; }

  bool doTooltips = true;
  Ref<UIRuntimeSpriteHolder> runtimeSprites;

 protected:
  float tickInterval() const override { return 1.0f; }
  void Init() override;
  void PostInit() override;
  void Tick(float deltaTime) override;

 private:
  void BuildEntry(const std::shared_ptr<QuestTable::Data>& row);
  void RefreshDailyQuestReward();
  void RefreshMilestone();
  void RefreshTimer();
  // Sends the claim while the participation day is today's; else says so and rebuilds
  // after the cache's daily refresh.
  void Claim(int32_t kind);
  void OnCallbackAccept();
  Routine EnsuredRefresh();
  void OnButtonClose();

  std::vector<std::shared_ptr<QuestTable::Data>> mQuestData;
  std::shared_ptr<QuestTable::Data> mRewardData;
  std::vector<QuestEntry> mEntries;
  int32_t mParticipateDay = 0;
  bool mRefreshWaiting = false;

  Ref<GameObject> mTemplate, mChestClosed, mChestOpen;
  Ref<Image> mChestBar, mBandFrame;
  Ref<Text> mChestCaption, mChestDescription, mMilestoneName, mTimer;
  Ref<RawImage> mMilestoneIcon;
};
