#pragma once
// BattleSeeder: fixes the random sequences of the battles a run plays, however they
// start (the offline tool's battle button, a campaign battle): battle n of the run (from
// 0) draws its random sequence and the engine's generator from seed + n instead of the
// clock, so that a run, and every picture of it, repeats. SeedBattle is the seeding
// itself, which the headless battle list (ServerlessBattleRunner) does by its own
// numbering. It lives on an object kept across scenes. Main thread only.

#include <cstdint>

#include "battle/BattleState.h"
#include "platform/Component.h"

class BattleSeeder : public Component {
 public:
  // A seeder on a new object kept across scenes.
  static BattleSeeder* Create(int32_t seed);

  // seed + index, wrapping around at the ends of the 32-bit range.
  static int32_t SeedOf(int32_t seed, int32_t index);
  // Seeds the battle that is loading: its random sequence and the engine's generator
  // (a few battle choices and the cosmetic draws come from it).
  static void SeedBattle(int32_t seed);

  int32_t battlesSeeded() const { return mBattles; }

 protected:
  void Awake() override;

 private:
  void HandleBattleStateChange(BattleState state);

  int32_t mSeed = 0;
  int32_t mBattles = 0;
};
