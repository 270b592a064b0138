#pragma once
// BattleModeFriendly: a friendly match against another player's team, spawned in
// formation from the set-up record; no time limit, no reports beside the end report.
// Giving up is a defeat. Main thread only.

#include "battle/modes/BattleModeChapterIntro.h"

class BattleModeFriendly : public BattleModeChapterIntro {
 public:
  void PostLoad() override { SpawnEnemyPawns(nullptr, nullptr); }
  void Abort() override { End(BattleResult::Defeat); }
};
