#pragma once
// MilestoneQuestTable ("MilestoneQuestData"): the quests of each milestone, grouped.
// A row joins the group of its milestone index when that group exists and otherwise
// starts a new group at the end, so the groups follow the order in which indices
// first appear: the text lists the quests of milestone 0 first, then those of 1, and
// so on, with no index skipped. Hot-fix rows are dropped.
//
// Columns: id, quest kind, milestone index (i16; negative fails the load), mandatory
// or optional (i16; 0 = mandatory), order (i16), tip order (i16; below 1 = never a
// tip), description key, picture asset ("null" reads as none).

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tables/KeyedTable.h"

class MilestoneQuestTable : public ListTable<MilestoneQuestTable> {
 public:
  struct Data {
    int32_t mKind = 0;
    int32_t mQuestKind = 0;
    int16_t mMilestoneIndex = 0;
    int16_t mMandatoryOrOptional = 0;
    int16_t mOrder = 0;  // kept with the row; nothing reads it
    int16_t mBubbleOrder = 0;
    std::string mDescKey;
    std::string mImageAsset;
  };

  using Group = std::vector<std::shared_ptr<Data>>;

  static constexpr std::string_view kAsset = "MilestoneQuestData";
  static std::shared_ptr<Data> ReadRow(TableReader& row);

  // A copy of the quests of a group, for the caller to remove from and sort; none
  // outside the groups.
  static std::optional<Group> GetOfMilestone(int16_t index);
  static const std::vector<Group>& GetAll() { return mDataList; }
  static void Clear() {
    ListTable::Clear();
    mDataList.clear();
  }

 private:
  friend class TableBase<MilestoneQuestTable>;
  static void Added(const std::shared_ptr<Data>& row);

  static inline std::vector<Group> mDataList;
};
