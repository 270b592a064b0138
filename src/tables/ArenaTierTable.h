#pragma once
// ArenaTierTable ("ArenaTierData"): the ten Arena tiers, each with its name, number of
// sub-tiers (the pips the screens draw), flavour line and promotion rewards. The tier
// itself comes from the account record and battle results, never from points.
//
// The rows are keyed by tier and also sit in an array of ten slots, indexed by tier,
// that lives for the whole process. Loading empties neither: each row is stored under
// its tier,
// so a later row of the same tier replaces the earlier one and a slot the text does
// not name keeps what it held (empty until some text fills it). A tier outside 0 to 9
// fails the load.
//
// Columns: tier (i16), name key, sub-tiers (i16), base points of a victory and of a
// defeat (f32, kept, read by nothing), flavour key, three reward triples (type 0: an
// empty slot).

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/Defines.h"
#include "tables/KeyedTable.h"
#include "tables/MerchInfo.h"

class ArenaTierTable : public KeyedTable<ArenaTierTable, int16_t> {
 public:
  static constexpr size_t kTiers = static_cast<size_t>(Defines::NumArenaTiers);
  static constexpr size_t kRewardSlots = static_cast<size_t>(Defines::MaxArenaTierRewards);

  struct Data {
    int16_t mTier = 0;
    std::string mNameKey;
    int16_t mSubTiers = 0;
    float mBasePoint = 0.0f;
    float mBasePointDefeat = 0.0f;
    std::array<std::shared_ptr<MerchInfo>, kRewardSlots> mRewards;  // always three, some of type 0
    std::string mFlavorKey;
  };

  using Slots = std::array<std::shared_ptr<Data>, kTiers>;

  static constexpr std::string_view kAsset = "ArenaTierData";
  static constexpr auto kKey = &Data::mTier;
  static constexpr DuplicateKeys kDuplicates = DuplicateKeys::Replace;
  // A tier outside 0 to 9 fails the load.
  static std::shared_ptr<Data> ReadRow(TableReader& row);
  // Loading does not empty the table: slots the text does not name keep their rows
  // from an earlier load.
  static constexpr bool kClearOnLoad = false;

  // Get(tier): the row of a tier 0 to 9; null for any other tier and for a slot no
  // text filled.
  // Appends the tier's rewards whose type is not 0, in slot order; the table's own
  // triples, not copies. Nothing for a tier without a row.
  static void GetValidRewardList(int16_t tier, std::vector<std::shared_ptr<MerchInfo>>& list);
  // The ten slots; some may be empty.
  static const Slots& GetAll() { return mDataList; }
  // Empties every slot, as at process start. Loading never calls it.
  static void Clear() {
    KeyedTable::Clear();
    mDataList = {};
  }

 private:
  friend class TableBase<ArenaTierTable>;
  static void Added(const std::shared_ptr<Data>& row) { mDataList[static_cast<size_t>(row->mTier)] = row; }

  static inline Slots mDataList;
};
