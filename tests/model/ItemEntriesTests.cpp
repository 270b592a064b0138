// Material-list entries: their ids, what the item list holds and in what order, and
// the reinforcement experience the items can feed.

#include <gtest/gtest.h>

#include <string>

#include "ViewFixture.h"
#include "model/ItemData.h"
#include "model/ItemHelper.h"
#include "model/ShardInstance.h"
#include "tables/GearFeedTable.h"

namespace {

class ItemEntries : public views::ViewFixture {
 protected:
  void SetUp() override {
    ViewFixture::SetUp();
    // Weapon, armour, suit, gem, jewellery and skill scroll rows.
    LoadGears({{.kind = 1, .rarity = 3, .type = 1},
               {.kind = 2, .rarity = 3, .type = 8},
               {.kind = 3, .rarity = 2, .type = 14},
               {.kind = 4, .rarity = 1, .type = 9},
               {.kind = 5, .rarity = 1, .type = 15},
               {.kind = 6, .rarity = 1, .type = 0}});
    GearFeedTable().Load("3 0 70\n3 1 90\n2 0 40\n", false);
  }
  void TearDown() override {
    GearFeedTable::Clear();
    ViewFixture::TearDown();
  }
};

TEST_F(ItemEntries, IdsNameTheGearTheShardOrTheMerchandise) {
  const auto gear = mRoster.AddGear(15, 1);
  EXPECT_EQ(ItemData(gear).mID, "Gear_15");
  EXPECT_EQ(ItemData(gear).mAmount, 1);
  EXPECT_EQ(ItemData(gear).mItemType, ItemType::Gear);
  const ItemData oil(MerchInfo::Of(MerchType::ReinforceOil, 2, 9));
  EXPECT_EQ(oil.mID, "Res_ReinforceOil2");
  EXPECT_EQ(oil.mAmount, 9);
  EXPECT_EQ(oil.mSeletedAmount, 0);
  EXPECT_EQ(oil.mItemType, ItemType::Resource);
  // A type without a name is written as its number.
  EXPECT_EQ(ItemData(MerchInfo::Of(static_cast<MerchType>(777), 1, 1)).mID, "Res_7771");
  auto shard = std::make_shared<DataStructure::ShardInstance>();
  shard->mType = MerchType::GearShard;
  shard->mKind = 40101;
  shard->mAmount = 6;
  const ItemData shardEntry(shard);
  EXPECT_EQ(shardEntry.mID, "GearShard_GearShard_40101");
  EXPECT_EQ(shardEntry.mAmount, 6);
  EXPECT_EQ(shardEntry.mItemType, ItemType::GearShard);
  // Entries made at different times from the same merchandise are the same entry.
  EXPECT_TRUE(oil.Equal(ItemData(MerchInfo::Of(MerchType::ReinforceOil, 2, 1))));
  EXPECT_FALSE(oil.Equal(ItemData(MerchInfo::Of(MerchType::ReinforceOil, 1, 9))));
  // Null sources make entries that never crash their readers.
  EXPECT_EQ(ItemData(std::shared_ptr<Wrapper::Gear>()).mID, "Gear_0");
  EXPECT_EQ(ItemData(std::shared_ptr<DataStructure::ShardInstance>()).mAmount, 0);
}

TEST_F(ItemEntries, AllItemsAreFeedGearThenHeldMerchandise) {
  for (int kind = 1; kind <= 6; ++kind) mRoster.AddGear(10 + kind, kind);
  mRoster.mAccount.mReinforceOils = {0, 2, 0, 0, 0};
  mRoster.mAccount.mDust = 4;
  std::string ids;
  for (const auto& item : ItemHelper::GetAllItems()) ids += item->mID + " ";
  // Gems, jewellery and skill scrolls are not listed; the merchandise follows the
  // inventory list's order.
  EXPECT_EQ(ids, "Gear_11 Gear_12 Gear_13 Res_Dust0 Res_ReinforceOil1 ");
}

TEST_F(ItemEntries, UseableResourceCountsOilAndIdleGearUpToTheRarity) {
  mRoster.mAccount.mReinforceOils = {0, 2, 0, 0, 0};
  const auto weapon = mRoster.AddGear(1, 1);  // rarity 3, quality 0: 70
  EXPECT_EQ(ItemHelper::useableResource(3), 100 + 70);
  EXPECT_EQ(ItemHelper::useableResource(2), 100);
  mRoster.AddGear(2, 3);        // a rarity-2 suit piece: 40
  mRoster.AddGear(3, 2, 1, 5);  // armour at a quality without a feed row: nothing
  EXPECT_EQ(ItemHelper::useableResource(3), 100 + 70 + 40);
  weapon->AddEquipLoadout(7);
  EXPECT_EQ(ItemHelper::useableResource(3), 100 + 40);
  // Large stocks of the top grade do not wrap.
  mRoster.mAccount.mReinforceOils = {0, 0, 0, 0, 100000};
  EXPECT_EQ(ItemHelper::useableResource(1), int64_t{50000} * 100000);
}

}  // namespace
