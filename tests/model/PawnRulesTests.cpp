// The hero rules: contribution lists, team edits, merge and over-limit checks, the
// batch merge list, list order and names.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ViewFixture.h"
#include "model/GearHelper.h"
#include "model/GearInstance.h"
#include "model/PawnHelper.h"
#include "model/PawnMergeCombine.h"
#include "model/TeamInstance.h"
#include "tables/PawnFilter.h"

namespace {

using views::GearRow;
using views::PawnRow;

// Checks the hero rules of PawnHelper against small tables loaded as text, with the base fixture's
// roster as the player's account. SetUp fills the shared hero and gear tables plus the money and
// badges; a test then loads whatever further tables its rule reads and adds heroes through Hero.
// The merge, over-limit, batch and barracks calls take no roster argument, so what a test has put
// into mRoster decides their answer. MergeRules layers merge rows over the same setup, so rows,
// balances and roster contents have to be read together before an expected value is changed.
class PawnRules : public views::ViewFixture {
 protected:
  void SetUp() override {
    ViewFixture::SetUp();
    // Heroes 40 and 41 of faction 1, 42 of faction 2 (class 3); 40 has trait 900 and
    // default weapon 101.
    LoadPawns({PawnRow{.kind = 40,
                       .baseClass = 2,
                       .defaultWeapon = 101,
                       .faction = 1,
                       .lockWeapon = 1,
                       .trait = 900,
                       .maxRarity = 6},
               PawnRow{.kind = 41, .baseClass = 2, .faction = 1, .lockWeapon = 2},
               PawnRow{.kind = 42, .baseClass = 3, .faction = 2, .lockWeapon = 1, .alias = 77}});
    // 101 and 102 are weapons, 201 and 202 armour pieces that differ in sub, 800 the suit bonus
    // and 900 the trait of hero 40.
    LoadGears({GearRow{.kind = 101, .type = 1}, GearRow{.kind = 102, .type = 1}, GearRow{.kind = 201, .type = 8},
               GearRow{.kind = 202, .type = 8, .sub = 1}, GearRow{.kind = 800, .type = 14, .sub = 2},
               GearRow{.kind = 900, .type = 10}});
    // Enough for the 100 money and 2 badges of a merge and the 100 of an over-limit step, so a
    // refusal comes from the heroes unless a test lowers a balance.
    mRoster.mAccount.mMoney[0] = 1000;
    mRoster.mAccount.mBadges = {5, 5, 5};
  }

  // Enters the hero in both the id map and the ordered list, which must stay in step. An id used
  // again replaces the map entry, but the earlier hero stays in the list. The returned pointer is
  // shared with the roster, so the new hero is at once a candidate for fodder.
  std::shared_ptr<Wrapper::Pawn> Hero(int32_t id, int32_t kind, int16_t rarity, int16_t level = 1,
                                      int16_t limitBreak = 0) {
    auto record = std::make_shared<DataStructure::PawnInstance>();
    record->mID = id;
    record->mKind = kind;
    record->mRarity = rarity;
    record->mLevel = level;
    record->mLimitBreakCount = limitBreak;
    auto pawn = std::make_shared<Wrapper::Pawn>(record);
    mRoster.mPawns[id] = pawn;
    mRoster.mPawnList.push_back(pawn);
    return pawn;
  }
};

TEST_F(PawnRules, SuitBonusesTraitAndTheDefaultWeapon) {
  // 101, 201 and 202 lead to suit 800, while 102 has no row. The gears below therefore hold four
  // suit pieces, 201 counting twice, and at two pieces a bonus that gives 4 / 2 = 2 entries.
  SuitMapTable().Load("101 800\n201 800\n202 800\n", false);
  const auto pawn = Hero(1, 40, 5);
  PawnHelper::GearList gears;
  for (int kind : {101, 201, 202, 201, 102}) gears.push_back(GearHelper::CreateWrapper(kind));
  EXPECT_EQ(PawnHelper::GetListOfSuit(*pawn, gears).size(), 2u);  // two full sets and one piece over

  PawnHelper::GearList list;
  PawnHelper::AddTraitToGearList(*pawn, list);
  ASSERT_EQ(list.size(), 1u);
  EXPECT_EQ(list[0]->kind(), 900);
  PawnHelper::AddTraitToGearList(*Hero(2, 40, 0), list);  // rarity 0: no trait
  EXPECT_EQ(list.size(), 1u);

  std::vector<DataStructure::GearInstance> records(4);
  records[0].mKind = 201;
  records[1].mKind = 102;
  records[2].mKind = 555;  // not in the gear table
  records[3].mKind = 101;  // a second weapon
  // The result keeps the order of the records: 201 stays, 102 stays as the first weapon, 555 is
  // dropped as unknown and 101 is dropped because a weapon is already there.
  const auto kept = PawnHelper::VerifyAndCreateListOfGear(*pawn, records);
  ASSERT_EQ(kept.size(), 2u);
  EXPECT_EQ(kept[1].mKind, 102);
  // The first record alone is armour, so no weapon is left and the hero's default weapon 101 is
  // appended at level 1. Its id is 0 because no owned gear stands behind it.
  const auto fallback = PawnHelper::VerifyAndCreateListOfGear(*pawn, std::span(records).first(1));
  ASSERT_EQ(fallback.size(), 2u);
  EXPECT_EQ(fallback[1].mKind, 101);
  EXPECT_EQ(fallback[1].mLevel, 1);
  EXPECT_EQ(fallback[1].mID, 0);
}

TEST_F(PawnRules, TalentsApplyByClass) {
  ClassTable().Load("2 warrior 1 0\n3 mage 1 0\n", false);
  // The number before the two texts is the class, 0 meaning every class, and the one before that
  // is the gear the talent gives: 70 gives 900, 71 gives 101 and 72 gives 102.
  TalentTable().Load("70 0 0 0 0 0 0 5 900 0 n d\n71 0 0 0 0 0 0 5 101 3 n d\n72 0 0 0 0 0 0 5 102 2 n d\n", false);
  std::vector<DataStructure::TalentInstance> talents(4);
  talents[0].mKind = 70;  // every class
  talents[0].mLevel = 4;
  talents[1].mKind = 71;  // class 3 only
  talents[2].mKind = 72;  // class 2
  talents[3].mKind = 73;  // no row
  // Hero 40 is of class 2, so 71 falls out by class and 73 for want of a row. The rest come back
  // in talent order as gears, each made from the talent's gear kind and carrying the talent's
  // level.
  const auto applied = PawnHelper::GetListOfAppliedTalent(*Hero(1, 40, 5), talents);
  ASSERT_EQ(applied.size(), 2u);
  EXPECT_EQ(applied[0]->kind(), 900);
  EXPECT_EQ(applied[0]->level(), 4);
  EXPECT_EQ(applied[1]->kind(), 102);
}

TEST_F(PawnRules, TeamEditsRefuseASecondCopyElsewhere) {
  Localization::Load("team_same_pawn=Already in the team");
  Hero(1, 40, 5);
  Hero(2, 41, 5);
  const auto copy = Hero(3, 40, 5);
  DataStructure::TeamInstance team;
  // Members are hero ids, with 0 for an empty place; place 2 holds hero 1, which is of the same
  // kind as the copy.
  team.mMembers = {0, 0, 1, 2};
  std::string reason = "stale";
  // Putting the copy in place 0 would leave two heroes of kind 40 in the team.
  EXPECT_FALSE(PawnHelper::IsValidTeamEdit(team, 0, *copy, reason));
  EXPECT_EQ(reason, "Already in the team");
  // Place 2 is where the other hero of kind 40 stands, so the edit replaces it and no double
  // arises. Success also clears the reason left by the refusal.
  EXPECT_TRUE(PawnHelper::IsValidTeamEdit(team, 2, *copy, reason));
  EXPECT_EQ(reason, "");

  // A copy of the team, so the swaps further down do not alter the stored one.
  auto stored = std::make_shared<DataStructure::TeamInstance>(team);
  mRoster.mTeams[5] = stored;
  const int32_t teams[] = {4, 5};  // 4 does not exist
  // With false, hero 1 in team 5 counts because it shares the copy's kind; with true only the
  // hero's own id 3 would count, and the team holds 1 and 2. The missing team 4 is passed over.
  EXPECT_TRUE(PawnHelper::ContainsPawnInTeams(teams, *copy, false));
  EXPECT_FALSE(PawnHelper::ContainsPawnInTeams(teams, *copy, true));

  team.mLoadouts = {10, 11, 12, 13};
  team.mStrategyPreset = {0, 1, 2, 0};
  // Member, loadout and strategy preset of a place move together; if one array were left behind, a
  // hero would fight with another's gear or strategy.
  PawnHelper::SwapPawnsInTeam(team, 1, 3);
  EXPECT_EQ(team.mMembers, (std::array<int32_t, 4>{0, 2, 1, 0}));
  EXPECT_EQ(team.mLoadouts, (std::array<int32_t, 4>{10, 13, 12, 11}));
  EXPECT_EQ(team.mStrategyPreset, (std::array<int16_t, 4>{0, 0, 2, 1}));
  PawnHelper::SwapPawnsInTeam(team, 1, 4);  // outside the team: nothing
  EXPECT_EQ(team.mMembers, (std::array<int32_t, 4>{0, 2, 1, 0}));
}

TEST_F(PawnRules, ClassDifferenceAndBarracks) {
  // Locked weapon types: 40 and 42 hold 1, 41 holds 2.
  const std::vector<std::shared_ptr<Wrapper::Pawn>> selection{Hero(1, 40, 5), nullptr, Hero(2, 41, 5)};
  const int32_t required[] = {1, 1, 2, 3};
  // Each hero meets at most one requirement, and 1 marks a place left open. Hero 40 meets the
  // first 1, so the second stays open; hero 41 meets the 2; nobody holds 3. The null entry in the
  // selection is skipped.
  EXPECT_EQ(PawnHelper::GetClassDifference(required, selection), (std::vector<int32_t>{0, 1, 0, 1}));

  Localization::Load("barracks_capacity_overflow=Full");
  std::string explain;
  // Two heroes are in the roster already: a barracks filled exactly to capacity still passes, and
  // the third hero tips it over.
  mRoster.mBarrackCapacity = 2;
  EXPECT_TRUE(PawnHelper::BarracksCapacityCheck(explain));
  Hero(3, 42, 5);
  EXPECT_FALSE(PawnHelper::BarracksCapacityCheck(explain));
  EXPECT_EQ(explain, "Full");
}

// Merge rows of hero 40 at rarity 5: two fodders, a copy of 40 and any hero of rarity
// 5; at rarity 4 the same filters with the general one first; at rarity 3 a copy of 40
// and a copy of 41.
class MergeRules : public PawnRules {
 protected:
  // A row gives kind, rarity, money, three badge prices, a text, the number of fodders and then
  // the filters as hero, rarity, classes and faction. The rarity 2 row asks for three fodders but
  // lists two filters, and the rarity 6 row asks for none.
  void SetUp() override {
    PawnRules::SetUp();
    PawnMergeTable().Load(
        "40 5 100 0 0 2 d 2 40 5 0 0 0 5 0 0\n"
        "40 4 100 0 0 0 d 2 0 4 0 0 40 4 0 0\n"
        "40 3 100 0 0 0 d 2 40 3 0 0 41 3 0 0\n"
        "40 2 100 0 0 0 d 3 0 2 0 0 0 2 0 0\n"
        "40 6 0 0 0 0 d 0\n",
        false);
  }
};

// A hero used for one filter is spent for the others. At rarity 4 the general filter comes first
// and takes the copy of 40, leaving only 41 for the filter that wants 40; in reverse order the
// copy goes to its own filter and 41 to the general one.
TEST_F(MergeRules, FodderFiltersEachTakeOneHeroTryingBothOrders) {
  struct Case {
    const char* name;
    int16_t rarity;
    std::vector<std::pair<int32_t, int16_t>> others;  // kind, rarity in roster order
    bool mergeable;
  };
  for (const Case& c : {
           Case{"one copy, nobody else of the rarity", 5, {{40, 5}}, false},
           Case{"one copy and another hero of the rarity", 5, {{40, 5}, {42, 5}}, true},
           Case{"the general filter takes the copy first; the reverse pass succeeds", 4, {{40, 4}, {41, 4}}, true},
           Case{"two copies of one kind cannot fill filters for two kinds", 3, {{40, 3}, {40, 3}}, false},
           Case{"both kinds present", 3, {{41, 3}, {40, 3}}, true},
           Case{"more fodders than the row has filters", 2, {{40, 2}, {41, 2}, {42, 2}}, false},
           Case{"at the hero's highest rarity", 6, {}, false},
           Case{"no merge row", 7, {{40, 7}, {40, 7}}, false},
       }) {
    SCOPED_TRACE(c.name);
    // Both containers are emptied, or heroes of the previous case would still serve as fodder.
    mRoster.mPawns.clear();
    mRoster.mPawnList.clear();
    // The hero itself is in the roster too and must not count as its own fodder: in the first case
    // it would otherwise fill the second filter.
    const auto hero = Hero(1, 40, c.rarity);
    int32_t id = 2;
    for (const auto& [kind, rarity] : c.others) Hero(id++, kind, rarity);
    EXPECT_EQ(PawnHelper::IsMergeable(hero.get()), c.mergeable);
  }
  EXPECT_FALSE(PawnHelper::IsMergeable(nullptr));
}

TEST_F(MergeRules, PricesMustBeAffordable) {
  const auto hero = Hero(1, 40, 5);
  Hero(2, 40, 5);
  Hero(3, 42, 5);
  EXPECT_TRUE(PawnHelper::IsMergeable(hero.get()));
  mRoster.mAccount.mBadges[2] = 1;  // the row asks for 2 of badge 2
  EXPECT_FALSE(PawnHelper::IsMergeable(hero.get()));
  // The badges are back at the price, so the refusal below comes from money alone, 99 against 100.
  mRoster.mAccount.mBadges[2] = 2;
  mRoster.mAccount.mMoney[0] = 99;
  EXPECT_FALSE(PawnHelper::IsMergeable(hero.get()));
}

TEST_F(MergeRules, BatchMergeTakesTheHighestLevelsAsPrimariesAndTheLowestAsFodder) {
  // Hero 40 at rarity 5: the first filter names 40 and rarity 5; at rarity 4 it is
  // general, so that group is passed over.
  for (int16_t level : {30, 10, 50, 20, 40}) Hero(level, 40, 5, level);
  // Three heroes would be enough for one merge at this rarity, so their absence from the result
  // shows that the group is skipped.
  Hero(100, 40, 4, 1);
  Hero(101, 40, 4, 2);
  Hero(102, 40, 4, 3);
  // Ids equal levels in the rarity 5 group. A merge uses three heroes, a primary and two fodders,
  // so five heroes give 5 / 3 = 1 merge and 30 and 40 are left over.
  auto merges = PawnHelper::GetBatchMergeList();
  ASSERT_EQ(merges.size(), 1u);
  EXPECT_EQ(merges[0].mPrimary, 50);
  EXPECT_EQ(merges[0].mFodders, (std::vector<int32_t>{10, 20}));
  EXPECT_EQ(merges[0].mMoney, 100);
  EXPECT_EQ(merges[0].mBadges, (std::array<int32_t, 3>{0, 0, 2}));

  // The sixth hero makes a second merge possible. Primaries are taken from the top, 60 and then
  // 50, and fodders in pairs from the bottom, so no hero appears twice.
  Hero(60, 40, 5, 60);
  merges = PawnHelper::GetBatchMergeList();
  ASSERT_EQ(merges.size(), 2u);
  EXPECT_EQ(merges[0].mPrimary, 60);
  EXPECT_EQ(merges[0].mFodders, (std::vector<int32_t>{10, 20}));
  EXPECT_EQ(merges[1].mPrimary, 50);
  EXPECT_EQ(merges[1].mFodders, (std::vector<int32_t>{30, 40}));
}

TEST_F(PawnRules, OverLimitNeedsTheStepsCostsAndAHeroPerFilter) {
  // Step 1 of hero 40: one hero of rarity 10 and faction 2, then a copy of 40; 100 silver.
  OverLimitTable().Load("40 1 5 2 40 10 0 0 10 2 1 1 0 100\n", false);
  const auto hero = Hero(1, 40, 10);
  EXPECT_FALSE(PawnHelper::CanOverLimit(hero.get()));  // no fodder at all
  Hero(2, 42, 10);                                     // faction 2
  const auto copy = Hero(3, 40, 10);
  EXPECT_TRUE(PawnHelper::CanOverLimit(hero.get()));
  // The copy of 40 is also of faction 1, so it cannot stand in for the faction-2 hero.
  mRoster.mPawns.erase(2);
  // Hero 2 was added second, hence index 1; it has to leave the list as well as the map.
  mRoster.mPawnList.erase(mRoster.mPawnList.begin() + 1);
  EXPECT_FALSE(PawnHelper::CanOverLimit(hero.get()));
  Hero(4, 42, 10);
  mRoster.mAccount.mMoney[0] = 99;
  EXPECT_FALSE(PawnHelper::CanOverLimit(hero.get()));
  // A balance equal to the price is enough.
  mRoster.mAccount.mMoney[0] = 100;
  EXPECT_TRUE(PawnHelper::CanOverLimit(hero.get()));
  EXPECT_FALSE(PawnHelper::CanOverLimit(Hero(5, 40, 9).get()));         // below rarity 10
  EXPECT_FALSE(PawnHelper::CanOverLimit(Hero(6, 40, 10, 1, 5).get()));  // past the last step
  EXPECT_FALSE(PawnHelper::CanOverLimit(Hero(7, 40, 10, 1, 1).get()));  // no step 2 row
  EXPECT_FALSE(PawnHelper::CanOverLimit(nullptr));
}

TEST_F(PawnRules, FilterChecksAndTheirOrder) {
  const auto hero = Hero(1, 42, 5);
  struct Case {
    PawnFilter filter;
    bool passes;
  };
  // Fields are hero, rarity, classes and faction, and 0 leaves a field open. The hero tested is
  // 42, rarity 5, class 3, faction 2. Rarity still counts when the filter names a hero, which is
  // why {42, 6, 0, 0} fails.
  for (const Case& c : {Case{{0, 0, 0, 0}, true}, Case{{42, 0, 0, 0}, true}, Case{{42, 6, 0, 0}, false},
                        Case{{42, 5, 2, 1}, true},  // a specific hero ignores class and faction
                        Case{{0, 5, 3, 2}, true}, Case{{0, 5, 2, 0}, false}, Case{{0, 0, 0, 1}, false}}) {
    EXPECT_EQ(PawnHelper::FilterCheck(hero.get(), &c.filter), c.passes)
        << c.filter.mPawn << " " << c.filter.mRarity << " " << c.filter.mClasses << " " << c.filter.mFaction;
  }
  // No filter means no restriction, yet a missing hero fails even then.
  EXPECT_TRUE(PawnHelper::FilterCheck(hero.get(), nullptr));
  EXPECT_FALSE(PawnHelper::FilterCheck(nullptr, nullptr));
  // The hero field decides first, so general filters sort ahead of specific ones whatever their
  // rarity; then the lower rarity leads. Classes 5 and 0 compare as equal.
  EXPECT_LT(PawnFilter::Comparer_OverLimit({0, 9, 0, 9}, {1, 0, 0, 0}), 0);
  EXPECT_LT(PawnFilter::Comparer_OverLimit({1, 1, 0, 9}, {1, 2, 0, 0}), 0);
  EXPECT_EQ(PawnFilter::Comparer_OverLimit({1, 1, 5, 2}, {1, 1, 0, 2}), 0);
}

TEST_F(PawnRules, HeroListOrder) {
  ClassTable().Load("2 warrior 1 0\n3 mage 1 0\n", false);
  struct Case {
    const char* name;
    int32_t lKind;
    int16_t lRarity, lLevel, lLb;
    int32_t rKind;
    int16_t rRarity, rLevel, rLb;
    int expected;  // sign
  };
  // A negative result puts the left hero first. Higher limit break, rarity and level lead, in that
  // order, and the right hero is given better later values to show that they no longer matter. On
  // a full tie the lower class leads, then the lower kind.
  for (const Case& c :
       {Case{"limit break first", 41, 5, 1, 1, 40, 9, 90, 0, -1}, Case{"then rarity", 41, 6, 1, 0, 40, 5, 90, 0, -1},
        Case{"then level", 41, 5, 20, 0, 40, 5, 10, 0, -1}, Case{"same class: kind", 41, 5, 10, 0, 40, 5, 10, 0, 1},
        Case{"other class: class", 42, 5, 10, 0, 41, 5, 10, 0, 1}}) {
    const auto l = Hero(1, c.lKind, c.lRarity, c.lLevel, c.lLb);
    const auto r = Hero(2, c.rKind, c.rRarity, c.rLevel, c.rLb);
    const int result = PawnHelper::PawnComparer(*l, *r);
    // Only the sign is compared, since the size of the result carries no meaning: 7 becomes 1 and
    // -3 becomes -1.
    EXPECT_EQ((result > 0) - (result < 0), c.expected) << c.name;
  }
}

TEST_F(PawnRules, FactionAliasAndFilterTexts) {
  FactionTable().Load("1 faction_red 2 0.1\n2 faction_green 1 0.1\n6 faction_grey 0 0\n", false);
  Localization::Load(
      "faction_red=Red\nfaction_grey=Grey\n77=Ace\nhero_name=Aria\n"
      "pawn_merge_fodder_desc_specific_pawn={0}-star {1}\npawn_merge_fodder_desc_combine={0}-star {1}{2}\n"
      "pawn_merge_pawn_classes_3=mage");
  EXPECT_EQ(PawnHelper::GetFactionName(1, true), "<color=#F2492EFF>Red</color>");
  EXPECT_EQ(PawnHelper::GetFactionName(6, true), "<color=#FFFFFFFF>Grey</color>");
  EXPECT_EQ(PawnHelper::GetFactionName(6, false), "Grey");
  // The alias 77 in the hero row is a text key, not the text itself.
  EXPECT_EQ(PawnHelper::GetPawnAliasName(42), "Ace");
  EXPECT_EQ(PawnHelper::GetPawnAliasName(99), "");
  EXPECT_EQ(PawnHelper::GetFilterDesc({40, 5, 0, 0}), "5-star Aria");
  // An unknown hero gives an empty text rather than a sentence with a gap in it.
  EXPECT_EQ(PawnHelper::GetFilterDesc({99, 5, 0, 0}), "");
  // No hero is named, so the combined text is used, filled with rarity, coloured faction name and
  // class text in that order.
  EXPECT_EQ(PawnHelper::GetFilterDesc({0, 4, 3, 1}), "4-star <color=#F2492EFF>Red</color>mage");
  EXPECT_EQ(PawnHelper::GetFilterDesc({0, 4, 0, 6}), "4-star ");  // faction 6 beats no faction with a row
}

}  // namespace
