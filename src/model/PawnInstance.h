#pragma once
// PawnInstance: an owned hero with its three strategy presets. Copies are deep: the
// limit-break points and the strategies are held by value.

#include <array>
#include <cstddef>
#include <cstdint>

#include "model/BattleStrategy.h"

class NetReader;

namespace DataStructure {

class PawnInstance {
 public:
  // Bytes on the wire.
  static constexpr std::size_t kWireSize = 138;

  void Read(NetReader& reader);

  // A hero record with three new (all-zero) strategies and every other field 0.
  static PawnInstance CreateDefault() { return PawnInstance(); }
  PawnInstance Clone() const { return *this; }

  int32_t mID = 0;    // hero instance id
  int32_t mKind = 0;  // row of the hero table
  int16_t mVariant = 0;
  int16_t mRarity = 0;  // stars
  int16_t mLevel = 0;
  int32_t mExperience = 0;  // within the level
  int16_t mLimitBreakCount = 0;
  std::array<int16_t, 4> mLimitBreakPoints{};  // vitality, strength, dexterity, wisdom
  int16_t mFavorite = 0;                       // non-zero when a favourite
  int16_t mAwakeningTier = 0;
  int64_t mAidID = 0;  // the aid entry that lends this hero, 0 when none
  int64_t mLastUpgradeTime = 0;
  std::array<BattleStrategy, 3> mStrategy;  // the three strategy presets
};

}  // namespace DataStructure
