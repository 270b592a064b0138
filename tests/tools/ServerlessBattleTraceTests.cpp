// The offline runner's battle trace: one line per state change, damage, battle effect
// and death, stamped with the battle time, and nothing without a trace writer.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/BattleComponents.h"
#include "battle/BattleDamage.h"
#include "battle/BattleEffect.h"
#include "battle/BattleModeBase.h"
#include "battle/BattlePersistentInfo.h"
#include "battle/BattleStatics.h"
#include "core/EventEnum.h"
#include "core/Events.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/PlatformComponents.h"
#include "support/BattleTestViews.h"
#include "tools/BattleModeServerless.h"
#include "tools/ServerlessBattleRunner.h"

namespace {

// Begins in progress, spawns no pawns and lifts mElapsedTime into public view, so the test can
// pick the battle time that gets stamped without running a battle.
class TimedMode : public BattleModeServerless {
 public:
  TimedMode() { mState = BattleState::InProgress; }
  using BattleModeServerless::mElapsedTime;
  void SpawnPlayerPawns() override {}
};

class ServerlessBattleTraceTest : public ::testing::Test {
 protected:
  ServerlessBattleTraceTest() {
    RegisterPlatformComponents();
    RegisterBattleComponents();
    BattleStatics::Clear();
    BattlePersistentInfo::Clear();
    // The third argument receives the console lines, gathered in mOut; trace lines take another
    // way, through the writer the test sets later.
    mRunner =
        ServerlessBattleRunner::Create({}, std::nullopt, [this](const std::string& line) { mOut.push_back(line); }, {});
    GameObject* battle = GameObject::Create("Battle");
    mMode = battle->AddComponent<TimedMode>();
    mEngine.Step(1.0f / 16.0f);
    // The first frame may already have printed something, and dropping it leaves mOut with just
    // what the test itself causes.
    mOut.clear();
  }
  ~ServerlessBattleTraceTest() override {
    BattleStatics::Clear();
    BattlePersistentInfo::Clear();
  }

  Engine mEngine;
  ServerlessBattleRunner* mRunner = nullptr;
  TimedMode* mMode = nullptr;
  std::vector<std::string> mOut;
  std::vector<std::string> mTrace;
};

TEST_F(ServerlessBattleTraceTest, EveryTracedEventIsOneStampedLine) {
  // No source, target or ability is filled in, which is why the expected lines read "0 -> 0
  // ability 0".
  DataStructure::BattleDamage damage;
  damage.mType = DamageType::Fixed;
  damage.mDamageFlag = DamageFlag::Critical;
  // 12.5, 20 and 3.25 have exact binary forms, so the printed numbers can be compared as text.
  damage.mNumber = 12.5f;
  damage.mNumberWithOverflow = 20.0f;
  damage.mIsFinalBlow = true;
  DataStructure::BattleEffect effect;
  effect.mType = BattleEffectType::Invincible;
  effect.mEffectData = 3.25f;
  TestUnit unit(100.0f, 100.0f);
  unit.At(5, 2, glm::vec3(0.0f));
  const auto raise = [&] {
    Events::Invoke<DataStructure::BattleDamage*>(EventEnum::Damage, &damage);
    Events::Invoke<DataStructure::BattleEffect*>(EventEnum::BattleEffect, &effect);
    Events::Invoke<DataStructure::BattleEffect*>(EventEnum::BattleEffectOverTime, &effect);
    Events::Invoke<BattlePawnView*>(EventEnum::PawnDeath, &unit);
  };
  raise();
  EXPECT_TRUE(mOut.empty()) << "without a trace writer nothing is traced";

  mRunner->SetTraceWriter([this](const std::string& line) { mTrace.push_back(line); });
  // Stamps carry three decimals: 7.5 becomes "[7.500]".
  mMode->mElapsedTime = 7.5f;
  raise();
  // Raised outside the lambda, because a state change also reaches the console and would spoil the
  // earlier check that mOut is empty.
  Events::Invoke(EventEnum::BattleStateChange, BattleState::EndCountdown);
  const std::string effectLine =
      "0 -> 0 ability 0 type " + std::to_string(static_cast<int>(BattleEffectType::Invincible)) + " value 3.25";
  // Compared as a whole, so count, text and order must all match: one line per event, in the order
  // raised.
  const std::vector<std::string> expected{
      "[7.500] damage 0 -> 0 ability 0 type " + std::to_string(static_cast<int>(DamageType::Fixed)) + " flags " +
          std::to_string(static_cast<int>(DamageFlag::Critical)) + " number 12.5 overflow 20 final",
      "[7.500] effect " + effectLine,
      "[7.500] effect tick " + effectLine,
      "[7.500] death 5 team 2",
      "[7.500] state EndCountdown",
  };
  EXPECT_EQ(mTrace, expected);
  EXPECT_EQ(mOut, std::vector<std::string>{"[7.500] state EndCountdown"}) << "the console keeps only the states";
}

}  // namespace
