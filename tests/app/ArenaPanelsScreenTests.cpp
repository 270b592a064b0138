// The Arena's reward viewer, leaderboard and defence records drawn by the client against
// the scripted server: arena.txt to the Arena's entrance page, then arena-panels.txt
// (the tier claim, the leaderboard window, the players' briefs). Each panel's first
// state against its golden, taken once settled. And the scripted server's replay of the
// last battle it played, read back with the client's own readers.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "ClientRunSupport.h"
#include "battle/BattleEntranceWire.h"
#include "battle/ReplayStream.h"
#include "model/PawnBattleInfoAggregation.h"
#include "model/TalentInstance.h"
#include "net/NetReader.h"
#include "support/HexText.h"
#include "support/ScriptedReplay.h"
#include "support/TestServer.h"

namespace arena_panels_screen_tests {

// ---- The panels drawn ---------------------------------------------------------------------

// From the castle: the adventure tab, the mode selection's Arena, then the panels in the
// order arena-panels.txt answers them.
const std::string kToArena =
    "--tap 990:Canvas/SystemTray/ButtonLayout/ButtonAdventure "
    "--tap 1090:Canvas/ModeSelection/Scroll/Viewport/WorldRoot/ButtonArena/Button ";
const std::string kRewards = "--tap 1400:Canvas/Arena/Entrance/ButtonRewards ";
const std::string kClaim =
    "--tap 1520:Canvas/Arena/Rewards/Window/Content/TabBar/Tab1 "
    "--tap 1600:Canvas/Arena/Rewards/Window/Content/Scroll/Viewport/Content/Tier3/ButtonClaim "
    "--tap 1760:Canvas/ExpeditionLootCollector/Window/ButtonLayout/ButtonOK "
    "--tap 1840:Canvas/Arena/Rewards/Window/ButtonClose ";
const std::string kLeaderboard = "--tap 1900:Canvas/Arena/Entrance/ButtonLayout/ButtonLeaderboard ";
const std::string kLeaderboardTop =
    "--tap 2060:Canvas/Arena/Leaderboard/Window/Content/TabBar/Tab1 "
    "--tap 2200:Canvas/Arena/Leaderboard/Window/ButtonClose ";
const std::string kRecords = "--tap 2260:Canvas/Arena/Entrance/ButtonLayoutTop/ButtonRecord ";

void ExpectPanelMatches(const std::string& taps, const std::string& settled, const std::string& golden, int frames) {
  TempFolder folder(golden);
  const std::string picture = folder / "panel.png";
  const ClientRun run =
      RunClient("--await-network --random-seed 3 --battle-seed 7 --size 640x360 --frames " + std::to_string(frames) +
                    " " + kLoginTap + kToArena + taps + "--screenshot '" + picture + "' --when-settled " + settled,
                ScriptedServerCommand(std::vector<std::string>{GAME_SOURCE_DIR "/data/transcripts/arena.txt",
                                                               GAME_SOURCE_DIR "/data/transcripts/arena-panels.txt"}));
  ASSERT_EQ(run.exitCode, 0) << Failure(run);
  EXPECT_EQ(run.log.find("is missing"), std::string::npos) << "every sprite, texture and font is there: " << run.log;
  ExpectPictureMatchesGolden(picture, golden);
}

TEST(ArenaPanelsScreenTest, RewardViewerFirstStateMatchesItsGolden) {
  ExpectPanelMatches(kRewards, "Canvas/Arena/Rewards/Window/Content/Scroll/Viewport/Content/Band1", "arena_rewards",
                     1700);
}

// Reached after the tier claim, which the transcript answers before the leaderboard.
TEST(ArenaPanelsScreenTest, LeaderboardFirstStateMatchesItsGolden) {
  ExpectPanelMatches(kRewards + kClaim + kLeaderboard,
                     "Canvas/Arena/Leaderboard/Window/Content/Scroll/Viewport/Content/Row1", "arena_leaderboard", 2200);
}

TEST(ArenaPanelsScreenTest, DefenceRecordFirstStateMatchesItsGolden) {
  ExpectPanelMatches(kRewards + kClaim + kLeaderboard + kLeaderboardTop + kRecords,
                     "Canvas/Arena/DefenseRecord/Window/Scroll/Viewport/Content/Record1", "arena_defense_record", 2500);
}

// A record's Replay sends 178 with the record's attacker, the player's own id as the
// defender and the attack's time (the server fails the run on any other); this server
// has played no battle and answers that the replay is gone, which the client shows.
TEST(ArenaPanelsScreenTest, AReplayAsksForTheAttackOnThePlayersOwnDefence) {
  TempFolder folder("arena-replay-request");
  const ClientRun run =
      RunClient("--await-network --random-seed 3 --battle-seed 7 --size 640x360 --frames 2700 --dump-screens " +
                    kLoginTap + kToArena + kRewards + kClaim + kLeaderboard + kLeaderboardTop + kRecords +
                    "--tap 2400:Canvas/Arena/DefenseRecord/Window/Scroll/Viewport/Content/Record1/ButtonReplay",
                ScriptedServerCommand(std::vector<std::string>{GAME_SOURCE_DIR "/data/transcripts/arena.txt",
                                                               GAME_SOURCE_DIR "/data/transcripts/arena-panels.txt"}));
  ASSERT_EQ(run.exitCode, 0) << Failure(run);
  EXPECT_NE(run.out.find("await BattleReplay attacker=5101 defender=4711 time=1766996400"), std::string::npos)
      << Failure(run);
  EXPECT_NE(run.out.find("no battle played: the replay is missing"), std::string::npos) << Failure(run);
  EXPECT_NE(run.out.find("the transcript is done"), std::string::npos) << Failure(run);
  EXPECT_NE(run.out.find("該回放已不存在"), std::string::npos) << "the missing replay's notice: " << Failure(run);
}

// The replay road after a won Arena battle (arena-battle.txt, which comes with the
// challenge page): the challenge page's Return, the entrance's Record, the newest
// record's Replay (178 with Vesper's id, the player's and the attack's time, which the
// transcript expects); the server answers with the battle it played, which plays in the
// battle scene; its end notice's OK leaves it, and the castle reopens the Arena with the
// defence records shown, Vesper's attack first.
TEST(ArenaPanelsScreenTest, ADefenceReplayPlaysTheLastBattleAndReturnsToTheRecords) {
  const std::string battle = GAME_SOURCE_DIR "/data/transcripts/arena-battle.txt";
  if (!std::filesystem::exists(battle)) GTEST_SKIP() << "the Arena battle's transcript is not in this tree";
  const ClientRun run = RunClient(
      "--await-network --random-seed 3 --battle-seed 7 --size 640x360 --frames 6000 --dump-screens " + kLoginTap +
          "--tap 900:Canvas/SystemTray/ButtonLayout/ButtonAdventure "
          "--tap 1000:Canvas/ModeSelection/Scroll/Viewport/WorldRoot/ButtonArena/Button "
          "--tap 1100:Canvas/Arena/Entrance/ButtonLayout/ButtonChallenge "
          "--tap 1200:Canvas/Arena/Challenge/Layout/Rival1/ButtonRefresh "
          "--tap 1300:Canvas/Arena/Challenge/Layout/Rival1/ButtonChallenge "
          "--tap 1400:Canvas/BattleEntrance2/Window/ButtonLayout/ButtonChallenge "
          "--tap 1500:BattleResult/ButtonLayout/ButtonConfirm "
          "--tap 3300:Canvas/Arena/Challenge/ButtonReturn "
          "--tap 3400:Canvas/Arena/Entrance/ButtonLayoutTop/ButtonRecord "
          "--tap 3500:Canvas/Arena/DefenseRecord/Window/Scroll/Viewport/Content/Record1/ButtonReplay "
          "--tap '4000:PopupBox(Clone)/Window/ButtonLayout/ButtonOK'",
      ScriptedServerCommand(std::vector<std::string>{GAME_SOURCE_DIR "/data/transcripts/arena.txt", battle,
                                                     GAME_SOURCE_DIR "/data/transcripts/arena-replay.txt"}));
  ASSERT_EQ(run.exitCode, 0) << Failure(run);
  EXPECT_NE(run.out.find("the replay of the last battle"), std::string::npos) << Failure(run);
  EXPECT_EQ(run.out.find("no battle played"), std::string::npos) << Failure(run);
  EXPECT_NE(run.out.find("回放已結束"), std::string::npos) << "the replay's end notice: " << Failure(run);
  EXPECT_NE(run.out.find("the transcript is done"), std::string::npos) << Failure(run);
  // The last screen dump: the Arena with its defence records, Vesper's first.
  const size_t last = run.out.rfind("DefenseRecord/Window/Scroll/Viewport/Content/Record1");
  ASSERT_NE(last, std::string::npos) << Failure(run);
  EXPECT_NE(run.out.find("Vesper", last - std::min<size_t>(last, 2000)), std::string::npos) << Failure(run);
}

// ---- The replay of the last battle ----------------------------------------------------------

constexpr std::size_t kHero = DataStructure::PawnBattleInfoAggregation::kWireSize;
constexpr std::size_t kTalent = DataStructure::TalentInstance::kWireSize;

// Four heroes, the first fields of each their id and kind.
void AddTeam(TestFrame& frame, int32_t firstId, int32_t firstKind) {
  for (int32_t i = 0; i < 4; ++i) {
    frame.I32(firstId + i).I32(firstKind + i);
    frame.Raw(std::vector<uint8_t>(kHero - 8, 0));
  }
}
std::vector<uint8_t> Body(const TestFrame& frame) {
  const std::vector<uint8_t> bytes = frame.bytes();
  return {bytes.begin() + 4, bytes.end()};
}
// An Arena start: the player's heroes 11 to 14 with one talent, the rival's 31 to 34.
std::vector<uint8_t> ArenaStart() {
  TestFrame start(170);
  start.I16(1).I32(9);
  AddTeam(start, 11, 101);
  start.I16(1).I32(201).I16(2);  // one talent record: kind 201, level 2
  AddTeam(start, 31, 107);
  start.Raw(std::vector<uint8_t>(32 * kTalent, 0));
  start.I16(2);  // the rival's index
  return Body(start);
}
std::vector<uint8_t> Destination(int32_t unit, float time) {
  TestFrame key(177);
  key.I16(0).I32(unit).F32(time).F32(1.0f).F32(0.0f).F32(2.0f);
  return Body(key);
}
std::vector<uint8_t> Target(int32_t unit, float time, int32_t target) {
  TestFrame key(177);
  key.I16(1).I32(unit).F32(time).I32(target);
  return Body(key);
}

TEST(ArenaReplayTest, TheLastBattlesStartAndKeyframesComeBackAsTheReplay) {
  ScriptedReplay replay;
  replay.KeyframeReceived(Destination(1, 0.5f));  // before any battle: dropped
  replay.BattleStartSent(ArenaStart());
  replay.KeyframeReceived(Destination(7, 99.0f));  // of an earlier battle, replaced below
  replay.BattleStartSent(ArenaStart());
  replay.KeyframeReceived(Destination(1, 0.5f));
  replay.KeyframeReceived(Target(2, 3.25f, 5));
  replay.KeyframeReceived(Destination(1, 2.0f));

  const auto frames = replay.Frames(5101, 1000);
  ASSERT_GE(frames.size(), 4u);
  EXPECT_EQ(test_support::Hex(frames.front()), "0a00b2000000ed130000");  // begin, opponent 5101
  EXPECT_EQ(test_support::Hex(frames.back()), "0600b2000200");           // end
  std::vector<uint8_t> gathered;
  for (std::size_t i = 1; i + 1 < frames.size(); ++i) {
    NetReader chunk(std::span<const uint8_t>(frames[i]).subspan(4));
    ASSERT_EQ(chunk.ReadI16(), 1);
    const uint16_t length = chunk.ReadU16();
    ASSERT_LE(length, 1000u);
    ASSERT_EQ(chunk.Remaining(), length);
    const auto bytes = chunk.ReadBytes(length);
    gathered.insert(gathered.end(), bytes.begin(), bytes.end());
  }
  EXPECT_EQ(gathered, replay.Replay());

  // Read as the battle entrance reads a gathered replay.
  NetReader reader(gathered);
  EXPECT_EQ(reader.ReadI32(), 9);
  const auto player = BattleEntranceWire::ReadTeam(reader);
  EXPECT_EQ(BattleEntranceWire::ReadTalents(reader).size(), 1u);
  const auto enemy = BattleEntranceWire::ReadTeam(reader);
  (void)BattleEntranceWire::ReadEnemyTalents(reader);
  ASSERT_EQ(player.size(), 4u);
  ASSERT_EQ(enemy.size(), 4u);
  EXPECT_EQ(player[0]->mPawnInstance.mKind, 101);
  EXPECT_EQ(player[3]->mPawnInstance.mID, 14);
  EXPECT_EQ(enemy[0]->mPawnInstance.mKind, 107);
  EXPECT_EQ(enemy[3]->mPawnInstance.mID, 34);
  const ReplayStream::Content content = ReplayStream::Read(reader);
  EXPECT_TRUE(content.mComplete);
  EXPECT_FLOAT_EQ(content.mDuration, 3.25f + ScriptedReplay::kTrailingSeconds);
  EXPECT_EQ(content.mRecordsRead, 3u);
  ASSERT_EQ(content.mPawns.count(1), 1u);
  ASSERT_EQ(content.mPawns.at(1).mDestinationTrack.size(), 2u);
  EXPECT_FLOAT_EQ(content.mPawns.at(1).mDestinationTrack[1].mTime, 2.0f);
  ASSERT_EQ(content.mPawns.count(2), 1u);
  ASSERT_EQ(content.mPawns.at(2).mTargetTrack.size(), 1u);
  EXPECT_EQ(content.mPawns.at(2).mTargetTrack[0].mTargetID, 5);
  EXPECT_EQ(content.mPawns.count(7), 0u);
}

TEST(ArenaReplayTest, AChapterBattleGivesEmptyEnemySlotsAndNoBattleTheMissingAnswer) {
  ScriptedReplay none;
  EXPECT_EQ(none.Frames(1), (std::vector<std::vector<uint8_t>>{TestFrame(178).I16(-1).bytes()}));

  // A campaign start: the player's team, no talents, then the chapter's monsters.
  TestFrame start(170);
  start.I16(0).I32(1001);
  AddTeam(start, 11, 101);
  start.I16(0).I16(0);
  ScriptedReplay campaign;
  campaign.BattleStartSent(Body(start));
  const std::vector<uint8_t> gathered = campaign.Replay();
  NetReader reader(gathered);
  EXPECT_EQ(reader.ReadI32(), 1001);
  (void)BattleEntranceWire::ReadTeam(reader);
  EXPECT_TRUE(BattleEntranceWire::ReadTalents(reader).empty());
  for (const auto& hero : BattleEntranceWire::ReadTeam(reader)) EXPECT_EQ(hero->mPawnInstance.mKind, 0);
  EXPECT_TRUE(BattleEntranceWire::ReadEnemyTalents(reader).empty());
  EXPECT_TRUE(ReplayStream::Read(reader).mComplete);

  // A start cut inside the player's team is refused, not read past.
  ScriptedReplay cut;
  const std::vector<uint8_t> whole = ArenaStart();
  cut.BattleStartSent(std::span<const uint8_t>(whole).first(100));
  EXPECT_THROW((void)cut.Replay(), std::runtime_error);
}

}  // namespace arena_panels_screen_tests
