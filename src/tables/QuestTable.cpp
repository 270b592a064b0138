/*
 * Reads quest rows and ranks quests for display order. Both Comparer overloads end in one Compare,
 * which sorts first by the group GroupOf derives from the player's record and then by kind. The
 * record comes through the installed lookup, so the order can change between calls while the table
 * stays the same.
 */
#include "tables/QuestTable.h"

#include "tables/TableReader.h"

std::shared_ptr<QuestTable::Data> QuestTable::ReadRow(TableReader& row) {
  auto data = std::make_shared<Data>();
  data->mKind = row.ReadInt32();
  data->mType = row.ReadEnum<QuestType>();
  data->mSubType = row.ReadInt32();
  data->mCondition = row.ReadEnum<QuestCondition>();
  data->mConditionType = row.ReadEnum<QuestConditionType>();
  data->mConditionKey = row.ReadInt32();
  data->mConditionReq = row.ReadInt32();
  data->mNameKey = row.ReadString();
  data->mDescKey = row.ReadString();
  for (auto& reward : data->mRewards) reward = MerchInfo::Read(row);
  return data;
}

void QuestTable::GetValidMerchInfoList(int32_t kind, std::vector<std::shared_ptr<MerchInfo>>& list) {
  const auto row = Get(kind);
  if (!row) return;
  for (const auto& reward : row->mRewards) {
    // The caller's list is appended to, not cleared, and shares the stored triples, so changing
    // one changes the table's row.
    if (reward && reward->mType != MerchType::Nothing) list.push_back(reward);
  }
}

namespace {

// The three groups of the quest order, in order.
enum class QuestGroup { Ready = 0, Open = 1, Claimed = 2 };

// The group of a quest kind; `requirement` is null when the kind has no row, and
// such a quest is never ready.
QuestGroup GroupOf(const QuestTable::QuestLookup& lookup, int32_t kind, const int32_t* requirement) {
  if (!lookup) return QuestGroup::Open;
  const auto record = lookup(kind);
  if (!record) return QuestGroup::Open;
  // Claimed is tested before progress: a claimed quest at 12 of 10 still sorts last.
  if (record->mStatus == QuestStatusFlags::RewardAccepted) return QuestGroup::Claimed;
  // Reaching the requirement exactly is enough: 10 of 10 is ready, 9 of 10 stays open.
  if (requirement && record->mProgression >= *requirement) return QuestGroup::Ready;
  return QuestGroup::Open;
}

int Compare(const QuestTable::QuestLookup& lookup, int32_t kindA, const int32_t* reqA, int32_t kindB,
            const int32_t* reqB) {
  const int groupA = static_cast<int>(GroupOf(lookup, kindA, reqA));
  const int groupB = static_cast<int>(GroupOf(lookup, kindB, reqB));
  if (groupA != groupB) return groupA < groupB ? -1 : 1;
  // Comparing instead of subtracting avoids overflow for kinds far apart.
  return kindA < kindB ? -1 : (kindA > kindB ? 1 : 0);
}

}  // namespace

int QuestTable::Comparer(const Data& a, const Data& b) {
  return Compare(mQuestLookup, a.mKind, &a.mConditionReq, b.mKind, &b.mConditionReq);
}

int QuestTable::Comparer(int32_t kindA, int32_t kindB) {
  const auto rowA = Get(kindA);
  const auto rowB = Get(kindB);
  // The pointers reach into the rows, which rowA and rowB keep alive during the call.
  return Compare(mQuestLookup, kindA, rowA ? &rowA->mConditionReq : nullptr, kindB,
                 rowB ? &rowB->mConditionReq : nullptr);
}
