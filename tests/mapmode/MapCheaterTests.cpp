// The map modes' developer actions (developer builds): the recruit of the hero waiting in
// a zone and the teleport along a route, as the cheat request (1044) the season maps'
// developer buttons send, the party's zone each mode's cheater starts from, the cheater
// components of the modes' base scenes with their function keys and the recruit popups
// of the server's reply.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "ExploreObjectsFrames.h"
#include "RealmMarkersFixture.h"
#include "RealmRunHeroes.h"
#include "core/Localization.h"
#include "mapmode/MapCheater.h"
#include "mapmode/explore/ExploreCheater.h"
#include "mapmode/maze/MazeCheater.h"
#include "mapmode/realm/RealmCheater.h"
#include "net/PlayerMessage.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/Scene.h"
#include "platform/SceneManager.h"
#include "platform/Text.h"
#include "state/LocalExplore.h"
#include "state/LocalRealm.h"
#include "support/PopupBoxTexts.h"
#include "support/WorldLink.h"
#include "ui/framework/UISystem.h"
#include "ui/framework/UISystemPopupBox.h"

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
                        Case{{6, 5, 4}, 4, true, "two zones away: the target and the middle zone"},
                        Case{{6}, 1, false, "no route: the route of the party's zone alone"},
                        Case{{6, 5}, 1, false, "a route that ends elsewhere"}, Case{{}, 1, false, "no zones"}}) {
    const int32_t steps = static_cast<int32_t>(c.route.size()) - 1;
    LogCapture log;
    MapCheat::TeleportAlong(c.route, c.zone, steps);
    EXPECT_TRUE(log.Contains("takes " + std::to_string(steps) + " steps")) << c.why;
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

// The recruit's static call on each mode's cheater takes the zone as the 16-bit id.
TEST_F(MapCheaterTest, EachModesCheaterRecruitsThroughTheRealmList) {
  Connect();
  LoadRun({{21, 7, false}});
  MazeCheater::RecruitPawnOnZone(7 + 65536);
  const auto sent = Cheats();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0], Body(0, LocalRealm::pawns()[0]->realm().mInstance.mID, 0));
}

// The component of a mode's base scene: its object comes with every load of the scene,
// the function keys released in a frame send options 2, 3 and 4 in that order, and a
// successful reply shows one popup for each hero just recruited, once.
class MapCheaterComponentTest : public MapCheaterTest {
 protected:
  MapCheaterComponentTest() {
    Localization::Parse("realm_party_recruit={0} joins the party\n");
    Connect();
    (void)SceneManager::LoadSceneFromText("RealmBase", R"({"roots": [{"name": "Map"}]})", LoadSceneMode::Additive);
    Step(2);
    if (Scene* scene = SceneManager::GetSceneByName("RealmBase"))
      for (GameObject* root : scene->GetRootGameObjects())
        if (root->name() == "RealmCheater") cheater = root->GetComponent<RealmCheater>();
  }
  std::vector<std::string> TakePopups() {
    return test_support::TakePopupTexts([this] { Step(2); });
  }
  void Reply(int16_t result) {
    test_support::PushFrames(mWorld, *mClient,
                             {TestFrame(static_cast<uint16_t>(PlayerMessage::RealmCheat)).I16(result)},
                             [this] { Step(); });
  }
  // The server's update of a run hero: recruited now.
  static void Recruit(int32_t id) {
    TestFrame frame(static_cast<uint16_t>(PlayerMessage::RealmPawnUpdate));
    frame.I32(id).I16(-1).I16(1).I16(0);
    realm_test::Deliver(frame, &LocalRealm::HandlePawnUpdate);
  }

  RealmCheater* cheater = nullptr;
};

TEST_F(MapCheaterComponentTest, FunctionKeysSendTheirOptionsInKeyOrder) {
  ASSERT_NE(cheater, nullptr) << "the base scene's load adds the cheater";
  Input::InjectKeyDown(KeyCode::F3);
  Input::InjectKeyDown(KeyCode::F1);
  Step();
  EXPECT_TRUE(Cheats().empty());
  Input::InjectKeyUp(KeyCode::F3);
  Input::InjectKeyUp(KeyCode::F1);
  Step();
  EXPECT_EQ(Cheats(), (std::vector<std::vector<uint8_t>>{Body(2, 0, 0), Body(4, 0, 0)}));
  Input::InjectKeyPress(KeyCode::F2);
  Step();
  EXPECT_TRUE(Cheats().empty()) << "a key sends on its release, not its press";
  Step();
  EXPECT_EQ(Cheats(), (std::vector<std::vector<uint8_t>>{Body(3, 0, 0)}));
  Step(3);
  EXPECT_TRUE(Cheats().empty());
}

TEST_F(MapCheaterComponentTest, ASuccessfulReplyShowsEachNewRecruitOnce) {
  ASSERT_NE(cheater, nullptr);
  LoadRun({{31, 2, false}, {32, 2, false}, {33, 2, false}});
  const auto& pawns = LocalRealm::pawns();
  ASSERT_EQ(pawns.size(), 3u);
  Recruit(pawns[0]->realm().mInstance.mID);
  Recruit(pawns[2]->realm().mInstance.mID);
  // A failed cheat shows nothing and leaves the flags for the next reply.
  Reply(1);
  EXPECT_TRUE(TakePopups().empty());
  Reply(0);
  // Popups stack: the last one shown is on top.
  EXPECT_EQ(TakePopups(),
            (std::vector<std::string>{pawns[2]->name() + " joins the party", pawns[0]->name() + " joins the party"}));
  Reply(0);
  EXPECT_TRUE(TakePopups().empty()) << "reading the flags cleared them";
}

TEST_F(MapCheaterTest, ExploresCheaterStartsFromTheSavesZone) {
  explore_frames::DeliverSave(302, 303, 1);
  EXPECT_EQ(ExploreCheater::PartyZone(), 302);
}

}  // namespace

#endif
