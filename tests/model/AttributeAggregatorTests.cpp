// The attribute aggregator: a hero's sheet worked by hand with every kind of
// contribution, the compared set, and the attribute lines of a panel.

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "ViewFixture.h"
#include "core/TextFormat.h"
#include "model/GearHelper.h"
#include "model/PawnAttributeAggregator.h"
#include "model/PowerRatingHelper.h"
#include "tables/AttributeType.h"

namespace {

using views::AbilityRow;
using views::GearRow;
using views::PawnRow;
using Lines = std::vector<std::pair<std::string, std::string>>;

constexpr const char* kPct = "<size=85%>%</size>";

class AttributeAggregator : public views::ViewFixture {
 protected:
  void SetUp() override {
    ViewFixture::SetUp();
    SetRarityScales({1, 1, 1, 1, 1, 1, 1, 1, 1, 1});
    LoadAbilities({
        AbilityRow{.kind = 1, .type = 1, .effect = 11, .lo0 = 50, .hi0 = 50, .lo1 = 70, .hi1 = 70},  // weapon attack
        AbilityRow{.kind = 2, .type = 2, .effect = 33, .lo0 = 0.1, .hi0 = 0.1},                      // attack +10 %
        AbilityRow{.kind = 3, .type = 1, .effect = 9, .lo0 = 100, .hi0 = 100},                       // hit points
        AbilityRow{.kind = 4, .type = 2, .effect = 9, .lo0 = 0.5, .hi0 = 0.5},                       // hit points +50 %
        AbilityRow{.kind = 5, .type = 1, .effect = 17, .lo0 = 20, .hi0 = 20},                        // defense
        AbilityRow{.kind = 6, .type = 1, .effect = 9, .lo0 = 200, .hi0 = 200},                       // suit hit points
        AbilityRow{.kind = 7, .type = 2, .effect = 25, .lo0 = 0.05, .hi0 = 0.05},                    // critical +5 pts
        AbilityRow{.kind = 8, .type = 1, .effect = 1, .lo0 = 10, .hi0 = 10},                         // vitality
        AbilityRow{.kind = 9, .type = 1, .effect = 3, .lo0 = 5, .hi0 = 5},                           // strength
        AbilityRow{.kind = 10, .type = 2, .effect = 1, .lo0 = 0.2, .hi0 = 0.2},                      // vitality +20 %
        AbilityRow{.kind = 11, .type = 1, .effect = 11, .lo0 = 60, .hi0 = 60, .lo1 = 90, .hi1 = 90},
        AbilityRow{.kind = 12, .type = 1, .effect = 25, .lo0 = 0.4, .hi0 = 0.4},  // critical flat
    });
    LoadGears({
        GearRow{.kind = 101, .type = 1, .abilities = {1, 2}},
        GearRow{.kind = 102, .type = 1, .abilities = {11}},
        GearRow{.kind = 201, .type = 8, .abilities = {3, 4}},
        GearRow{.kind = 202, .type = 8, .sub = 1, .abilities = {3}},
        GearRow{.kind = 301, .type = 9, .faction = 1, .abilities = {5}},
        GearRow{.kind = 600, .type = 15, .abilities = {12}},
        GearRow{.kind = 700, .type = 12, .abilities = {9, 10}},
        GearRow{.kind = 800, .type = 14, .sub = 2, .abilities = {6, 7}},
        GearRow{.kind = 850, .type = 11, .abilities = {8}},
    });
    SuitMapTable().Load("101 800\n201 800\n", false);
    HarmonicTable().Load("5 10 850 9999 0 9999 0\n", false);
    StarStoneReinforceTable().Load("0 0 10\n", false);
    TalentTable().Load("70 0 0 0 0 0 0 5 700 0 name desc\n", false);
    LoadPawns(
        {PawnRow{.kind = 40, .faction = 1, .group = 1, .harmonic = 5}, PawnRow{.kind = 41, .faction = 2, .group = 2}});
    PawnAttributeTable().Load(
        "1 1 1000 100 140 50 40 30 20 0.1 0.5 0.05 0.2\n"
        "2 1 10 99.5 100.4 0 0 0 0 1.3 0.5 0 1\n",
        false);
    DataStructure::TalentInstance talent;
    talent.mKind = 70;
    talent.mLevel = 2;
    mRoster.mTalents = {talent};
    std::string titles;
    for (int i = 0; i < 22; ++i)
      titles += TextFormat::Format("pawn_attribute_{0}_abbrev=T{0}\npawn_attribute_{0}=Title{0}\n", i);
    Localization::Load(titles);
  }

  static Lines List(PawnAttributeAggregator& aggregator, bool compare, bool changedOnly,
                    std::span<const AttributeType> group = {}) {
    aggregator.BeginGettingAttributeString(compare, changedOnly, group, true);
    Lines lines;
    std::string title = "stale", value = "stale";
    while (aggregator.NextAttributeString(title, value)) lines.emplace_back(title, value);
    EXPECT_EQ(title, "");
    EXPECT_EQ(value, "");
    return lines;
  }

  // Hero 40 wearing weapon 101, armour 201 (a two-piece suit) and core gem 301 of its
  // faction, whose boost activates harmonic 850; talent 700 at level 2 from the account.
  std::shared_ptr<Wrapper::Pawn> WornHero() {
    const auto pawn = mRoster.AddPawn(1, 40, 5, 1);
    std::string n;
    for (int kind : {101, 201, 301}) pawn->mainLoadout()->EquipOrReplaceGear(mRoster.AddGear(kind, kind), 0, n);
    return pawn;
  }
};

//   vitality   harmonic 10, talent +20 % x level 2          10 x 1.4 = 14
//   strength   talent 5 x level 2                                    10
//   hit points 1000 + armour (100 + 50 %) + suit 200               1350
//   attack     100 + 50 x 1.1 to 140 + 70 x 1.1              155 - 217
//   defense    50 + gem 20                                           70
//   critical   0.1 + suit 0.05 (additive)                          15 %
//   critical damage 1 + 0.5                                        150 %
//   block damage 1 - 1 / 1.2                                      16.7 %
// Power (harmonics are rated on their own, not in the attributes): vitality 0,
//   3 x 10 + 0.06 x 1350 + 186 + 35 + 26 + 6 + 4 + 120 x 0.9 = 476,
//   (476 + suit 300 + harmonic 300) x 0.5 = 538.
TEST_F(AttributeAggregator, AHandWorkedSheetLineByLineAndItsPowerRating) {
  const auto pawn = WornHero();
  PawnAttributeAggregator aggregator(pawn, nullptr);
  aggregator.AddEquipGear(pawn->mainLoadout()->gears());
  aggregator.RefreshEquipGearAttributes(true);
  const std::string p = kPct;
  EXPECT_EQ(List(aggregator, false, false),
            (Lines{{"T0", "14"},        {"T1", "10"},       {"T2", "0"},      {"T3", "0"},         {"T4", "1350"},
                   {"T5", "155 - 217"}, {"T6", "70"},       {"T7", "40"},     {"T8", "30"},        {"T9", "20"},
                   {"T10", "15" + p},   {"T11", "150" + p}, {"T12", "5" + p}, {"T13", "16.7" + p}, {"T14", "0" + p},
                   {"T15", "0" + p},    {"T16", "0" + p},   {"T17", "0" + p}, {"T18", "0" + p},    {"T19", "0" + p},
                   {"T20", "0" + p},    {"T21", "0" + p}}));
  EXPECT_NEAR(PowerRatingHelper::GetPowerRatingOf(*pawn), 538.0f, 1e-3f);
  // In digit groups the whole numbers take separators from four digits on; rates keep their form.
  aggregator.SetGroupedDigits(true);
  const AttributeType groupedLines[] = {AttributeType::Hitpoints, AttributeType::Attack,
                                        AttributeType::BlockDamageRate};
  EXPECT_EQ(List(aggregator, false, false, groupedLines),
            (Lines{{"T4", "1,350"}, {"T5", "155 - 217"}, {"T13", "16.7" + p}}));
  aggregator.SetGroupedDigits(false);

  // Without harmonics the vitality is gone; the values are whole-number rounded.
  aggregator.RefreshEquipGearAttributes(false);
  const AttributeType group[] = {AttributeType::Vitality, AttributeType::Attack};
  aggregator.BeginGettingAttributeString(false, false, group, false);
  std::string title, value;
  int32_t val = -1;
  ASSERT_TRUE(aggregator.NextAttributeStringAndValue(title, value, val));
  EXPECT_EQ(title, "Title0");
  EXPECT_EQ(val, 0);
  ASSERT_TRUE(aggregator.NextAttributeStringAndValue(title, value, val));
  EXPECT_EQ(val, 186);
  EXPECT_FALSE(aggregator.NextAttributeStringAndValue(title, value, val));
  EXPECT_EQ(val, 0);
}

TEST_F(AttributeAggregator, TheComparedSetShowsColouredDifferencesAndChangedOnlyListsThemAlone) {
  const auto pawn = WornHero();
  PawnAttributeAggregator aggregator(pawn, nullptr);
  aggregator.AddEquipGear(pawn->mainLoadout()->gears());
  aggregator.RefreshEquipGearAttributes(true);
  aggregator.CopyCompareGearFromEquipGear();
  aggregator.RefreshCompareGearAttributes(true);
  EXPECT_TRUE(List(aggregator, true, true).empty());  // the same set: nothing changed

  // Weapon 102 (60 - 90, no suit) replaces 101: the suit bonus goes with it.
  const auto better = mRoster.AddGear(9, 102);
  aggregator.ReplaceCompareGear(better);
  aggregator.ReplaceCompareGear(better);  // already in: nothing
  const auto head = mRoster.AddGear(10, 202);
  aggregator.ReplaceCompareGear(head);  // another body part: the body armour stays
  aggregator.RemoveCompareGear(head);
  EXPECT_EQ(aggregator.compareGears().size(), 3u);
  aggregator.RefreshCompareGearAttributes(true);
  const std::string p = kPct;
  EXPECT_EQ(List(aggregator, true, true), (Lines{{"T4", "<#FF9BA9>-200</color>"},
                                                 {"T5", "<#AFEB9E>+5</color> - <#AFEB9E>+13</color>"},
                                                 {"T10", "<#FF9BA9>-5" + p + "</color>"}}));
  // Without changed-only the unchanged lines show their current values.
  const Lines all = List(aggregator, true, false);
  ASSERT_EQ(all.size(), 22u);
  EXPECT_EQ(all[6].second, "70");
  // The worn results stay until the next refresh of the worn set.
  EXPECT_FLOAT_EQ(aggregator.attributes().mMaxHitpoints, 1350);
  EXPECT_FLOAT_EQ(aggregator.compareAttributes().mMaxHitpoints, 1150);
}

TEST_F(AttributeAggregator, PlainValuesCapRatesButDifferencesDoNot) {
  // Hero 41: attack 99.5 to 100.4, critical rate 1.3, critical damage 0.5, block damage 1.
  const auto pawn = mRoster.AddPawn(1, 41, 5, 1);
  PawnAttributeAggregator aggregator(pawn, nullptr);
  aggregator.RefreshEquipGearAttributes(false);
  const AttributeType group[] = {AttributeType::Attack, AttributeType::CriticalRate, AttributeType::CriticalDamageRate,
                                 AttributeType::BlockDamageRate};
  const std::string p = kPct;
  EXPECT_EQ(List(aggregator, false, false, group),
            (Lines{{"T5", "100"}, {"T10", "100" + p}, {"T11", "150" + p}, {"T13", "50" + p}}));
  aggregator.AddCompareGear(mRoster.AddGear(2, 600));  // critical rate +0.4
  aggregator.RefreshCompareGearAttributes(false);
  EXPECT_EQ(List(aggregator, true, true, group), (Lines{{"T10", "<#AFEB9E>+40" + p + "</color>"}}));
  // An attack that changes by less than one either way is "+0" when listed.
  EXPECT_EQ(List(aggregator, true, false, std::span(group, 1)), (Lines{{"T5", "+0"}}));
}

TEST_F(AttributeAggregator, SwitchingHeroesReadsSuitAndHarmonicRowsAnew) {
  const auto pawn = WornHero();
  PawnAttributeAggregator aggregator(pawn, nullptr);
  aggregator.AddEquipGear(pawn->mainLoadout()->gears());
  aggregator.RefreshEquipGearAttributes(true);
  EXPECT_FLOAT_EQ(aggregator.attributes().mMaxHitpoints, 1350);
  // The tables are loaded again (a new login) with a suit bonus of 300 hit points.
  LoadAbilities({AbilityRow{.kind = 6, .type = 1, .effect = 9, .lo0 = 300, .hi0 = 300}});
  aggregator.ResetPawn(pawn, nullptr);
  aggregator.AddEquipGear(pawn->mainLoadout()->gears());
  aggregator.RefreshEquipGearAttributes(true);
  EXPECT_FLOAT_EQ(aggregator.attributes().mMaxHitpoints, 1150 + 300);
}

}  // namespace
