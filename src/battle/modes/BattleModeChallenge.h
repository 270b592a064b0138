#pragma once
// BattleModeChallenge: the challenge battles. Enemies enter through enemy proxies like
// in the campaign, without dialogues and without a time limit; every described enemy
// that falls is reported to the server. Giving up is a defeat. Main thread only.

#include <cstdint>

#include "battle/modes/BattleModeChapterIntro.h"

class BattleModeChallenge : public BattleModeChapterIntro {
 public:
  void PostLoad() override;
  void Abort() override { End(BattleResult::Defeat); }

  int32_t defeatEnemyCount() const { return mDefeatEnemyCount; }

 private:
  void OnPawnDeath(BattlePawnView* pawn);

  int32_t mDefeatEnemyCount = 0;
};
