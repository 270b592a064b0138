#pragma once
// ArenaTierTable ("ArenaTierData"): the ten Arena tiers, each with its name, number of
// sub-tiers (the pips the screens draw), flavour line and promotion rewards. The tier
// itself comes from the account record and battle results, never from points.
//
// The rows sit in one array of ten slots, indexed by tier, that lives for the whole
// process. Loading does not empty it: each row is stored at the slot its tier names,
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
#include "tables/MerchInfo.h"
#include "tables/Table.h"

class ArenaTierTable : public Table {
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

  std::string_view assetname() const override { return "ArenaTierData"; }
  void Load(std::string_view text, bool ignoreMeta) override;

  // The row of a tier 0 to 9; null for any other tier and for a slot no text filled.
  static std::shared_ptr<Data> Get(int16_t tier);
  // Appends the tier's rewards whose type is not 0, in slot order; the table's own
  // triples, not copies. Nothing for a tier without a row.
  static void GetValidRewardList(int16_t tier, std::vector<std::shared_ptr<MerchInfo>>& list);
  // The ten slots; some may be empty.
  static const Slots& GetAll() { return mDataList; }
  // Empties every slot, as at process start. Loading never calls it.
  static void Clear() { mDataList = {}; }

 private:
  static inline Slots mDataList;
};
