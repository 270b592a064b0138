// The hero view: places, caps, experience, loadouts, skins and strategies.

#include <gtest/gtest.h>

#include <vector>

#include "ViewFixture.h"
#include "model/BattleStrategy.h"
#include "model/FetterBaseInstance.h"
#include "model/PawnView.h"
#include "net/NetReader.h"

namespace {

using views::GearRow;
using views::PawnRow;

// Checks what a hero reports about itself and how its state changes: gear places, experience,
// server updates, loadouts, skins and strategies. Most tests add a hero to the fixture's roster,
// since its level, active loadout and model name also depend on roster data such as crystal slots
// and the active team; others build a Wrapper::Pawn directly. Several tests are sequences in which
// a call starts from the state the previous one left, so their steps cannot be reordered. SetUp
// supplies heroes 40 and 41, whose handbook rows differ in one number, 3 against 2, and that
// decides whether skill places open.
class PawnViewTest : public views::ViewFixture {
 protected:
  void SetUp() override {
    ViewFixture::SetUp();
    LoadPawns({PawnRow{.kind = 40}, PawnRow{.kind = 41}});
    PawnHandbookTable().Load("40 3 0 null none 0 0\n41 2 0 null none 0 0\n", false);
  }
};

TEST_F(PawnViewTest, GemPlacesFollowTheLevelAndSkillPlacesTheRarity) {
  struct Case {
    int kind;
    int16_t rarity, level;
    int gemLoad, skillLoad;
  };
  // Gem places depend on level alone: 2 at levels 40 and 59, 3 from 60. Skill places grow with
  // rarity for hero 40, from 0 at 5 to 1 at 6 and 2 at 9, while hero 41 has none even at 9.
  for (const Case& c : {Case{40, 5, 19, 0, 0}, Case{40, 6, 40, 2, 1}, Case{40, 6, 59, 2, 1}, Case{40, 9, 60, 3, 2},
                        Case{41, 9, 60, 3, 0}, Case{40, 3, 1, 0, 0}}) {
    SCOPED_TRACE(testing::Message() << c.kind << " rarity " << c.rarity << " level " << c.level);
    const Wrapper::Pawn pawn(c.kind, 1, c.rarity, c.level);
    EXPECT_EQ(pawn.gemLoad(), c.gemLoad);
    EXPECT_EQ(pawn.skillLoad(), c.skillLoad);
  }
  const Wrapper::Pawn pawn(40, 1, 5, 1);
  // An index below the first slot gives level 0 instead of reading outside the unlock levels.
  EXPECT_EQ(pawn.GemSlotUnlockLevel(-1), 0);
  EXPECT_EQ(pawn.GemSlotUnlockLevel(3), 60);
}

TEST_F(PawnViewTest, GainExpLevelsUpToTheSoftCapAndDropsTheRest) {
  // The second number is the experience needed to leave that level.
  PawnUpgradeTable().Load("1 10 0 0\n2 20 0 0\n3 30 0 0\n4 40 0 0\n", false);
  AwakeningTable().Load("0 1 10 4 3002 0 5 1 0 1000 2 4\n", false);  // tier 0: level cap 4
  const auto pawn = mRoster.AddPawn(1, 40, 5, 1);
  pawn->GainExp(35);  // 10 to level 2, 20 to level 3, 5 left
  EXPECT_EQ(pawn->level(), 3);
  EXPECT_EQ(pawn->exp(), 5);
  // The previous values are those from before the latest call, and the growth is the amount handed
  // in.
  EXPECT_EQ(pawn->prevLevel(), 1);
  EXPECT_EQ(pawn->lastGrowth(), 35);
  // From level 3 with 5 of 30, 25 points reach level 4; the other 75 are lost, not stored for a
  // later cap.
  pawn->GainExp(100);  // crosses the cap: stops there with no experience
  EXPECT_EQ(pawn->level(), 4);
  EXPECT_EQ(pawn->exp(), 0);
  EXPECT_EQ(pawn->prevLevel(), 3);
  EXPECT_EQ(pawn->prevExp(), 5);
  pawn->GainExp(7);  // at the cap only the growth and the previous values change
  EXPECT_EQ(pawn->exp(), 0);
  EXPECT_EQ(pawn->prevLevel(), 4);
  // The growth reads 7 although none of it was applied.
  EXPECT_EQ(pawn->lastGrowth(), 7);
  pawn->ClearExpRecord();
  EXPECT_EQ(pawn->lastGrowth(), 0);
}

TEST_F(PawnViewTest, UpdateFromServerReadsTheHeroUpdateInOrder) {
  const auto pawn = mRoster.AddPawn(1, 40, 5, 1);
  // i16 rarity 7, i16 level 33, i32 experience 1234, i16 limit break 2, 4 x i16 points
  // 1 to 4, i16 awakening tier 3.
  const std::vector<uint8_t> body{7, 0, 33, 0, 0xd2, 0x04, 0, 0, 2, 0, 1, 0, 2, 0, 3, 0, 4, 0, 3, 0};
  // Values are little-endian, so d2 04 00 00 is 0x04d2 = 1234. The body is 2 + 2 + 4 + 2 + 8 + 2 =
  // 20 bytes.
  NetReader reader(body);
  pawn->UpdateFromServer(reader);
  EXPECT_EQ(pawn->rarity(), 7);
  EXPECT_EQ(pawn->level(), 33);
  EXPECT_EQ(pawn->exp(), 1234);
  EXPECT_EQ(pawn->limitBreakLevel(), 2);
  EXPECT_EQ(pawn->limitBreakPoints(), (std::array<int16_t, 4>{1, 2, 3, 4}));
  EXPECT_EQ(pawn->awakeningTier(), 3);
  // The previous values are set to the new ones, not left at level 1, so a server update does not
  // look like a gain.
  EXPECT_EQ(pawn->prevLevel(), 33);
  EXPECT_EQ(pawn->prevExp(), 1234);
  // The update must consume exactly its own bytes, or whatever is read next from the same reader
  // would start at the wrong place.
  EXPECT_EQ(reader.Remaining(), 0u);
}

TEST_F(PawnViewTest, CrystalSlotLevelIsCappedByTheTierLimit) {
  const auto pawn = mRoster.AddPawn(1, 40, 5, 50);
  EXPECT_EQ(pawn->level(), 50);
  // No crystal limits received: the tier allows nothing above 0.
  mRoster.mCrystal[1] = 80;
  // While the hero has a crystal entry its own level 50 is not used: the result is the smaller of
  // the slot's 80 and the limit 0.
  EXPECT_EQ(pawn->level(), 0);
}

TEST_F(PawnViewTest, LoadoutsActiveTeamSkinAndModelName) {
  // The sub of a skin is the hero it belongs to, so 900 fits hero 40 and 901 does not.
  GearTable().Load(GearRow{.kind = 900, .rarity = 3, .type = 13, .sub = 40}.Line() + "\n" +
                       GearRow{.kind = 901, .rarity = 3, .type = 13, .sub = 41}.Line(),
                   false);
  const auto pawn = mRoster.AddPawn(1, 40, 5, 10);
  // Added with 11, this loadout is reached as template 1; the one added with 1 is reached only
  // through the active team.
  auto templ = mRoster.AddLoadout(*pawn, 50, 11);
  auto team = mRoster.AddLoadout(*pawn, 60, 1);
  EXPECT_EQ(pawn->IndexOfLoadout(pawn->mainLoadout().get()), 0);
  EXPECT_EQ(pawn->IndexOfLoadout(templ.get()), -1);
  EXPECT_EQ(pawn->GetLoadoutTemplate(1), templ);
  EXPECT_EQ(pawn->GetLoadoutTemplate(0), nullptr);
  // Without an entry in the active team the main loadout stands in.
  EXPECT_EQ(pawn->activeTeamLoadout(), pawn->mainLoadout());
  EXPECT_EQ(pawn->GetModelAssetName(), "model_a");
  EXPECT_EQ(pawn->GetModelAssetName(0), "model_a");
  EXPECT_EQ(pawn->GetModelAssetName(901), "model_a");  // another hero's skin
  EXPECT_EQ(pawn->GetModelAssetName(900), "model_a_900");

  pawn->SetDisplaySkinKind(901);
  // The foreign skin was refused and the earlier value, none, stays.
  EXPECT_EQ(pawn->GetDisplaySkinKind(), 0);
  pawn->SetDisplaySkinKind(900);
  EXPECT_EQ(pawn->GetDisplaySkinKind(), 900);

  // Each entry pairs a hero id with a loadout id; {0, 0} is an empty place.
  mRoster.mActiveTeam = {{0, 0}, {1, 60}};
  EXPECT_EQ(pawn->activeTeamLoadout(), team);
  mRoster.AddGear(7, 900);
  std::string n;
  team->EquipOrReplaceGear(mRoster.GetGear(7), 0, n);
  EXPECT_EQ(pawn->GetModelAssetName(), "model_a_900");
  mRoster.mActiveTeam = {{1, 999}};  // a loadout id the player does not have
  // An unknown loadout id falls back to the main loadout, so callers do not get null here.
  EXPECT_EQ(pawn->activeTeamLoadout(), pawn->mainLoadout());
}

TEST_F(PawnViewTest, StrategySettersReportAChangeOnlyWhenOneHappened) {
  const auto pawn = mRoster.AddPawn(1, 40, 5, 10);
  // The arguments are preset, entry, policy and policy data.
  EXPECT_TRUE(pawn->UpdateStrategyPolicy(2, 1, 4, 9));
  EXPECT_FALSE(pawn->UpdateStrategyPolicy(2, 1, 4, 9));
  // The policy is the same, but a change in its data from 9 to 8 counts too.
  EXPECT_TRUE(pawn->UpdateStrategyPolicy(2, 1, 4, 8));
  EXPECT_TRUE(pawn->UpdateUltraPolicy(0, 0, 2, 0));
  EXPECT_TRUE(pawn->UpdateSupportPolicy(1, 0, 0, 5));
  EXPECT_EQ(pawn->GetStrategy(2)->mPolicies[1], 4);
  EXPECT_EQ(pawn->GetStrategy(2)->mPolicyData[1], 8);
  EXPECT_EQ(pawn->GetStrategy(0)->mUltraPolicies[0], 2);
  EXPECT_EQ(pawn->GetStrategy(1)->mSupportPolicyData[0], 5);
  // Presets and entries that do not exist change nothing.
  EXPECT_FALSE(pawn->UpdateStrategyPolicy(3, 0, 1, 1));
  // Entry 3 is past the end here, while for the ultra policy entry 1 already is.
  EXPECT_FALSE(pawn->UpdateStrategyPolicy(0, 3, 1, 1));
  EXPECT_FALSE(pawn->UpdateUltraPolicy(0, 1, 1, 1));
  EXPECT_EQ(pawn->GetStrategy(-1), nullptr);
  EXPECT_EQ(pawn->GetStrategy(3), nullptr);
}

TEST_F(PawnViewTest, AFetterMemberBecomesARecordOfItsOwn) {
  DataStructure::FetterBaseInstance member;
  member.mPawnAidID = 77;
  member.mPawnKind = 40;
  member.mPawnID = 5;
  member.mPawnRarity = 6;
  member.mPawnLevel = 30;
  // The hero is built from the member's fields alone, without a roster entry, and creates its own
  // record to hold them.
  const Wrapper::Pawn pawn(member);
  EXPECT_EQ(pawn.id(), 5);
  EXPECT_EQ(pawn.aidID(), 77);
  EXPECT_EQ(pawn.level(), 30);
  // The previous level starts at the current one, so a new hero shows no growth.
  EXPECT_EQ(pawn.prevLevel(), 30);
  ASSERT_TRUE(pawn.data());
  EXPECT_EQ(pawn.data()->mKind, 40);
}

}  // namespace
