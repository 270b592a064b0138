#pragma once
// BattleState: where a battle stands, from its scene loading to its end.

#include <cstdint>

enum class BattleState : int32_t {
  Nothing = 0,
  Loading = 1,
  PostLoading = 2,
  ChapterSequence = 3,
  PreBattleSequence = 4,
  Countdown = 5,
  InProgress = 6,
  EndPending = 7,
  EndCountdown = 8,
  EndBattleSequence = 9,
  PostBattle = 10,
  Ended = 11,
};
