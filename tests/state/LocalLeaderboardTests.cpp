// The leaderboards cache: the player's own scores over an authored roster against
// hand-computed values, kept right as heroes and gear change; when a board is
// submitted; the boards by player and rank; and the header routine stepped by frames.
#include "state/LocalLeaderboard.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../model/ViewFixture.h"
#include "CacheFixture.h"
#include "LocalPlayerTestAccess.h"
#include "LocalPlayerTestWire.h"
#include "core/Events.h"
#include "model/PawnView.h"
#include "tables/PawnRankScoreTable.h"

namespace {

using wire::Hero;
using wire::Piece;
using wire::Set;
using wire::Team;
using BoardType = LeaderboardType;

constexpr uint16_t kLeaderboardPawnLoad = 48, kPawnUpdate = 51, kGearLoad = 60, kGearUpdate = 63;
constexpr uint16_t kTeamLoad = 84, kLoadoutLoad = 92;
constexpr uint16_t kQueryPlayer = 3200, kQueryRange = 3201, kSubmit = 3202;
constexpr int32_t kLeaderboardMe = 5000;
constexpr int32_t kWeapon = 100, kArmour = 101, kGem = 300;

// One entry of a range reply.
struct Row {
  int32_t player;
  int64_t score;
  uint32_t rank;
};

TestFrame Range(BoardType type, uint32_t total, const std::vector<Row>& rows) {
  TestFrame frame(kQueryRange);
  frame.I16(static_cast<int16_t>(type)).U32(total).I32(static_cast<int32_t>(rows.size()));
  for (const Row& r : rows) frame.I32(r.player).I64(r.score).I64(1'700'000'000).U32(r.rank);
  return frame;
}

class LocalLeaderboardTest : public CacheFixture, protected views::ViewTables {
 protected:
  void SetUp() override {
    CacheFixture::SetUp();
    ClearTables();
    LoadGears({{.kind = kWeapon, .rarity = 5, .type = 1},
               {.kind = kArmour, .rarity = 2, .type = 8},
               {.kind = kGem, .rarity = 4, .type = 9}});
    LoadPawns({{.kind = 7, .faction = 1}, {.kind = 8, .faction = 2}, {.kind = 9, .faction = 3}});
    PawnRankScoreTable().Load("3 30\n4 40\n12 7\n", false);
    LocalPlayer::Setup(kLeaderboardMe, 1);
    Wake<LocalPlayer>();
    LocalLeaderboard::InstallHooks();
    LocalLeaderboard::Clear();
    mCache = Wake<LocalLeaderboard>();
  }
  void TearDown() override {
    LocalLeaderboard::RemoveHooks();
    LocalLeaderboard::SetGuildSource(nullptr);
    LocalLeaderboard::SetTowerFloorSource(nullptr);
    LocalLeaderboard::Clear();
    LocalPlayer::Clear();
    PawnRankScoreTable::Clear();
    ClearTables();
    CacheFixture::TearDown();
  }

  // Hero 1: rarity 4, limit break 2, level 60, a rarity-5 weapon of level 10 and quality
  // 3 in its main loadout: 40 + 50 + 120 + (200 + 30 + 24) = 464. Hero 2, the same kind
  // and growth without a loadout: 210. Hero 3, kind 8, rarity 3, level 10: 30. Hero 4,
  // its copy with a gem (quality 2, level 4: 60) and a rarity-2 armour (level 5,
  // quality 1: 26): 116.
  void LoadRoster() {
    Deliver(wire::Load<Piece>(kGearLoad, {{.id = 1001, .kind = kWeapon, .quality = 3, .level = 10},
                                          {.id = 1002, .kind = kGem, .quality = 2, .level = 4},
                                          {.id = 1003, .kind = kArmour, .quality = 1, .level = 5}}));
    Deliver(wire::Load<Hero>(kLeaderboardPawnLoad, {{.id = 1, .kind = 7, .rarity = 4, .limitBreaks = 2, .level = 60},
                                                    {.id = 2, .kind = 7, .rarity = 4, .limitBreaks = 2, .level = 60},
                                                    {.id = 3, .kind = 8, .rarity = 3, .level = 10},
                                                    {.id = 4, .kind = 8, .rarity = 3, .level = 10}}));
    Set weaponSet{.id = 11, .pawn = 1};
    weaponSet.gears[0] = 1001;
    Set gemSet{.id = 14, .pawn = 4};
    gemSet.gears[1] = 1002;
    gemSet.gears[2] = 1003;
    Deliver(wire::Load<Set>(kLoadoutLoad, {weaponSet, gemSet}));
    // Team 1: heroes 1, 3 and one the roster does not hold; team 2: heroes 2 and 4.
    Deliver(wire::Load<Team>(kTeamLoad, {{.id = 1, .members = {1, 3, 99, 0}}, {.id = 2, .members = {2, 4, 0, 0}}}));
  }
  static std::string SubmitHex(BoardType type) {
    return Hex(TestFrame(kSubmit).I16(static_cast<int16_t>(type)).bytes());
  }

  LocalLeaderboard* mCache = nullptr;
};

TEST_F(LocalLeaderboardTest, OwnScoresOfAnAuthoredRosterMatchTheHandComputedValues) {
  LoadRoster();
  EXPECT_EQ(LocalLeaderboard::CalcScore(LocalPlayer::GetPawn(1).get()), 464);
  EXPECT_EQ(LocalLeaderboard::CalcScore(LocalPlayer::GetPawn(2).get()), 210);
  EXPECT_EQ(LocalLeaderboard::CalcScore(LocalPlayer::GetPawn(4).get()), 116);
  EXPECT_EQ(LocalLeaderboard::CalcScore(nullptr), 0);

  LocalPlayerTestAccess::account().mCurrentChapter = 1005;
  LocalPlayerTestAccess::account().mLevel = 33;
  LocalLeaderboard::SetTowerFloorSource([] { return 17; });
  struct Case {
    BoardType type;
    int32_t score;
  };
  const std::vector<Case> cases = {
      {BoardType::FactionRedScore, 47},    // kind 7 once: rarity 4 (40) + limit break 2 (7)
      {BoardType::FactionGreenScore, 30},  // kind 8 once
      {BoardType::FactionBlueScore, 0},   {BoardType::ChapterScore, 1005}, {BoardType::TowerScore, 17},
      {BoardType::TotalBattlePower, 580},  // hero 1 kept over 2; hero 4 replaces 3: 464 + 116
      {BoardType::TeamBattlePower, 494},   // team 1: 464 + 30 + 0
      {BoardType::GuildBattlePower, 0},   {BoardType::AccountLevel, 33},   {BoardType::Ranging_BOSS_1, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(LocalLeaderboard::CalcScore(c.type), c.score) << static_cast<int>(c.type);
}

TEST_F(LocalLeaderboardTest, GrowthOrderTakesRarityThenLimitBreakThenLevelThenLoadoutGear) {
  LoadRoster();
  const auto hero = [](int32_t id) { return LocalPlayer::GetPawn(id).get(); };
  EXPECT_GT(LocalLeaderboard::ComparePawnGrowth(hero(1), hero(3)), 0);  // rarity
  EXPECT_GT(LocalLeaderboard::ComparePawnGrowth(hero(1), hero(2)), 0);  // only 1 has a loadout
  EXPECT_LT(LocalLeaderboard::ComparePawnGrowth(hero(3), hero(4)), 0);
  EXPECT_EQ(LocalLeaderboard::ComparePawnGrowth(hero(2), hero(2)), 0);
  EXPECT_EQ(LocalLeaderboard::ComparePawnGrowth(nullptr, nullptr), 0);
  EXPECT_LT(LocalLeaderboard::ComparePawnGrowth(nullptr, hero(2)), 0);
  EXPECT_GT(LocalLeaderboard::ComparePawnGrowth(hero(2), nullptr), 0);
}

TEST_F(LocalLeaderboardTest, ScoresFollowHeroAndGearChangesThroughTheAccountCachesRefresh) {
  LoadRoster();
  EXPECT_EQ(LocalLeaderboard::CalcScore(BoardType::TotalBattlePower), 580);
  (void)SentUntilQuiet();

  // The weapon goes from level 10 to 20: +30 for hero 1.
  Deliver(wire::Message(kGearUpdate, Piece{.id = 1001, .kind = kWeapon, .quality = 3, .level = 20}));
  EXPECT_EQ(LocalLeaderboard::CalcScore(BoardType::TotalBattlePower), 610);
  // Hero 3 grows past its copy: rarity 4, level 10 (40 + 20), and is kept instead of 4.
  TestFrame update(kPawnUpdate);
  update.I32(3).I16(4).I16(10).I32(0).I16(0).I16(0).I16(0).I16(0).I16(0).I16(0);  // rarity 4, level 10
  Deliver(update);
  EXPECT_EQ(LocalLeaderboard::CalcScore(BoardType::TotalBattlePower), 494 + 60);
  EXPECT_EQ(LocalLeaderboard::CalcScore(BoardType::TeamBattlePower), 494 + 60);
}

TEST_F(LocalLeaderboardTest, ABoardIsSubmittedWhenTheOwnEntryIsMissingZeroOrDifferent) {
  LoadRoster();
  (void)SentUntilQuiet();
  Deliver(Range(BoardType::TotalBattlePower, 10, {{kLeaderboardMe, 580, 3}}));
  Deliver(Range(BoardType::TeamBattlePower, 10, {{kLeaderboardMe, 1, 4}}));
  Deliver(Range(BoardType::ChapterScore, 10, {{kLeaderboardMe, 0, 9}}));
  EXPECT_FALSE(LocalLeaderboard::ShouldSubmitMyData(BoardType::TotalBattlePower));  // equal
  EXPECT_TRUE(LocalLeaderboard::ShouldSubmitMyData(BoardType::TeamBattlePower));    // differs
  EXPECT_TRUE(LocalLeaderboard::ShouldSubmitMyData(BoardType::ChapterScore));       // score 0
  EXPECT_TRUE(LocalLeaderboard::ShouldSubmitMyData(BoardType::AccountLevel));       // not on the board
  EXPECT_FALSE(LocalLeaderboard::ShouldSubmitMyData(BoardType::Count_1));

  // The guild board: never without a guild; keyed by the guild, whose own score is 0.
  EXPECT_FALSE(LocalLeaderboard::ShouldSubmitMyData(BoardType::GuildBattlePower));
  LocalLeaderboard::SetGuildSource([] { return std::optional<int32_t>(77); });
  Deliver(Range(BoardType::GuildBattlePower, 10, {{77, 9000, 1}}));
  EXPECT_TRUE(LocalLeaderboard::ShouldSubmitMyData(BoardType::GuildBattlePower));

  // Every board only tries the first five.
  LocalLeaderboard::TrySubmitMyData(BoardType::Count_1);
  EXPECT_EQ(SentUntilQuiet(),
            (std::vector<std::string>{SubmitHex(BoardType::FactionRedScore), SubmitHex(BoardType::FactionGreenScore),
                                      SubmitHex(BoardType::FactionBlueScore), SubmitHex(BoardType::ChapterScore),
                                      SubmitHex(BoardType::TowerScore)}));
  // A refresh without a hero: roster, team, then the three faction boards.
  LocalLeaderboard::RefreshMyData(nullptr);
  EXPECT_EQ(SentUntilQuiet(), (std::vector<std::string>{
                                  SubmitHex(BoardType::TeamBattlePower), SubmitHex(BoardType::FactionRedScore),
                                  SubmitHex(BoardType::FactionGreenScore), SubmitHex(BoardType::FactionBlueScore)}));
  // With a Green hero only its faction's board follows.
  LocalLeaderboard::RefreshMyData(LocalPlayer::GetPawn(3).get());
  EXPECT_EQ(SentUntilQuiet(),
            (std::vector<std::string>{SubmitHex(BoardType::TeamBattlePower), SubmitHex(BoardType::FactionGreenScore)}));
  EXPECT_TRUE(BlockedUntil().empty());
}

TEST_F(LocalLeaderboardTest, EntriesAreKeptByPlayerAndRankAndRangesStopAtTheBoardsCount) {
  Deliver(Range(BoardType::AccountLevel, 3, {{10, 90, 1}, {11, 80, 2}, {12, 70, 3}, {13, 60, 4}, {14, 65, 5}}));
  std::vector<int32_t> players;
  for (const auto& e : LocalLeaderboard::GetRankList(BoardType::AccountLevel, 1, 100)) players.push_back(e.mPlayer);
  EXPECT_EQ(players, (std::vector<int32_t>{10, 11, 12}));
  EXPECT_EQ(LocalLeaderboard::GetTotalCount(BoardType::AccountLevel), 3u);

  // Player 14 moves from rank 5 to rank 2: nothing stays at 5.
  TestFrame query(kQueryPlayer);
  query.I32(14).I32(2).I16(static_cast<int16_t>(BoardType::AccountLevel)).U32(2).I64(85).I64(5);
  query.I16(40).U32(1).I64(1).I64(1);  // an unknown board: read and dropped
  Deliver(query);
  const auto* ranks = LocalLeaderboard::GetRankList(BoardType::AccountLevel);
  ASSERT_NE(ranks, nullptr);
  EXPECT_FALSE(ranks->contains(5));
  EXPECT_EQ(ranks->at(2).mPlayer, 14);
  EXPECT_EQ(LocalLeaderboard::GetPlayerRank(BoardType::AccountLevel, 14)->mScore, 85);
  EXPECT_EQ(LocalLeaderboard::GetPlayerRank(BoardType::AccountLevel, 11)->mRank, 2u);  // displaced, kept by player

  // A submit reply on the guild board lands under the player's own id.
  Deliver(TestFrame(kSubmit).I16(static_cast<int16_t>(BoardType::GuildBattlePower)).U32(6).I32(1234).I64(9));
  EXPECT_EQ(LocalLeaderboard::GetPlayerRank(BoardType::GuildBattlePower, kLeaderboardMe)->mScore, 1234);

  // Fresh zero entries, not stored; none outside the boards.
  const auto fresh = LocalLeaderboard::GetPlayerRank(BoardType::Count_1, 10);
  ASSERT_TRUE(fresh.has_value());
  EXPECT_EQ(fresh->mPlayer, 10);
  EXPECT_EQ(fresh->mScore, 0);
  EXPECT_FALSE(LocalLeaderboard::GetPlayerRank(static_cast<BoardType>(13), 10).has_value());
  EXPECT_EQ(LocalLeaderboard::GetRankList(BoardType::Count_1), nullptr);

  // A range of an unknown board is ignored whole; a short one is rejected whole.
  Deliver(TestFrame(kQueryRange).I16(12).U32(99));
  EXPECT_TRUE(Rejects(*mCache, &LocalLeaderboard::HandleQueryRangeByRank,
                      TestFrame(kQueryRange).I16(8).U32(50).I32(3).I32(1).I64(1).I64(1).U32(1)));
  EXPECT_EQ(LocalLeaderboard::GetTotalCount(BoardType::AccountLevel), 3u);

  Events::Invoke(EventEnum::Logout);
  EXPECT_TRUE(LocalLeaderboard::GetRankList(BoardType::AccountLevel)->empty());
}

TEST_F(LocalLeaderboardTest, TheHeaderWaitsForTheAccountQueriesEveryBoardAndSubmitsOnceAfterFiveSeconds) {
  Step(3);
  EXPECT_TRUE(NothingSent());  // the account has not loaded
  LocalPlayer::SetLoaded();
  Step();
  std::vector<std::string> expected = {
      Hex(TestFrame(kQueryPlayer).I32(kLeaderboardMe).I16(static_cast<int16_t>(BoardType::Count_1)).bytes())};
  for (int16_t board = 0; board < 12; ++board)
    expected.push_back(Hex(TestFrame(kQueryRange).I16(board).U32(1).U32(1).bytes()));
  EXPECT_EQ(SentUntilQuiet(), expected);
  EXPECT_FALSE(LocalLeaderboard::Initialized());

  Step(140);  // 4.7 s
  EXPECT_TRUE(NothingSent());
  Step(20);
  EXPECT_EQ(SentUntilQuiet().size(), 5u);  // boards 0 to 4, none held yet
  EXPECT_TRUE(LocalLeaderboard::Initialized());

  Wake<LocalLeaderboard>();  // a later wake only queries
  Step(200);
  EXPECT_EQ(SentUntilQuiet(), expected);
}

// The open screens hear of each reply once it is stored, the Ranging board's call first;
// a reply of another board, or one whose count overruns its bytes, reaches no screen.
TEST_F(LocalLeaderboardTest, TheOpenScreensAreToldOfEachStoredReply) {
  std::vector<std::string> calls;
  LocalLeaderboard::mBoardRefresh = [&calls] {
    calls.push_back("board " + std::to_string(LocalLeaderboard::GetTotalCount(BoardType::Ranging_BOSS_0)));
  };
  LocalLeaderboard::mRangingQuerySelf = [&calls] { calls.push_back("self"); };
  LocalLeaderboard::mRangingQueryRange = [&calls] { calls.push_back("range"); };
  Deliver(TestFrame(kQueryRange).I16(9).U32(12).I32(1).I32(7001).I64(900).I64(1).U32(1));
  Deliver(TestFrame(kQueryPlayer).I32(kLeaderboardMe).I32(0));
  Deliver(TestFrame(kSubmit).I16(9).U32(4).I32(500).I64(1));
  EXPECT_EQ(calls, (std::vector<std::string>{"range", "board 12", "self", "board 12", "board 12"}));

  calls.clear();
  Deliver(TestFrame(kQueryRange).I16(12).U32(5).I32(0));
  Deliver(TestFrame(kSubmit).I16(-1).U32(4).I32(500).I64(1));
  EXPECT_TRUE(Rejects(*mCache, &LocalLeaderboard::HandleQueryPlayer,
                      TestFrame(kQueryPlayer).I32(kLeaderboardMe).I32(2).I16(9).U32(1).I64(1).I64(1)));
  EXPECT_TRUE(calls.empty());
  EXPECT_EQ(LocalLeaderboard::GetPlayerRank(BoardType::Ranging_BOSS_0, kLeaderboardMe)->mRank, 4u);
  LocalLeaderboard::mBoardRefresh = nullptr;
  LocalLeaderboard::mRangingQuerySelf = nullptr;
  LocalLeaderboard::mRangingQueryRange = nullptr;
}

}  // namespace
