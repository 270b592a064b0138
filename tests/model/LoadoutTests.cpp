// The loadout: the equip rules and the loadout-update request they lead to.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ViewFixture.h"
#include "model/LoadoutView.h"
#include "model/ServerRequestProgress.h"
#include "support/RequestFixture.h"

namespace {

using views::GearRow;

// Weapons 101 (sword, sub type 0) and 102 (bow, 1); armour 201, 211 (sub type 0) and
// 202 (sub type 1, sword only); the core gem 301 and common gems 302-306; the ultra 401
// and passives 402, 403 (sword only), 404; talents 501-521; armour 212 (sub type 1),
// gem 307 and ultra 405 for the replacement rules.
void LoadEquipment() {
  std::string text;
  const auto add = [&](int kind, int type, int sub, int requiredWeapon = 0) {
    text += GearRow{.kind = kind, .type = type, .sub = sub, .requiredWeapon = requiredWeapon}.Line() + "\n";
  };
  add(101, 1, 0);
  add(102, 1, 1);
  add(201, 8, 0);
  add(202, 8, 1, 2);
  add(211, 8, 0);
  add(301, 9, 0);
  for (int kind = 302; kind <= 306; ++kind) add(kind, 9, 1);
  add(401, 0, 0);
  add(402, 0, 1);
  add(403, 0, 1, 2);
  add(404, 0, 1);
  add(212, 8, 1);
  add(307, 9, 1);
  add(405, 0, 0);
  for (int kind = 501; kind <= 521; ++kind) add(kind, 12, 0);
  GearTable().Load(text, false);
  // Hero kind 40: constellation 7, default weapon the sword; origin rarity 3.
  PawnTable().Load(views::PawnRow{.kind = 40, .constellation = 7, .defaultWeapon = 101}.Line(), false);
  ConstellationTable().Load("7 0 0\n", false);
  PawnHandbookTable().Load("40 3 0 null none 0 0\n", false);
}

class LoadoutSession : public RequestFixture, protected views::ViewTables {
 protected:
  void SetUp() override {
    RequestFixture::SetUp();
    ClearTables();
    LoadEquipment();
    for (int kind : {101, 102, 201, 202, 211, 301, 302, 303, 304, 305, 306, 401, 402, 403, 404})
      mRoster.AddGear(kind, kind);
    mHero = mRoster.AddPawn(1, 40, 9, 100);
    mOther = mRoster.AddPawn(2, 40, 9, 100);
    Localization::Load("pawn_equip_weapon_remove_unsuited_gear=Unsuited gear removed\nskill_duplication=Twice");
  }
  void TearDown() override {
    ClearTables();
    RequestFixture::TearDown();
  }

  std::shared_ptr<Wrapper::Gear> G(int id) { return mRoster.GetGear(id); }
  bool Equip(Wrapper::Loadout& lo, int id, int16_t place) {
    std::string notification;
    return lo.EquipOrReplaceGear(G(id), place, notification);
  }
  static std::vector<int32_t> Ids(const Wrapper::Loadout& lo) {
    return {lo.instance().mGears.begin(), lo.instance().mGears.end()};
  }
  static std::vector<int16_t> Places(const Wrapper::Loadout& lo) {
    return {lo.instance().mGearPlaces.begin(), lo.instance().mGearPlaces.end()};
  }
  static std::vector<int32_t> Slots(std::vector<int32_t> head) {
    head.resize(Wrapper::Loadout::kSlots, 0);
    return head;
  }
  static std::vector<int16_t> PlaceSlots(std::vector<int16_t> head) {
    head.resize(Wrapper::Loadout::kSlots, 0);
    return head;
  }

  FakeRoster mRoster;
  std::shared_ptr<Wrapper::Pawn> mHero;
  std::shared_ptr<Wrapper::Pawn> mOther;
};

TEST_F(LoadoutSession, EquipPurgeExchangeAndTemplateEndInTheSentSlots) {
  Wrapper::Loadout& main = *mHero->mainLoadout();
  std::string explain;
  // Gems: the core gem only at place 0, common gems at 1 to gemLoad (5 at level 100).
  EXPECT_FALSE(main.CanEquipGem(*G(302), 0, explain));
  EXPECT_EQ(explain, "Something unexpected happened.");
  EXPECT_FALSE(main.CanEquipGem(*G(301), 1, explain));
  EXPECT_TRUE(main.CanEquipGem(*G(306), 5, explain));
  EXPECT_EQ(explain, "");
  // Passives at places 0 and 1 (skill load 2 at rarity 9).
  EXPECT_FALSE(main.CanEquipSkill(*G(404), 2, explain));
  EXPECT_EQ(explain, "You should not be allowed to perform this. \n something unexpected happened.");

  for (auto [id, place] : std::vector<std::pair<int, int16_t>>{{101, 0},
                                                               {201, 0},
                                                               {202, 0},
                                                               {301, 0},
                                                               {302, 1},
                                                               {303, 2},
                                                               {304, 3},
                                                               {305, 4},
                                                               {306, 5},
                                                               {401, 0},
                                                               {402, 0},
                                                               {403, 1}})
    ASSERT_TRUE(Equip(main, id, place)) << id;
  EXPECT_EQ(Ids(main), Slots({101, 201, 202, 301, 302, 303, 304, 305, 306, 401, 402, 403}));
  EXPECT_EQ(main.weapon(), G(101));
  EXPECT_EQ(main.passives()[1], G(403));
  EXPECT_EQ(G(403)->exclusivePawn(), 1);
  EXPECT_FALSE(main.CanEquipSkill(*G(402), 1, explain));  // 402 sits at place 0 already
  EXPECT_EQ(explain, "Twice");

  // A bow: the sword goes, and so does everything only a sword suits.
  std::string notification;
  ASSERT_TRUE(main.EquipOrReplaceGear(G(102), 0, notification));
  EXPECT_EQ(notification, "Unsuited gear removed");
  EXPECT_EQ(Ids(main), Slots({102, 201, 0, 301, 302, 303, 304, 305, 306, 401, 402}));
  EXPECT_FALSE(G(202)->hasEquipPawn());
  EXPECT_EQ(G(403)->exclusivePawn(), 0);

  // Swap armour with the second hero, whose default weapon is the sword.
  ASSERT_TRUE(Equip(*mOther->mainLoadout(), 211, 0));
  EXPECT_TRUE(Wrapper::Loadout::ExchangeGear(G(201), G(211)));
  EXPECT_EQ(Ids(main), Slots({102, 211, 0, 301, 302, 303, 304, 305, 306, 401, 402}));
  EXPECT_EQ(Ids(*mOther->mainLoadout()), Slots({201}));
  EXPECT_EQ(G(201)->equipPawnID(), 2);
  EXPECT_EQ(G(211)->equipPawnID(), 1);

  // The template keeps the weapon, armour, two gems and the ultra and brings passive
  // 404 to place 1; what it does not hold comes off.
  auto templ = mRoster.AddLoadout(*mHero, 1010, 10);
  DataStructure::PawnLoadoutInstance saved;
  saved.mGears = {404, 102, 301, 302, 401, 211};
  saved.mGearPlaces = {1, 0, 0, 1, 0, 0};
  templ->CopyFrom(saved);
  EXPECT_FALSE(templ->syncDirty());
  main.syncDirty(false);
  main.EquipLoadoutTemplate(*templ);
  EXPECT_EQ(Ids(main), Slots({102, 211, 404, 301, 302, 0, 0, 0, 0, 401}));
  EXPECT_EQ(Places(main), PlaceSlots({0, 0, 1, 0, 1}));
  EXPECT_TRUE(main.syncDirty());
  EXPECT_EQ(main.passives()[0], nullptr);
  EXPECT_EQ(main.passives()[1], G(404));
  EXPECT_EQ(main.coreGem(), G(301));
  EXPECT_EQ(main.ultra(), G(401));
  EXPECT_EQ(main.totalLoad(), 3);  // the bow, a common gem and a passive
  EXPECT_EQ(main.availableLoad(), 5);
  for (int id : {303, 304, 305, 306, 402}) EXPECT_FALSE(G(id)->hasEquipPawn()) << id;
  EXPECT_EQ(G(102)->numEquipLoadout(), 1);

  ServerRequest::LoadoutUpdateGear(main);
  EXPECT_EQ(NextFrameHex(),
            "80005e00e9030000"
            "66000000d300000094010000"
            "2d0100002e010000" +
                std::string(32, '0') + "91010000" + std::string(80, '0') + "00000000010000000100" +
                std::string(60, '0'));
}

TEST_F(LoadoutSession, AFullLoadoutRefusesAndLeavesTheOtherHeroAlone) {
  std::string text;
  Wrapper::Loadout& main = *mHero->mainLoadout();
  for (int kind = 501; kind <= 520; ++kind) {
    mRoster.AddGear(kind, kind);
    ASSERT_TRUE(Equip(main, kind, 0));  // talents sit beside each other
  }
  mRoster.AddGear(521, 521);
  ASSERT_TRUE(Equip(*mOther->mainLoadout(), 521, 0));
  main.syncDirty(false);
  mOther->mainLoadout()->syncDirty(false);
  std::string notification = "old";
  EXPECT_FALSE(main.EquipOrReplaceGear(G(521), 0, notification));
  EXPECT_EQ(notification, "");
  EXPECT_FALSE(main.syncDirty());
  EXPECT_EQ(Ids(*mOther->mainLoadout()), Slots({521}));
  EXPECT_FALSE(mOther->mainLoadout()->syncDirty());
  EXPECT_EQ(G(521)->equipPawnID(), 2);
  // A replacement still finds its slot in a full loadout.
  for (int i = 0; i < 19; ++i) main.RemoveGear(501 + i);
  EXPECT_EQ(Ids(main), Slots({0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 520}));
}

TEST_F(LoadoutSession, ATemplateSwapsGearAnotherHeroWearsForWhatSitsInItsSlot) {
  Wrapper::Loadout& main = *mHero->mainLoadout();
  Wrapper::Loadout& other = *mOther->mainLoadout();
  for (auto [id, place] : std::vector<std::pair<int, int16_t>>{{101, 0}, {201, 0}, {302, 2}, {304, 3}})
    ASSERT_TRUE(Equip(main, id, place));
  ASSERT_TRUE(Equip(other, 211, 0));
  ASSERT_TRUE(Equip(other, 303, 2));
  // The template wants the other hero's armour and gem in the slots of 201 and 302.
  auto templ = mRoster.AddLoadout(*mHero, 1010, 10);
  DataStructure::PawnLoadoutInstance saved;
  saved.mGears = {101, 211, 303};
  saved.mGearPlaces = {0, 0, 2};
  templ->CopyFrom(saved);
  main.EquipLoadoutTemplate(*templ);
  EXPECT_EQ(Ids(main), Slots({101, 211, 303}));
  EXPECT_EQ(Places(main), PlaceSlots({0, 0, 2}));
  EXPECT_EQ(Ids(other), Slots({201, 302}));
  EXPECT_EQ(Places(other), PlaceSlots({0, 2}));
  EXPECT_EQ(G(211)->equipPawnID(), 1);
  EXPECT_EQ(G(302)->equipPawnID(), 2);
  EXPECT_FALSE(G(304)->hasEquipPawn());
  EXPECT_TRUE(other.syncDirty());
}

class LoadoutRules : public views::ViewFixture {
 protected:
  void SetUp() override {
    ViewFixture::SetUp();
    LoadEquipment();
    mHero = mRoster.AddPawn(1, 40, 6, 40);
  }
  std::shared_ptr<Wrapper::Pawn> mHero;
};

TEST_F(LoadoutRules, ReplacementFollowsTypeSubTypeAndPlace) {
  for (int kind : {201, 211, 212, 302, 303, 307, 401, 405, 402, 404, 501, 502}) mRoster.AddGear(kind, kind);
  Wrapper::Loadout& lo = *mHero->mainLoadout();
  std::string n;
  const auto equip = [&](int id, int16_t place) { lo.EquipOrReplaceGear(mRoster.GetGear(id), place, n); };
  equip(201, 0);
  equip(212, 0);  // another sub type: beside
  equip(211, 0);  // same sub type: replaces 201 in its slot
  equip(302, 2);
  equip(303, 3);
  equip(307, 2);  // replaces only the gem at place 2
  equip(401, 1);
  equip(405, 0);  // a new ultra replaces the old whatever the place
  equip(402, 0);
  equip(404, 1);  // a passive at place 1 keeps the one at place 0
  equip(501, 0);
  equip(502, 0);  // talents sit beside each other
  EXPECT_EQ(std::vector<int32_t>(lo.instance().mGears.begin(), lo.instance().mGears.begin() + 9),
            (std::vector<int32_t>{211, 212, 307, 303, 405, 402, 404, 501, 502}));
  EXPECT_EQ(lo.GetGear(GearType::Talent, 0, 0), nullptr);
  EXPECT_EQ(lo.GetGear(GearType::Armor, 1, 9), mRoster.GetGear(212));
  EXPECT_EQ(lo.GetGear(GearType::Gem, 1, 3), mRoster.GetGear(303));
  EXPECT_EQ(lo.GetGear(GearType::Skill, 1, 1), mRoster.GetGear(404));
  EXPECT_EQ(lo.GetListOfLearnedSkills().size(), 3u);
}

TEST_F(LoadoutRules, RemoveGearClearsEverySlotOfTheIdAndRaisesBothFlags) {
  mRoster.AddGear(501, 501);
  auto lo = mHero->mainLoadout();
  DataStructure::PawnLoadoutInstance server;
  server.mGears[3] = 501;
  server.mGears[7] = 501;
  lo->CopyFrom(server);  // server data: no sync flag
  EXPECT_FALSE(lo->syncDirty());
  EXPECT_TRUE(lo->ContainsGear(501));
  lo->RemoveGear(0);
  lo->RemoveGear(999);
  EXPECT_FALSE(lo->syncDirty());
  lo->RemoveGear(501);
  EXPECT_TRUE(lo->syncDirty());
  EXPECT_FALSE(lo->ContainsGear(501));
  EXPECT_EQ(lo->gears()[3], nullptr);
}

TEST_F(LoadoutRules, GemAndSkillPlacesFollowTheHerosLevelAndRarity) {
  std::string explain;
  auto& lo = *mHero->mainLoadout();
  for (int kind : {301, 302, 402}) mRoster.AddGear(kind, kind);
  // Level 40: gem places up to 2; rarity 6: one passive place.
  EXPECT_TRUE(lo.CanEquipGem(*mRoster.GetGear(302), 2, explain));
  EXPECT_FALSE(lo.CanEquipGem(*mRoster.GetGear(302), 3, explain));
  EXPECT_FALSE(lo.CanEquipGem(*mRoster.GetGear(302), -1, explain));
  EXPECT_FALSE(lo.CanEquipGem(*mRoster.GetGear(402), 1, explain));
  EXPECT_EQ(explain, "");
  EXPECT_TRUE(lo.CanEquipSkill(*mRoster.GetGear(402), 0, explain));
  EXPECT_FALSE(lo.CanEquipSkill(*mRoster.GetGear(402), 1, explain));
  EXPECT_FALSE(lo.CanEquipSkill(*mRoster.GetGear(301), 0, explain));
  // gemLoad reaches 6 at level 120, but place 6 does not exist.
  auto high = mRoster.AddPawn(3, 40, 9, 120);
  EXPECT_EQ(high->gemLoad(), 6);
  EXPECT_FALSE(high->mainLoadout()->CanEquipGem(*mRoster.GetGear(302), 6, explain));
  EXPECT_TRUE(high->mainLoadout()->CanEquipGem(*mRoster.GetGear(302), 5, explain));
}

}  // namespace
