#pragma once
// LocalQuests: the state of every quest of the account (daily quests, milestones, main
// story, event and festival quests) as the server reports it, the quest chains built
// from it, and whether a daily quest reward can be taken.
//
// State is process-wide and static. The component comes with the scenes: when its
// object wakes it empties everything and subscribes its handlers on the world
// connection; logout empties everything too. It sends no requests. Main thread only.
//
// The daily flag follows one quest at a time: it turns on with the first claimable
// daily quest an update or load brings, and off only when that same quest stops being
// claimable; another claimable daily quest is noticed at its own next update.

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/Component.h"
#include "state/QuestChain.h"

class NetReader;

namespace DataStructure {
class QuestInstance;
}  // namespace DataStructure

class LocalQuests : public Component {
 public:
  static const QuestChain& questChain() { return mQuestChain; }
  // A full quest load has arrived since the last clear.
  static bool loaded() { return mQuestLoaded; }
  // Every record in arrival order.
  static std::vector<const DataStructure::QuestInstance*> quests();
  // The first record of the kind, or null.
  static const DataStructure::QuestInstance* GetQuest(int32_t kind);
  // The same record, shared: the quest chain keeps it.
  static std::shared_ptr<const DataStructure::QuestInstance> GetQuestRecord(int32_t kind);
  // The record exists and its progression reaches its quest row's requirement; false
  // without a row.
  static bool Completed(int32_t kind);
  // The record exists and can be claimed (a row, the requirement reached, not rewarded).
  static bool CheckReward(int32_t kind);
  static bool DailyQuestAny() { return mDailyQuestRewardAcceptable; }
  static int32_t dailyQuestAcceptableKind() { return mDailyQuestAccetableKind; }

  static void Clear();

  // i16 count, then the records, read whole before the first is appended; the list is
  // not emptied first. The chains are rebuilt and the cache counts as loaded even for
  // count 0.
  void HandleQuestLoad(NetReader& reader);
  // One record: overwrites the progression and status of the first record of its kind,
  // else is appended; then the chains and the daily flag hear of it.
  void HandleQuestUpdate(NetReader& reader);
  // i32 kind: every record of it goes; the chains and the daily flag stay.
  void HandleQuestRemove(NetReader& reader);
  void OnLogout();

  static void Register();

 protected:
  void Awake() override;

 private:
  using QuestPtr = std::shared_ptr<DataStructure::QuestInstance>;
  static QuestPtr Find(int32_t kind);
  static void CheckDailyQuestReward(const DataStructure::QuestInstance& quest);

  // Written only by the handlers above and Clear.
  static inline std::vector<QuestPtr> mQuests;  // in arrival order
  static inline bool mQuestLoaded = false;
  static inline QuestChain mQuestChain;
  static inline bool mDailyQuestRewardAcceptable = false;
  static inline int32_t mDailyQuestAccetableKind = 0;
};
