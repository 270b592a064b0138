// The map modes' developer actions (developer builds): the recruit of the hero waiting in
// a zone and the teleport along a route, as the cheat request (1044) the season maps'
// developer buttons send, and the party's zone each mode's cheater starts from.

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "ExploreObjectsFrames.h"
#include "RealmMarkersFixture.h"
#include "RealmRunHeroes.h"
#include "mapmode/MapCheater.h"
#include "mapmode/explore/ExploreCheater.h"
#include "net/PlayerMessage.h"
#include "state/LocalExplore.h"
#include "state/LocalRealm.h"

#ifdef GAME_DEVELOPER_BUILD

namespace {

class MapCheaterTest : public RealmMarkersTest {
 protected:
  ~MapCheaterTest() override {
    LocalRealm::ClearAll();
    LocalExplore::ClearAll();
  }
  // Run heroes (id, recruit zone, recruited) as the server's hero load carries them.
  struct Hero {
    int32_t id;
    int16_t zone;
    bool recruited;
  };
  static void LoadRun(const std::vector<Hero>& heroes) {
    TestFrame frame(182);
    frame.I16(static_cast<int16_t>(heroes.size()));
    for (const Hero& h : heroes)
      realm_test::AddRunHero(frame, wire::Hero{.id = h.id, .kind = 101, .rarity = 5, .level = 1}, 0,
                             h.recruited ? 1 : 0, h.zone);
    realm_test::Deliver(frame, &LocalRealm::HandlePawnLoad);
  }
  // The bodies of the cheat requests sent since the last look.
  std::vector<std::vector<uint8_t>> Cheats() { return SentBodiesOf(static_cast<uint16_t>(PlayerMessage::RealmCheat)); }
  static std::vector<uint8_t> Body(int16_t option, int32_t data, int32_t data2) {
    WireBlob body;
    body.I16(option).I32(data).I32(data2);
    return body.bytes();
  }
};

TEST_F(MapCheaterTest, TheTeleportEntersTheZoneFromTheOneBeforeItOnTheRouteAndNeedsARouteThatReachesIt) {
  Connect();
  struct Case {
    std::vector<int16_t> route;
    int16_t zone;
    bool sent;
    const char* why;
  };
  for (const Case& c : {Case{{6, 5, 4, 1}, 1, true, "three steps"}, Case{{6, 5}, 5, true, "a neighbour"},
                        Case{{6}, 1, false, "no route: the route of the party's zone alone"},
                        Case{{6, 5}, 1, false, "a route that ends elsewhere"}, Case{{}, 1, false, "no zones"}}) {
    MapCheat::TeleportAlong(c.route, c.zone);
    const auto sent = Cheats();
    if (!c.sent) {
      EXPECT_TRUE(sent.empty()) << c.why;
      continue;
    }
    ASSERT_EQ(sent.size(), 1u) << c.why;
    EXPECT_EQ(sent[0], Body(1, c.zone, c.route[c.route.size() - 2])) << c.why;
  }
}

TEST_F(MapCheaterTest, TheRecruitNamesTheLastHeroStillWaitingInTheZone) {
  Connect();
  // In list order: two heroes waiting in zone 3, then one of zone 3 already recruited.
  LoadRun({{11, 3, false}, {13, 3, false}, {12, 3, true}, {14, 4, false}});
  MapCheat::RecruitPawnOnZone(3);
  const auto sent = Cheats();
  ASSERT_EQ(sent.size(), 1u);
  const auto pawn = LocalRealm::pawns().size() == 4 ? LocalRealm::pawns()[1] : nullptr;
  ASSERT_NE(pawn, nullptr);
  EXPECT_EQ(sent[0], Body(0, pawn->realm().mInstance.mID, 0));

  // Nobody waits in zone 5.
  MapCheat::RecruitPawnOnZone(5);
  EXPECT_TRUE(Cheats().empty());
}

TEST_F(MapCheaterTest, ExploresCheaterStartsFromTheSavesZone) {
  explore_frames::DeliverSave(302, 303, 1);
  EXPECT_EQ(ExploreCheater::PartyZone(), 302);
}

}  // namespace

#endif
