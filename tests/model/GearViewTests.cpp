// The gear view: parameters by level, quality and growth; wearer tracking.

#include <gtest/gtest.h>

#include "ViewFixture.h"
#include "model/GearView.h"

namespace {

using views::AbilityRow;
using views::GearRow;

// Uses the shared view fixture as it is; each test loads the table rows it depends on.
class GearViewTest : public views::ViewFixture {};

TEST_F(GearViewTest, ParametersGrowByTheRuleOfTheGearType) {
  // Growth group 5: 0.5 at index 1, 1.5 at index 3.
  GrowthGroupTable().Load("5 0.5 1 1.5\n", false);
  LoadAbilities({AbilityRow{.kind = 1, .lo0 = 100, .hi0 = 100},
                 AbilityRow{.kind = 2, .lo0 = 100, .hi0 = 100, .growth = 5},
                 AbilityRow{.kind = 3, .type = 1001, .lo0 = 100, .hi0 = 100}});
  // Quality 2 of rarity 1 scales by 0.2.
  GearReinforceTable().Load("2 1 1 10 10000 0.2 0 1 100\n", false);
  // Gives skin kind 13 a scale of 0.5 at quality 2 and no row for other qualities, so a skin at
  // quality 3 keeps its base.
  SkinReinforceTable().Load("13 2 1 100 10000 0.5\n", false);
  LoadGears({GearRow{.kind = 1, .type = 1, .abilities = {1}}, GearRow{.kind = 9, .type = 9, .abilities = {1}},
             GearRow{.kind = 12, .type = 12, .abilities = {1}}, GearRow{.kind = 13, .type = 13, .abilities = {1}},
             GearRow{.kind = 14, .type = 14, .abilities = {1}}, GearRow{.kind = 10, .type = 0, .abilities = {1}},
             GearRow{.kind = 21, .type = 1, .abilities = {2}}, GearRow{.kind = 22, .type = 12, .abilities = {2}},
             GearRow{.kind = 23, .type = 1, .abilities = {3}}});
  // offset is added to the level when the parameter is read, which lets a caller preview a later
  // level without changing the gear.
  struct Case {
    const char* name;
    int kind;
    int16_t level, quality;
    int offset;
    float expected;
  };
  // The weapon at level 11 has ten steps above level 1: 100 x (1 + 10 x 0.0612) = 161.2, and the
  // quality scale makes it 161.2 x 1.2 = 193.44. A talent multiplies its base by the level, so
  // level 3 gives 300 and offset 1 gives 400. A growth group adds its entry to 1: index 3 gives
  // 100 x (1 + 1.5) = 250, but a talent at level 0 stays at 0.
  const Case cases[] = {
      {"weapon level 1 quality scale 0.2", 1, 1, 2, 0, 120.0f},
      {"weapon level 11: 6.12 % a level, then the quality scale", 1, 11, 2, 0, 193.44f},
      {"weapon without a quality row", 1, 11, 1, 0, 161.2f},
      {"gem at level 1 quality 0", 9, 1, 0, 0, 100.0f},
      {"gem at level 3 quality 2", 9, 3, 2, 0, 140.0f},
      {"talent at level 3", 12, 3, 0, 0, 300.0f},
      {"talent at level 0", 12, 0, 0, 0, 0.0f},
      {"talent previewing the next level", 12, 3, 0, 1, 400.0f},
      {"skin with a reinforce row", 13, 1, 2, 0, 150.0f},
      {"skin without one", 13, 1, 3, 0, 100.0f},
      {"suit", 14, 9, 9, 0, 100.0f},
      {"skill ignores growth", 10, 9, 2, 0, 100.0f},
      {"growth group on a weapon goes by quality", 21, 7, 1, 0, 150.0f},
      {"growth group on a talent goes by level", 22, 3, 0, 0, 250.0f},
      {"growth group on a talent at level 0", 22, 0, 0, 0, 0.0f},
      {"auto attack on a weapon keeps its base", 23, 11, 2, 0, 100.0f},
  };
  int id = 100;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto gear = mRoster.AddGear(++id, c.kind, c.level, c.quality);
    // The results are float products such as 1.612 x 1.2, so they are compared within a tolerance
    // and not for equality.
    EXPECT_NEAR(gear->GetParameter(0, 0, c.offset), c.expected, 1e-3f);
  }
}

TEST_F(GearViewTest, RolledAbilitiesAddTheirDeviationAndIgnoreLevelAndQuality) {
  LoadAbilities({AbilityRow{.kind = 1, .lo0 = 100, .hi0 = 100}, AbilityRow{.kind = 2, .lo0 = 10, .hi0 = 30}});
  LoadGears({GearRow{.kind = 1, .type = 1, .abilities = {1}}});
  auto record = std::make_shared<DataStructure::GearInstance>();
  record->mKind = 1;
  // A high level and quality would visibly change the value if a rolled ability were scaled by
  // them.
  record->mLevel = 50;
  record->mQuality = 3;
  // Rolled abilities occupy the gear's slots from 5 on, so these entries are slots 5, 6 and 7. A 0
  // marks an empty place.
  record->mRolledAbilities = {0, 2, 99};  // 99 has no row
  // The deviation is indexed by the rolled position, not the gear slot: position 1 here is slot 6
  // below.
  record->mParameterDeviation[1][0] = -4.5f;
  const Wrapper::Gear gear(record);
  // The base is the middle of the range, (10 + 30) / 2 = 20, and the deviation of -4.5 brings it
  // to 15.5.
  EXPECT_FLOAT_EQ(gear.GetParameter(6, 0, 0), 15.5f);
  // The count goes by the kinds in the record, so 99 is included although its slot resolves to a
  // null row.
  EXPECT_EQ(gear.numRolledAbilities(), 2);
  EXPECT_EQ(gear.abilities()[7], nullptr);
  // Empty slots and indexes out of range give 0 rather than reading past the rows.
  EXPECT_EQ(gear.GetParameter(5, 0, 0), 0.0f);
  EXPECT_EQ(gear.GetParameter(8, 0, 0), 0.0f);
  EXPECT_EQ(gear.GetParameter(6, 3, 0), 0.0f);
  EXPECT_EQ(gear.mainAbility()->mKind, 1);
}

TEST_F(GearViewTest, WearerTracksHoldsPerHeroAndSkillsBindToTheirWearer) {
  LoadGears({GearRow{.kind = 5, .type = 0, .sub = 1}, GearRow{.kind = 6, .type = 13, .sub = 40}});
  mRoster.AddPawn(7, 40, 5, 10);
  const auto scroll = mRoster.AddGear(1, 5);
  // Each call adds one hold for the hero, so a scroll used in two loadouts counts 2. The first
  // hold also binds the scroll to that hero.
  scroll->AddEquipLoadout(7);
  scroll->AddEquipLoadout(7);
  EXPECT_EQ(scroll->exclusivePawn(), 7);
  scroll->RemoveEquipLoadout(8);  // not the wearer: nothing
  EXPECT_EQ(scroll->numEquipLoadout(), 2);
  EXPECT_EQ(scroll->exclusivePawn(), 7);
  // Removing one of two holds already ends the binding, but the wearer stays recorded until the
  // count reaches 0.
  scroll->RemoveEquipLoadout(7);
  EXPECT_EQ(scroll->equipPawnID(), 7);
  EXPECT_EQ(scroll->numEquipLoadout(), 1);
  EXPECT_EQ(scroll->exclusivePawn(), 0);  // unbound although still held once
  ASSERT_TRUE(scroll->equipPawn());
  scroll->RemoveEquipLoadout(7);
  EXPECT_FALSE(scroll->hasEquipPawn());

  const auto skin = mRoster.AddGear(2, 6);
  skin->AddEquipLoadout(7);
  // A skin records its wearer like other gear, yet equipPawn gives null for it. A caller must not
  // take hasEquipPawn as proof of a usable pointer.
  EXPECT_TRUE(skin->hasEquipPawn());
  EXPECT_EQ(skin->equipPawn(), nullptr);
}

TEST_F(GearViewTest, QualityProgressAndServerUpdates) {
  GearReinforceTable().Load("1 1 1 10 10000 0.1 0 3 50\n2 1 1 10 10000 0.2 0 3 80\n", false);
  LoadGears({GearRow{.kind = 1, .rarity = 3, .type = 8}});
  const auto armour = mRoster.AddGear(1, 1, 1, 1);
  EXPECT_EQ(armour->maxQuality(), 2);
  // The gear is at quality 1, so the cost comes from the row of quality 2, 80 and not 50.
  EXPECT_EQ(armour->resNextQuality(), 80);
  // This is a copy of the record; the gear does not change until UpdateValue receives it.
  DataStructure::GearInstance update = armour->Instance();
  update.mQuality = 2;
  update.mExperience = 5;
  const DataStructure::GearInstance* shared = &armour->Instance();
  armour->UpdateValue(update);
  EXPECT_EQ(&armour->Instance(), shared);  // the record is changed in place
  EXPECT_TRUE(armour->isMaxQuality());
  EXPECT_EQ(armour->resNextQuality(), 0);
  EXPECT_FLOAT_EQ(armour->qualityData()->mScale, 0.2f);
  // Reading the change mark also clears it, so the second call reports nothing new.
  EXPECT_TRUE(armour->ChangeCheck());
  EXPECT_FALSE(armour->ChangeCheck());

  // A preview keeps the gear's ID but has its own level and quality, leaving the source at level
  // 1.
  const Wrapper::Gear preview(*armour, int16_t{9}, int16_t{1});
  EXPECT_EQ(preview.level(), 9);
  EXPECT_EQ(preview.id(), 1);
  EXPECT_EQ(armour->level(), 1);
}

TEST_F(GearViewTest, ReinforceNeedsTheNextRowSilverAndIdleFodderOfTheRarity) {
  GearReinforceTable().Load("1 1 2 100 10000 0.1 0 2 50\n", false);
  LoadGears({GearRow{.kind = 1, .rarity = 2, .type = 1}, GearRow{.kind = 2, .rarity = 2, .type = 8},
             GearRow{.kind = 3, .rarity = 3, .type = 8}, GearRow{.kind = 4, .rarity = 2, .type = 9}});
  mRoster.AddPawn(7, 40, 5, 10);
  mRoster.mAccount.mMoney[0] = 100;
  // The target also has rarity 2 and quality 0, but it must not count as its own fodder. Were it
  // counted, the first check below would already find two pieces.
  const auto target = mRoster.AddGear(1, 1);
  mRoster.AddGear(2, 2);        // fodder
  mRoster.AddGear(3, 3);        // other rarity
  mRoster.AddGear(4, 4);        // a gem
  mRoster.AddGear(5, 2, 1, 1);  // quality 1
  const auto worn = mRoster.AddGear(6, 2);
  worn->AddEquipLoadout(7);
  EXPECT_FALSE(target->ReinforceAvailable());  // one fodder of two
  // Once the worn piece is idle, gears 2 and 6 make up the two needed, and the 100 silver exactly
  // covers the price.
  worn->RemoveEquipLoadout(7);
  EXPECT_TRUE(target->ReinforceAvailable());
  mRoster.mAccount.mMoney[0] = 99;
  EXPECT_FALSE(target->ReinforceAvailable());
}

}  // namespace
