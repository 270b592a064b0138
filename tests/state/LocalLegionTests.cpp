// The Legion cache: chapters cleared and available, the active team's rules, the battle
// state after a fight, the schedule queries (the sync routine stepped against a reply
// some frames later) and the resets.
#include "state/LocalLegion.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../model/ViewFixture.h"
#include "CacheFixture.h"
#include "LocalPlayerTestWire.h"
#include "core/Events.h"
#include "model/GearView.h"
#include "model/LegionLoadoutView.h"
#include "model/LegionPawnView.h"
#include "tables/LegionChapterTable.h"

namespace {

// These tests drive the Legion cache with hand-built frames and check both its state and the
// frames it sends back. The helpers write the messages for heroes, participation, chapters and
// schedule, and the fixture loads the hero, text and chapter tables they refer to. The first group
// covers chapters, the active team, battle results, schedule queries and resets. The second
// extends the fixture with gear rows and follows a hero's gear and skills into the slots of its
// loadout. Heroes name their chosen skills by id, so a test that reads those skills delivers the
// skill load as well.
constexpr uint16_t kTimeQuery = 2201, kBattleStats = 2204, kReset = 2210, kParticipant = 2211;
constexpr uint16_t kChapterLoad = 2220, kLegionPawnLoad = 2222, kBriefLoad = 2223, kLegionGearLoad = 2224,
                   kSkillLoad = 2225;
constexpr uint16_t kActiveTeamSync = 2230, kSkillSync = 2231;
constexpr int64_t kLegionNow = 1'700'000'000;

// The tests fill this by position, so the order of the fields matters. The ultra and the passives
// are skill ids, with 0 for an empty place; by default a hero is alive and has chosen nothing.
struct LegionHero {
  int32_t id;
  int32_t kind;
  bool dead = false;
  int32_t ultra = 0;
  std::array<int32_t, 2> passives{};
};

TestFrame Heroes(const std::vector<LegionHero>& heroes) {
  TestFrame frame(kLegionPawnLoad);
  frame.I16(static_cast<int16_t>(heroes.size()));
  for (const LegionHero& h : heroes) {
    wire::Add(frame, wire::Hero{.id = h.id, .kind = h.kind});
    // The Legion part follows the common hero record. Life starts at 0.5 for every hero, so a
    // value set later by a battle message can be told from the loaded one.
    frame.U8(h.dead ? 1 : 0).F32(0.5f).I32(h.ultra).I32(h.passives[0]).I32(h.passives[1]).I16(0);
  }
  return frame;
}

TestFrame Participant(std::array<int32_t, 4> active, int64_t endTime = kLegionNow + 100) {
  TestFrame frame(kParticipant);
  // The 300 is the coin count that the reset test reads back. The four ids that follow are the
  // active team in slot order, with 0 for an empty slot.
  frame.I32(4711).I32(300).I64(endTime);
  for (int32_t id : active) frame.I32(id);
  return frame;
}

TestFrame Chapter(int32_t chapter, bool completed) {
  TestFrame frame(kChapterLoad);
  frame.I16(1).I32(chapter).U8(completed ? 1 : 0);
  for (int i = 0; i < 4; ++i) frame.U8(0);
  for (int i = 0; i < 4; ++i) frame.F32(1.0f);
  return frame;
}

TestFrame Schedule(int16_t state, int64_t start, int64_t end) {
  // State 0 is closed, 1 is waiting and 2 is open. The 70 is the catalog that the chapter rows of
  // the fixture belong to.
  return TestFrame(kTimeQuery).I16(state).I32(70).I64(start).I64(end);
}

class LocalLegionTest : public CacheFixture, protected views::ViewTables {
 protected:
  void SetUp() override {
    CacheFixture::SetUp();
    ClearTables();
    SetServerTime(kLegionNow);
    // Kinds 9 and 10 share a base class but may stand in one team, because the team rule compares
    // kinds. Only kind 7 has a default weapon, which the loadout tests rely on.
    LoadPawns({{.kind = 7, .baseClass = 1, .defaultWeapon = 100},
               {.kind = 8, .baseClass = 2},
               {.kind = 9, .baseClass = 3},
               {.kind = 10, .baseClass = 3}});
    // The refusal reasons are compared as text, so these lines must match the strings expected in
    // the tests.
    Localization::Load(
        "legion_pawn_dead=Dead\nlegion_same_kind_pawn_in_team=Same kind\n"
        "legion_pawn_in_team_dead=Team member dead\nlegion_empty_battle_team=Empty team");
    // Catalog 70: 7001 opens the way to 7002, which opens 7003.
    LegionChapterTable().Load(
        "7001 70 0 0 1 1 order name 0\n7002 70 7001 0 1 1 order name 0\n"
        "7003 70 7002 0 1 1 order name 0\n",
        false);
    LocalLegion::ClearAll();
    Wake<LocalLegion>();
  }
  void TearDown() override {
    LocalLegion::ClearAll();
    LegionChapterTable::Clear();
    ClearTables();
    CacheFixture::TearDown();
  }
  // Returns a copy, so each check has to call it again after a change.
  static std::array<int32_t, 4> Active() { return LocalLegion::playerInfo().mActivePawns; }
  static std::string TeamSyncHex(std::array<int32_t, 4> ids) {
    TestFrame frame(kActiveTeamSync);
    for (int32_t id : ids) frame.I32(id);
    return Hex(frame.bytes());
  }
};

TEST_F(LocalLegionTest, ChaptersOpenOneAfterAnotherAsTheirPrerequisitesAreCompleted) {
  Deliver(Schedule(2, kLegionNow - 10, kLegionNow + 10));
  // Chapter 7001 names 0 as its prerequisite. Because 0 counts as cleared, the first chapter is
  // open from the start.
  EXPECT_TRUE(LocalLegion::ChapterCleared(0));
  EXPECT_EQ(LocalLegion::GetAvailableChapters(), (std::vector<int32_t>{7001}));
  Deliver(Chapter(7001, false));
  EXPECT_FALSE(LocalLegion::ChapterCleared(7001));
  Deliver(Chapter(7001, true));
  // A chapter is available while its prerequisite is cleared and it is not cleared itself.
  // Completing 7001 therefore takes it off the list and puts 7002 on it, while 7003 still waits
  // for 7002.
  EXPECT_EQ(LocalLegion::GetAvailableChapters(), (std::vector<int32_t>{7002}));
  EXPECT_FALSE(LocalLegion::CatalogCleared());
  Deliver(Chapter(7002, true));
  Deliver(Chapter(7003, true));
  EXPECT_TRUE(LocalLegion::CatalogCleared());
  EXPECT_TRUE(LocalLegion::GetAvailableChapters().empty());
}

TEST_F(LocalLegionTest, TheDefaultTeamTakesAvailableHeroesInOrderAndNeverTwoOfAKind) {
  // Heroes 1 to 4 of four kinds, 5 a second hero of kind 7.
  Deliver(Heroes({{1, 7}, {2, 8}, {3, 9}, {4, 10}, {5, 7}}));
  // Slot 0 is empty and kinds 7, 8 and 9 are taken, which leaves hero 4 of kind 10 as the only one
  // that fits.
  Deliver(Participant({0, 1, 2, 3}));
  EXPECT_FALSE(LocalLegion::PawnAvailable(LocalLegion::GetLegionPawn(1).get()));  // itself active
  EXPECT_FALSE(LocalLegion::PawnAvailable(LocalLegion::GetLegionPawn(5).get()));  // its kind active
  EXPECT_TRUE(LocalLegion::PawnAvailable(LocalLegion::GetLegionPawn(4).get()));
  std::string reason;
  EXPECT_FALSE(LocalLegion::PawnAvailable(LocalLegion::GetLegionPawn(5).get(), reason));
  EXPECT_EQ(reason, "Same kind");

  LocalLegion::AssembleDefaultActiveTeam();
  // Only the empty slot is filled and the others keep their heroes. Hero 5 stays out because hero
  // 1 already brings kind 7.
  EXPECT_EQ(Active(), (std::array<int32_t, 4>{4, 1, 2, 3}));
  EXPECT_EQ(NextFrameHex(), TeamSyncHex({4, 1, 2, 3}));

  Deliver(Participant({0, 0, 0, 0}));
  LocalLegion::AssembleDefaultActiveTeam();
  EXPECT_EQ(Active(), (std::array<int32_t, 4>{1, 2, 3, 4}));
  EXPECT_EQ(NextFrameHex(), TeamSyncHex({1, 2, 3, 4}));
  EXPECT_TRUE(BlockedUntil().empty());

  // Slots run from 0 to 3. This call exchanges heroes 1 and 4; the next two name slots 4 and -1
  // and must leave the team as it is.
  LocalLegion::SwapActivePawn(0, 3);
  LocalLegion::SwapActivePawn(0, 4);  // out of range: nothing
  LocalLegion::ReplaceActivePawn(-1, 9);
  EXPECT_EQ(Active(), (std::array<int32_t, 4>{4, 2, 3, 1}));
  EXPECT_EQ(LocalLegion::GetPawns(2).size(), 1u);  // base class 2: kind 8 alone
}

TEST_F(LocalLegionTest, BattleStateMarksTheDeadAndTheTeamCheckNamesWhatIsWrong) {
  Deliver(Heroes({{1, 7}, {2, 8}}));
  std::string reason;
  // No participation has arrived yet, so all four slots hold 0.
  EXPECT_FALSE(LocalLegion::VerifyActiveTeamForBattle(reason));
  EXPECT_EQ(reason, "Empty team");

  Deliver(Participant({1, 2, 0, 0}));
  EXPECT_TRUE(LocalLegion::VerifyActiveTeamForBattle(reason));
  // The string still held the text of the failed check, so success has to clear it. Two empty
  // slots beside two living heroes are no obstacle.
  EXPECT_TRUE(reason.empty());

  // This message has no count in front: entries of id, flag and life follow one another to the end
  // of the frame. An entry with id 0 or an unknown id is passed over and the ones after it still
  // apply.
  TestFrame stats(kBattleStats);
  stats.I32(0).I16(1).F32(0.0f);  // empty entry
  stats.I32(2).I16(2).F32(0.0f);  // a flag of 2 is dead
  stats.I32(1).I16(0).F32(0.25f);
  stats.I32(99).I16(1).F32(0.0f);  // no such Legion hero
  Deliver(stats);
  EXPECT_TRUE(LocalLegion::GetLegionPawn(2)->dead());
  EXPECT_FLOAT_EQ(LocalLegion::GetLegionPawn(1)->lifePercent(), 0.25f);
  // Of the two heroes held only hero 1 lives; entry 99 must not create a hero or change the count.
  EXPECT_EQ(LocalLegion::aliveCount(), 1);
  EXPECT_FALSE(LocalLegion::VerifyActiveTeamForBattle(reason));
  EXPECT_EQ(reason, "Team member dead");
  // Hero 2 is dead and also in the active team, and its death is the reason that gets reported.
  EXPECT_FALSE(LocalLegion::PawnAvailable(LocalLegion::GetLegionPawn(2).get(), reason));
  EXPECT_EQ(reason, "Dead");
}

TEST_F(LocalLegionTest, TheScheduleIsAskedForUnlessAnOpenUnfinishedAnswerArrived) {
  LocalLegion::QueryTimeIfNecessary();
  EXPECT_EQ(NextFrameHex(), Hex(TestFrame(kTimeQuery).bytes()));

  // The first step sends the query, later steps wait without sending again, and the routine ends
  // on the first step after the answer, when Step returns false.
  SteppedRoutine sync(LocalLegion::SyncSchedule());
  EXPECT_TRUE(sync.Step());
  EXPECT_EQ(NextFrameHex(), Hex(TestFrame(kTimeQuery).bytes()));
  EXPECT_TRUE(sync.Step());  // two frames without an answer
  EXPECT_TRUE(sync.Step());
  Deliver(Schedule(1, kLegionNow + 50, kLegionNow + 500));
  EXPECT_FALSE(sync.Step());
  EXPECT_EQ(LocalLegion::state(), LegionState::Waiting);
  EXPECT_FALSE(LocalLegion::IsOngoing());

  LocalLegion::QueryTimeIfNecessary();  // waiting, not ended: nothing sent
  EXPECT_TRUE(NothingSent());
  // The end time is still ahead here, but a closed state asks again whatever the times say.
  Deliver(Schedule(0, kLegionNow + 50, kLegionNow + 500));
  LocalLegion::QueryTimeIfNecessary();  // closed: always asks
  EXPECT_EQ(NextFrameHex(), Hex(TestFrame(kTimeQuery).bytes()));
  // Start and end both equal the current time, so this passes only if both comparisons include
  // equality.
  Deliver(Schedule(2, kLegionNow, kLegionNow));
  EXPECT_TRUE(LocalLegion::IsOngoing());  // both ends included
}

TEST_F(LocalLegionTest, AResetEmptiesTheSeasonButKeepsTheParticipationAndTheLastTeam) {
  Deliver(Participant({1, 0, 0, 0}));
  Deliver(Heroes({{1, 7}}));
  // Each skill record is id, kind and owning hero, so both skills here belong to hero 1.
  Deliver(TestFrame(kSkillLoad).I16(2).I32(501).I32(9001).I32(1).I32(502).I32(9002).I32(1));
  EXPECT_EQ(LocalLegion::GetSkillsByPawn(1).size(), 2u);
  EXPECT_EQ(LocalLegion::GetSkill(502)->mKind, 9002);
  Deliver(TestFrame(kBriefLoad).I16(2).I32(11).I32(12));

  Deliver(TestFrame(kReset));
  EXPECT_TRUE(LocalLegion::GetSkillsByPawn(1).empty());
  EXPECT_EQ(LocalLegion::pawnCount(), 0);
  // The reset drops the heroes but not the team, so an active id can name a hero the cache no
  // longer holds. Code that looks up the team must expect to find nothing.
  EXPECT_EQ(Active()[0], 1);
  EXPECT_EQ(LocalLegion::playerInfo().mCoins, 300);

  // Three ids are announced and one follows, so the message is refused.
  EXPECT_TRUE(Rejects(*Wake<LocalLegion>(), &LocalLegion::HandlePawnBriefLoad, TestFrame(kBriefLoad).I16(3).I32(1)));
  // Logout goes further than a reset: the coins that survived above are gone too.
  Events::Invoke(EventEnum::Logout);
  EXPECT_EQ(LocalLegion::state(), LegionState::Closed);
  EXPECT_EQ(LocalLegion::playerInfo().mCoins, 0);
}

// ---- Legion hero views ------------------------------------------------------------------

// Gear kinds: weapons 100 (the hero row's default) and 101, core gem 300, common gem
// 301, skin 400 of hero kind 7, ultra skill 200, passive skills 201 and 202.
class LegionHeroViewTest : public LocalLegionTest {
 protected:
  void SetUp() override {
    // The base runs first because it clears the tables, and the gear rows have to be loaded after
    // that.
    LocalLegionTest::SetUp();
    // Type and sub decide how a piece is treated: type 0 is a skill, with sub 0 an ultra and sub 1
    // a passive. Type 9 is a gem, with sub 0 the core gem. For a skin, type 13, the sub is the
    // hero kind.
    LoadGears({{.kind = 100, .type = 1},
               {.kind = 101, .type = 1},
               {.kind = 300, .type = 9, .sub = 0},
               {.kind = 301, .type = 9, .sub = 1},
               {.kind = 400, .type = 13, .sub = 7},
               {.kind = 200, .type = 0, .sub = 0},
               {.kind = 201, .type = 0, .sub = 1},
               {.kind = 202, .type = 0, .sub = 1}});
  }
  struct Piece {
    int32_t id;
    int32_t kind;
    int16_t place = 0;
  };
  static TestFrame Gears(int32_t pawn, const std::vector<Piece>& pieces) {
    TestFrame frame(kLegionGearLoad);
    frame.I32(pawn).I16(static_cast<int16_t>(pieces.size()));
    // The owner is written in the header and again after each piece, followed by its place. The
    // place matters for gems; the other pieces in these tests leave it at 0.
    for (const Piece& p : pieces) wire::Add(frame, wire::Piece{.id = p.id, .kind = p.kind}).I32(pawn).I16(p.place);
    return frame;
  }
  // Skills 50 (ultra), 51 and 52 (passives) of hero 1; 60 (passive) of hero 2.
  void LoadSkills() {
    TestFrame skills(kSkillLoad);
    skills.I16(4).I32(50).I32(200).I32(1).I32(51).I32(201).I32(1);
    Deliver(skills.I32(52).I32(202).I32(1).I32(60).I32(201).I32(2));
  }
  // Searches the hero's own skills only and gives null for any other id. The callers dereference
  // the result, so LoadSkills must have run first.
  static std::shared_ptr<Wrapper::Gear> SkillView(int32_t pawn, int32_t id) {
    for (const auto& view : LocalLegion::GetSkillsByPawn(pawn))
      if (view->id() == id) return view;
    return nullptr;
  }
  static std::vector<int32_t> SlotIds(LegionWrapper::Loadout& loadout) {
    std::vector<int32_t> ids;
    for (const auto& gear : loadout.gears())
      if (gear) ids.push_back(gear->id());
    return ids;
  }
  static std::string SkillSyncHex(int32_t pawn, int32_t ultra, int32_t p0, int32_t p1) {
    return Hex(TestFrame(kSkillSync).I32(pawn).I32(ultra).I32(p0).I32(p1).bytes());
  }
};

TEST_F(LegionHeroViewTest, AHeroWithoutGearHoldsTheDefaultWeaponThenItsUltraAndPassives) {
  // The first passive place is left empty on purpose, to tell a passive's place from its slot in
  // the loadout.
  Deliver(Heroes({{1, 7, false, 50, {0, 51}}}));
  LoadSkills();
  const auto hero = LocalLegion::GetLegionPawn(1);
  auto& loadout = *hero->loadout();
  ASSERT_EQ(loadout.pawn(), hero);
  const auto& slots = loadout.gears();
  ASSERT_TRUE(slots[0] && slots[1] && slots[2]);
  EXPECT_EQ(slots[3], nullptr);
  EXPECT_EQ(slots[0], loadout.weapon());
  EXPECT_EQ(slots[0]->kind(), 100);  // the hero row's default weapon
  // The default weapon is made from the hero row and is not an owned piece, hence id 0, level 1
  // and quality 0.
  EXPECT_EQ(slots[0]->id(), 0);
  EXPECT_EQ(slots[0]->level(), 1);
  EXPECT_EQ(slots[0]->quality(), 0);
  EXPECT_EQ(loadout.ultra()->id(), 50);
  EXPECT_EQ(loadout.ultra()->exclusivePawn(), 1);
  EXPECT_EQ(loadout.passives()[0], nullptr);
  EXPECT_EQ(loadout.passives()[1]->id(), 51);
  EXPECT_EQ(loadout.instance().mGears[1], 50);
  // Slots are filled without gaps, so skill 51 sits in slot 2, right after the ultra, while its
  // recorded place stays 1. The place must be read from mGearPlaces and not worked out from the
  // slot.
  EXPECT_EQ(loadout.instance().mGears[2], 51);
  EXPECT_EQ(loadout.instance().mGearPlaces[2], 1);
  EXPECT_EQ(hero->GetDisplaySkinKind(), 0);
}

TEST_F(LegionHeroViewTest, LegionGearFillsItsPlacesAndOnlyTwentyEntriesReachTheSlots) {
  Deliver(Heroes({{1, 7, false, 50, {51, 52}}, {2, 7}}));
  LoadSkills();
  Deliver(Gears(1, {{10, 101}, {11, 300, 0}, {12, 301, 2}, {13, 400}, {14, 400}}));
  auto& loadout = *LocalLegion::GetLegionPawn(1)->loadout();
  // Gear comes first in the order it arrived, then the ultra and then the passives. Both skins
  // take a slot, though only the first is worn.
  EXPECT_EQ(SlotIds(loadout), (std::vector<int32_t>{10, 11, 12, 13, 14, 50, 51, 52}));
  EXPECT_EQ(loadout.weapon()->id(), 10);  // no default weapon beside it
  // The core gem is the gem at place 0, so it is reachable both here and as the first entry of
  // gems().
  EXPECT_EQ(loadout.coreGem()->id(), 11);
  EXPECT_EQ(loadout.gems()[0]->id(), 11);
  EXPECT_EQ(loadout.gems()[2]->id(), 12);
  EXPECT_EQ(loadout.skin()->id(), 13);  // the first skin
  EXPECT_EQ(LocalLegion::GetLegionPawn(1)->GetDisplaySkinKind(), 400);
  EXPECT_EQ(loadout.weapon()->equipPawnID(), 1);

  // Hero 2: 22 pieces of gear, then its default weapon: only the first 20 are slotted.
  std::vector<Piece> many;
  // The places run from 1 to 5 and start over, for example i = 4 gives 5 and i = 5 gives 1.
  // Several gems share a place and still each take a slot.
  for (int32_t i = 0; i < 22; ++i) many.push_back({100 + i, 301, static_cast<int16_t>(1 + i % 5)});
  Deliver(Gears(2, many));
  auto& crowded = *LocalLegion::GetLegionPawn(2)->loadout();
  const std::vector<int32_t> ids = SlotIds(crowded);
  ASSERT_EQ(ids.size(), 20u);
  EXPECT_EQ(ids.front(), 100);
  // Slot 19 holds id 100 + 19 = 119, so 120, 121 and the default weapon are left out.
  EXPECT_EQ(ids.back(), 119);
  EXPECT_EQ(crowded.instance().mGears[19], 119);
}

TEST_F(LegionHeroViewTest, OnlyTheHerosOwnSkillsAtAValidPlaceChangeTheChoice) {
  Deliver(Heroes({{1, 7}, {2, 8}}));
  LoadSkills();
  const auto hero = LocalLegion::GetLegionPawn(1);
  auto& loadout = *hero->loadout();
  struct Case {
    std::shared_ptr<Wrapper::Gear> skill;
    int32_t place;
  };
  // The id alone would pass as hero 1's ultra, but kind 101 is a weapon, so the piece must be
  // refused by its kind.
  auto notSkill = std::make_shared<DataStructure::GearInstance>();
  notSkill->mID = 50;  // an owned skill's id on a weapon
  notSkill->mKind = 101;
  const auto weapon = std::make_shared<Wrapper::Gear>(notSkill);
  // Passive places are 0 and 1, so 2 and -1 fall just outside on either side. Skill 60 is a valid
  // passive but belongs to hero 2.
  for (const Case& c :
       {Case{SkillView(1, 51), 2}, Case{SkillView(1, 51), -1}, Case{SkillView(2, 60), 0}, Case{weapon, 0}}) {
    hero->EquipSkill(*c.skill, c.place);
    // A refused skill must not mark the choice as changed, or the next sync would send a choice
    // nobody made.
    EXPECT_FALSE(hero->skillDirty()) << c.skill->id() << " at " << c.place;
  }
  EXPECT_EQ(hero->legionPI().mPassives, (std::array<int32_t, 2>{0, 0}));
  EXPECT_EQ(hero->legionPI().mUltra, 0);

  hero->EquipSkill(*SkillView(1, 51), 1);
  // Two flags are at work: skillDirty stays set until the choice is sent, while gearDirty is
  // already clear because the loadout was rebuilt within the call.
  EXPECT_TRUE(hero->skillDirty());
  EXPECT_EQ(hero->legionPI().mPassives, (std::array<int32_t, 2>{0, 51}));
  EXPECT_FALSE(loadout.gearDirty());  // rebuilt at once
  EXPECT_EQ(loadout.passives()[1]->id(), 51);
  hero->EquipSkill(*SkillView(1, 50), 7);  // an ultra: the place does not matter
  EXPECT_EQ(hero->legionPI().mUltra, 50);
  EXPECT_EQ(loadout.ultra()->id(), 50);
}

TEST_F(LegionHeroViewTest, RemovingSkillsAndSyncingSendTheChoiceOnlyWhenItChanged) {
  Deliver(Heroes({{1, 7, false, 50, {51, 52}}}));
  LoadSkills();
  const auto hero = LocalLegion::GetLegionPawn(1);
  auto& loadout = *hero->loadout();
  ASSERT_EQ(SlotIds(loadout), (std::vector<int32_t>{0, 50, 51, 52}));

  // Id 0 matches the empty value and no skill, so the choice sent below is still 50, 51 and 52.
  hero->RemoveSkill(0);  // nothing in the loadout, but the choice counts as changed
  EXPECT_FALSE(loadout.gearDirty());
  EXPECT_TRUE(hero->skillDirty());
  // The first call sends the choice and clears the flag, so the second sends nothing.
  hero->SyncSkillSetting();
  hero->SyncSkillSetting();
  EXPECT_EQ(NextFrameHex(), SkillSyncHex(1, 50, 51, 52));
  EXPECT_TRUE(NothingSent());

  hero->RemoveSkill(51);
  // Removing 51 empties its place and leaves 52 at place 1. In the slots, however, 52 moves up
  // behind the ultra, because empty places take no slot.
  EXPECT_EQ(hero->legionPI().mPassives, (std::array<int32_t, 2>{0, 52}));
  EXPECT_EQ(SlotIds(loadout), (std::vector<int32_t>{0, 50, 52}));
  EXPECT_EQ(loadout.passives()[0], nullptr);
  hero->SyncSkillSetting();
  EXPECT_EQ(NextFrameHex(), SkillSyncHex(1, 50, 0, 52));
}

// Its card and every rating of the hero without a named loadout read the Legion gear.
TEST_F(LegionHeroViewTest, AHeroFightsAndIsRatedInItsLegionLoadout) {
  Deliver(Heroes({{1, 7}}));
  Deliver(Gears(1, {{10, 101}}));
  const auto hero = LocalLegion::GetLegionPawn(1);
  ASSERT_NE(hero, nullptr);
  // Both calls must return the same object and not two equal ones, so a change to the Legion gear
  // shows in either.
  EXPECT_EQ(hero->activeTeamLoadout(), hero->loadout());
}

TEST_F(LegionHeroViewTest, TheActiveTeamIsTheHerosTeam) {
  Deliver(Heroes({{1, 7}, {2, 8}}));
  // Id 99 names no held hero, which must not disturb the answers for the others.
  Deliver(Participant({0, 2, 0, 99}));
  EXPECT_FALSE(LocalLegion::GetLegionPawn(1)->isInActiveTeam());
  EXPECT_TRUE(LocalLegion::GetLegionPawn(2)->isInActiveTeam());
  // The team goes from 0, 2, 0, 99 to 0, 0, 2, 99, and the next call makes it 1, 0, 2, 99. Hero 1
  // then counts as active without a new participation message, so membership follows the current
  // slots.
  LocalLegion::SwapActivePawn(1, 2);
  LocalLegion::ReplaceActivePawn(0, 1);
  EXPECT_TRUE(LocalLegion::GetLegionPawn(1)->isInActiveTeam());
}

}  // namespace
