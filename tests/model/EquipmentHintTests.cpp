// The hero's equipment hints (better gear, star stones, reinforcement), the hero list
// order and what a hero returns when it is reset or used up.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ViewFixture.h"
#include "model/GearHelper.h"
#include "model/TeamInstance.h"

namespace {

using views::GearRow;
using views::Merch;
using views::PawnRow;

bool Same(const std::vector<MerchInfo>& list, const std::vector<MerchInfo>& expected) {
  if (list.size() != expected.size()) return false;
  for (std::size_t i = 0; i < list.size(); ++i) {
    if (list[i].mType != expected[i].mType || list[i].mData0 != expected[i].mData0 ||
        list[i].mData1 != expected[i].mData1)
      return false;
  }
  return true;
}

class EquipmentHints : public views::ViewFixture {
 protected:
  void SetUp() override {
    ViewFixture::SetUp();
    ClassTable().Load("2 warrior 1 0\n", false);
    // Hero 40 (class 2, faction 1) locked to weapons of sub type 0; hero 41 unlocked.
    LoadPawns({PawnRow{.kind = 40, .baseClass = 2, .faction = 1, .lockWeapon = 1, .dropSkill = 402},
               PawnRow{.kind = 41, .baseClass = 2, .faction = 1, .dropSkill = 402}});
    LoadGears({
        GearRow{.kind = 101, .rarity = 2, .type = 1, .sub = 0, .classes = "1 2"},
        GearRow{.kind = 102, .rarity = 3, .type = 1, .sub = 1, .classes = "1 2"},  // another weapon kind
        GearRow{.kind = 103, .rarity = 3, .type = 1, .sub = 0, .classes = "1 2"},
        GearRow{.kind = 104, .rarity = 5, .type = 1, .sub = 0, .classes = "1 3"},  // another class
        GearRow{.kind = 201, .rarity = 2, .type = 8, .sub = 0, .classes = "1 2"},
        GearRow{.kind = 202, .rarity = 2, .type = 8, .sub = 1, .classes = "1 2"},
        GearRow{.kind = 301, .type = 9, .sub = 0, .faction = 2},
        GearRow{.kind = 302, .type = 9, .sub = 0, .faction = 1},
        GearRow{.kind = 311, .type = 9, .sub = 1, .faction = 1},
        GearRow{.kind = 312, .type = 9, .sub = 2, .faction = 1},
        GearRow{.kind = 313, .type = 9, .sub = 3, .faction = 2},
        GearRow{.kind = 314, .type = 9, .sub = 1, .faction = 2},
        GearRow{.kind = 401, .type = 0, .sub = 0},
        GearRow{.kind = 402, .type = 0, .sub = 1},
        GearRow{.kind = 901, .type = 13, .sub = 40},
    });
  }

  std::string mNote;
};

TEST_F(EquipmentHints, BetterGearIsIdleFitsTheWeaponLockAndTheClassAndOutranksTheWorn) {
  const auto hero = mRoster.AddPawn(1, 40, 5, 1);
  auto& lo = *hero->mainLoadout();
  const auto worn = mRoster.AddGear(1, 101);
  lo.EquipOrReplaceGear(worn, 0, mNote);
  EXPECT_FALSE(hero->HasBetterGearToEquip());  // nothing else owned

  mRoster.AddGear(2, 102);  // a bow: the hero is locked to swords
  mRoster.AddGear(3, 104);  // another class
  const auto taken = mRoster.AddGear(4, 103);
  taken->AddEquipLoadout(2);  // worn by another hero
  EXPECT_FALSE(hero->HasBetterGearToEquip());
  EXPECT_FALSE(hero->HasBetterGearToEquipOnSlot(GearType::Weapon, 0));

  const auto idle = mRoster.AddGear(5, 103);
  EXPECT_TRUE(hero->HasBetterGearToEquip());
  EXPECT_TRUE(hero->HasBetterGearToEquipOnSlot(GearType::Weapon, 0));
  EXPECT_FALSE(hero->HasBetterGearToEquipOnSlot(GearType::Armor, 0));
  const auto body = mRoster.AddGear(6, 201);
  EXPECT_TRUE(hero->HasBetterGearToEquipOnSlot(GearType::Armor, 0));  // an empty slot takes anything

  std::shared_ptr<Wrapper::Gear> weapon;
  std::array<std::shared_ptr<Wrapper::Gear>, 3> armour;
  EXPECT_TRUE(hero->GetMostGearToEquip(weapon, armour));
  EXPECT_EQ(weapon, idle);
  EXPECT_EQ(armour, (std::array<std::shared_ptr<Wrapper::Gear>, 3>{body, nullptr, nullptr}));

  // A template loadout is never offered anything.
  mRoster.AddLoadout(*hero, 50, 10);
  mRoster.mActiveTeam = {{1, 50}};
  EXPECT_FALSE(hero->HasBetterGearToEquip());
  EXPECT_FALSE(hero->GetMostGearToEquip(weapon, armour));
  EXPECT_EQ(weapon, nullptr);
}

TEST_F(EquipmentHints, StarStonesPreferTheHerosFactionThenQualityOnceEachSubType) {
  const auto hero = mRoster.AddPawn(1, 40, 5, 100);
  const auto core = mRoster.AddGear(1, 301, 1, 9);  // quality 9, another faction
  hero->mainLoadout()->EquipOrReplaceGear(core, 0, mNote);
  std::vector<std::shared_ptr<Wrapper::Gear>> stones;
  EXPECT_TRUE(hero->GetMostStarStonesToEquip(stones, 3));  // common places are always composed
  EXPECT_EQ(stones, (std::vector<std::shared_ptr<Wrapper::Gear>>{core, nullptr, nullptr}));
  EXPECT_FALSE(hero->GetMostStarStonesToEquip(stones, 1));

  const auto ownCore = mRoster.AddGear(2, 302, 1, 1);    // the hero's faction beats quality
  const auto ownLow = mRoster.AddGear(3, 311, 1, 1);     // own faction, sub type 1, quality 1
  const auto ownSecond = mRoster.AddGear(4, 312, 1, 1);  // own faction, sub type 2, quality 1
  mRoster.AddGear(5, 313, 1, 5);                         // other faction, quality 5
  mRoster.AddGear(6, 314, 1, 5);                         // other faction, sub type 1 again
  EXPECT_TRUE(hero->GetMostStarStonesToEquip(stones, 1));
  EXPECT_EQ(stones[0], ownCore);
  EXPECT_TRUE(hero->GetMostStarStonesToEquip(stones, 4));
  // Own-faction stones first, the lower sub type on equal quality; then the best other
  // faction stone of a sub type not chosen yet (sub type 1 is taken).
  ASSERT_EQ(stones.size(), 4u);
  EXPECT_EQ(stones[1], ownLow);
  EXPECT_EQ(stones[2], ownSecond);
  ASSERT_TRUE(stones[3]);
  EXPECT_EQ(stones[3]->kind(), 313);
}

TEST_F(EquipmentHints, ReinforcementHintsNeedFeedSilverAndPoints) {
  // Rarity 2, quality 1 needs 50 experience, 10 silver a point and 3 materials.
  GearReinforceTable().Load("1 1 3 10 10000 0.1 0 2 50\n", false);
  const auto hero = mRoster.AddPawn(1, 40, 5, 1);
  auto& lo = *hero->mainLoadout();
  const auto armour = mRoster.AddGear(1, 201);
  lo.EquipOrReplaceGear(armour, 0, mNote);
  mRoster.mUseableResource[2] = 60;
  mRoster.mAccount.mMoney[0] = 500;
  mRoster.mAccount.mHalidomReinforcePoint = 3;
  EXPECT_FALSE(hero->HasUpgradeableGear(false, nullptr));  // neither all gear nor a slot
  EXPECT_TRUE(hero->HasUpgradeableGear(true, nullptr));
  EXPECT_TRUE(hero->HasUpgradeableGear(false, armour.get()));
  mRoster.mAccount.mMoney[0] = 499;
  EXPECT_FALSE(hero->HasUpgradeableGear(true, nullptr));
  mRoster.mAccount.mMoney[0] = 500;
  mRoster.mUseableResource[2] = 50;  // the feed must give more than is needed
  EXPECT_FALSE(hero->HasUpgradeableGear(true, nullptr));

  // A weapon without an id (a default weapon) counts only in the Realm.
  mRoster.mUseableResource[2] = 60;
  const auto unnamed = mRoster.AddGear(0, 101);
  EXPECT_FALSE(hero->HasUpgradeableGear(false, unnamed.get()));
  mRoster.mInRealmMode = true;
  EXPECT_TRUE(hero->HasUpgradeableGear(false, unnamed.get()));
}

TEST_F(EquipmentHints, SkillsAreLearnedOnce) {
  Localization::Load("pawn_skill_already_learned=Known");
  const auto hero = mRoster.AddPawn(1, 40, 5, 1);
  const auto scroll = mRoster.AddGear(1, 402);
  std::string explain = "stale";
  EXPECT_TRUE(hero->CanLearnSkill(*scroll, explain));
  EXPECT_EQ(explain, "");
  EXPECT_FALSE(hero->CanLearnSkill(*mRoster.AddGear(2, 101), explain));  // not a skill
  mRoster.AddGear(3, 402)->AddEquipLoadout(1);                           // a worn skill scroll is bound to its hero
  EXPECT_FALSE(hero->CanLearnSkill(*scroll, explain));
  EXPECT_EQ(explain, "Known");
}

TEST_F(EquipmentHints, OpenPassivePlacesAreOfferedAnIdleSkill) {
  PawnHandbookTable().Load("40 3 0 null none 0 0\n", false);  // origin rarity 3
  const auto hero = mRoster.AddPawn(1, 40, 6, 1);             // rarity 6: one passive place
  EXPECT_FALSE(hero->HasBattleSkillToEquip());                // nothing owned
  const auto passive = mRoster.AddGear(1, 402);
  EXPECT_TRUE(hero->HasSkillToEquip(0));
  EXPECT_FALSE(hero->HasSkillToEquip(1));  // beyond the hero's places
  EXPECT_TRUE(hero->HasBattleSkillToEquip());
  mRoster.mFeaturesUnlocked = false;
  EXPECT_FALSE(hero->HasBattleSkillToEquip());
  mRoster.mFeaturesUnlocked = true;
  hero->mainLoadout()->EquipOrReplaceGear(passive, 0, mNote);
  EXPECT_FALSE(hero->HasSkillToEquip(0));  // the place is taken
}

TEST_F(EquipmentHints, TheActiveTeamLeadsTheHeroList) {
  const auto first = mRoster.AddPawn(1, 41, 5, 10);
  const auto third = mRoster.AddPawn(2, 41, 5, 10);
  const auto high = mRoster.AddPawn(3, 41, 5, 50);
  const auto low = mRoster.AddPawn(4, 41, 5, 40);
  const auto kindLow = mRoster.AddPawn(5, 40, 5, 40);
  mRoster.mActiveTeam = {{1, 1001}, {0, 0}, {2, 1002}};
  std::vector<std::shared_ptr<Wrapper::Pawn>> list{low, third, kindLow, high, first};
  std::sort(list.begin(), list.end(),
            [](const auto& a, const auto& b) { return Wrapper::Pawn::PawnComparer(*a, *b) < 0; });
  EXPECT_EQ(list, (std::vector<std::shared_ptr<Wrapper::Pawn>>{first, third, high, kindLow, low}));
}

TEST_F(EquipmentHints, ReturnsOfOneHeroAndOfSeveralMerged) {
  PawnUpgradeTable().Load("1 100 10 0\n2 200 20 0\n3 400 40 0\n", false);
  // Tier 1 asks for 2 of badge 0 and 1 jewel 1; tier 2 for 3 more of badge 0 and 5 silver.
  AwakeningTable().Load("1 5 1 30 21 0 2 3002 1 1 0 0\n2 5 30 50 21 0 3 1 0 5 0 0\n", false);
  const auto fresh = mRoster.AddPawn(1, 40, 5, 1);
  EXPECT_TRUE(fresh->GetReturnRewards().empty());

  auto record = std::make_shared<DataStructure::PawnInstance>();
  record->mID = 2;
  record->mKind = 40;
  record->mRarity = 5;
  record->mLevel = 3;
  record->mAwakeningTier = 2;
  const auto grown = std::make_shared<Wrapper::Pawn>(record);
  EXPECT_TRUE(Same(grown->GetReturnRewards(), {Merch(MerchType::PawnExp, 0, 300), Merch(MerchType::Money0, 0, 30),
                                               Merch(MerchType::Badge, 0, 5), Merch(MerchType::AwakeningJewel, 1, 1)}));
  EXPECT_TRUE(Same({*grown->GetDropSkill()}, {Merch(MerchType::Gear, 402, 1)}));

  // Worn: an ultra (not returned), a passive, a weapon and a skin.
  auto& lo = *fresh->mainLoadout();
  DataStructure::PawnLoadoutInstance slots;
  slots.mGears = {11, 12, 13, 14};
  slots.mGearPlaces = {0, 0, 0, 0};
  mRoster.AddGear(11, 401);
  mRoster.AddGear(12, 402);
  mRoster.AddGear(13, 101);
  mRoster.AddGear(14, 901);
  lo.CopyFrom(slots);
  EXPECT_TRUE(Same(fresh->GetReturnGears(),
                   {Merch(MerchType::Gear, 402, 1), Merch(MerchType::Gear, 101, 1), Merch(MerchType::Gear, 901, 1)}));
  EXPECT_TRUE(Same(fresh->GetReturnMerchList(true), {Merch(MerchType::Gear, 402, 1), Merch(MerchType::Gear, 402, 1),
                                                     Merch(MerchType::Gear, 101, 1), Merch(MerchType::Gear, 901, 1)}));

  // Two heroes: the rewards merge, the drop skills stay two entries, the gear follows.
  const std::vector<std::shared_ptr<Wrapper::Pawn>> both{grown, nullptr, grown};
  EXPECT_TRUE(
      Same(Wrapper::Pawn::GetReturnMerchList(both, false, true),
           {Merch(MerchType::PawnExp, 0, 600), Merch(MerchType::Money0, 0, 60), Merch(MerchType::Badge, 0, 10),
            Merch(MerchType::AwakeningJewel, 1, 2), Merch(MerchType::Gear, 402, 1), Merch(MerchType::Gear, 402, 1)}));
  EXPECT_EQ(Wrapper::Pawn::GetReturnMerchList(std::vector{fresh}, true, false).size(), 3u);
}

}  // namespace
