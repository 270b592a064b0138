#pragma once
// PawnFilter: one fodder requirement of a hero merge or over-limit step, as the merge
// and over-limit tables store it (and the limit-break screen builds it). Every field
// is 0 for "any".

#include <cstdint>

class PawnFilter {
 public:
  int32_t mPawn = 0;     // hero kind
  int32_t mRarity = 0;   // rarity
  int32_t mClasses = 0;  // base class, compared for equality with the hero row's
  int32_t mFaction = 0;  // faction

  // The order over-limit filters are matched in: hero kind, then rarity, then faction,
  // each ascending (so filters for any hero come first); the class is not compared.
  static int Comparer_OverLimit(const PawnFilter& l, const PawnFilter& r) {
    if (l.mPawn != r.mPawn) return l.mPawn < r.mPawn ? -1 : 1;
    if (l.mRarity != r.mRarity) return l.mRarity < r.mRarity ? -1 : 1;
    if (l.mFaction != r.mFaction) return l.mFaction < r.mFaction ? -1 : 1;
    return 0;
  }
};
