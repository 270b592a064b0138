// The account side of the merchandise helpers: holdings, the inventory list, prices,
// merging, rarity frames and reward texts.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ViewFixture.h"
#include "model/AcquiredMerchInstance.h"
#include "model/MerchHelperAccount.h"

namespace {

using views::Merch;

// Gives each test a fresh box log and a small text table. The message box and the texts are set
// through static calls, so they are shared state that has to be set up again for each test.
class MerchHelperAccount : public views::ViewFixture {
 protected:
  void SetUp() override {
    ViewFixture::SetUp();
    // The callback keeps a pointer to this fixture, so it must not outlive the fixture; TearDown
    // takes it out again. Without the hook a test could not tell a shown box from a silent
    // refusal.
    MerchHelper::SetMessageBox([this](const std::string& text) { mBoxes.push_back(text); });
    // Texts nest: the refusal for money 1 takes the text money_1 as its {0}, which gives "Not
    // enough gold". An expected string below can only hold words that are defined here.
    Localization::Load(
        "purchase_not_enough_money=Not enough {0}\nmoney_1=gold\nrealm_credit_not_enough=No credit\n"
        "money_expression_0=Silver {0}\nsummon_resource_1=Scroll {0}\nhero_name=Aria\nsword=Sword");
  }
  void TearDown() override {
    // Runs before the base teardown, while mBoxes still exists, so no later call can reach a
    // destroyed fixture.
    MerchHelper::SetMessageBox(nullptr);
    ViewFixture::TearDown();
  }
  // Box texts in the order they were shown; the size tells whether a call opened a box at all.
  std::vector<std::string> mBoxes;
};

// Badges and tarot cards are read from account fields, crates and honor from the stock map, whose
// key is the type together with mData0. The amount comes back in mData1 in both cases.
TEST_F(MerchHelperAccount, HoldingsComeFromTheAccountOrTheRosterStock) {
  mRoster.mAccount.mBadges = {0, 0, 7};
  mRoster.mAccount.mTarotCard = 5;
  mRoster.mStock[{MerchType::Lootcrate, 19}] = 4;
  mRoster.mStock[{MerchType::XarenaHonor, 0}] = 9;
  EXPECT_EQ(MerchHelper::GetPlayerMerch(MerchType::Badge, 2).mData1, 7);
  EXPECT_EQ(MerchHelper::GetPlayerMerch(MerchType::Badge, 3).mData1, 0);  // past the array
  // A negative index must be caught as well as one past the end; both give an amount of 0, not a
  // read outside the array.
  EXPECT_EQ(MerchHelper::GetPlayerMerch(MerchType::Badge, -1).mData1, 0);
  EXPECT_EQ(MerchHelper::GetPlayerMerch(MerchType::TarotCard, 0).mData1, 5);
  EXPECT_EQ(MerchHelper::GetPlayerMerch(MerchType::Lootcrate, 19).mData1, 4);
  EXPECT_EQ(MerchHelper::GetPlayerMerch(MerchType::XarenaHonor, 0).mData1, 9);
}

// Crates and keys need both a table row and stock, and they come before the fixed list whatever
// order the stock was filled in.
TEST_F(MerchHelperAccount, TheInventoryListsCratesKeysThenTheFixedListHeldAboveZero) {
  mRoster.mAccount.mDust = 3;
  EXPECT_EQ(MerchHelper::GetAllMerchs().size(), 1u);
  const MerchInfo dust = Merch(MerchType::Dust, 0, 3);
  EXPECT_TRUE(MerchHelper::Equal(&MerchHelper::GetAllMerchs()[0], &dust));
  LootcrateTable().Load("19 0 1 0 1 10\n", false);
  LootcrateKeyTable().Load("19 4 1\n", false);
  mRoster.mStock[{MerchType::Lootcrate, 19}] = 2;
  mRoster.mStock[{MerchType::LootcrateKey, 4}] = 1;
  // Only index 3 is above zero, so the four tickets give one entry, with the index 3 carried in
  // mData0.
  mRoster.mAccount.mVipTicket = {0, 0, 0, 6};
  mRoster.mStock[{MerchType::RandomFactionPawnShard3, 0}] = 8;  // data0 0 is not listed
  const auto all = MerchHelper::GetAllMerchs();
  // Four entries: one crate, one key, the dust from above and one ticket. The shard held under
  // mData0 0 would be a fifth.
  ASSERT_EQ(all.size(), 4u);
  EXPECT_EQ(all[0].mType, MerchType::Lootcrate);
  EXPECT_EQ(all[1].mType, MerchType::LootcrateKey);
  EXPECT_EQ(all[2].mType, MerchType::Dust);
  EXPECT_EQ(all[3].mType, MerchType::VipTicket);
  EXPECT_EQ(all[3].mData0, 3);
}

// Affordable has two forms: by money index and price, and by type, mData0 and price. The last
// argument says whether a refusal may open a box.
TEST_F(MerchHelperAccount, PricesOpenTheBoxOnlyWhenTheyCannotBePaid) {
  mRoster.mAccount.mMoney = {0, 99};
  EXPECT_FALSE(MerchHelper::Affordable(1, 100, true));
  EXPECT_EQ(mBoxes, std::vector<std::string>{"Not enough gold"});
  mRoster.mAccount.mMoney = {0, 100};
  EXPECT_TRUE(MerchHelper::Affordable(1, 100, true));
  // mMoney has two elements, so index 2 is refused even at price 0, and the false flag keeps the
  // box count at 1.
  EXPECT_FALSE(MerchHelper::Affordable(2, 0, false));  // no such money
  EXPECT_EQ(mBoxes.size(), 1u);
  // Only the realm credit is checked on the client.
  EXPECT_TRUE(MerchHelper::Affordable(MerchType::Money1, 0, 1000000, true));
  mRoster.mAccount.mRealmCredit = 5;
  // A price equal to the holding passes: 5 of 5 is enough, 6 is not.
  EXPECT_TRUE(MerchHelper::Affordable(MerchType::RealmCredit, 0, 5, true));
  EXPECT_FALSE(MerchHelper::Affordable(MerchType::RealmCredit, 0, 6, true));
  EXPECT_EQ(mBoxes.back(), "No credit");
}

// Merging needs the same type and the same mData0, and then adds the amounts: 5 + 10 = 15 in the
// entry already listed.
TEST_F(MerchHelperAccount, CombiningRarityAndEquality) {
  std::vector<MerchInfo> list{Merch(MerchType::Money0, 0, 5), Merch(MerchType::Pawn, 7, 5)};
  EXPECT_TRUE(MerchHelper::TryCombineMerch(list, Merch(MerchType::Money0, 0, 10)));
  EXPECT_EQ(list[0].mData1, 15);
  // Type and mData0 both match here, yet heroes do not stack: the 5 in mData1 is a star count in
  // the reward texts, not an amount that can be added.
  EXPECT_FALSE(MerchHelper::TryCombineMerch(list, Merch(MerchType::Pawn, 7, 5)));
  EXPECT_FALSE(MerchHelper::TryCombineMerch(list, Merch(MerchType::Money0, 1, 10)));
  // A refused merge neither appends nor changes anything, so adding the entry is left to the
  // caller.
  EXPECT_EQ(list.size(), 2u);
  EXPECT_EQ(list[1].mData1, 5);

  struct Case {
    MerchInfo merch;
    int rarity;
  };
  // Crates and summons take their rarity from mData0 as well as the type: crate 21 gives 2 while
  // crate 18 gives 5.
  for (const Case& c : {Case{Merch(MerchType::Lootcrate, 21, 1), 2}, Case{Merch(MerchType::Lootcrate, 18, 1), 5},
                        Case{Merch(MerchType::Summon, 1, 0), 4}, Case{Merch(MerchType::Summon, 2, 0), 2},
                        Case{Merch(MerchType::Money0, 0, 9), 2}, Case{Merch(MerchType::Money1, 0, 9), 3},
                        Case{Merch(MerchType::Badge, 2, 1), 3}, Case{Merch(MerchType::MazeReviveStone, 0, 1), 4}}) {
    EXPECT_EQ(MerchHelper::GetMerchRarity(c.merch, 2), c.rarity) << static_cast<int>(c.merch.mType);
  }
  const MerchInfo a = Merch(MerchType::Dust, 0, 1), b = Merch(MerchType::Dust, 0, 2);
  EXPECT_TRUE(MerchHelper::Equal(&a, &a));
  // The two differ only in mData1, so equality covers the amount too, unlike the match used for
  // merging.
  EXPECT_FALSE(MerchHelper::Equal(&a, &b));
  EXPECT_FALSE(MerchHelper::Equal(&a, nullptr));
}

TEST_F(MerchHelperAccount, RewardTexts) {
  LoadPawns({views::PawnRow{.kind = 40}});
  LoadGears({views::GearRow{.kind = 101, .name = "sword"}});
  // Held hero 3 is of kind 40 with 6 stars; the star count differs from the 5 used below so that
  // the two text sources can be told apart.
  const auto pawn = mRoster.AddPawn(3, 40, 6, 1);
  mRoster.AddGear(8, 101);
  // The text is "Silver {0}", so the helper passes "x 500" as the argument, with a space that the
  // instance form below leaves out.
  EXPECT_EQ(MerchHelper::RewardString(Merch(MerchType::Money0, 0, 500)), "Silver x 500");
  EXPECT_EQ(MerchHelper::RewardString(Merch(MerchType::Summon, 1, 2)), "Scroll x 2");
  EXPECT_EQ(MerchHelper::RewardString(Merch(MerchType::Pawn, 40, 5)), "Aria(5*)");
  // Kind 41 has no row, which gives an empty text rather than a name with stars.
  EXPECT_EQ(MerchHelper::RewardString(Merch(MerchType::Pawn, 41, 5)), "");
  EXPECT_EQ(MerchHelper::RewardString(Merch(MerchType::Gear, 101, 1)), "Sword");
  EXPECT_EQ(MerchHelper::RewardString(Merch(MerchType::Dust, 0, 1)), "");
  DataStructure::AcquiredMerchInstance acquired;
  acquired.mInfo = Merch(MerchType::Money0, 0, 500);
  EXPECT_EQ(MerchHelper::RewardInstanceString(acquired), "Silver x500");
  acquired.mInfo = Merch(MerchType::Pawn, 40, 1);
  acquired.mID = 3;
  // The stars come from the held hero found by mID 3, so the 1 in mData1 is not shown.
  EXPECT_EQ(MerchHelper::RewardInstanceString(acquired), "Aria(6*)");
  // Kind 0 has no row; the name can only come through held gear 8, which is of kind 101. With mID
  // 9 nothing is held and the text is empty.
  acquired.mInfo = Merch(MerchType::Gear, 0, 1);
  acquired.mID = 8;
  EXPECT_EQ(MerchHelper::RewardInstanceString(acquired), "Sword");
  acquired.mID = 9;
  EXPECT_EQ(MerchHelper::RewardInstanceString(acquired), "");
}

}  // namespace
