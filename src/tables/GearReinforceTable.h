#pragma once
// GearReinforceTable ("GearReinforceData"): the quality steps of weapons and armour,
// per rarity 1 to 5: the experience a step needs, its silver price per experience
// point, its material and success rate. Rows keep file order and a lookup takes the
// first row of a (quality, rarity) pair. It answers how far added experience carries
// a piece, what is left over, and what the steps cost.
//
// A piece is given by its rarity, its current quality and the experience it already
// holds toward the next quality. A step without a row is passed over: it needs and
// costs nothing.

#include <array>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "tables/KeyedTable.h"

class GearReinforceTable : public ListTable<GearReinforceTable> {
 public:
  struct Data {
    int16_t mQuality = 0;  // the quality this step reaches
    int16_t mMinRarity = 0;
    int32_t mMaterialCount = 0;
    int32_t mMoneyPrice = 0;   // silver per experience point put into this step
    int32_t mSuccessRate = 0;  // out of baseRate
    float mScale = 0.0f;
    int16_t mRequiresMatchingSubtype = 0;
    int32_t mRarity = 0;  // 1 to 5
    int32_t mRequireExp = 0;
  };

  // The scale of mSuccessRate.
  static constexpr int32_t baseRate = 10000;

  static constexpr std::string_view kAsset = "GearReinforceData";
  static std::shared_ptr<Data> ReadRow(TableReader& row);

  static std::shared_ptr<Data> Get(int16_t quality, int32_t rarity);
  // The highest quality of any row of the rarity; 0 outside 1 to 5.
  static int32_t MaxQualityAtRarity(int32_t rarity);

  // The quality the piece reaches with addedExp more experience (never past the
  // rarity's highest quality).
  static int32_t GetReachedQuality(int32_t rarity, int16_t quality, int32_t experience, int32_t addedExp);
  // The experience left in hand once the steps that addedExp completes are paid.
  static int32_t GetExpToSpare(int32_t rarity, int16_t quality, int32_t experience, int32_t addedExp);
  // The material of the steps from quality + 1 up to the reached quality.
  static int32_t GetMaterialCost(int32_t rarity, int16_t quality, int32_t experience, int32_t addedExp);
  // The silver that putting addedExp into the piece costs, step by step at each
  // step's price, accumulated in single precision and truncated.
  static int32_t GetSilverCost(int32_t rarity, int16_t quality, int32_t experience, int32_t addedExp);
  // The experience still needed to reach nextQuality (no cap at the highest quality).
  static int32_t GetExpRequired(int32_t rarity, int16_t quality, int32_t experience, int32_t nextQuality);

  static void Clear();

 private:
  static inline std::array<int32_t, 5> mMaxQualityList{};
};
