#pragma once
// BattleModeRanging: the Ranging boss, fought against enemy proxies and scored by the
// damage the player's heroes deal and the boss lives they take. A battle fought to its
// end (by the time limit or by either side falling) is reported as a victory, one given
// up as a defeat; before the end report (171) the two scores go to the server (3043).
// The scores stay readable after the battle for the result screen. Main thread only.

#include <cstdint>

#include "battle/EnemyProxy.h"
#include "battle/modes/BattleModeChapterIntro.h"

class BattleModeRanging : public BattleModeChapterIntro {
 public:
  void Init() override;
  void PostLoad() override { EnemyProxy::CreateForEnemyDescriptions(); }
  void End(BattleResult result) override;
  void Abort() override { End(BattleResult::Undecided); }

  // Damage dealt by the player's heroes in the last Ranging battle, each hero's cut to
  // a whole number toward zero.
  static int64_t TotalDamge() { return mTotalDamge; }
  // Boss lives taken in the last Ranging battle.
  static int32_t DropNumber() { return mDropNumber; }

 private:
  static int64_t mTotalDamge;
  static int32_t mDropNumber;
};
