// The Xarena series: rounds fought and rounds recorded without a battle, when the series
// goes on and when it is decided, the one report (3477) of the whole series, the
// statistics kept past a round's units, giving up, and the server's answer.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "BattleModeTestFixture.h"
#include "battle/modes/BattleModeXarena.h"
#include "model/PawnBattleInfoAggregation.h"
#include "model/PawnView.h"

namespace {

using R = BattleResult;

// A team record of one member per hero id (kind 101; id 0 leaves the slot empty).
BattlePersistentInfo::Team XarenaTeamOf(const std::vector<int32_t>& ids) {
  BattlePersistentInfo::Team team;
  for (const int32_t id : ids) {
    auto member = std::make_shared<DataStructure::PawnBattleInfoAggregation>();
    member->mPawnInstance.mID = id;
    member->mPawnInstance.mKind = id > 0 ? 101 : 0;
    team.push_back(member);
  }
  return team;
}

// The 42-byte statistics block: alive flag, final blows, damage dealt, the rest 0.
std::string Stats(bool alive, int finalBlows, const std::string& damageHex) {
  return std::string(alive ? "0100" : "0000") + "0" + std::to_string(finalBlows) + "000000" + "00000000" + damageHex +
         std::string(56, '0');
}

class BattleModeXarenaTest : public BattleModeTestFixture {
 protected:
  void SetUp() override {
    BattleModeTestFixture::SetUp();
    BattleModeXarena::ClearStaticData();
    BattleModeHooks::terseResultScreen = [this](BattleResult result, const std::function<void()>& onContinue) {
      mTerse.push_back(result);
      mContinue = onContinue;
    };
    BattleModeHooks::xarenaGoonBattle = [this] { ++mGoon; };
    BattleModeHooks::multiTeamResultScreen = [this](std::span<const BattleResult>,
                                                    const BattleModeXarena::RoundTeams&) { ++mMultiTeamShown; };
    BattleModeHooks::xarenaShowEmptyBattleEnd = [this](std::span<const BattleResult>,
                                                       const BattleModeXarena::RoundTeams&) { ++mEmptyEndShown; };
  }
  void TearDown() override {
    if (mMode) GameObject::DestroyImmediate(&mMode->gameObject());
    BattleModeXarena::ClearStaticData();
    BattleModeTestFixture::TearDown();
  }

  // Starts the round with the given teams on the set-up record.
  void StartRound(int32_t round) {
    if (mMode) GameObject::DestroyImmediate(&mMode->gameObject());
    BattleStatics::Clear();
    BattlePersistentInfo::SetRound(round);
    mMode = Start<BattleModeXarena>(BattleMode::Xarena);
  }
  // A fighting hero of the player with its hero view; an enemy hero without one.
  TestUnit& Hero(int32_t unit, int32_t heroId) {
    TestUnit& hero = Raise(unit, 1);
    hero.mHeroId = heroId;
    hero.mHeroView = std::make_shared<Wrapper::Pawn>(101, heroId, 1, 1);
    return hero;
  }
  void FightRound(int32_t round, BattleResult result) {
    StartRound(round);
    Hero(1, 31).mStats.mFinalBlows = 1;
    Raise(2, 2);
    mMode->End(result);
  }

  BattleModeXarena* mMode = nullptr;
  std::vector<BattleResult> mTerse;
  std::function<void()> mContinue;
  int mGoon = 0;
  int mMultiTeamShown = 0;
  int mEmptyEndShown = 0;
};

// Won, not fought for want of a player team, lost: the series is decided by round 2 and
// reported whole. Round 0's statistics are the objects its units had, read after the
// units are gone; the empty round reports no hero of the player.
TEST_F(BattleModeXarenaTest, SeriesOfAWinAnEmptyRoundAndALossIsReportedWhole) {
  StartRound(0);
  TestUnit& first = Hero(1, 31);
  Raise(2, 2);
  first.mStats.mFinalBlows = 2;
  mMode->End(R::Victory);
  EXPECT_EQ(mMode->state(), BattleState::EndPending);
  EXPECT_EQ(mTerse, (std::vector<R>{R::Victory}));
  EXPECT_TRUE(NothingSent()) << "the series goes on";
  ASSERT_TRUE(mContinue);
  mContinue();
  EXPECT_EQ(mGoon, 1);
  first.mStats.mDamageDealt = 1.5f;  // the table holds the unit's own statistics object
  mUnits.clear();

  BattlePersistentInfo::SetRound(1);
  BattlePersistentInfo::SetPlayerTeam(XarenaTeamOf({0}));
  BattlePersistentInfo::SetEnemyTeam(XarenaTeamOf({41, 42}), false);
  ASSERT_TRUE(BattlePersistentInfo::IsPlayerTeamEmpty());
  int goneOn = 0;
  BattleModeXarena::ProcessEmptyTeamEnd(R::Defeat, [&] { ++goneOn; });
  EXPECT_EQ(goneOn, 1);
  ASSERT_TRUE(BattleModeXarena::teams()[1]);
  EXPECT_EQ(BattleModeXarena::teams()[1]->size(), 2u) << "the enemy team is recorded";
  EXPECT_TRUE(NothingSent());

  StartRound(2);
  TestUnit& last = Hero(1, 33);
  last.mAlive = false;
  Raise(2, 2);
  mMode->End(R::Defeat);
  EXPECT_EQ(mTerse.size(), 1u) << "no terse screen for the deciding round";
  EXPECT_EQ(BattleModeXarena::battleRound(), 3);
  // 112 bytes; 3 rounds: Victory, Defeat, Defeat; round 0: hero 31; round 1: none;
  // round 2: hero 33, dead.
  EXPECT_EQ(NextFrameHex(), std::string("7000950d") + "03000000" + "010002000200" + "0100" + "1f000000" +
                                Stats(true, 2, "0000c03f") + "0000" + "0100" + "21000000" +
                                Stats(false, 0, "00000000"));
  EXPECT_EQ(mMode->state(), BattleState::EndPending) << "until the server answers";
  BattleModeXarena::OnBattleEnd();
  EXPECT_EQ(mMode->state(), BattleState::EndCountdown);
  EXPECT_EQ(mMultiTeamShown, 1);
  EXPECT_EQ(mEmptyEndShown, 0);
}

// Fought rounds count wins and losses; rounds without a battle count only wins.
TEST_F(BattleModeXarenaTest, WhenTheSeriesIsDecided) {
  struct Case {
    const char* name;
    std::vector<std::pair<bool, BattleResult>> rounds;  // fought?, result
    int32_t reportedRounds;                             // 0: the series goes on
  };
  const std::vector<Case> cases = {
      {"two wins", {{true, R::Victory}, {true, R::Victory}}, 2},
      {"a win and a loss", {{true, R::Victory}, {true, R::Defeat}}, 0},
      {"two fought losses", {{true, R::Defeat}, {true, R::Defeat}}, 2},
      {"a fought and an empty loss", {{true, R::Defeat}, {false, R::Defeat}}, 0},
      {"two empty losses", {{false, R::Defeat}, {false, R::Defeat}}, 0},
      {"two empty wins", {{false, R::Victory}, {false, R::Victory}}, 2},
      {"round 2 always decides", {{true, R::Victory}, {true, R::Defeat}, {false, R::Defeat}}, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BattleModeXarena::ClearStaticData();
    mGoon = 0;
    int goneOn = 0;
    for (std::size_t round = 0; round < c.rounds.size(); ++round) {
      const auto [fought, result] = c.rounds[round];
      if (fought) {
        FightRound(static_cast<int32_t>(round), result);
      } else {
        BattlePersistentInfo::SetRound(static_cast<int32_t>(round));
        BattlePersistentInfo::SetPlayerTeam(XarenaTeamOf({31}));
        BattlePersistentInfo::SetEnemyTeam(XarenaTeamOf({0}), false);
        BattleModeXarena::ProcessEmptyTeamEnd(result, [&] { ++goneOn; });
      }
    }
    if (c.reportedRounds == 0) {
      EXPECT_TRUE(NothingSent());
    } else {
      const std::string frame = NextFrameHex();
      EXPECT_EQ(frame.substr(4, 12), "950d0" + std::to_string(c.reportedRounds) + "000000");
      EXPECT_TRUE(NothingSent());
    }
  }
}

// Giving up in round 0 loses all three rounds, but only round 0 was played: the report
// carries one result and one team block.
TEST_F(BattleModeXarenaTest, GivingUpLosesTheRestOfTheSeries) {
  StartRound(0);
  Hero(1, 31);
  mMode->Abort();
  EXPECT_TRUE(mMode->endAll());
  EXPECT_EQ(BattleModeXarena::results(), (std::array<R, 3>{R::Defeat, R::Defeat, R::Defeat}));
  EXPECT_TRUE(mTerse.empty());
  EXPECT_EQ(NextFrameHex(),
            std::string("3a00950d") + "01000000" + "0200" + "0100" + "1f000000" + Stats(true, 0, "00000000"));
}

// The answer without a running round lets the Xarena cache show the series.
TEST_F(BattleModeXarenaTest, AnswerWithoutABattleGoesToTheCache) {
  BattlePersistentInfo::SetRound(0);
  BattlePersistentInfo::SetPlayerTeam(XarenaTeamOf({31}));
  BattlePersistentInfo::SetEnemyTeam(XarenaTeamOf({0}), false);
  BattleModeXarena::ProcessEmptyTeamEnd(R::Victory, nullptr);
  BattlePersistentInfo::SetRound(1);
  BattleModeXarena::ProcessEmptyTeamEnd(R::Victory, nullptr);
  EXPECT_EQ(NextFrameHex(), std::string("6c00950d") + "02000000" + "01000100" + "0100" + "1f000000" +
                                Stats(true, 0, "00000000") + "0100" + "1f000000" + Stats(true, 0, "00000000"));
  ASSERT_EQ(BattleModeXarena::Instance(), nullptr);
  BattleModeXarena::OnBattleEnd();
  EXPECT_EQ(mEmptyEndShown, 1);
  EXPECT_EQ(mMultiTeamShown, 0);
}

// A round is limited by the configuration's duration; without one (0 or below) it has
// no limit, where a limit of 0 would end every round by time-out at its kick-off.
TEST_F(BattleModeXarenaTest, RoundsFightToTheConfiguredDurationOrWithoutALimit) {
  const struct {
    int32_t duration;
    bool limited;
  } cases[] = {{180, true}, {1, true}, {0, false}, {-5, false}};
  for (const auto& c : cases) {
    Configure({{configuration::kXarena, c.duration}});
    StartRound(0);
    EXPECT_EQ(mMode->hasTimeLimit(), c.limited) << c.duration;
    EXPECT_FLOAT_EQ(mMode->timeLimit(), c.limited ? static_cast<float>(c.duration) : 0.0f) << c.duration;
  }
}

}  // namespace
