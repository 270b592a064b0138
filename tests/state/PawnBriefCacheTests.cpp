// The hero brief cache: requests that name only the heroes not held, reads with gaps,
// waiting callbacks served once and skipped when their owner is gone, and the own
// player's heroes built from the roster.
#include "state/PawnBriefCache.h"

#include <gtest/gtest.h>

#include <vector>

#include "../model/ViewFixture.h"
#include "BriefTestWire.h"
#include "CacheFixture.h"
#include "platform/Object.h"

namespace {

constexpr int16_t kBriefsLoad = 5002;

TestFrame Briefs(int32_t player, const std::vector<int32_t>& ids) {
  TestFrame f(kBriefsLoad);
  f.I32(player).I16(static_cast<int16_t>(ids.size()));
  for (int32_t id : ids) wire::Add(f, wire::Hero{.id = id, .kind = 100 + id}).I32(7).I32(8);
  return f;
}

class PawnBriefCacheTest : public CacheFixture, protected views::ViewTables {
 protected:
  void SetUp() override {
    CacheFixture::SetUp();
    ClearTables();
    mCache = Wake<PawnBriefCache>();
  }
  void TearDown() override {
    PawnBriefCache::Clear();
    ClearTables();
    CacheFixture::TearDown();
  }
  static std::string RequestHex(int32_t player, const std::vector<int32_t>& ids) {
    TestFrame f(kBriefsLoad);
    f.I32(player).I16(static_cast<int16_t>(ids.size()));
    for (int32_t id : ids) f.I32(id);
    return Hex(f.bytes());
  }
  PawnBriefCache* mCache = nullptr;
};

TEST_F(PawnBriefCacheTest, OnlyMissingHeroesAreAskedForAndReadsKeepTheirGaps) {
  const std::vector<int32_t> nine{9};
  int calls = 0;
  PawnBriefCache::BindTeam(42, nine, [&calls] { return ++calls, true; });
  EXPECT_EQ(NextFrameHex(), RequestHex(42, {9}));
  Deliver(Briefs(42, {9}));
  EXPECT_EQ(calls, 1);

  const std::vector<int32_t> team{5, 9};
  PawnBriefCache::BindTeam(42, team, [&calls] { return ++calls, true; });
  EXPECT_EQ(NextFrameHex(), RequestHex(42, {5, 0}));
  const std::vector<int32_t> gaps{5, 0, 9};
  const auto briefs = PawnBriefCache::GetPawnsBrief(42, gaps);
  ASSERT_EQ(briefs.size(), 3u);
  EXPECT_EQ(briefs[0], nullptr);
  EXPECT_EQ(briefs[1], nullptr);
  ASSERT_NE(briefs[2], nullptr);
  EXPECT_EQ(briefs[2]->mInstance.mKind, 109);
  EXPECT_EQ(briefs[2]->mSkinKind, 7);
  EXPECT_EQ(briefs[2]->mUltraKind, 8);

  // Everything held: called at once, nothing sent.
  PawnBriefCache::BindPawn(42, 9, [&calls] { return ++calls, true; });
  EXPECT_EQ(calls, 2);
  EXPECT_TRUE(NothingSent());
}

TEST_F(PawnBriefCacheTest, WaitersAreServedOnceAndThoseWhoseOwnerIsGoneAreSkipped) {
  GameObject* kept = GameObject::Create("ChatLine1");
  GameObject* gone = GameObject::Create("ChatLine2");
  int keptCalls = 0, goneCalls = 0;
  PawnBriefCache::BindPawn(42, 5, Bind(Ref<GameObject>(kept), [&keptCalls] { ++keptCalls; }));
  PawnBriefCache::BindPawn(42, 6, Bind(Ref<GameObject>(gone), [&goneCalls] { ++goneCalls; }));
  Object::DestroyImmediate(gone);

  Deliver(Briefs(42, {}));  // count 0: nobody is called
  EXPECT_EQ(keptCalls, 0);
  Deliver(Briefs(42, {5}));
  EXPECT_EQ(keptCalls, 1);
  EXPECT_EQ(goneCalls, 0);
  Deliver(Briefs(42, {6}));  // the list was emptied when served
  EXPECT_EQ(keptCalls, 1);
  EXPECT_NE(PawnBriefCache::GetPawnBrief(42, 6), nullptr);
}

TEST_F(PawnBriefCacheTest, ACountTheReplyCannotHoldIsRejectedWhole) {
  PawnBriefCache::BindPawn(42, 5, nullptr);
  std::vector<uint8_t> body = Briefs(42, {5}).bytes();
  TestFrame overrun(kBriefsLoad);
  overrun.I32(42).I16(2).Raw(std::span<const uint8_t>(body).subspan(10));
  EXPECT_TRUE(Rejects(*mCache, &PawnBriefCache::HandlePawnsBriefLoad, overrun));
  EXPECT_EQ(PawnBriefCache::GetPawnBrief(42, 5), nullptr);
}

TEST_F(PawnBriefCacheTest, TheOwnPlayersHeroesComeFromTheRosterWithTheirExclusiveUltraAndSkin) {
  // 500 an ultra, 501 a skill of another sub type, 600 and 601 skins.
  LoadGears({{.kind = 500, .type = 0, .sub = 0},
             {.kind = 501, .type = 0, .sub = 1},
             {.kind = 600, .type = 13},
             {.kind = 601, .type = 13}});
  Wake<LocalPlayer>();
  LocalPlayer::Setup(4711, 7);
  TestFrame heroes(48);
  heroes.I16(1);
  wire::Add(heroes, wire::Hero{.id = 11, .kind = 101});
  Deliver(heroes);
  TestFrame gear(60);
  gear.I16(5);
  for (const wire::Piece& piece :
       {wire::Piece{.id = 1, .kind = 500, .exclusive = 11}, wire::Piece{.id = 2, .kind = 501, .exclusive = 11},
        wire::Piece{.id = 3, .kind = 600, .exclusive = 11}, wire::Piece{.id = 4, .kind = 601, .exclusive = 11},
        wire::Piece{.id = 5, .kind = 600, .exclusive = 12}})
    wire::Add(gear, piece);
  Deliver(gear);
  const std::vector<int32_t> ids{11, 12, 0};
  EXPECT_TRUE(PawnBriefCache::ShouldUpdatePawnBrief(4711, ids));
  const auto briefs = PawnBriefCache::GetPawnsBrief(4711, ids);
  ASSERT_NE(briefs[0], nullptr);
  EXPECT_EQ(briefs[0]->mInstance.mKind, 101);
  EXPECT_EQ(briefs[0]->mUltraKind, 500);
  EXPECT_EQ(briefs[0]->mSkinKind, 601);  // the last skin in inventory order
  EXPECT_EQ(briefs[1], nullptr);
  // Hero 12 is not in the roster and never will be: the bind is served at once, without a
  // request, rather than waiting for a reply that never comes.
  int calls = 0;
  PawnBriefCache::BindTeam(4711, ids, [&calls] { return ++calls, true; });
  EXPECT_EQ(calls, 1);
  EXPECT_TRUE(NothingSent());
}

}  // namespace
