// The battle seeder: each battle of a run, however it starts, draws its random sequence
// and the engine's generator from the run's seed plus its number as it loads.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "battle/BattleState.h"
#include "core/EventEnum.h"
#include "core/Events.h"
#include "core/MathU.h"
#include "platform/Engine.h"
#include "platform/PlatformComponents.h"
#include "platform/Random.h"
#include "tools/BattleSeeder.h"

namespace {

// The next draws of the battle sequence and of the engine's generator.
struct Draws {
  std::vector<int32_t> sequence;
  std::vector<float> engine;
  bool operator==(const Draws&) const = default;
};

Draws Draw() {
  Draws d;
  for (int i = 0; i < 4; ++i) {
    d.sequence.push_back(MathU::RandSeq());
    d.engine.push_back(Random::Value());
  }
  return d;
}

Draws SeededWith(int32_t seed) {
  BattleSeeder::SeedBattle(seed);
  return Draw();
}

TEST(BattleSeederTest, EachLoadingBattleDrawsFromTheSeedPlusItsNumber) {
  RegisterPlatformComponents();
  Engine engine;
  BattleSeeder* seeder = BattleSeeder::Create(2147483646);
  engine.Step(1.0f / 60.0f);
  const Draws first = SeededWith(2147483646), second = SeededWith(2147483647),
              third = SeededWith(-2147483647 - 1);  // wraps past the top of the range
  EXPECT_NE(first, second);

  MathU::SrandSeq(99);  // as a battle mode does from the clock when it wakes
  Events::Invoke(EventEnum::BattleStateChange, BattleState::Loading);
  EXPECT_EQ(Draw(), first);
  // The battle's other states leave its sequence alone.
  Events::Invoke(EventEnum::BattleStateChange, BattleState::InProgress);
  Events::Invoke(EventEnum::BattleStateChange, BattleState::Ended);
  MathU::SrandSeq(99);
  Events::Invoke(EventEnum::BattleStateChange, BattleState::Loading);
  EXPECT_EQ(Draw(), second);
  Events::Invoke(EventEnum::BattleStateChange, BattleState::Loading);
  EXPECT_EQ(Draw(), third);
  EXPECT_EQ(seeder->battlesSeeded(), 3);
  Random::Install(nullptr);
}

}  // namespace
