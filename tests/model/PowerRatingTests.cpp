// Power ratings of gear and of two authored heroes, worked by hand.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "ViewFixture.h"
#include "model/GearInstance.h"
#include "model/PawnHelper.h"
#include "model/PowerRatingHelper.h"
#include "model/TalentInstance.h"

namespace {

using views::AbilityRow;
using views::GearRow;
using views::PawnRow;

class PowerRatingTest : public views::ViewFixture {
 protected:
  void SetUp() override {
    ViewFixture::SetUp();
    SetRarityScales({1, 1, 1, 1, 1, 1.5f, 1, 1, 1, 1});
    LoadAbilities({
        AbilityRow{.kind = 1, .type = 1, .effect = 11, .lo0 = 50, .hi0 = 50, .lo1 = 70, .hi1 = 70},  // weapon attack
        AbilityRow{.kind = 2, .type = 2, .effect = 33, .lo0 = 0.1, .hi0 = 0.1},                      // attack +10 %
        AbilityRow{.kind = 3, .type = 1, .effect = 9, .lo0 = 100, .hi0 = 100},                       // hit points
        AbilityRow{.kind = 4, .type = 2, .effect = 9, .lo0 = 0.25, .hi0 = 0.75},                     // hit points +50 %
        AbilityRow{.kind = 5, .type = 1, .effect = 17, .lo0 = 20, .hi0 = 20},                        // defense
        AbilityRow{.kind = 6, .type = 1, .effect = 9, .lo0 = 200, .hi0 = 200},                       // suit hit points
        AbilityRow{.kind = 8, .type = 1, .effect = 1, .lo0 = 10, .hi0 = 10},                         // vitality
        AbilityRow{.kind = 9, .type = 1, .effect = 3, .lo0 = 5, .hi0 = 5},                           // strength
        AbilityRow{.kind = 10, .type = 1, .effect = 21, .lo0 = 10, .hi0 = 10},                       // accuracy
    });
    LoadGears({
        GearRow{.kind = 101, .type = 1, .sub = 0, .abilities = {1, 2}},
        GearRow{.kind = 201, .type = 8, .sub = 0, .abilities = {3, 4}},
        GearRow{.kind = 301, .type = 9, .sub = 0, .faction = 1, .abilities = {5}},
        GearRow{.kind = 401, .rarity = 3, .type = 0, .sub = 0},
        GearRow{.kind = 402, .rarity = 2, .type = 0, .sub = 1},
        GearRow{.kind = 403, .rarity = 1, .type = 0, .sub = 1},
        GearRow{.kind = 700, .type = 12, .abilities = {9}},
        GearRow{.kind = 800, .type = 14, .sub = 2, .abilities = {6, 2}},  // two pieces a bonus
        GearRow{.kind = 850, .type = 11, .abilities = {8}},
        GearRow{.kind = 860, .type = 10, .abilities = {3}},
        GearRow{.kind = 902, .type = 13, .sub = 42, .abilities = {10}},
    });
    SuitMapTable().Load("101 800\n201 800\n", false);
    HarmonicTable().Load("5 10 850 9999 0 9999 0\n", false);
    StarStoneReinforceTable().Load("0 0 10\n", false);
    TalentTable().Load("70 0 0 0 0 0 0 5 700 0 name desc\n", false);
    // Hero 40: faction 1, harmonic 5, group 1. Hero 42: faction 2, group 2 with limit
    // break group 3, twice the hit points base.
    LoadPawns({PawnRow{.kind = 40, .faction = 1, .group = 1, .harmonic = 5},
               PawnRow{.kind = 42, .faction = 2, .group = 2, .lbGroup = 3, .bases = "2 1 1 1 1 1 1 0 0 0 0"}});
    PawnAttributeTable().Load(
        "1 1 1000 100 140 50 40 30 20 0.1 0.5 0.05 0.2\n"
        "2 1 500 40 60 10 10 10 10 0 0 0 0\n"
        "3 1 0.5 0 0 0 0 0 0 0 0 0 0\n",
        false);
  }

  std::vector<DataStructure::GearInstance> Records(std::initializer_list<int32_t> kinds) {
    std::vector<DataStructure::GearInstance> records;
    for (int32_t kind : kinds) {
      DataStructure::GearInstance gi;
      gi.mKind = kind;
      gi.mLevel = 1;
      records.push_back(gi);
    }
    return records;
  }
};

TEST_F(PowerRatingTest, GearRatesByTypeRarityAndProportionalRange) {
  struct Case {
    int kind;
    bool scaled;
    float expected;
  };
  // Armour: 0.06 x 100 hit points, plus 14.4 for a proportional ability at its middle.
  for (const Case& c :
       {Case{401, false, 300}, Case{401, true, 150}, Case{402, false, 50}, Case{403, false, 0}, Case{201, false, 20.4f},
        Case{201, true, 10.2f}, Case{700, false, 0}, Case{800, false, 0}, Case{860, false, 0}}) {
    SCOPED_TRACE(c.kind);
    const auto gear = mRoster.AddGear(c.kind, c.kind);
    EXPECT_NEAR(PowerRatingHelper::GetPowerRatingOf(gear.get(), c.scaled), c.expected, 1e-4f);
  }
  EXPECT_EQ(PowerRatingHelper::GetPowerRatingOf(nullptr, true), 0.0f);
}

// Hero 40 at level 1 wears a weapon (50-70 attack, +10 % of itself), armour (100 hit
// points, +50 % of itself), a core gem (20 defense) of its faction, an ultra of rarity 3
// and a passive of rarity 2. Weapon and armour make a two-piece suit (200 hit points,
// +10 % attack for the hero); the gem's faction boost 10 activates one harmonic.
//   hit points 1000 + 150 + 200 = 1350            x 0.06 =  81
//   attack (100 + 55) x 1.1 to (140 + 77) x 1.1  mean 204.6
//   defense 70 x 0.5 = 35, resistance 40 x 0.65 = 26, accuracy 30 x 0.2 = 6, evasion 4
//   rates 0.1 + 0.5 + 0.05 + 0.2 = 0.85          x 120 = 102      -> A = 458.6
//   skills 300 + 50, suit 300, harmonic 300: (350 + 458.6 + 600) x 0.5 = 704.3
TEST_F(PowerRatingTest, AnOwnedHeroInItsLoadout) {
  const auto pawn = mRoster.AddPawn(1, 40, 5, 1);
  auto& lo = *pawn->mainLoadout();
  std::string n;
  for (int kind : {101, 201, 301, 401, 402}) lo.EquipOrReplaceGear(mRoster.AddGear(kind, kind), 0, n);
  EXPECT_NEAR(PowerRatingHelper::GetPowerRatingOf(*pawn), 704.3f, 1e-3f);

  // The same hero from records: the suit bonus is worn but not counted.
  const auto records = Records({101, 201, 301, 401, 402});
  EXPECT_NEAR(PowerRatingHelper::GetPowerRatingOf(*pawn, records, {}), 704.3f - 150.0f, 1e-3f);

  // Without gear only the base attributes count: 1000 x 0.06 + 120 + 25 + 26 + 6 + 4 + 102.
  const auto bare = mRoster.AddPawn(2, 40, 5, 1);
  EXPECT_NEAR(PowerRatingHelper::GetPowerRatingOf(*bare), (60 + 120 + 25 + 26 + 6 + 4 + 102) * 0.5f, 1e-3f);
}

// Hero 42, another player's, rarity 6 (scale 1.5), limit break 1 (hit points + 0.5):
//   hit points 500 x (1.5 + 0.5) x 2 = 2000        x 0.06 = 120
//   attack 60 to 90 mean 75; defense, resistance, accuracy, evasion 15 each: 7.5 + 9.75 + 3 + 3
//   talent 70 at level 2: strength 5 x 2 = 10      x 3 = 30       -> A = 248.25
//   a skin rated on its own (10 accuracy x 0.2 = 2); a record of kind 0 is passed over:
//   (2 + 248.25) x 0.5 = 125.125
TEST_F(PowerRatingTest, AnotherPlayersHeroFromRecords) {
  auto record = std::make_shared<DataStructure::PawnInstance>();
  record->mKind = 42;
  record->mRarity = 6;
  record->mLevel = 1;
  record->mLimitBreakCount = 1;
  const Wrapper::Pawn pawn(record);
  DataStructure::TalentInstance talent;
  talent.mKind = 70;
  talent.mLevel = 2;
  DataStructure::TalentInstance unknown;
  unknown.mKind = 71;
  const std::vector<DataStructure::TalentInstance> talents{talent, unknown};
  const auto gears = Records({0, 902});
  EXPECT_NEAR(PowerRatingHelper::GetPowerRatingOf(pawn, gears, talents), 125.125f, 1e-3f);
}

TEST_F(PowerRatingTest, HeroesSortByAscendingRatingKeepingTiesInOrder) {
  const auto strong = mRoster.AddPawn(1, 40, 5, 1);
  std::string n;
  strong->mainLoadout()->EquipOrReplaceGear(mRoster.AddGear(401, 401), 0, n);
  const auto a = mRoster.AddPawn(2, 40, 5, 1);
  const auto b = mRoster.AddPawn(3, 40, 5, 1);
  PawnHelper::PawnList list{strong, a, nullptr, b};
  PawnHelper::SortPawnsByPower(list);
  EXPECT_EQ(list, (PawnHelper::PawnList{nullptr, a, b, strong}));
  const std::vector<std::shared_ptr<Wrapper::Pawn>> team{a, nullptr, strong};
  // A team adds up the whole points its cards show.
  EXPECT_EQ(PawnHelper::GetTeamPowerRating(team), std::trunc(PowerRatingHelper::GetPowerRatingOf(*a)) +
                                                      std::trunc(PowerRatingHelper::GetPowerRatingOf(*strong)));
}

// The account's talents raise only the account's own heroes: the same hero as an enemy
// (no id), as another player's hero (an id the roster does not hold) or as a copy of an
// own hero's record (its id) rates as it does without talents, with them, and the same.
TEST_F(PowerRatingTest, AccountTalentsRaiseOnlyTheAccountsHeroes) {
  DataStructure::TalentInstance talent;
  talent.mKind = 70;
  talent.mLevel = 2;
  mRoster.mTalents = {talent};
  const auto own = mRoster.AddPawn(7, 40, 1, 1);
  const float bare = PowerRatingHelper::GetPowerRatingOf(*own, {}, {});
  const float raised = PowerRatingHelper::GetPowerRatingOf(*own, nullptr);
  ASSERT_NEAR(raised - bare, 10 * PowerRatingHelper::mainAttributeScale * PowerRatingHelper::globalScale, 1e-3f)
      << "strength 5 x 2 of the talent";
  struct Case {
    const char* name;
    int32_t id;
    float expected;
  };
  for (const Case& c : {Case{"an enemy", 0, bare}, Case{"another player's hero", 99, bare},
                        Case{"a copy of the own hero", 7, raised}}) {
    const Wrapper::Pawn hero(40, c.id, int16_t{1}, int16_t{1});
    EXPECT_NEAR(PowerRatingHelper::GetPowerRatingOf(hero, nullptr), c.expected, 1e-3f) << c.name;
  }
}

// An enemy player's heroes are rated from the gear records their battle came with: the
// card shows that rating (not the roster's loadout of a hero with the same id, nor the
// bare hero), and the team's power is the sum of the cards' whole points.
TEST_F(PowerRatingTest, EnemyCardsShowTheirRecordsRatingAndTheTeamSumsThem) {
  const auto own = mRoster.AddPawn(11, 40, 5, 1);
  std::string n;
  own->mainLoadout()->EquipOrReplaceGear(mRoster.AddGear(401, 401), 0, n);
  struct Case {
    const char* name;
    int32_t id;
    std::vector<int32_t> gears;
  };
  const std::vector<Case> cases{{"an id the roster holds, with a weapon and armour", 11, {101, 201}},
                                {"an id the roster lacks, with armour", 99, {201}},
                                {"no gear", 12, {}}};
  std::vector<std::shared_ptr<Wrapper::Pawn>> team;
  float sum = 0;
  for (const Case& c : cases) {
    auto record = std::make_shared<DataStructure::PawnInstance>();
    record->mID = c.id;
    record->mKind = 40;
    record->mRarity = 5;
    record->mLevel = 1;
    auto enemy = std::make_shared<Wrapper::Pawn>(record);
    std::vector<DataStructure::GearInstance> gears;
    for (int32_t kind : c.gears) gears.push_back(Records({kind}).front());
    const float rated = PowerRatingHelper::GetPowerRatingOf(*enemy, gears, {});
    enemy->dispPowerRating = rated;
    EXPECT_EQ(PowerRatingHelper::GetShownPowerRatingOf(*enemy), std::trunc(rated)) << c.name;
    sum += std::trunc(rated);
    team.push_back(enemy);
  }
  EXPECT_GT(team[0]->dispPowerRating, team[2]->dispPowerRating) << "gear records raise the rating";
  EXPECT_EQ(PawnHelper::GetTeamPowerRating(team), sum);
  // Without a rating of its own a hero shows its roster rating.
  EXPECT_EQ(PowerRatingHelper::GetShownPowerRatingOf(*own), std::trunc(PowerRatingHelper::GetPowerRatingOf(*own)));
}

TEST_F(PowerRatingTest, GearSortsByAscendingScaledRating) {
  const auto ultra = mRoster.AddGear(1, 401), armour = mRoster.AddGear(2, 201), passive = mRoster.AddGear(3, 403);
  std::vector<std::shared_ptr<Wrapper::Gear>> gears{ultra, nullptr, armour, passive};
  PowerRatingHelper::SortByPower(gears);  // 150, 0, 10.2, 0
  EXPECT_EQ(gears, (std::vector<std::shared_ptr<Wrapper::Gear>>{nullptr, passive, armour, ultra}));
}

}  // namespace
