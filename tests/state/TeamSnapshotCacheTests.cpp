// The team snapshot cache: 64-bit keys that keep far-apart players apart, the request
// and reply, and the shared refresh of old replies.
#include "state/TeamSnapshotCache.h"

#include <gtest/gtest.h>

#include <vector>

#include "BriefTestWire.h"
#include "CacheFixture.h"

namespace {

// Drives the cache through its static calls on the fixture's wire: Bind reports what is held and
// may send a request, Deliver plays a reply, and the recorded hero ids show which binding heard
// it. NextFrameHex takes requests in the order they were sent.
constexpr int64_t kTeamSnapshotNow = 1'700'000'000;

TestFrame Snapshot(int32_t player, int32_t kind, int32_t firstHero) {
  TestFrame f(3045);
  f.I32(player).I32(kind);
  for (int i = 0; i < 4; ++i) wire::Add(f, wire::Hero{.id = i == 0 ? firstHero : 0});
  return f;
}

class TeamSnapshotCacheTest : public CacheFixture {
 protected:
  void SetUp() override {
    CacheFixture::SetUp();
    SetServerTime(kTeamSnapshotNow);
    Wake<TeamSnapshotCache>();
  }
  void TearDown() override {
    // The cache is reached through static calls, so its entries are cleared here before the
    // fixture goes.
    TeamSnapshotCache::Clear();
    CacheFixture::TearDown();
  }
};

TEST_F(TeamSnapshotCacheTest, PlayersWhoseOldKeysWrappedTogetherStayApart) {
  EXPECT_EQ(TeamSnapshotCache::MakeKey(3, 2), 2 + 3 * 65536);
  // In 32 bits 65539 * 65536 wraps to 3 * 65536, so both players would share key 196610 for kind
  // 2.
  constexpr int32_t kFar = 3 + 65536;
  std::vector<int32_t> near, far;
  const auto record = [](std::vector<int32_t>& seen) {
    return [&seen](const DataStructure::TeamSnapshot* s) {
      seen.push_back(s ? s->mPawns[0].mID : -1);
      return true;
    };
  };
  TeamSnapshotCache::Bind(3, 2, record(near));
  TeamSnapshotCache::Bind(kFar, 2, record(far));
  EXPECT_EQ(NextFrameHex(), Hex(TestFrame(3045).I32(3).I32(2).bytes()));
  EXPECT_EQ(NextFrameHex(), Hex(TestFrame(3045).I32(kFar).I32(2).bytes()));

  Deliver(Snapshot(3, 2, 11));
  EXPECT_EQ(near, (std::vector<int32_t>{-1, 11}));
  EXPECT_EQ(far, (std::vector<int32_t>{-1}));
  EXPECT_EQ(TeamSnapshotCache::GetSnapshot(kFar, 2), nullptr);
  Deliver(Snapshot(kFar, 2, 21));
  EXPECT_EQ(far, (std::vector<int32_t>{-1, 21}));
  EXPECT_EQ(TeamSnapshotCache::GetSnapshot(3, 2)->mPawns[0].mID, 11);

  // Unasked for: dropped. Older than 600 s: asked for again.
  Deliver(Snapshot(4, 0, 31));
  EXPECT_EQ(TeamSnapshotCache::GetSnapshot(4, 0), nullptr);
  SetServerTime(kTeamSnapshotNow + 600);
  TeamSnapshotCache::Bind(3, 2, record(near));
  EXPECT_TRUE(NothingSent());
  SetServerTime(kTeamSnapshotNow + 601);
  TeamSnapshotCache::Bind(3, 2, record(near));
  EXPECT_EQ(NextFrameHex(), Hex(TestFrame(3045).I32(3).I32(2).bytes()));
  // One entry per report: -1 at the first Bind, 11 from the reply, 11 again at exactly 600 s, and
  // -1 at 601 s, when the old reply is withheld.
  EXPECT_EQ(near, (std::vector<int32_t>{-1, 11, 11, -1}));
}

}  // namespace
