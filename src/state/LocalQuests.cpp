/*
 * Turns quest messages from the world connection into a static list of shared records that callers
 * query by kind. Lookups go through Find, so a by-kind answer comes from the first match in
 * arrival order. Loads and updates change the list, bring the quest chains up to date and feed the
 * daily reward flag. Awake makes the subscriptions, so no message is handled before it has run;
 * Register gives the quest tables their lookup into the list.
 */
#include "state/LocalQuests.h"

#include <algorithm>

#include "core/Events.h"
#include "model/QuestInstance.h"
#include "model/WireRecord.h"
#include "net/NetReader.h"
#include "net/ServerProxyManager.h"
#include "net/TcpServerProxy.h"
#include "platform/ComponentRegistry.h"
#include "platform/Log.h"
#include "tables/QuestTable.h"

using DataStructure::QuestInstance;

LocalQuests::QuestPtr LocalQuests::Find(int32_t kind) {
  for (const QuestPtr& quest : mQuests)
    if (quest->mKind == kind) return quest;
  return nullptr;
}

// The pointers are borrowed: a remove or a clear can free the records behind them. To keep a
// record longer, hold the shared pointer from GetQuestRecord.
std::vector<const QuestInstance*> LocalQuests::quests() {
  std::vector<const QuestInstance*> list;
  list.reserve(mQuests.size());
  for (const QuestPtr& quest : mQuests) list.push_back(quest.get());
  return list;
}

const QuestInstance* LocalQuests::GetQuest(int32_t kind) { return Find(kind).get(); }

std::shared_ptr<const QuestInstance> LocalQuests::GetQuestRecord(int32_t kind) { return Find(kind); }

bool LocalQuests::Completed(int32_t kind) {
  const QuestInstance* quest = GetQuest(kind);
  return quest && quest->Reached();
}

bool LocalQuests::CheckReward(int32_t kind) {
  const QuestInstance* quest = GetQuest(kind);
  return quest && quest->Acceptable();
}

void LocalQuests::Clear() {
  mQuests.clear();
  mQuestChain.Clear();
  mQuestLoaded = false;
  mDailyQuestRewardAcceptable = false;
  mDailyQuestAccetableKind = 0;
}

// While no daily quest is claimable any daily quest is considered; once one is, only
// that one, until it stops being claimable.
void LocalQuests::CheckDailyQuestReward(const QuestInstance& quest) {
  if (mDailyQuestRewardAcceptable) {
    // With kind 7 stored as claimable, an update of kind 9 ends here. Once 7 stops being
    // acceptable the flag drops, and a later update of 9 can set it.
    if (quest.mKind != mDailyQuestAccetableKind) return;
  } else {
    const auto row = QuestTable::Get(quest.mKind);
    if (!row || row->mType != QuestType::Daily) return;
  }
  mDailyQuestRewardAcceptable = quest.Acceptable();
  if (mDailyQuestRewardAcceptable) mDailyQuestAccetableKind = quest.mKind;
}

void LocalQuests::HandleQuestLoad(NetReader& reader) {
  const int16_t count = reader.ReadI16();
  Log::Info("quests: {0}", count);
  const auto records = WireRecord::ReadList<QuestInstance>(reader, count);
  for (const QuestInstance& record : records) {
    mQuests.push_back(std::make_shared<QuestInstance>(record));
    CheckDailyQuestReward(record);
  }
  mQuestChain.SetupChains();
  mQuestLoaded = true;
}

void LocalQuests::HandleQuestUpdate(NetReader& reader) {
  auto update = std::make_shared<QuestInstance>();
  update->Read(reader);
  if (const QuestPtr held = Find(update->mKind)) {
    // The held object is changed in place, so pointers handed out earlier see the new values.
    held->mProgression = update->mProgression;
    held->mStatus = update->mStatus;
  } else {
    mQuests.push_back(update);
  }
  mQuestChain.UpdateChainsByQuest(update);
  CheckDailyQuestReward(*update);
}

void LocalQuests::HandleQuestRemove(NetReader& reader) {
  const int32_t kind = reader.ReadI32();
  std::erase_if(mQuests, [kind](const QuestPtr& quest) { return quest->mKind == kind; });
}

void LocalQuests::OnLogout() { Clear(); }

void LocalQuests::Awake() {
  Clear();
  TcpServerProxy& world = ServerProxyManager::worldServerProxy();
  world.Subscribe(PlayerMessage::QuestLoad, this, &LocalQuests::HandleQuestLoad);
  world.Subscribe(PlayerMessage::QuestUpdate, this, &LocalQuests::HandleQuestUpdate);
  world.Subscribe(PlayerMessage::QuestRemove, this, &LocalQuests::HandleQuestRemove);
  Events::Subscribe(EventEnum::Logout, this, &LocalQuests::OnLogout);
}

void LocalQuests::Register() {
  ComponentRegistry::Register<LocalQuests>("LocalQuests");
  // The quest order of the tables reads the player's records from here.
  QuestTable::SetQuestLookup([](int32_t kind) -> std::optional<QuestTable::QuestProgress> {
    // No record gives nullopt, which keeps a quest the server has not reported apart from one with
    // progression 0.
    const QuestInstance* quest = GetQuest(kind);
    if (!quest) return std::nullopt;
    return QuestTable::QuestProgress{quest->mProgression, quest->mStatus};
  });
}
