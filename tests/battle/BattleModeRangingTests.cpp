// The Ranging mode: its time limit, and the end that reports the damage dealt and the
// boss lives taken (3043) before the end report (171), a battle fought to its end being a
// victory and one given up a defeat.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BattleModeTestFixture.h"
#include "battle/modes/BattleModeRanging.h"

namespace {

class BattleModeRangingTest : public BattleModeTestFixture {};

TEST_F(BattleModeRangingTest, TimeLimitIsTheRangingModulesFromOneSecond) {
  for (const auto& [duration, hasLimit] : std::vector<std::pair<int32_t, bool>>{{0, false}, {1, true}, {90, true}}) {
    Configure({{configuration::kRanging, duration}});
    ASSERT_EQ(ServerReplication::rangingModule().mBattleDuration, duration);
    auto* mode = Start<BattleModeRanging>(BattleMode::Ranging);
    EXPECT_EQ(mode->hasTimeLimit(), hasLimit) << duration;
    EXPECT_FLOAT_EQ(mode->timeLimit(), hasLimit ? static_cast<float>(duration) : 0.0f);
    GameObject::DestroyImmediate(&mode->gameObject());
    BattleStatics::Clear();
  }
}

// Heroes of team 1 add their damage, each cut toward zero (10.7 + 20.6 = 30); the enemy,
// a unit without hero id and a broken total add nothing. Without a multi-life monster
// no boss life is counted.
TEST_F(BattleModeRangingTest, EndReportsDamageAndDropsThenTheResult) {
  struct Case {
    BattleResult verdict;  // Undecided: given up
    BattleResult reported;
  };
  const std::vector<Case> cases = {
      {BattleResult::Victory, BattleResult::Victory},
      {BattleResult::Defeat, BattleResult::Victory},  // the heroes all fell
      {BattleResult::Draw, BattleResult::Victory},
      {BattleResult::Undecided, BattleResult::Defeat},
  };
  for (const Case& c : cases) {
    auto* mode = Start<BattleModeRanging>(BattleMode::Ranging);
    mUnits.clear();
    TestUnit& first = Raise(1, 1);
    first.mHeroId = 31;
    first.mStats.mDamageDealt = 10.7f;
    TestUnit& second = Raise(2, 1);
    second.mHeroId = 32;
    second.mStats.mDamageDealt = 20.6f;
    second.mAlive = false;
    TestUnit& broken = Raise(3, 1);
    broken.mHeroId = 33;
    broken.mStats.mDamageDealt = 1e30f;
    Raise(4, 1).mStats.mDamageDealt = 500.0f;  // no hero of the account
    Raise(5, 2).mStats.mDamageDealt = 800.0f;

    if (c.verdict == BattleResult::Undecided) mode->Abort();
    else mode->End(c.verdict);

    EXPECT_EQ(mode->state(), BattleState::EndPending);
    EXPECT_EQ(BattleModeRanging::TotalDamge(), 30);
    EXPECT_EQ(BattleModeRanging::DropNumber(), 0);
    EXPECT_EQ(BattleModeBase::pendingResult(), c.reported);
    EXPECT_EQ(NextFrameHex(),
              "1000e30b"
              "00000000"
              "1e00000000000000");
    const std::string end = NextFrameHex();
    EXPECT_EQ(end.substr(0, 16),
              std::string("9200ab00") + (c.reported == BattleResult::Victory ? "0100" : "0200") + "0300")
        << "171 follows with the three heroes";
    EXPECT_EQ(end.substr(16, 12), "1f0000000100");
    EXPECT_EQ(end.substr(108, 12), "200000000000") << "the fallen hero is reported dead";
    GameObject::DestroyImmediate(&mode->gameObject());
    BattleStatics::Clear();
  }
  // The scores stay for the result screen until the next Ranging battle starts.
  EXPECT_EQ(BattleModeRanging::TotalDamge(), 30);
  Start<BattleModeRanging>(BattleMode::Ranging);
  EXPECT_EQ(BattleModeRanging::TotalDamge(), 0);
}

}  // namespace
