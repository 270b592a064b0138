#pragma once
// SelfCondition: the two hit point tests that self-conditioned effect appliers put to
// their own pawn. Both bounds are inclusive, unlike the strict HpBelow and HpAbove
// filters.

class BattlePawnView;

class SelfCondition {
 public:
  using Predicate = bool (*)(const BattlePawnView& pawn, float threshold);

  // The pawn's hit point proportion is at or above the threshold.
  static bool WhenHpIsAbove(const BattlePawnView& pawn, float threshold);
  // The pawn's hit point proportion is at or below the threshold.
  static bool WhenHpIsBelow(const BattlePawnView& pawn, float threshold);
};
