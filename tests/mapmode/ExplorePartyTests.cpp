// Explore's party screens on their scenes: the barracks over Explore's rarity floor and
// health (no revive, no health slider), and the party dashboard over the active team's
// Explore health, whose tap opens the Explore barracks.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "ExplorePartyFrames.h"
#include "MapBarracksListing.h"
#include "RealmMarkersFixture.h"
#include "mapmode/explore/UISystemExploreBarracks.h"
#include "mapmode/explore/UISystemExplorePartyDashboard.h"
#include "model/PawnInstance.h"
#include "model/PawnView.h"
#include "model/RealmPawnView.h"
#include "model/TeamInstance.h"
#include "platform/Button.h"
#include "platform/PlatformComponents.h"
#include "platform/Slider.h"
#include "state/LocalExplore.h"
#include "state/LocalPlayer.h"
#include "ui/widgets/UIModulePawnListing.h"

namespace {

using explore_frames::DeliverHealth;

using barracks_test::Hero;

class ExplorePartyTest : public RealmMarkersTest {
 protected:
  ExplorePartyTest() {
    RegisterPlatformComponents();
    UISystemExploreBarracks::Register();
    UISystemExplorePartyDashboard::Register();
    Localization::Load("explore_barracks_title=Explore Heroes\n");
    (void)GameObject::Create("Caches")->AddComponent<LocalPlayer>();
    LocalPlayer::Clear();
    LocalExplore::ClearAll();
  }
  ~ExplorePartyTest() override {
    UISystem::CloseAll();
    Step(25);
    LocalExplore::ClearAll();
    LocalPlayer::Clear();
  }

  static void AddHeroes(const std::vector<Hero>& heroes) { barracks_test::AddHeroes(heroes); }
  UISystemExploreBarracks* OpenBarracks() {
    return LoadScreen<UISystemExploreBarracks>(UISystemExploreBarracks::kSceneName);
  }
  static std::vector<int32_t> Shown(const UISystemExploreBarracks& barracks) {
    return barracks_test::ShownIds(barracks);
  }
  static GameObject* EntryOf(const UISystemExploreBarracks& barracks, int32_t id) {
    return barracks_test::EntryOf(barracks, id);
  }
  UISystemExplorePartyDashboard& OpenDashboard() {
    const auto source = Resources::Load(UISystemExplorePartyDashboard::kTemplatePath);
    EXPECT_NE(source, nullptr);
    GameObject* root = Instantiate(*source, canvas);
    root->SetName(std::string(MapPartyDashboard::kObjectName));  // as the base scene names it
    Step(2);
    auto* dashboard = UISystemExplorePartyDashboard::FindUnder(canvas);
    EXPECT_NE(dashboard, nullptr);
    return *dashboard;
  }
};

// ---- Barracks ----------------------------------------------------------------------------

TEST_F(ExplorePartyTest, BarracksListsOnlyFiveStarsUpUsableFirstAndMarksTheSpent) {
  AddHeroes({{1, 101, 4, 60},    // rarity 4: never listed, however strong
             {2, 101, 5, 50},    // stored health 0: after every usable hero
             {3, 102, 5, 10},    // stored 1 %: still usable
             {4, 103, 6, 10},    // no stored health: full
             {5, 101, 5, 20}});  // full
  DeliverHealth({{1, 100}, {2, 0}, {3, 1}});
  UISystemExploreBarracks* barracks = OpenBarracks();
  ASSERT_NE(barracks, nullptr);
  EXPECT_EQ(Shown(*barracks), (std::vector<int32_t>{5, 4, 3, 2}));
  EXPECT_EQ(TextAt(&barracks->gameObject(), "Window/Header/Title"), "Explore Heroes");

  EXPECT_EQ(barracks->invalidMarkCount(), 1u);
  for (int32_t id : {2, 3, 4, 5}) {
    GameObject* entry = EntryOf(*barracks, id);
    ASSERT_NE(entry, nullptr) << id;
    const bool spent = id == 2;
    EXPECT_EQ(RealmMarkersTest::Shown(entry, "InvalidHighlight"), spent) << id;
    ASSERT_NE(entry->GetComponent<Button>(), nullptr);
    EXPECT_EQ(entry->GetComponent<Button>()->interactable(), !spent) << id;
    EXPECT_EQ(entry->GetComponentAt<Slider>("Progress"), nullptr) << "Explore shows no health slider";
  }
  // No revive: neither its button nor the stone count is in the window.
  EXPECT_EQ(barracks->gameObject().Find("Window/ButtonRevived"), nullptr);
  EXPECT_EQ(barracks->gameObject().Find("Window/Price"), nullptr);
}

// ---- Party dashboard ---------------------------------------------------------------------

TEST_F(ExplorePartyTest, TheDashboardShowsTheActiveTeamWithItsExploreHealth) {
  AddHeroes({{1, 101, 5, 10}, {2, 102, 5, 10}});
  LocalPlayer::activeTeam().mMembers = {1, 2, 0, 0};
  DeliverHealth({{1, 50}, {2, 0}});
  UISystemExplorePartyDashboard& dashboard = OpenDashboard();
  dashboard.Refresh();
  const MapPartyDashboard::PawnEntry* first = dashboard.entry(0);
  ASSERT_NE(first->pawn(), nullptr);
  EXPECT_EQ(first->pawn()->originalID(), 1);
  EXPECT_NEAR(first->cachedEnergy(), first->cachedMaxEnergy() / 2, 1);
  const MapPartyDashboard::PawnEntry* fallen = dashboard.entry(1);
  ASSERT_NE(fallen->pawn(), nullptr);
  EXPECT_FALSE(fallen->cachedAlive());
  EXPECT_TRUE(fallen->greyedOut());
  EXPECT_EQ(dashboard.entry(2)->pawn(), nullptr);

  // The Explore cache's next health shows in the next frame.
  DeliverHealth({{2, 30}});
  Step(1);
  EXPECT_TRUE(fallen->cachedAlive());
  EXPECT_FALSE(fallen->greyedOut());

  // An empty slot takes no tap; a hero's opens the Explore barracks.
  const std::string layout = dashboard.gameObject().Path() + "/Layout/";
  (void)Tap(layout + dashboard.entry(2)->root()->name() + "/Thumbnail");
  Step(3);
  EXPECT_EQ(UISystem::Get<UISystemExploreBarracks>(), nullptr);
  ASSERT_TRUE(Tap(layout + first->root()->name() + "/Thumbnail"));
  Step(3);
  EXPECT_NE(UISystem::Get<UISystemExploreBarracks>(), nullptr);
}

}  // namespace
