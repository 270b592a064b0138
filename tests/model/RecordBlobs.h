#pragma once
// Blobs of the records that other records nest, built from named fields. Values derive
// from a seed so that each nested copy is told apart.

#include <cstdint>

#include "WireBlob.h"

// BattleStrategy, 30 bytes: policies 1+s, 2+s, 3+s with data 10+s.., ultra 4+s with data
// 40+s, support 5+s with data 50+s.
inline WireBlob StrategyBlob(int16_t s) {
  WireBlob b;
  b.I16(static_cast<int16_t>(1 + s)).I16(static_cast<int16_t>(2 + s)).I16(static_cast<int16_t>(3 + s));  // mPolicies
  b.I32(10 + s).I32(20 + s).I32(30 + s);                                                                 // mPolicyData
  b.I16(static_cast<int16_t>(4 + s));  // mUltraPolicies
  b.I32(40 + s);                       // mUltraPolicyData
  b.I16(static_cast<int16_t>(5 + s));  // mSupportPolicies
  b.I32(50 + s);                       // mSupportPolicyData
  return b;
}

// PawnInstance, 138 bytes, for hero id `id`.
inline WireBlob PawnBlob(int32_t id) {
  WireBlob b;
  b.I32(id)        // mID
      .I32(7001)   // mKind
      .I16(2)      // mVariant
      .I16(5)      // mRarity
      .I16(60)     // mLevel
      .I32(12345)  // mExperience
      .I16(3)      // mLimitBreakCount
      .I16(11)
      .I16(12)
      .I16(13)
      .I16(14)                                                           // mLimitBreakPoints: vit, str, dex, wis
      .I16(1)                                                            // mFavorite
      .I16(4)                                                            // mAwakeningTier
      .I64(9'000'000'001)                                                // mAidID
      .I64(1'700'000'000);                                               // mLastUpgradeTime
  b.Raw(StrategyBlob(0)).Raw(StrategyBlob(100)).Raw(StrategyBlob(200));  // mStrategy
  return b;
}

// GearInstance, 68 bytes, for gear id `id`; deviation k is 0.5 + k.
inline WireBlob GearBlob(int32_t id) {
  WireBlob b;
  b.I32(id)       // mID
      .I32(3001)  // mKind
      .I32(77)    // mExclusivePawnID
      .I16(6)     // mQuality
      .I16(9)     // mLevel
      .I32(4321)  // mExperience
      .I32(501)
      .I32(502)
      .I32(503);                                                    // mRolledAbilities
  for (int k = 0; k < 9; ++k) b.F32(0.5f + static_cast<float>(k));  // mParameterDeviation, row by row
  return b;
}
