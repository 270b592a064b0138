// The Explore run's info window, game over and zone banner from their scenes and
// templates, over the Explore cache as the server fills it and a loopback world server
// that records what is sent: both give-ups end the run with the Explore reset (7008), the
// info's only once confirmed, and the way back goes to the castle as coming from Explore.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ExploreObjectsFrames.h"
#include "RealmMarkersFixture.h"
#include "mapmode/MapModeComponents.h"
#include "mapmode/explore/ExploreMode.h"
#include "mapmode/explore/ExploreModeComponents.h"
#include "mapmode/explore/ExploreModeHooks.h"
#include "mapmode/explore/UISystemExploreGameOver.h"
#include "mapmode/explore/UISystemExploreInfo.h"
#include "mapmode/explore/UISystemExploreZoneIntro.h"
#include "model/RealmHelper.h"
#include "platform/Log.h"
#include "platform/Resources.h"
#include "state/LocalExplore.h"

namespace explore_run_end_tests {

constexpr uint16_t kExploreGameReset = 7008;

class ExploreRunEndTest : public RealmMarkersTest {
 protected:
  ExploreRunEndTest() {
    RegisterMapModeComponents();
    RegisterExploreModeComponents();
    LocalExplore::ClearAll();
    ExploreModeHooks::Reset();
    Localization::Load(
        "ok=OK\ncancel=Cancel\nexplore_info_give_up_confirm=Give the expedition up?\n"
        "explore_zone_name=Zone {0}\nexplore_zone_level=Level {0}\n");
  }
  ~ExploreRunEndTest() override {
    LocalExplore::ClearAll();
    ExploreModeHooks::Reset();
  }
};

TEST_F(ExploreRunEndTest, TheInfosGiveUpAsksFirstThenClosesAndSendsTheExploreReset) {
  LocalRealm::saveState().mTotalCurrency = 1360;
  Connect();
  auto* info = LoadScreen<UISystemExploreInfo>(std::string(UISystemExploreInfo::kSceneName).c_str());
  ASSERT_NE(info, nullptr);
  const Ref<UISystemExploreInfo> screen(info);
  GameObject& root = info->gameObject();
  EXPECT_EQ(TextAt(&root, "Window/Score/Currency"), RealmHelper::CurrencyString(1360));

  ASSERT_TRUE(Tap(root.Path() + "/Window/ButtonGiveUp"));
  Step(3);
  EXPECT_EQ(PopupText(), "Give the expedition up?");
  ASSERT_TRUE(TapPopup("ButtonCancel"));
  EXPECT_FALSE(info->closing());
  EXPECT_TRUE(Sent().empty());

  ASSERT_TRUE(Tap(root.Path() + "/Window/ButtonGiveUp"));
  Step(3);
  ASSERT_TRUE(TapPopup("ButtonOK"));
  EXPECT_TRUE(!screen || screen->closing());
  EXPECT_EQ(SentIds(), std::vector<uint16_t>{kExploreGameReset});
}

TEST_F(ExploreRunEndTest, TheGameOversGiveUpSendsTheResetAtOnceAndTheRunsExitLandsInTheCastleFromExplore) {
  LocalRealm::saveState().mLevel = 6;
  Connect();
  InstallExploreModeHooks();
  ExploreModeHooks::OpenGameOver();
  Step(5);
  UISystemExploreGameOver* over = UISystemExploreGameOver::Current();
  ASSERT_NE(over, nullptr);
  const GameObject& root = over->gameObject();
  EXPECT_EQ(TextAt(&root, "Root/Layout/Level/Number"), "6");
  ASSERT_TRUE(Tap(root.Path() + "/InputDetector"));
  Step(10);
  ASSERT_TRUE(Tap(root.Path() + "/Window/ButtonLayout/ButtonGiveUp"));
  EXPECT_EQ(Popup(), nullptr) << "no question asked";
  EXPECT_EQ(SentIds(), std::vector<uint16_t>{kExploreGameReset});
  // The run controller closes it on the reply, and its end leaves for the castle.
  EXPECT_TRUE(ExploreModeHooks::CloseGameOver());
  EXPECT_FALSE(ExploreModeHooks::CloseGameOver()) << "a closing screen is no longer open";
  LogCapture log;
  ExploreMode::Exit();
  EXPECT_TRUE(log.Contains("castle session: from Explore to Nothing"));
}

TEST_F(ExploreRunEndTest, TheBannerNamesTheCurrentRecordsZoneAndLevelAndIsEmptyWithoutARecord) {
  const auto source = Resources::Load(UISystemExploreZoneIntro::kTemplatePath);
  GameObject* banner = source ? Instantiate(*source, canvas) : nullptr;
  ASSERT_NE(banner, nullptr);
  auto* intro = banner->GetComponent<UISystemExploreZoneIntro>();
  ASSERT_NE(intro, nullptr);
  Step(3);
  EXPECT_EQ(TextAt(banner, "ZoneName"), "");
  EXPECT_EQ(TextAt(banner, "ZoneLevel"), "");
  explore_frames::DeliverSave(7, 7, 0);
  explore_frames::DeliverZone(7, 12, false);
  Events::Invoke(EventEnum::RealmZoneResetFinish);
  EXPECT_EQ(TextAt(banner, "ZoneName"), "Zone 7");
  EXPECT_EQ(TextAt(banner, "ZoneLevel"), "Level 12");
  Events::Invoke(EventEnum::RealmStateChange, RealmModeState::PreCombat);
  EXPECT_FALSE(banner->activeSelf());
}

}  // namespace explore_run_end_tests
