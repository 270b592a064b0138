// Gear texts, display categories and colours, inventory capacity, suit part counts and
// the sort orders of gear lists.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "ViewFixture.h"
#include "model/GearHelper.h"
#include "model/PawnHelper.h"

namespace {

using views::AbilityRow;
using views::GearRow;

// The percent sign as the helpers emit it, wrapped in a smaller size tag. Expected strings append
// this constant, so the markup is spelled out in one place.
constexpr const char* kGearTextPct = "<size=85%>%</size>";

// Fixture that supplies known description templates and gear with a single ability. GearHelper
// keeps the highlight colour between calls, so a colour left set would alter the strings a later
// test compares; TearDown clears it for that reason.
class GearTexts : public views::ViewFixture {
 protected:
  void SetUp() override {
    ViewFixture::SetUp();
    // The plus sign belongs to the d_def template, not to the formatted value. d_multi has two
    // placeholders, which a single ability value cannot fill.
    Localization::Load("d_def=+{0} Defense\nd_range=Attack {0}\nd_plain=Aura\nd_multi={0} and {1}");
  }
  void TearDown() override {
    GearHelper::attributeColor("");
    ViewFixture::TearDown();
  }

  // A trait (type 10, values at their base at every level) carrying one ability.
  std::shared_ptr<Wrapper::Gear> Carrying(AbilityRow row) {
    // The gear row below lists ability kind 1, so the row passed in has to take that kind to be
    // found.
    row.kind = 1;
    // A case that leaves out the upper bound gets the range lo0 to lo0, so it has to name one
    // number. Otherwise the range would run from lo0 to 0.
    if (row.hi0 == 0) row.hi0 = row.lo0;
    LoadAbilities({row});
    LoadGears({GearRow{.kind = 1, .type = 10, .abilities = {1}}});
    // The ID is one more than the number of gears held, so a loop that calls this repeatedly adds
    // a new gear each time instead of reusing an ID.
    return mRoster.AddGear(static_cast<int32_t>(mRoster.mGears.size()) + 1, 1);
  }
};

// Compares the two renderings of one value. The description rounds a flat value half to even,
// while the number string cuts the fraction: 12.5 reads 12 in both, but 13.5 reads 14 in the
// description and 13 as a number.
TEST_F(GearTexts, AbilityValuesByTypeAndEffect) {
  const std::string p = kGearTextPct;
  // number is the bare figure without template text. It is empty for the ability types that have
  // no number string, here 3, 4, 1001 and 3003.
  struct Case {
    const char* name;
    AbilityRow row;
    std::string desc, number;
  };
  // Ratios are multiplied by 100: 0.125 reads 12.5 and 0.1234 reads 12.34 or 12.3, depending on
  // the effect. Type 3 with a percentage effect multiplies by 10000 instead, so 0.0015 reads 15.
  // For type 3003 the variant decides the form: variant 1 turns 0.255 into 26 percent, while
  // variant 0 shows 2.5 as the flat value 2.
  for (const Case& c : {
           Case{"flat: halves to even / cut",
                {.type = 1, .effect = 17, .lo0 = 12.5, .desc = "d_def"},
                "+12 Defense",
                "12"},
           Case{"flat 13.5", {.type = 1, .effect = 17, .lo0 = 13.5, .desc = "d_def"}, "+14 Defense", "13"},
           Case{"flat percentage effect",
                {.type = 1, .effect = 25, .lo0 = 0.125, .desc = "d_def"},
                "+12.5" + p + " Defense",
                "12.5" + p},
           Case{"proportional attack: two decimals",
                {.type = 2, .effect = 33, .lo0 = 0.1234, .desc = "d_def"},
                "+12.34" + p + " Defense",
                "12.3" + p},
           Case{"proportional other: one decimal",
                {.type = 2, .effect = 1, .lo0 = 0.1234, .desc = "d_def"},
                "+12.3" + p + " Defense",
                "12.3" + p},
           Case{"from vitality, percentage effect",
                {.type = 3, .effect = 25, .lo0 = 0.0015, .desc = "d_def"},
                "+15" + p + " Defense",
                ""},
           Case{"from strength, flat effect",
                {.type = 4, .effect = 17, .lo0 = 0.25, .desc = "d_def"},
                "+25" + p + " Defense",
                ""},
           Case{"dodge effect, variant 1",
                {.type = 3003, .lo0 = 0.255, .variant = 1, .desc = "d_def"},
                "+26" + p + " Defense",
                ""},
           Case{"dodge effect, variant 0", {.type = 3003, .lo0 = 2.5, .desc = "d_def"}, "+2 Defense", ""},
           Case{"battle ability", {.type = 1001, .lo0 = 3.5, .desc = "d_def"}, "+4 Defense", ""},
       }) {
    SCOPED_TRACE(c.name);
    const auto gear = Carrying(c.row);
    // A missing description becomes "none", so it shows up as a mismatch under the case's name
    // instead of dereferencing an empty result.
    EXPECT_EQ(GearHelper::GetAbilityDescString(*gear, 0, false).value_or("none"), c.desc);
    EXPECT_EQ(GearHelper::GetAbilityNumberString(*gear, 0), c.number);
  }
}

TEST_F(GearTexts, ColourFactionAndMissingRows) {
  const auto gear = Carrying({.type = 1, .effect = 17, .lo0 = 12, .faction = 3, .desc = "d_def"});
  // The colour is given as bare hex digits; the helper adds the # when it writes the tag.
  GearHelper::attributeColor("AFEB9E");
  EXPECT_TRUE(GearHelper::GearAttributeColorOverride());
  // The colour tag encloses the figure alone, leaving the template's plus sign outside it. The
  // faction sprite comes before the whole text and takes its index from the row's faction, 3.
  EXPECT_EQ(*GearHelper::GetAbilityDescString(*gear, 0, true),
            "<size=150%><sprite name=\"Faction_3\"></size>+<color=#AFEB9E>12</color> Defense");
  // An empty string ends the override, after which the figure is written without a colour tag.
  GearHelper::attributeColor("");
  EXPECT_FALSE(GearHelper::GearAttributeColorOverride());
  EXPECT_EQ(*GearHelper::GetAbilityDescString(*gear, 0, false), "+12 Defense");
  EXPECT_FALSE(GearHelper::GetAbilityDescString(*gear, 1, false));  // empty slot
  EXPECT_FALSE(GearHelper::GetAbilityDescString(*gear, 9, false));  // no such slot
  // For an empty slot the number string is empty text, whereas the description above has no value
  // at all. Callers have to test the two differently.
  EXPECT_EQ(GearHelper::GetAbilityNumberString(*gear, 4), "");
  EXPECT_EQ(GearHelper::GetTalentNumberString(*gear), "12");
  // The attribute name is the template without its placeholder and plus sign. The space that
  // followed the placeholder stays, so the name starts with a blank.
  EXPECT_EQ(GearHelper::GetGearAttributeName(*gear, 0), " Defense");
  EXPECT_EQ(GearHelper::GetGearAttributeName(*gear, 3), "");
}

// Here the text is made from the table row alone, with no gear and so no level or quality. It
// shows the span between the lower and upper bound instead of one value.
TEST_F(GearTexts, TableAbilitiesShowTheirParameterRange) {
  const std::string p = kGearTextPct;
  struct Case {
    AbilityRow row;
    std::string text;
  };
  // Flat bounds are cut, so 10.7 to 20.9 reads 10 - 20, and equal bounds collapse to one figure.
  // Effect 11 shows its lower bound alone: 50.5 to 60 reads 50. Ratios keep one decimal, 0.05
  // becoming 5.0. A battle ability of type 1001 leaves the placeholder unfilled.
  const std::vector<Case> cases{
      Case{{.type = 1, .effect = 17, .lo0 = 10.7, .hi0 = 20.9, .desc = "d_range"}, "Attack 10 - 20"},
      Case{{.type = 1, .effect = 17, .lo0 = 10.7, .hi0 = 10.7, .desc = "d_range"}, "Attack 10"},
      Case{{.type = 1, .effect = 11, .lo0 = 50.5, .hi0 = 60, .desc = "d_range"}, "Attack 50"},
      Case{{.type = 2, .effect = 33, .lo0 = 0.05, .hi0 = 0.15, .desc = "d_range"}, "Attack 5.0" + p + " - 15.0" + p},
      Case{{.type = 1, .effect = 25, .lo0 = 0.1, .hi0 = 0.1, .desc = "d_range"}, "Attack 10.0" + p},
      Case{{.type = 1001, .lo0 = 1, .hi0 = 2, .desc = "d_range"}, "Attack {0}"},
  };
  for (const Case& c : cases) {
    AbilityRow row = c.row;
    // The lookup below asks for kind 1, and each pass replaces the table with the current case's
    // row.
    row.kind = 1;
    LoadAbilities({row});
    EXPECT_EQ(GearHelper::GetAbilityDescString(*AbilityTable::Get(1)), c.text);
  }
  LoadAbilities({AbilityRow{.kind = 1, .type = 1, .effect = 17, .desc = "d_multi"}});
  // A description with a second placeholder cannot be filled: it shows as written.
  EXPECT_EQ(GearHelper::GetGearAttributeName(*AbilityTable::Get(1)), "{0} and {1}");
}

TEST_F(GearTexts, QualityDifferencesAndTheNextTalentLevel) {
  // Rarity 3: quality 1 scales by 0.1, quality 2 by 0.2.
  GearReinforceTable().Load("1 1 1 10 10000 0.1 0 3 50\n2 1 1 10 10000 0.2 0 3 80\n", false);
  // Ability 1 is flat, ability 2 a ratio and ability 3 a battle ability, so the three weapon slots
  // cover both number formats and the case without a difference. Ability 4 serves the talent.
  LoadAbilities({AbilityRow{.kind = 1, .type = 1, .effect = 17, .lo0 = 100, .hi0 = 100},
                 AbilityRow{.kind = 2, .type = 2, .effect = 33, .lo0 = 0.1, .hi0 = 0.1},
                 AbilityRow{.kind = 3, .type = 1001, .lo0 = 1, .hi0 = 1},
                 AbilityRow{.kind = 4, .type = 2, .effect = 9, .lo0 = 0.015, .hi0 = 0.015}});
  LoadGears({GearRow{.kind = 1, .rarity = 3, .type = 1, .abilities = {1, 2, 3}},
             GearRow{.kind = 2, .type = 12, .abilities = {4}}});
  // AddGear takes ID, kind, level and quality. The weapon stands at quality 0, while the
  // comparisons below name their own pair of qualities.
  const auto weapon = mRoster.AddGear(1, 1, 1, 0);
  // The arguments are the slot, then the quality to start from and the one to reach. 100 x 1.2 -
  // 100 x 1.0 gives 20.
  EXPECT_EQ(GearHelper::GetGearAttributeDiffValue(*weapon, 0, 0, 2), "20");
  // The ratio grows from 0.1 to 0.12, and the difference of 0.02 is shown as 2 percent without
  // decimals.
  EXPECT_EQ(GearHelper::GetGearAttributeDiffValue(*weapon, 1, 0, 2), std::string("2") + kGearTextPct);
  EXPECT_EQ(GearHelper::GetGearAttributeDiffValue(*weapon, 0, 1, 1), "");  // no change
  EXPECT_EQ(GearHelper::GetGearAttributeDiffValue(*weapon, 2, 0, 2), "");  // not a permanent stat
  EXPECT_EQ(weapon->quality(), 0);                                         // the gear itself is untouched
  // A talent's value grows with its level: level 2 gives 2 x 0.015.
  EXPECT_EQ(GearHelper::GetCommonTalentNextNumberString(*mRoster.AddGear(2, 2, 1), 0),
            std::string("3.00") + kGearTextPct);
}

// A preview line is a gain only when what it reads goes up: a rise shown as the same
// figure, an unchanged or a fallen value is no gain; a line the baseline lacks is one.
TEST_F(GearTexts, ALineIsAGainOnlyWhenItsValueRises) {
  // Rarity 3: quality 1 scales by 0.1, quality 2 by 0.2.
  GearReinforceTable().Load("1 1 1 10 10000 0.1 0 3 50\n2 1 1 10 10000 0.2 0 3 80\n", false);
  // The two base values separate a visible rise from a hidden one: at quality 2 the first goes
  // from 100 to 120, the second from 1 to 1.2, which still reads 1.
  LoadAbilities({AbilityRow{.kind = 1, .type = 1, .effect = 17, .lo0 = 100, .hi0 = 100, .desc = "d_def"},
                 AbilityRow{.kind = 2, .type = 1, .effect = 17, .lo0 = 1, .hi0 = 1, .desc = "d_def"}});
  LoadGears({GearRow{.kind = 1, .rarity = 3, .type = 1, .abilities = {1, 2}},
             GearRow{.kind = 2, .rarity = 3, .type = 1, .abilities = {1}}});
  // Three copies of one kind that differ in quality alone, so any difference in a line comes from
  // the quality scale.
  const auto q0 = mRoster.AddGear(1, 1, 1, 0);
  const auto q1 = mRoster.AddGear(2, 1, 1, 1);
  const auto q2 = mRoster.AddGear(3, 1, 1, 2);
  // Kind 2 has the first ability but nothing in slot 1, which makes it the side that lacks a line,
  // once as baseline and once as the gear.
  const auto oneLine = mRoster.AddGear(4, 2, 1, 2);
  // The references point into gears owned by the shared pointers above, which have to outlive the
  // loop.
  struct Case {
    const char* name;
    const Wrapper::Gear& baseline;
    const Wrapper::Gear& gear;
    int32_t slot;
    bool gain;
  };
  for (const Case& c :
       {Case{"rises 100 -> 120", *q0, *q2, 0, true}, Case{"same quality", *q1, *q1, 0, false},
        Case{"falls 120 -> 100", *q2, *q0, 0, false}, Case{"rises 1 -> 1.2, reads 1 both", *q0, *q2, 1, false},
        Case{"a line the baseline lacks", *oneLine, *q0, 1, true},
        Case{"no line on the gear", *q0, *oneLine, 1, false}}) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(GearHelper::AbilityRises(c.baseline, c.gear, c.slot), c.gain);
  }
  // The colour a caller set survives the comparison.
  GearHelper::attributeColor("B6C72F");
  (void)GearHelper::AbilityRises(*q0, *q2, 1);
  EXPECT_EQ(GearHelper::GearAttributeColorCode(), "B6C72F");
  EXPECT_TRUE(GearHelper::GearAttributeColorOverride());
}

TEST_F(GearTexts, SubCategoriesColoursAndIcons) {
  // A class list starts with its length: "2 2 3" means two classes, 2 and 3. For armour, sub picks
  // the body part and the class picks the weight, with 1 heavy, 2 medium and 3 light. Row 5 has a
  // valid class but a sub beyond the body parts, so it yields Nothing.
  LoadGears({GearRow{.kind = 1, .type = 1, .sub = 3}, GearRow{.kind = 2, .type = 8, .sub = 1, .classes = "2 2 3"},
             GearRow{.kind = 3, .type = 8, .sub = 0, .classes = "1 1"},
             GearRow{.kind = 4, .type = 8, .sub = 2, .classes = "1 3"},
             GearRow{.kind = 5, .type = 8, .sub = 3, .classes = "1 1"}, GearRow{.kind = 6, .type = 15},
             GearRow{.kind = 7, .type = 9}, GearRow{.kind = 8, .rarity = 4, .type = 0, .classes = "2 3 1"},
             GearRow{.kind = 9, .rarity = 2, .type = 0}});
  struct Case {
    int kind;
    GearSubCategory category;
  };
  for (const Case& c :
       {Case{1, GearSubCategory::Dagger}, Case{2, GearSubCategory::MediumHeadgear},
        Case{3, GearSubCategory::HeavyArmor}, Case{4, GearSubCategory::LightFootwear},
        Case{5, GearSubCategory::Nothing}, Case{6, GearSubCategory::Amulet}, Case{7, GearSubCategory::Nothing}}) {
    EXPECT_EQ(GearHelper::GetSubCategoryOfGear(*mRoster.AddGear(c.kind, c.kind)), c.category) << c.kind;
  }
  EXPECT_EQ(GearHelper::GetSubCategoryOfArmorType(ArmorType::LowerBody, 2), GearSubCategory::MediumFootwear);
  EXPECT_EQ(GearHelper::GetSubCategoryOfArmorType(ArmorType::Head, 4), GearSubCategory::Nothing);
  EXPECT_EQ(GearHelper::GetSubCategoryOfJewelleryType(JewelleryType::Amulet), GearSubCategory::Amulet);
  EXPECT_EQ(PawnHelper::EquippableGearPerClass[2][0], GearSubCategory::Rod);

  EXPECT_EQ(GearHelper::GearDisplayColor(3), (GearHelper::Color32{235, 108, 212, 255}));
  EXPECT_EQ(GearHelper::GearDisplayColor(0), GearHelper::GearRarityColor[0]);  // logged, not read out of bounds
  EXPECT_EQ(GearHelper::GearDisplayColor(6), GearHelper::GearRarityColor[0]);
  // The row has rarity 4, but skills do not take their rarity's colour and fall back to entry 0.
  EXPECT_EQ(GearHelper::GearDisplayColor(*mRoster.AddGear(8, 8)), GearHelper::GearRarityColor[0]);  // a skill

  ClassTable().Load("2 warrior 1 0\n1 knight 1 0\n3 mage 1 0\n", false);
  EXPECT_EQ(GearHelper::GetSkillScrollIconName(*GearTable::Get(8)), "T_SkillScroll_1_4");  // table order: 2, 1, 3
  // Row 9 names no class and gets 0 in the class position. The last number is the rarity, 2 here
  // and 4 for the row above.
  EXPECT_EQ(GearHelper::GetSkillScrollIconName(*GearTable::Get(9)), "T_SkillScroll_0_2");
}

TEST_F(GearTexts, SkinRowsAndInventoryCapacity) {
  views::ViewTables::LoadPawns({views::PawnRow{.kind = 42}});
  // For a skin, type 13, sub holds the kind of the hero it belongs to. That links row 4 to the
  // hero row 42 loaded above.
  LoadGears({GearRow{.kind = 1, .type = 1}, GearRow{.kind = 2, .type = 0}, GearRow{.kind = 3, .type = 9},
             GearRow{.kind = 4, .type = 13, .sub = 42}});
  ASSERT_TRUE(GearHelper::GetPawnDataForSkin(4));
  EXPECT_EQ(GearHelper::GetPawnDataForSkin(4)->mKind, 42);
  EXPECT_FALSE(GearHelper::GetPawnDataForSkin(1));

  Localization::Load(
      "gear_capacity_overflow=gear full\nscroll_capacity_overflow=scrolls full\ngem_capacity_overflow=gems full");
  // The capacities come from the row of the account's level, so the level has to match the row
  // loaded below.
  mRoster.mAccount.mLevel = 1;
  // Capacities: gear 1, skill scrolls 1, gems 1.
  AccountLevelTable().Load("1 0 0 0 1 1 1 0 0 0 0 0 0\n", false);
  // Starting from leftover text shows that the check empties the explanation when there is room.
  std::string explain = "stale";
  // ItemType::Count is the answer when no category is full.
  EXPECT_EQ(GearHelper::InventoryCapacityCheck(explain), ItemType::Count);
  EXPECT_EQ(explain, "");
  // One gem reaches the capacity of 1. A category counts as full when it reaches its limit, not
  // when it goes beyond it.
  mRoster.AddGear(10, 3);
  EXPECT_EQ(GearHelper::InventoryCapacityCheck(explain), ItemType::Gem);
  EXPECT_EQ(explain, "gems full");
  mRoster.AddGear(11, 2);
  // Gems are still full, yet the skill scrolls are reported, so the check looks at scrolls before
  // gems.
  EXPECT_EQ(GearHelper::InventoryCapacityCheck(explain), ItemType::Skill);
  mRoster.AddGear(12, 1);
  EXPECT_EQ(GearHelper::InventoryCapacityCheck(explain), ItemType::Gear);  // every one full: gear first
  EXPECT_EQ(explain, "gear full");
  EXPECT_TRUE(GearHelper::IsGearFull() && GearHelper::IsGemFull() && GearHelper::IsSkillFull());
}

TEST_F(GearTexts, SuitPartsCountByCompletedSetsInSlotOrder) {
  LoadGears({GearRow{.kind = 101, .type = 1}, GearRow{.kind = 201, .type = 8, .sub = 0},
             GearRow{.kind = 202, .type = 8, .sub = 1}, GearRow{.kind = 203, .type = 8, .sub = 2},
             GearRow{.kind = 800, .type = 14, .sub = 2}});
  // Maps gear kinds to suit 800. Kind 203 is left out on purpose, so a piece of it belongs to no
  // suit.
  SuitMapTable().Load("101 800\n201 800\n202 800\n", false);
  const auto pawn = mRoster.AddPawn(1, 40, 5, 1);
  auto& lo = *pawn->mainLoadout();
  std::string n;
  // Worn in the slot order armour 202, weapon 101, armour 201: sorted weapon, 201, 202.
  const auto head = mRoster.AddGear(3, 202), weapon = mRoster.AddGear(1, 101), body = mRoster.AddGear(2, 201);
  for (const auto& g : {head, weapon, body}) lo.EquipOrReplaceGear(g, 0, n);
  // Three parts are worn and a set needs two. In sorted order the weapon and armour 201 complete
  // the first set, so both report 2. Armour 202 is left over as the first part of another set and
  // reports 1.
  EXPECT_EQ(GearHelper::GetEquipedSuitPartNum(weapon.get(), 2, lo), 2);
  EXPECT_EQ(GearHelper::GetEquipedSuitPartNum(body.get(), 2, lo), 2);
  EXPECT_EQ(GearHelper::GetEquipedSuitPartNum(head.get(), 2, lo), 1);
  EXPECT_EQ(GearHelper::GetEquipedSuitPartNum(mRoster.AddGear(4, 203).get(), 2, lo), 0);  // no suit
  // A null gear is accepted and counts no parts, so a caller may pass an empty slot.
  EXPECT_EQ(GearHelper::GetEquipedSuitPartNum(nullptr, 2, lo), 0);
}

TEST_F(GearTexts, SortOrdersOfGearLists) {
  LoadGears({GearRow{.kind = 1, .rarity = 5, .type = 8, .sub = 1}, GearRow{.kind = 2, .rarity = 5, .type = 1},
             GearRow{.kind = 3, .rarity = 3, .type = 1}, GearRow{.kind = 4, .rarity = 5, .type = 8, .sub = 0}});
  // b, c and f share a kind and quality; c and f are equal in level too, at 5 against 1 for b. a,
  // d and e differ in kind, which brings in rarity, gear type and sub type.
  const auto a = mRoster.AddGear(1, 1), b = mRoster.AddGear(2, 2, 1, 1), c = mRoster.AddGear(3, 2, 5, 1),
             d = mRoster.AddGear(4, 3), e = mRoster.AddGear(5, 4), f = mRoster.AddGear(6, 2, 5, 1);
  const auto pawn = mRoster.AddPawn(1, 40, 5, 1);
  std::string n;
  pawn->mainLoadout()->EquipOrReplaceGear(f, 0, n);  // worn comes before an equal unworn piece
  std::vector<std::shared_ptr<Wrapper::Gear>> list{d, a, e, b, c, f};
  // GearComparer returns a signed order, while std::sort needs a strict "comes before". Testing
  // for less than 0 makes equal gears compare false both ways, as the algorithm requires.
  std::sort(list.begin(), list.end(),
            [](const auto& l, const auto& r) { return GearHelper::GearComparer(*l, *r) < 0; });
  // Rarity 5 first; weapons before armour; quality, then level descending; armour by sub type.
  EXPECT_EQ(list, (std::vector<std::shared_ptr<Wrapper::Gear>>{f, c, b, e, a, d}));
  EXPECT_LT(GearHelper::SkillComparer2(*d, *a), 0);  // same exclusive hero: rarity ascending
}

}  // namespace
