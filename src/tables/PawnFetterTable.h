#pragma once
// PawnFetterTable: the bonds between heroes (asset "PawnFetterData"), a list in text
// order (duplicates kept; searches find the first). Columns: kind (i32); three members,
// each hero kind (i32), x, y (f32); three steps, each needed rarity (i16), needed
// member count (i16), gear kind granted (i32); name key (i32); list banner and set-up
// banner (texts, as they stand).

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "tables/KeyedTable.h"

class PawnFetterTable : public ListTable<PawnFetterTable> {
 public:
  static constexpr size_t kMembers = 3;
  static constexpr size_t kSteps = 3;

  struct CondData {
    int16_t mNeedRarity = 0;
    int16_t mNeedPawnCount = 0;
    int32_t mGearIndex = 0;
  };

  struct Position {
    float mX = 0.0f;
    float mY = 0.0f;
  };

  struct Data {
    int32_t mKind = 0;
    std::array<int32_t, kMembers> mPawnKind{};
    std::array<Position, kMembers> mPos{};
    std::array<CondData, kSteps> mCondData{};
    int32_t mNameKey = 0;
    std::string mListBannerName;
    std::string mSetBannerName;

    // Whether raising a member from presetRarity to checkRarity crosses some step's
    // needed rarity; false when presetRarity >= checkRarity.
    bool IsNextRarity(int16_t presetRarity, int16_t checkRarity) const;
  };

  static constexpr std::string_view kAsset = "PawnFetterData";
  static constexpr auto kLookupKey = &Data::mKind;
  static std::shared_ptr<Data> ReadRow(TableReader& row);
};
