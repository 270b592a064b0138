// The account talents: loads replace the list, updates change the held talent in place
// or append, and the roster hands the list to the hero rules.
#include "state/LocalTalentTree.h"

#include <gtest/gtest.h>

#include "CacheFixture.h"
#include "core/Events.h"
#include "model/PlayerRoster.h"

namespace {

constexpr uint16_t kTalentTreeTalentLoad = 74, kTalentTreeTalentUpdate = 75;

class LocalTalentTreeTest : public CacheFixture {
 protected:
  void SetUp() override {
    CacheFixture::SetUp();
    Wake<LocalPlayer>();
    mCache = Wake<LocalTalentTree>();
  }
  void TearDown() override {
    LocalTalentTree::Clear();
    CacheFixture::TearDown();
  }
  LocalTalentTree* mCache = nullptr;
};

TEST_F(LocalTalentTreeTest, UpdatesChangeTheHeldTalentAndLoadsReplaceTheList) {
  Deliver(TestFrame(kTalentTreeTalentLoad).I16(2).I32(101).I16(1).I32(102).I16(4));
  const auto held = LocalTalentTree::GetTalent(101);
  ASSERT_NE(held, nullptr);
  Deliver(TestFrame(kTalentTreeTalentUpdate).I32(101).I16(3));
  Deliver(TestFrame(kTalentTreeTalentUpdate).I32(103).I16(1));  // a kind not yet listed
  EXPECT_EQ(held->mLevel, 3) << "the caller's talent is the one updated";
  EXPECT_EQ(held, LocalTalentTree::GetTalent(101));
  ASSERT_EQ(LocalTalentTree::GetAll().size(), 3u);
  EXPECT_EQ(LocalTalentTree::GetAll()[2]->mKind, 103);
  EXPECT_EQ(LocalTalentTree::GetTalent(999), nullptr);

  const auto talents = Wrapper::PlayerRoster::current().talents();
  ASSERT_EQ(talents.size(), 3u);
  EXPECT_EQ(talents[0].mLevel, 3);
  EXPECT_EQ(talents[1].mKind, 102);

  // A load promising more records than it carries changes nothing.
  EXPECT_TRUE(
      Rejects(*mCache, &LocalTalentTree::HandleTalentLoad, TestFrame(kTalentTreeTalentLoad).I16(3).I32(1).I16(1)));
  EXPECT_EQ(LocalTalentTree::GetAll().size(), 3u);

  for (const int16_t count : {int16_t{0}, int16_t{-1}}) {
    Deliver(TestFrame(kTalentTreeTalentLoad).I16(1).I32(7).I16(1));
    Deliver(TestFrame(kTalentTreeTalentLoad).I16(count));
    EXPECT_TRUE(LocalTalentTree::GetAll().empty()) << count;
  }
  EXPECT_EQ(held->mLevel, 3) << "what a caller holds outlives the list";

  Deliver(TestFrame(kTalentTreeTalentLoad).I16(1).I32(7).I16(1));
  Events::Invoke(EventEnum::Logout);
  EXPECT_TRUE(LocalTalentTree::GetAll().empty());
}

}  // namespace
