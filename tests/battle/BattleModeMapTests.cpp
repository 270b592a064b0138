// The battles of the map modes (Realm, Maze, Explore): their time limits, their end
// reports, the replies each accepts, the Realm's wait for its loot and talent pickers
// (and its time-out), and the way back to the map.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "BattleModeTestFixture.h"
#include "battle/modes/BattleModeExplore.h"
#include "battle/modes/BattleModeMaze.h"
#include "battle/modes/BattleModeRealm.h"
#include "net/NetPacket.h"
#include "platform/Log.h"

namespace {

using R = BattleResult;
using S = BattleState;

// Hero 31 alive with its 3 final blows.
const std::string kAliveHero31 =
    "1f000000"
    "0100"
    "03000000" +
    std::string(72, '0');

class BattleModeMapTest : public BattleModeTestFixture {
 protected:
  void SetUp() override {
    BattleModeTestFixture::SetUp();
    BattleModeBase::SetResultScreen([this](BattleResult result) { mScreens.push_back(result); });
    BattleModeHooks::transitionToExploreFromBattle = [this](BattleMode mode, BattleResult result) {
      mReturns.push_back({mode, result});
    };
    BattleModeHooks::packBattleResult = [](BattleMode, NetPacket& packet) { packet.Push(int32_t{0}); };
    BattleModeHooks::mapEncounter = [this](BattleMode) { return mEncounter; };
    BattleModeHooks::realmAccumulateStats = [this](int32_t hero, const DataStructure::BattleStats& stats) {
      mAccumulated.push_back({hero, stats.mFinalBlows});
    };
    BattleModeHooks::realmObtainablePickerOpen = [this] { return mObtainablePicker; };
    BattleModeHooks::realmTalentPickerOpen = [this] { return mTalentPicker; };
    BattleModeHooks::resultScreenOpen = [this] { return mResultScreenOpen; };
  }
  void TearDown() override {
    BattleModeBase::SetResultScreen({});
    BattleModeTestFixture::TearDown();
  }

  template <class Mode>
  Mode* StartWithHero(BattleMode mode) {
    auto* battle = Start<Mode>(mode);
    mUnits.clear();
    TestUnit& hero = Raise(1, 1);
    hero.mHeroId = 31;
    hero.mStats.mFinalBlows = 3;
    Raise(2, 2);
    return battle;
  }
  void Reply(PlayerMessage message, BattleResult result) {
    Deliver(TestFrame(static_cast<uint16_t>(message)).I16(static_cast<int16_t>(result)));
  }
  // Steps until the mode is in the state; the frames stepped, or -1 past the budget.
  int StepUntil(const BattleModeBase& mode, BattleState state, int budget) {
    for (int i = 1; i <= budget; ++i) {
      Step();
      if (mode.state() == state) return i;
    }
    return -1;
  }

  std::optional<DataStructure::RealmEncounterInstance> mEncounter;
  std::vector<BattleResult> mScreens;
  std::vector<std::pair<BattleMode, BattleResult>> mReturns;
  std::vector<std::pair<int32_t, int32_t>> mAccumulated;
  bool mObtainablePicker = false;
  bool mTalentPicker = false;
  bool mResultScreenOpen = false;
};

TEST_F(BattleModeMapTest, OnlyTheMazeHasATimeLimit) {
  auto* realm = Start<BattleModeRealm>(BattleMode::Realm);
  EXPECT_FALSE(realm->hasTimeLimit());
  EXPECT_FALSE(realm->showOpeningBlackScreen());
  EXPECT_FLOAT_EQ(realm->startCountdown(), 0.5f);
  auto* maze = Start<BattleModeMaze>(BattleMode::Maze);
  EXPECT_TRUE(maze->hasTimeLimit());
  EXPECT_FLOAT_EQ(maze->timeLimit(), 300.0f);
  EXPECT_FALSE(Start<BattleModeExplore>(BattleMode::Explore)->hasTimeLimit());
}

// Each mode's end and giving up, frame by frame. The Maze hears only of a decision; the
// Realm's heroes add the battle's statistics in the Realm cache.
TEST_F(BattleModeMapTest, EndReportsOfEachMode) {
  struct Case {
    const char* name;
    std::function<BattleModeBase*()> start;
    bool abort;
    BattleResult result;  // when not aborted
    std::vector<std::string> frames;
  };
  auto realm = [this] { return StartWithHero<BattleModeRealm>(BattleMode::Realm); };
  auto maze = [this] { return StartWithHero<BattleModeMaze>(BattleMode::Maze); };
  auto explore = [this] { return StartWithHero<BattleModeExplore>(BattleMode::Explore); };
  const std::vector<Case> cases = {
      {"realm victory",
       realm,
       false,
       R::Victory,
       {"3600f503"
        "0100"
        "0100" +
        kAliveHero31}},
      {"realm given up",
       realm,
       true,
       R::Undecided,
       {"3600f503"
        "0200"
        "0100" +
        kAliveHero31}},
      {"maze victory",
       maze,
       false,
       R::Victory,
       {"0a00c91b"
        "0100"
        "00000000",
        "3600ab00"
        "0100"
        "0100" +
            kAliveHero31}},
      {"maze draw",
       maze,
       false,
       R::Draw,
       {"3600ab00"
        "0300"
        "0100" +
        kAliveHero31}},
      {"maze given up",
       maze,
       true,
       R::Undecided,
       {"3600ab00"
        "0000"
        "0100" +
        kAliveHero31}},
      {"explore draw",
       explore,
       false,
       R::Draw,
       {"0a00651b"
        "0300"
        "00000000",
        "3600ab00"
        "0300"
        "0100" +
            kAliveHero31}},
      {"explore given up",
       explore,
       true,
       R::Undecided,
       {"0a00651b"
        "0200"
        "00000000",
        "3600ab00"
        "0200"
        "0100" +
            kAliveHero31}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    mAccumulated.clear();
    BattleModeBase* mode = c.start();
    if (c.abort) mode->Abort();
    else mode->End(c.result);
    EXPECT_EQ(mode->state(), S::EndPending);
    for (const std::string& frame : c.frames) EXPECT_EQ(NextFrameHex(), frame);
    EXPECT_TRUE(NothingSent());
    using Accumulated = std::vector<std::pair<int32_t, int32_t>>;
    const bool isRealm = dynamic_cast<BattleModeRealm*>(mode) != nullptr;
    const Accumulated expected = isRealm ? Accumulated{{31, 3}} : Accumulated{};
    EXPECT_EQ(mAccumulated, expected);
    GameObject::DestroyImmediate(&mode->gameObject());
    BattleStatics::Clear();
  }
}

// Maze and Explore take either reply, show the result and store it; the Realm takes only
// its own, without a screen and without touching the set-up record. All wait 1 s.
TEST_F(BattleModeMapTest, RepliesEachModeAccepts) {
  struct Case {
    const char* name;
    std::function<BattleModeBase*()> start;
    PlayerMessage reply;
    bool accepted;
    bool screen;
  };
  auto realm = [this] { return Start<BattleModeRealm>(BattleMode::Realm); };
  auto maze = [this] { return Start<BattleModeMaze>(BattleMode::Maze); };
  auto explore = [this] { return Start<BattleModeExplore>(BattleMode::Explore); };
  const std::vector<Case> cases = {
      {"realm 1013", realm, PlayerMessage::RealmBattleEnd, true, false},
      {"realm 171", realm, PlayerMessage::BattleEnd, false, false},
      {"maze 171", maze, PlayerMessage::BattleEnd, true, true},
      {"maze 1013", maze, PlayerMessage::RealmBattleEnd, true, true},
      {"explore 171", explore, PlayerMessage::BattleEnd, true, true},
      {"explore 1013", explore, PlayerMessage::RealmBattleEnd, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    mScreens.clear();
    BattlePersistentInfo::SetBattleResult(R::Undecided);
    BattleModeBase* mode = c.start();
    mode->End(R::Defeat);
    while (!NothingSent()) {
    }
    Reply(c.reply, R::Defeat);
    if (!c.accepted) {
      EXPECT_EQ(mode->state(), S::EndPending);
    } else {
      EXPECT_EQ(mode->state(), S::EndCountdown);
      EXPECT_EQ(BattleModeBase::result(), R::Defeat);
      EXPECT_EQ(mScreens, c.screen ? std::vector<R>{R::Defeat} : std::vector<R>{});
      EXPECT_EQ(BattlePersistentInfo::battleResult(), c.screen ? R::Defeat : R::Undecided);
      // 1 s of unscaled time is 16 frames; the 17th passes it.
      EXPECT_EQ(StepUntil(*mode, S::PostBattle, 40), 17);
    }
    GameObject::DestroyImmediate(&mode->gameObject());
    BattleStatics::Clear();
  }
}

// A victory over a boss encounter that the server cleared with loot during the battle
// (the map's record changed after the battle took its copy) sends the obtainable trigger
// and waits for its answer, the obtainable picker to close, and the talent picker to
// open and close; then the map takes over at once.
TEST_F(BattleModeMapTest, RealmVictoryWaitsForLootAndTalentPickers) {
  mEncounter.emplace();
  mEncounter->mID = 77;
  mEncounter->mState = RealmEncounterState::Idle;
  mEncounter->mType = RealmEncounterType::Boss;
  BattleModeRealm::mRecvObtainableTrigger = true;  // an earlier battle's answer
  auto* mode = Start<BattleModeRealm>(BattleMode::Realm);
  EXPECT_FALSE(BattleModeRealm::mRecvObtainableTrigger) << "cleared at battle start";
  mEncounter->mState = RealmEncounterState::ClearedWithLoot;
  mode->End(R::Victory);
  (void)NextFrameHex();
  Reply(PlayerMessage::RealmBattleEnd, R::Victory);
  ASSERT_GT(StepUntil(*mode, S::EndBattleSequence, 40), 0);
  EXPECT_EQ(NextFrameHex(),
            "08000104"
            "4d000000");
  EXPECT_TRUE(BattleModeRealm::mWaitOpenTalentUI);

  const std::vector<std::function<void()>> steps = {
      [] { BattleModeRealm::mRecvObtainableTrigger = true; },
      [this] { mObtainablePicker = true; },
      [this] { mObtainablePicker = false; },
      [this] {
        mTalentPicker = true;
        BattleModeRealm::ResetOpenedTalentUIFlag();
      },
  };
  for (const auto& step : steps) {
    step();
    Step(4);
    EXPECT_EQ(mode->state(), S::EndBattleSequence);
  }
  mTalentPicker = false;
  Step(2);
  EXPECT_EQ(mode->state(), S::Ended);
  EXPECT_FALSE(mode->postBattleTimedOut());
  EXPECT_EQ(mReturns, (std::vector<std::pair<BattleMode, BattleResult>>{{BattleMode::Realm, R::Victory}}));
}

// A trigger whose answer never comes: the wait gives up after its time-out, with a log
// line, and the battle ends.
TEST_F(BattleModeMapTest, RealmWaitForALootAnswerThatNeverComesTimesOut) {
  mEncounter.emplace();
  mEncounter->mID = 5;
  mEncounter->mState = RealmEncounterState::ClearedWithLoot;
  auto* mode = Start<BattleModeRealm>(BattleMode::Realm);
  mode->End(R::Victory);
  Reply(PlayerMessage::RealmBattleEnd, R::Victory);
  ASSERT_GT(StepUntil(*mode, S::EndBattleSequence, 40), 0);
  LogCapture log;
  const int frames = StepUntil(*mode, S::Ended, 1000);
  EXPECT_EQ(frames, static_cast<int>(BattleModeRealm::postBattleTimeout / kFrame) + 1);
  EXPECT_TRUE(mode->postBattleTimedOut());
  EXPECT_TRUE(log.Contains("post-battle wait gave up"));
  EXPECT_EQ(mReturns.size(), 1u);
}

// Victories over an encounter without loot or a boss, and defeats, wait for nothing.
TEST_F(BattleModeMapTest, RealmBattlesWithoutPickersEndWithoutWaiting) {
  for (const BattleResult result : {R::Victory, R::Defeat}) {
    mEncounter.emplace();
    mEncounter->mState = RealmEncounterState::Cleared;
    auto* mode = Start<BattleModeRealm>(BattleMode::Realm);
    mode->End(result);
    (void)NextFrameHex();
    Reply(PlayerMessage::RealmBattleEnd, result);
    // 1 s of end delay, then a frame per state (the victory's empty sequence among them).
    EXPECT_EQ(StepUntil(*mode, S::Ended, 40), result == R::Victory ? 19 : 18);
    EXPECT_TRUE(NothingSent()) << "no trigger";
    GameObject::DestroyImmediate(&mode->gameObject());
    BattleStatics::Clear();
  }
}

// Maze and Explore return 0.5 s after the end, once the result screen closes, 1.5 s later.
TEST_F(BattleModeMapTest, MazeAndExploreReturnAfterTheResultScreen) {
  for (const BattleMode setup : {BattleMode::Maze, BattleMode::Explore}) {
    SCOPED_TRACE(static_cast<int>(setup));
    mReturns.clear();
    BattleModeBase* mode = setup == BattleMode::Maze ? static_cast<BattleModeBase*>(Start<BattleModeMaze>(setup))
                                                     : Start<BattleModeExplore>(setup);
    mode->End(R::Defeat);
    while (!NothingSent()) {
    }
    Reply(PlayerMessage::BattleEnd, R::Defeat);
    mResultScreenOpen = true;
    ASSERT_GT(StepUntil(*mode, S::Ended, 40), 0);
    Step(40);
    EXPECT_TRUE(mReturns.empty()) << "the result screen is still open";
    mResultScreenOpen = false;
    Step(1);
    Step(static_cast<int>(1.5f / kFrame) - 1);
    EXPECT_TRUE(mReturns.empty());
    Step(2);
    EXPECT_EQ(mReturns, (std::vector<std::pair<BattleMode, BattleResult>>{{setup, R::Defeat}}));
    GameObject::DestroyImmediate(&mode->gameObject());
    BattleStatics::Clear();
  }
}

}  // namespace
