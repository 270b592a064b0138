// Inventory stacks: keys, stacking, consumption and the consumed-id attachment.

#include <gtest/gtest.h>

#include <vector>

#include "ViewFixture.h"
#include "model/StackedGear.h"
#include "model/StackedItemHelper.h"
#include "net/NetPacket.h"

namespace {

using views::GearRow;

using views::Merch;

// Checks how inventory items fold into stacks and how part of a stack is chosen for use. Items
// with equal 64-bit keys share a stack, so the key tests show what keeps items apart and the
// stacking tests show what is then summed or counted. A chosen count, held within the stack's
// size, decides which gear ids are written to a packet. Gear tests run over a small table and
// roster rebuilt for each test; merchandise tests need neither.
TEST(StackedItemKeys, MerchandiseKeysLeaveTheAmountOutAndWrapTheKindTermAt32Bits) {
  struct Case {
    MerchInfo merch;
    int64_t key;
  };
  for (const Case& c : {
           // Type times 10^10 leads the key and mData0 x 10000 follows. The 500 here and the
           // crate's 3 are amounts and stay out, while a Pawn's mData1 is added, as in the
           // trailing 5 of 1000000070005.
           Case{Merch(MerchType::Money0, 0, 500), 10000000000},
           Case{Merch(MerchType::Lootcrate, 19, 3), 20010000190000},
           // 214748 x 10000 still fits in 32 bits; 214749 x 10000 wraps to -2147477296.
           Case{Merch(MerchType::Lootcrate, 214748, 1), 20012147480000},
           Case{Merch(MerchType::Lootcrate, 214749, 1), 20007852522704},
           Case{Merch(MerchType::Lootcrate, -214749, 1), 20012147477296},
           Case{Merch(MerchType::Pawn, 7, 5), 1000000070005},
           Case{Merch(MerchType::Pawn, 214749, 5), 1000000000000 - 2147477296 + 5},
       }) {
    SCOPED_TRACE(c.key);
    EXPECT_EQ(StackedItemHelper::DefaultMerchKeyMake(c.merch), c.key);
  }
}

TEST(StackedItemKeys, MerchandiseStacksByKeyInFirstAppearanceOrder) {
  const std::vector<MerchInfo> list{Merch(MerchType::Money0, 0, 500), Merch(MerchType::Pawn, 7, 5),
                                    Merch(MerchType::Money0, 0, 300), Merch(MerchType::Pawn, 7, 5),
                                    Merch(MerchType::Pawn, 7, 6)};
  const auto stacks = StackedItemHelper::GetStockedMerchs(list);
  ASSERT_EQ(stacks.size(), 3u);
  EXPECT_EQ(stacks[0]->Number(), 800);
  EXPECT_EQ(stacks[0]->Key(), 10000000000);
  // Money adds up its amounts, 500 + 300. Pawn stacks count entries instead, so mData1 keeps the 5
  // they share.
  EXPECT_EQ(stacks[0]->GetMerchInfo().mData1, 800);
  EXPECT_EQ(stacks[1]->Number(), 2);  // two heroes of one kind and star count
  EXPECT_EQ(stacks[1]->GetMerchInfo().mData1, 5);
  EXPECT_EQ(stacks[2]->Number(), 1);
}

TEST(StackedItemConsume, TheChosenCountStaysWithinTheStack) {
  StackedResource stack(MerchType::Dust, 3, 0);
  EXPECT_EQ(stack.IncreaseConsume(1), 1);
  // The return value is the change really made: with 1 of 3 chosen, a request for 5 adds only 2.
  EXPECT_EQ(stack.IncreaseConsume(5), 2);
  EXPECT_EQ(stack.ConsumeNumber(), 3);
  EXPECT_EQ(stack.LeftNumber(), 0);
  EXPECT_EQ(stack.DecreaseConsume(0), 0);
  // A negative increase leaves the count alone; the next decrease still finds 3 to take back and
  // reports it as -3.
  EXPECT_EQ(stack.IncreaseConsume(-4), 0);
  EXPECT_EQ(stack.DecreaseConsume(5), -3);
  EXPECT_EQ(stack.SetConsumeNumber(-2), 0);
  EXPECT_EQ(stack.SetConsumeNumber(9), 3);
  EXPECT_EQ(stack.IncreaseConsume(INT32_MAX), 0);  // no overflow on the way
  // The merchandise amount is the whole stack's, even with all 3 chosen.
  EXPECT_EQ(stack.GetMerchInfo().mData1, 3);
  EXPECT_EQ(stack.Key(), 230000000000);
}

class StackedGearTest : public views::ViewFixture {
 protected:
  void SetUp() override {
    // The base clears every table, so it has to run before the rows are loaded.
    ViewFixture::SetUp();
    // The two rows differ in kind alone, so only SameKind can keep their pieces apart.
    LoadGears(
        {GearRow{.kind = 5, .rarity = 2, .type = 0, .sub = 1}, GearRow{.kind = 6, .rarity = 2, .type = 0, .sub = 1}});
    mRoster.AddPawn(9, 40, 5, 1);
  }
  static int32_t FeedValue(const Wrapper::Gear& g) { return g.rarity() * 100; }
  static bool SameKind(const Wrapper::Gear& desc, const Wrapper::Gear& g) { return desc.kind() == g.kind(); }
};

TEST_F(StackedGearTest, PiecesStackOnceAndTheDescriptionStandsForNoSinglePiece) {
  const auto first = mRoster.AddGear(11, 5);
  first->AddEquipLoadout(9);
  StackedGear stack(*first, SameKind, FeedValue);
  EXPECT_EQ(stack.GearDesc()->id(), 11);
  EXPECT_EQ(stack.GearDesc()->equipPawnID(), 9);
  EXPECT_FALSE(stack.AddStock(first.get()));                   // already in
  EXPECT_FALSE(stack.AddStock(mRoster.AddGear(0, 5).get()));   // no id
  EXPECT_FALSE(stack.AddStock(mRoster.AddGear(13, 6).get()));  // another kind
  EXPECT_FALSE(stack.AddStock(nullptr));
  EXPECT_TRUE(stack.AddStock(mRoster.AddGear(12, 5).get()));
  EXPECT_EQ(stack.Number(), 2);
  // With a second piece in, the shared description drops the id and wearer it showed for piece 11.
  EXPECT_EQ(stack.GearDesc()->id(), 0);
  EXPECT_FALSE(stack.GearDesc()->hasEquipPawn());
  EXPECT_EQ(first->id(), 11);  // the description is a clone
  EXPECT_EQ(first->equipPawnID(), 9);

  NetPacket none = NetPacket::Create(PlayerMessage::Nothing);
  // Nothing is chosen yet, so Attach adds no bytes, and this size serves as the offset of the id
  // below.
  stack.Attach(none);
  EXPECT_EQ(none.Size(), NetPacket::Create(PlayerMessage::Nothing).Size());
  stack.SetConsumeNumber(1);
  // Pieces are consumed from the first one added, and the value covers the chosen one only: 1 x
  // 200.
  EXPECT_EQ(stack.ConsumedGears(), std::vector<int32_t>{11});
  EXPECT_EQ(stack.GetValue(), 200);
  EXPECT_EQ(stack.GetUnitValue(), 200);
  NetPacket one = NetPacket::Create(PlayerMessage::Nothing);
  stack.Attach(one);
  // One id takes four bytes with no count before it; 11 fits in the first, low byte.
  ASSERT_EQ(one.Size(), none.Size() + 4);
  EXPECT_EQ(one.Base()[none.Size()], 11);
  EXPECT_EQ(stack.GetMerchInfo().mType, MerchType::Gear);
  EXPECT_EQ(stack.GetMerchInfo().mData0, 0);  // a skill
  EXPECT_EQ(stack.GetMerchInfo().mData1, 1);  // a passive
}

TEST_F(StackedGearTest, GearKeysSeparateKindQualityLevelAndBinding) {
  const auto a = mRoster.AddGear(1, 5, 3, 2);
  const auto b = mRoster.AddGear(2, 5, 3, 2);
  const auto bound = mRoster.AddGear(3, 5, 3, 2);
  bound->AddEquipLoadout(9);  // a skill scroll binds to its wearer
  const auto other = mRoster.AddGear(4, 5, 4, 2);
  // For this piece the key ends in 20003: 2 x 10000 plus 3.
  EXPECT_EQ(StackedItemHelper::DefaultGearKeyMake(a.get()), 5 * StackedItemHelper::digit_11 + 20000 + 3);
  EXPECT_EQ(StackedItemHelper::DefaultGearKeyMake(bound.get()) - StackedItemHelper::DefaultGearKeyMake(a.get()),
            StackedItemHelper::digit_18);
  EXPECT_EQ(StackedItemHelper::DefaultGearKeyMake(nullptr), 0);
  // The bound piece sits between a and b to show that equal keys meet without being neighbours.
  const std::vector<std::shared_ptr<Wrapper::Gear>> gears{a, bound, b, other, nullptr};
  const auto stacks = StackedItemHelper::GetStockedGears(gears, nullptr, SameKind, FeedValue);
  // SameKind would accept all four pieces, so the keys make the split; the null entry gets no
  // stack, although its key is 0.
  ASSERT_EQ(stacks.size(), 3u);
  EXPECT_EQ(stacks.begin()->second->Gears(), (std::vector<int32_t>{1, 2}));
}

}  // namespace
