// Golden frames of the battle, map-mode, Legion and Xarena requests: for every operation
// its arguments, the exact frame it sends (or that it sends nothing) and the blocker it
// opens; then a scripted server closing a blocker with its reply.

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "model/BattleDamageReport.h"
#include "model/BattleMode.h"
#include "model/BattleResult.h"
#include "model/BattleStrategy.h"
#include "model/ExploreSaveData.h"
#include "model/KeyframeType.h"
#include "model/LegionBattleStat.h"
#include "model/LegionPawn.h"
#include "model/MazeSaveData.h"
#include "model/MultiTeamBattlePawnData.h"
#include "model/PawnInstance.h"
#include "model/PawnView.h"
#include "model/RealmArtifactType.h"
#include "model/RealmEncounterInstance.h"
#include "model/RealmSaveState.h"
#include "model/ServerRequestBattle.h"
#include "net/NetPacket.h"
#include "net/ServerRequest.h"
#include "platform/Log.h"
#include "support/RequestFixture.h"
#include "support/TestServer.h"

namespace {

using DataStructure::BattleStrategy;
using DataStructure::LegionBattleStat;
using DataStructure::MultiTeamBattlePawnData;

// A battle hero as the battle-end requests read it; its block is the record writer's.
struct FakeBattlePawn : ServerRequest::BattleEndPawn {
  // The battle-end frames put this id in four bytes ahead of the hero's statistics, so 42 appears
  // as 2a000000 and 7 as 07000000.
  int32_t id = 0;
  // A default record writes an all-zero block, which is how a hero with no set statistics stands
  // in a frame. Tests that need figures fill in mState.
  MultiTeamBattlePawnData data;
  int32_t heroId() const override { return id; }
  // Delegating to the record makes the expected hex depend on the real field order and widths, so
  // a change to that writer shows up in the battle-end frames here.
  void WriteStatsToNetPacket(NetPacket& packet) const override { data.WriteStatsToNetPacket(packet); }
};

// A hero view that the test owns, handed out without ownership.
std::shared_ptr<const Wrapper::Pawn> Unowned(const Wrapper::Pawn& pawn) {
  // This is the aliasing constructor: the owner is an empty shared_ptr, so the result has no
  // control block and never deletes the view. It does not extend the view's life either, so the
  // pawn passed in must outlive each copy of the returned pointer.
  return std::shared_ptr<const Wrapper::Pawn>(std::shared_ptr<void>(), &pawn);
}

// Preset with a distinct value in every field: 1 2 3 | 4 5 6 | 7 8 | 9 10.
BattleStrategy SampleStrategy() {
  // Distinct values make a swapped or skipped field visible in the hex. Used at index 1 of a
  // hero's presets, they also show whether a request picks the right preset.
  BattleStrategy s;
  s.mPolicies = {1, 2, 3};
  s.mPolicyData = {4, 5, 6};
  s.mUltraPolicies = {7};
  s.mUltraPolicyData = {8};
  s.mSupportPolicies = {9};
  s.mSupportPolicyData = {10};
  return s;
}
// Policies take two bytes and their data four, all little-endian: 3x2 + 3x4 + 2 + 4 + 2 + 4 = 30
// bytes. The values 1 to 10 can therefore be read off in writing order.
const std::string kSampleStrategyHex = "0100 0200 0300 04000000 05000000 06000000 0700 08000000 0900 0a000000";

// A hero record with its id; the sample preset at index 1 when asked for.
std::shared_ptr<DataStructure::PawnInstance> HeroRecord(int32_t id, bool withSamplePreset) {
  // Presets that are not set here keep their defaults, which go out as 30 zero bytes each.
  auto record = std::make_shared<DataStructure::PawnInstance>();
  record->mID = id;
  if (withSamplePreset) record->mStrategy[1] = SampleStrategy();
  return record;
}
// Two hex digits per byte: 60 digits are the 30 bytes of one default preset, the same length as
// the sample preset.
const std::string kZeroStrategyHex = std::string(60, '0');

// Statistics with a distinct value per field; alive 2 must go out as the flag 1.
DataStructure::BattleStats SampleStats() {
  // The fractions are exact in binary, so their bytes can be compared as text: 1.5 is 0x3fc00000
  // and goes out as 0000c03f. Deaths, damage applied, self heal and expel stay at their defaults
  // to show zeros between the set values.
  DataStructure::BattleStats s;
  s.mAlive = 2;
  s.mFinalBlows = 2;
  s.mDamageDealt = 1.5f;
  s.mDamageTaken = 2.0f;
  s.mTotalReceiveHeal = 0.5f;
  s.mTotalPurge = 1;
  s.mNumUltra = 3;
  return s;
}
// alive, final blows, deaths, dealt, taken, applied, received, self heal, purge, expel, ultras
const std::string kSampleStatsHex =
    "0100 02000000 00000000 0000c03f 00000040 00000000 0000003f 00000000 01000000 00000000 03000000";
// 84 digits are 42 bytes: a two-byte alive flag and ten four-byte fields. A default state
// therefore also goes out as not alive.
const std::string kZeroStatsHex = std::string(84, '0');

// One row of a table that Run plays in order over a single connection. The row holds both
// outcomes, the bytes on the wire and the blocker, because a request can get one right and the
// other wrong.
struct BattleCase {
  const char* name;
  // Callbacks may capture a test's locals by reference, since Run calls them before it returns.
  std::function<void()> send;
  std::string hex;  // the whole frame, spaces ignored; empty: nothing may be sent
  // Left at Nothing, the row does not skip the check: Run then demands that no blocker was opened.
  PlayerMessage blocksUntil = PlayerMessage::Nothing;
};

// Plays tables of requests against the fixture's connection and holds two heroes whose presets
// differ. Frames start with a two-byte little-endian length that counts the whole frame, then a
// two-byte message id, then the payload. For example, 0800 aa00 0000 0300 is 8 bytes long with id
// 0xaa and two short fields.
class BattleRequests : public RequestFixture {
 protected:
  // Expected frames are written with spaces between fields, while the received hex has none, so
  // the spaces must go before the two are compared.
  static std::string Compact(const std::string& hex) {
    std::string out;
    for (char c : hex)
      if (c != ' ') out += c;
    return out;
  }

  // Each row's frame is taken off the connection before the next row sends. A surplus frame from
  // one row would therefore surface as a mismatch in the following row, or at the closing check
  // after the last one.
  void Run(const std::vector<BattleCase>& cases) {
    for (const BattleCase& c : cases) {
      // Names the row in a failure message; without it, failures would all point at the same lines
      // of this loop.
      SCOPED_TRACE(c.name);
      // The returned value is dropped on purpose. The checks below count the blockers of this row
      // alone, so those recorded for earlier rows must be gone before the request is made.
      BlockedUntil();
      c.send();
      // An empty hex means a refused request, not an empty frame: a request without payload still
      // has its four header bytes, such as 0400 b500.
      if (c.hex.empty()) {
        EXPECT_TRUE(NothingSent());
      } else {
        EXPECT_EQ(NextFrameHex(), Compact(c.hex));
      }
      const std::vector<Blocker> opened = blockers();
      if (c.blocksUntil == PlayerMessage::Nothing) {
        EXPECT_TRUE(opened.empty());
      } else {
        // A fatal check, because the lines below index the first element. On failure it leaves
        // Run, so the remaining rows of the table are not played.
        ASSERT_EQ(opened.size(), 1u);
        EXPECT_EQ(opened[0].until, c.blocksUntil);
        EXPECT_TRUE(opened[0].withAnimation);
        // Blocking requests in these tables are all expected to use the same delay of 3, so a row
        // has no field for it.
        EXPECT_FLOAT_EQ(opened[0].delay, 3.0f);
      }
    }
    // Catches a surplus frame from the last row, which has no following row to expose it.
    EXPECT_TRUE(NothingSent());
  }

  // Hero 11 has the sample preset at index 1 and defaults elsewhere; hero 12 has defaults
  // throughout. The ids go out as 0b000000 and 0c000000.
  Wrapper::Pawn mHero11{HeroRecord(11, true)};
  Wrapper::Pawn mHero12{HeroRecord(12, false)};
};

// Covers battle starts, the battle end and the reports made during a battle. The starts share id
// 0xaa and differ by the two-byte mode that follows, which also decides the number and width of
// the remaining fields.
TEST_F(BattleRequests, BattleOperationsSendTheirFrames) {
  FakeBattlePawn scorer;
  scorer.id = 42;
  *scorer.data.mState = SampleStats();
  // Its state is left alone, so its 42 bytes of statistics are expected to be zero.
  FakeBattlePawn fallen;
  fallen.id = 7;
  // The null in the middle must be left out of both the count and the records. The frame then
  // carries a count of 2 and has 4 + 2 + 2 + 2 x (4 + 42) = 100 bytes, which is the 6400 at its
  // start.
  const std::vector<const ServerRequest::BattleEndPawn*> team = {&scorer, nullptr, &fallen};

  // Three fields are set and the others keep their defaults. The expected frame still holds the
  // value one three times, so it also pins values that this setup does not choose.
  DataStructure::BattleDamageReport report;
  report.mDamage = 10.0f;
  report.mDamageWithOverflow = 12.0f;
  report.mBarrierDamage = 1;

  const PlayerMessage start = PlayerMessage::BattleStart;
  // Widths vary between neighbouring rows, and the values are picked to show it. Challenge 0x0102
  // goes out as 02010000, so it has four bytes in little-endian order, while the team after it has
  // two. The ranging value 123456789012 does not fit in 32 bits and goes out as 141a99be1c000000.
  Run({
      {"campaign", [] { ServerRequest::BattleStartCampaign(3); }, "0800 aa00 0000 0300", start},
      {"arena", [] { ServerRequest::BattleStartArena(2, 1); }, "0a00 aa00 0100 0200 0100", start},
      {"challenge", [] { ServerRequest::BattleStartChallenge(0x0102, 5, 1); }, "1000 aa00 0200 02010000 05000000 0100",
       start},
      {"ranging", [] { ServerRequest::BattleStartRanging(7, 2); }, "0c00 aa00 0300 07000000 0200", start},
      {"xeno", [] { ServerRequest::BattleStartXeno(8, 1); }, "0c00 aa00 0400 08000000 0100", start},
      {"guild campaign", [] { ServerRequest::BattleStartGuildCampaign(4); }, "0800 aa00 0500 0400", start},
      {"guild war", [] { ServerRequest::BattleStartGuildWar(1, 3); }, "0a00 aa00 0600 0100 0300", start},
      {"paralogue", [] { ServerRequest::BattleStartParalogue(9, 2); }, "0c00 aa00 0800 09000000 0200", start},
      // Team 1, tower 6: the tower kind goes first.
      {"challenge tower", [] { ServerRequest::BattleStartChallengeTower(1, 6); }, "0a00 aa00 0900 0600 0100", start},
      {"explore", [] { ServerRequest::BattleStartExplore(2, 0x11223344); }, "0c00 aa00 0c00 0200 44332211", start},
      {"maze", [] { ServerRequest::BattleStartMaze(2, 300); }, "0c00 aa00 0d00 0200 2c010000", start},
      {"test battle leaves input free", [] { ServerRequest::BattleStartTestBattle(5); },
       "0e00 aa00 6400 05000000 0100 0200"},
      {"test challenge", [] { ServerRequest::BattleStartTestChallenge(5, 1); }, "0c00 aa00 6500 05000000 0100", start},
      {"end, empty team", [] { ServerRequest::BattleEnd(BattleResult::Victory, {}); }, "0800 ab00 0100 0000"},
      {"end, two heroes and a gap", [&] { ServerRequest::BattleEnd(BattleResult::Defeat, team); },
       "6400 ab00 0200 0200 2a000000" + kSampleStatsHex + "07000000" + kZeroStatsHex},
      {"kill", [] { ServerRequest::BattleKill(5, glm::vec3(1, 2, 3), 100, 50); },
       "1c00 ac00 05000000 0000803f 00000040 00004040 0000c842 00004842"},
      {"drop buy-back", [] { ServerRequest::BattleDropBuyBack(); }, "0400 ae00", PlayerMessage::BattleDropBuyBack},
      {"keyframe of a hero without target",
       [] {
         // The callback writes what follows the keyframe kind and the hero id. Its two values add
         // 8 bytes to the 10 before them, giving the length 18 (1200). Without a callback, the
         // next row shows, nothing is sent at all.
         ServerRequest::BattleRecordKeyframe(KeyframeType::Target, 9, [](NetPacket& packet) {
           packet.Push(1.5f);
           // The type is spelled out because it decides how many bytes are written; a narrower
           // zero would shorten the frame.
           packet.Push(int32_t{0});
         });
       },
       "1200 b100 0100 09000000 0000c03f 00000000"},
      {"keyframe without body sends nothing", [] { ServerRequest::BattleRecordKeyframe(KeyframeType::Damage, 9, {}); },
       ""},
      {"damage report", [&] { ServerRequest::BattleDamageReport(1001, 3, 4, 2, report); },
       "3a00 b300 e9030000 03000000 0400 0200 00002041 00004041 00000000 00000000 0000803f 00000000 00000000 "
       "00000000 00000000 0000803f 0100"},
      {"ticket", [] { ServerRequest::BattleUseTicket(BattleMode::Xeno, 12); }, "0a00 f003 0400 0c000000",
       PlayerMessage::BattleUseTicket},
      {"ranging report", [] { ServerRequest::BattleReportRangingData(3, 123456789012); },
       "1000 e30b 03000000 141a99be1c000000"},
  });
}

// Realm requests treat a null hero in two ways, and the lists below are built to tell them apart:
// the counted requests skip it, while the party update keeps its place as a zero.
TEST_F(BattleRequests, RealmOperationsSendTheirFrames) {
  // The gap is dropped: participating sends the count 2 and then the ids 11 and 12, with no zero
  // between them.
  const std::vector<const Wrapper::Pawn*> brigade = {&mHero11, nullptr, &mHero12};
  // Position matters here. The update writes four places without a count, so the two nulls become
  // zeros, hero 12 stays third and the missing fourth place is filled with zero.
  const std::vector<const Wrapper::Pawn*> thirdSlotOnly = {nullptr, nullptr, &mHero12};
  const std::vector<const Wrapper::Pawn*> one = {&mHero11};
  FakeBattlePawn fallen;
  fallen.id = 7;
  const std::vector<const ServerRequest::BattleEndPawn*> team = {&fallen};
  DataStructure::RealmEncounterInstance encounter;
  encounter.mID = 77;
  DataStructure::RealmSaveState state;
  state.mCurrentZone = 3;
  // Coordinates take two bytes each, so -1 must come out as ffff and not as four bytes. The maze
  // location further down sends its -1 as ffffffff.
  state.mLocation = {10, -1};

  // Preset index 1 selects the sample preset, and the frame carries the index ahead of its 30
  // bytes: 4 + 4 + 2 + 30 = 40, or 2800. Index 5 names no preset and must send nothing. The cheat
  // row exists in developer builds alone, as it sits behind the same macro.
  Run({
      {"participant load", [] { ServerRequest::RealmParticipantLoad(); }, "0400 b500"},
      {"participate", [&] { ServerRequest::RealmParticipate(brigade); }, "0e00 ba00 0200 0b000000 0c000000"},
      {"participate, empty brigade", [] { ServerRequest::RealmParticipate({}); }, "0600 ba00 0000"},
      {"battle start", [&] { ServerRequest::RealmBattleStart(encounter); }, "0800 f403 4d000000"},
      {"battle end", [&] { ServerRequest::RealmBattleEnd(BattleResult::Draw, team); },
       "3600 f503 0300 0100 07000000" + kZeroStatsHex},
      {"game over", [] { ServerRequest::RealmGameOver(); }, "0400 f603", PlayerMessage::RealmGameOver},
      {"zone enter", [] { ServerRequest::RealmZoneEnter(5); }, "0600 fb03 0500", PlayerMessage::RealmZoneEnter},
      {"zone level", [] { ServerRequest::RealmZoneIncreaseLevel(); }, "0400 fc03",
       PlayerMessage::RealmZoneIncreaseLevel},
      {"obtainable trigger", [] { ServerRequest::RealmObtainableTrigger(9); }, "0800 0104 09000000"},
      {"obtainable obtain", [] { ServerRequest::RealmObtainableObtain(9, 2); }, "0a00 0204 09000000 0200"},
      {"party, third slot only", [&] { ServerRequest::RealmPartyUpdate(thirdSlotOnly); },
       "1400 0304 00000000 00000000 0c000000 00000000"},
      {"party strategy", [&] { ServerRequest::RealmPartyStrategyUpdate(mHero11, 1); },
       "2800 0404 0b000000 0100" + kSampleStrategyHex},
      {"party strategy of a missing preset sends nothing", [&] { ServerRequest::RealmPartyStrategyUpdate(mHero11, 5); },
       ""},
      {"gear use", [] { ServerRequest::RealmGearUse(11, 500, 2); }, "0e00 0504 0b000000 f4010000 0200"},
      {"skill learn", [] { ServerRequest::RealmSkillLearn(11, 1); }, "0a00 0604 0b000000 0100",
       PlayerMessage::RealmSkillLearn},
      {"update state", [&] { ServerRequest::RealmUpdateState(state); }, "0a00 0904 0300 0a00 ffff"},
      {"collectible", [] { ServerRequest::RealmCollectibleCollect(4); }, "0600 0a04 0400"},
      {"rest", [] { ServerRequest::RealmRest(); }, "0400 0b04"},
      {"purchase level", [] { ServerRequest::RealmPurchaseLevel(); }, "0400 0e04"},
      {"revive", [] { ServerRequest::RealmRevive(); }, "0400 0f04", PlayerMessage::RealmRevive},
      {"shop trade", [] { ServerRequest::RealmShopTrade(21); }, "0800 1104 15000000", PlayerMessage::RealmShopTrade},
      {"revive ally", [&] { ServerRequest::RealmReviveAlly(one); }, "0a00 1204 0100 0b000000",
       PlayerMessage::RealmReviveAlly},
#ifdef GAME_DEVELOPER_BUILD
      {"cheat", [] { ServerRequest::RealmCheat(1, 4, 3); }, "0e00 1404 0100 04000000 03000000"},
#endif
      {"artifact in four bytes", [] { ServerRequest::RealmArtifactUse(RealmArtifactType::EnergyRestore, 2, 3); },
       "1000 1704 01000000 02000000 03000000", PlayerMessage::RealmArtifactUse},
      {"open treasure", [] { ServerRequest::RealmOpenTreasure(); }, "0400 1a04"},
      {"leaderboard", [] { ServerRequest::RealmLeaderboardQuery(); }, "0400 1b04"},
      {"talent", [] { ServerRequest::RealmTalentUnlock(2); }, "0600 1e04 0200"},
      {"passport reward", [] { ServerRequest::RealmPassportRewardReceive(6); }, "0800 4008 06000000",
       PlayerMessage::RealmPassportRewardReceive},
      {"currency exchange", [] { ServerRequest::RealmCurrencyExchange(100); }, "0800 4808 64000000",
       PlayerMessage::RealmCurrencyExchange},
  });
}

// The two modes have matching operations whose ids lie 100 apart, for example 0x1b5e and 0x1bc2
// for entering a zone. Checking both sets exposes a maze request sent under the explore id or the
// reverse.
TEST_F(BattleRequests, ExploreAndMazeOperationsSendTheirFrames) {
  DataStructure::ExploreSaveData explore;
  explore.mZoneId = 2;
  explore.mPositionX = 10;
  explore.mPositionY = 20;
  DataStructure::MazeSaveData maze;
  maze.mZoneId = 4;
  // A negative position is a legal value and goes out in four bytes as ffffffff.
  maze.mPositionX = -1;
  maze.mPositionY = 7;
  // One hero: id 11, side 1, place 0, 50 % life, ultra 100.
  const ServerRequest::PacketProviderFunction pack = [](NetPacket& packet) {
    // The loop variable is a 32-bit integer, so each of the six values takes four bytes. The
    // leading 1 is the number of heroes: the callback has to write it, as the request adds nothing
    // but the two-byte result.
    for (int32_t v : {1, 11, 1, 0, 50, 100}) packet.Push(v);
  };
  // These are the 24 bytes that the callback above writes. With the header and the result the
  // frame has 4 + 2 + 24 = 30 bytes, the 1e00 in both result rows.
  const std::string block = "01000000 0b000000 01000000 00000000 32000000 64000000";

  Run({
      {"explore save", [] { ServerRequest::ExploreSaveUpdate(); }, "0400 591b"},
      {"explore load battle", [] { ServerRequest::ExploreLoadBattle(); }, "0400 5a1b",
       PlayerMessage::ExploreLoadBattle},
      {"explore skill", [] { ServerRequest::ExploreSelectSkill(5, 1); }, "0c00 5d1b 05000000 01000000",
       PlayerMessage::ExploreSelectSkill},
      {"explore zone", [] { ServerRequest::ExploreZoneEnter(3); }, "0800 5e1b 03000000",
       PlayerMessage::ExploreZoneEnter},
      {"explore location", [&] { ServerRequest::ExploreLocationUpdate(explore); },
       "1000 5f1b 02000000 0a000000 14000000"},
      {"explore reset", [] { ServerRequest::ExploreGameReset(); }, "0400 601b", PlayerMessage::ExploreGameReset},
      {"explore result", [&] { ServerRequest::ExploreBattleResult(BattleResult::Victory, pack); },
       "1e00 651b 0100" + block},
      {"explore result without block sends nothing",
       [] { ServerRequest::ExploreBattleResult(BattleResult::Victory, {}); }, ""},
      {"maze save", [] { ServerRequest::MazeSaveUpdate(); }, "0400 bd1b"},
      {"maze load battle", [] { ServerRequest::MazeLoadBattle(); }, "0400 be1b", PlayerMessage::MazeLoadBattle},
      {"maze skill", [] { ServerRequest::MazeSelectSkill(5, 1); }, "0c00 c11b 05000000 01000000",
       PlayerMessage::MazeSelectSkill},
      {"maze zone", [] { ServerRequest::MazeZoneEnter(3); }, "0800 c21b 03000000", PlayerMessage::MazeZoneEnter},
      {"maze location", [&] { ServerRequest::MazeLocationUpdate(maze); }, "1000 c31b 04000000 ffffffff 07000000"},
      {"maze reset", [] { ServerRequest::MazeGameReset(); }, "0400 c41b", PlayerMessage::MazeGameReset},
      {"maze result", [&] { ServerRequest::MazeBattleResult(BattleResult::Defeat, pack); }, "1e00 c91b 0200" + block},
      {"maze goods", [] { ServerRequest::MazeEventBuyGoods(8); }, "0800 cb1b 08000000",
       PlayerMessage::MazeEventBuyGoods},
      {"maze event", [] { ServerRequest::MazeEventGoto(1); }, "0800 cc1b 01000000", PlayerMessage::MazeEventGoto},
      {"maze treasure", [] { ServerRequest::MazeOpenTreasure(2); }, "0800 cd1b 02000000",
       PlayerMessage::MazeOpenTreasure},
      {"maze revive", [] { ServerRequest::MazeRevivePawns(); }, "0400 cf1b", PlayerMessage::MazeRevivePawns},
  });
}

// Several requests here carry a list without its count, so a receiver can work it out from the
// frame length alone. Others write a fixed number of entries, and a list that is too short is
// refused.
TEST_F(BattleRequests, ArenaChallengeLegionAndXarenaOperationsSendTheirFrames) {
  const std::vector<const Wrapper::Pawn*> legionTeam = {&mHero11, &mHero12};
  // The zero is an empty place and is sent like any other entry, which makes the frame 4 + 4 + 3 x
  // 4 = 20 bytes.
  const std::vector<int32_t> battleTeam = {11, 12, 0};
  // Three heroes and an empty place.
  const std::vector<LegionBattleStat> victory = {{11, 0, 1.0f}, {12, 1, 0.5f}, {13, 0, 0.25f}, {}};
  // Defeat shares its message id with victory and abort. After the result comes a second short
  // field that victory lacks: 0 for a defeat with its heroes, 1 for an abort with none.
  const std::vector<LegionBattleStat> defeat = {{21, 1, 0.0f}, {22, 0, 0.5f}};

  DataStructure::LegionPawn legionPawn;
  legionPawn.mInstance.mID = 11;
  legionPawn.mUltra = 5;
  legionPawn.mPassives = {6, 7};
  // Deliberately not the index of the filled preset. The frame must show 2 as the chosen index
  // while the sample bytes still stand in the second of the three presets.
  legionPawn.mStrategyIndex = 2;
  legionPawn.mInstance.mStrategy[1] = SampleStrategy();

  // Round 1: the player's hero 11, an enemy and a gap; round 2: the player's hero 12.
  MultiTeamBattlePawnData mine1;
  mine1.mBattleInfo = {1, 1, 0};
  mine1.mPawn = Unowned(mHero11);
  *mine1.mState = SampleStats();
  MultiTeamBattlePawnData enemy;
  enemy.mBattleInfo = {2, 2, 0};
  // The enemy shares its hero view and statistics with the player's first entry, so its battle
  // info is what sets it apart. If it slipped into the frame, round 1 would count 2 and repeat the
  // same 46 bytes.
  enemy.mPawn = Unowned(mHero11);
  *enemy.mState = SampleStats();
  // Default statistics, so round 2 ends in 42 zero bytes and cannot be mistaken for round 1.
  MultiTeamBattlePawnData mine2;
  mine2.mBattleInfo = {1, 1, 0};
  mine2.mPawn = Unowned(mHero12);
  // Each round is counted after filtering, so three entries in round 1 give the count 1. The total
  // is 4 + 4 + 2 x 2 + 2 x (2 + 4 + 42) = 108 bytes, or 6c00.
  const std::vector<std::vector<const MultiTeamBattlePawnData*>> rounds = {{&mine1, &enemy, nullptr}, {&mine2}};
  // There must be a result for each round announced: these two serve the call with 2 rounds, and
  // the call with 3 has to be refused.
  const std::vector<BattleResult> results = {BattleResult::Victory, BattleResult::Defeat};

  // A pair of rows with the blocking flag on and off expects identical bytes, as the flag is local
  // and not part of the message. The reserve request is given true and still must open no blocker.
  Run({
      {"ranging recharge", [] { ServerRequest::RangingRecharge(); }, "0400 9c00", PlayerMessage::RangingRecharge},
      {"arena flag", [] { ServerRequest::UpdateOpenArenaFlag(1); }, "0600 8904 0100"},
      {"legion participate", [&] { ServerRequest::LegionParticipate(legionTeam); }, "0e00 9808 0200 0b000000 0c000000",
       PlayerMessage::LegionParticipate},
      {"legion time", [] { ServerRequest::LegionTimeQuery(); }, "0400 9908"},
      {"legion start, no count", [&] { ServerRequest::LegionBattleStart(4, battleTeam); },
       "1400 9a08 04000000 0b000000 0c000000 00000000", PlayerMessage::LegionBattleStart},
      {"legion victory, no count", [&] { ServerRequest::LegionBattleVictory(victory); },
       "2e00 9b08 0100 0b000000 0000 0000803f 0c000000 0100 0000003f 0d000000 0000 0000803e 00000000 0000 00000000"},
      {"legion defeat, no count", [&] { ServerRequest::LegionBattleDefeated(defeat); },
       "1c00 9b08 0200 0000 15000000 0100 00000000 16000000 0000 0000003f"},
      {"legion abort", [] { ServerRequest::LegionBattleAbort(); }, "0800 9b08 0200 0100"},
      {"legion active team, no count",
       [] {
         // Two ids without a count make 4 + 2 x 4 = 12 bytes. An empty list is no refusal: the
         // next row expects the bare header.
         ServerRequest::LegionActiveTeamSync(std::vector<int32_t>{1, 2});
       },
       "0c00 b608 01000000 02000000"},
      {"legion active team, empty", [] { ServerRequest::LegionActiveTeamSync({}); }, "0400 b608"},
      {"legion skills", [&] { ServerRequest::LegionPawnSkillSync(legionPawn); },
       "1400 b708 0b000000 05000000 06000000 07000000"},
      {"legion strategies", [&] { ServerRequest::LegionPawnStrategySync(legionPawn); },
       "6400 b808 0b000000 0200" + kZeroStrategyHex + kSampleStrategyHex + kZeroStrategyHex},
      {"special chapter", [] { ServerRequest::PurchaseSpecialChapterClearTimes(8); }, "0800 ca08 08000000",
       PlayerMessage::SpecialChapterClearTimesPurchase},
      {"quest chain", [] { ServerRequest::RequestAcceptQuestChainReward(3); }, "0800 da0b 03000000"},
      {"xarena top", [] { ServerRequest::RequestXarenaTopParticipantLoad(); }, "0400 8f0d"},
      {"xarena teams, blocking", [] { ServerRequest::RequestXarenaGetParticipantTeams(9, true); }, "0800 910d 09000000",
       PlayerMessage::XarenaGetParticipantTeams},
      {"xarena teams, free", [] { ServerRequest::RequestXarenaGetParticipantTeams(9, false); }, "0800 910d 09000000"},
      {"xarena rivals", [] { ServerRequest::RequestXarenaRefreshRivals(); }, "0400 920d"},
      {"xarena reward", [] { ServerRequest::RequestXarenaDrawReward(); }, "0400 930d"},
      {"xarena start, blocking", [] { ServerRequest::RequestXarenaBattleStart(9, 2, true); },
       "0c00 940d 09000000 02000000", PlayerMessage::XarenaBattleStart},
      {"xarena start, free", [] { ServerRequest::RequestXarenaBattleStart(9, 2, false); },
       "0c00 940d 09000000 02000000"},
      {"xarena end, two rounds of the player's side",
       [&] { ServerRequest::RequestXarenaBattleEnd(2, results, rounds); },
       "6c00 950d 02000000 0100 0200 0100 0b000000" + kSampleStatsHex + "0100 0c000000" + kZeroStatsHex},
      {"xarena end, no round", [] { ServerRequest::RequestXarenaBattleEnd(0, {}, {}); }, "0800 950d 00000000"},
      {"xarena end, more rounds than results sends nothing",
       [&] { ServerRequest::RequestXarenaBattleEnd(3, results, rounds); }, ""},
      {"xarena defence record", [] { ServerRequest::RequestXarenaGetDefenseRecord(0x0102030405060708); },
       "0c00 990d 0807060504030201"},
      {"xarena defence save writes three",
       [] {
         // The message has room for three teams, so the fourth value, 400, must be dropped and not
         // lengthen the frame.
         ServerRequest::RequestXarenaDefenseTeamSave(std::vector<int32_t>{100, 200, 300, 400});
       },
       "1000 9b0d 64000000 c8000000 2c010000"},
      {"xarena defence save of two sends nothing",
       [] {
         // Two entries cannot fill the three places. Unlike lists that are padded with zeros
         // elsewhere, this one stops the request.
         ServerRequest::RequestXarenaDefenseTeamSave(std::vector<int32_t>{1, 2});
       },
       ""},
      {"xarena ticket", [] { ServerRequest::RequestXarenaPurchaseTicket(); }, "0400 9c0d"},
      {"xarena shuffle",
       [] {
         // The zero is a real entry here and not a gap, so it must keep its place between 2 and 1.
         ServerRequest::RequestXarenaDefenseTeamShuffle(1, std::vector<int32_t>{2, 0, 1});
       },
       "1400 9d0d 01000000 02000000 00000000 01000000"},
      {"xarena shuffle of two sends nothing",
       [] {
         ServerRequest::RequestXarenaDefenseTeamShuffle(1, std::vector<int32_t>{2, 0});
       },
       ""},
      {"xarena season", [] { ServerRequest::RequestXarenaSeasonEntrance(); }, "0400 9e0d"},
      {"xarena reserve never blocks", [] { ServerRequest::RequestXarenaBattleReserve(9, 2, true); },
       "0c00 9f0d 09000000 02000000"},
      {"challenge tower timeline", [] { ServerRequest::UpdateChallengeTowerTimeline(); }, "0400 9b13"},
  });
}

// The request takes a hero view and sends the id behind it, 12 as 0c000000, after the slot number.
TEST_F(BattleRequests, CrystalSlotNamesTheHeroByItsView) {
  Run({
      {"set pawn", [&] { ServerRequest::ResonatingCrystalSlotSetPawn(2, mHero12); }, "0c00 7a0d 02000000 0c000000",
       PlayerMessage::ResonatingCrystalSlotSetPawn},
  });
}

// A blocker bound the way the screen layer binds it, to every message the world
// connection handles: an unrelated reply leaves it open, its own identifier closes it.
TEST_F(BattleRequests, BlockerClosesWhenTheServerAnswersItsIdentifier) {
  // Holds the message that the open blocker waits for; empty means that no blocker is open.
  std::optional<PlayerMessage> open;
  int listener = 0;
  // Replaces the fixture's input blocker for this test, so the blocker is followed through its
  // life and not merely recorded.
  ServerRequest::SetInputBlocker([&](PlayerMessage until, bool, float) {
    open = until;
    // The listener runs for whatever message the connection handles, so it has to compare
    // identifiers itself. Its number is kept for removal at the end.
    listener = mWorld.OnAnyMessage.Add([&](PlayerMessage handled) {
      // Testing the optional first matters: once the blocker is closed, later messages must not
      // read its value.
      if (open && handled == *open) open.reset();
    });
  });

  ServerRequest::LegionBattleStart(4, std::vector<int32_t>{11, 12});
  // The size includes the four header bytes: 4 + 4 for the level + 2 x 4 for the heroes = 16.
  EXPECT_EQ(mClient->Expect(static_cast<uint16_t>(PlayerMessage::LegionBattleStart)).bytes.size(), 16u);
  ASSERT_EQ(open, PlayerMessage::LegionBattleStart);

  bool coinSeen = false;
  // The handler proves that the unrelated message was really processed. Without it, an open
  // blocker could simply mean that nothing had arrived yet.
  mWorld.Subscribe(PlayerMessage::LegionCoinUpdate, [&](NetReader&) { coinSeen = true; });
  mClient->Send(TestFrame(static_cast<uint16_t>(PlayerMessage::LegionCoinUpdate)).I32(5));
  // The connection does its work in Update, so the test keeps calling it until the condition
  // holds. The check is fatal because the next one means nothing if the message never came.
  ASSERT_TRUE(PumpUntil([&] { return coinSeen; }, [&] { mWorld.Update(0.0f); }));
  EXPECT_EQ(open, PlayerMessage::LegionBattleStart);

  // The listener looks at the identifier and not at the payload, so the zero sent here plays no
  // part in closing the blocker.
  mClient->Send(TestFrame(static_cast<uint16_t>(PlayerMessage::LegionBattleStart)).I16(0));
  EXPECT_TRUE(PumpUntil([&] { return !open.has_value(); }, [&] { mWorld.Update(0.0f); }));
  // The listener refers to locals of this test while the connection belongs to the fixture and
  // outlives them, so it has to be detached first.
  mWorld.OnAnyMessage.Remove(listener);
  // An empty handler replaces the one that refers to coinSeen, for the same reason.
  mWorld.Subscribe(PlayerMessage::LegionCoinUpdate, MessageListenerFunction{});
}

}  // namespace
