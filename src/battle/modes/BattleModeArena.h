#pragma once
// BattleModeArena: an arena battle (and the two test modes the entrance runs in this
// class) against another player's team, spawned in formation from the set-up record.
// The time limit is the arena module's, with no lower bound; every enemy that dies (not
// while being revived) is reported to the server; the server's outcome record (176)
// replaces the held one for the result screen. Giving up is a defeat. Main thread only.

#include <cstdint>
#include <optional>

#include "battle/modes/BattleModeChapterIntro.h"

class BattleModeArena : public BattleModeChapterIntro {
 public:
  struct Outcome {
    int16_t mSubtierOffset = 0;
    int32_t mBasePoint = 0;
    int32_t mPerformancePoint = 0;
    int32_t mPaybackPoint = 0;
    int16_t mNumKills = 0;
  };

  void Init() override;
  void PostLoad() override { SpawnEnemyPawns(nullptr, nullptr); }
  void Abort() override { End(BattleResult::Defeat); }

  // None until the server sends it.
  const std::optional<Outcome>& outcome() const { return mOutcome; }

 private:
  void OnPawnSpawn(BattlePawnView* pawn);
  void OnPawnDeath(BattlePawnView* pawn);
  void HandleBattleArenaOffset(NetReader& reader);

  std::optional<Outcome> mOutcome;
};
