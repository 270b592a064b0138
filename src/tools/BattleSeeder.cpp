/*
 * Gives each battle of a run its own repeatable seed. Create sets up a lasting component, which
 * listens to state changes from Awake on; at each Loading state it derives a seed from the base
 * seed and its battle counter and passes it to SeedBattle.
 */
#include "tools/BattleSeeder.h"

#include <memory>

#include "core/Events.h"
#include "core/MathU.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/SceneManager.h"

BattleSeeder* BattleSeeder::Create(int32_t seed) {
  GameObject* host = GameObject::Create("BattleSeeder");
  SceneManager::KeepAcrossScenes(host);
  auto* seeder = host->AddComponent<BattleSeeder>();
  seeder->mSeed = seed;
  return seeder;
}

int32_t BattleSeeder::SeedOf(int32_t seed, int32_t index) {
  // Added as unsigned because signed overflow is undefined: 2147483647 and 1 give -2147483648.
  return static_cast<int32_t>(static_cast<uint32_t>(seed) + static_cast<uint32_t>(index));
}

void BattleSeeder::SeedBattle(int32_t seed) {
  MathU::SrandSeq(seed);
  Random::Install(std::make_shared<XorShiftRandom>(seed));
}

void BattleSeeder::Awake() {
  (void)Events::Subscribe(EventEnum::BattleStateChange, this, &BattleSeeder::HandleBattleStateChange);
}

void BattleSeeder::HandleBattleStateChange(BattleState state) {
  // The mode seeded the sequence from the clock when it woke; the first state change
  // comes before anything is spawned or drawn.
  if (state != BattleState::Loading) return;
  // The counter is read before it is raised, so a base seed of 100 gives 100, 101, 102 for
  // successive battles.
  const int32_t seed = SeedOf(mSeed, mBattles++);
  Log::Info("battle {0} seeded with {1}", mBattles, seed);
  SeedBattle(seed);
}
