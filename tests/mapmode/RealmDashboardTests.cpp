// The Realm map's party dashboard, zone banner and run information window: each slot
// following its hero's energy and death frame by frame (grey-out, death mask), empty
// slots, taps opening the barracks and then the hero's detail by name, the HUD leaving
// for battles and coming back, the banner's texts and entrances, and the give-up
// question with its two answers.

#include <algorithm>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "RealmMarkersFixture.h"
#include "core/EventEnum.h"
#include "core/Events.h"
#include "mapmode/realm/RealmModeHooks.h"
#include "mapmode/realm/UISystemRealmInfo.h"
#include "mapmode/realm/UISystemRealmPartyDashboard.h"
#include "mapmode/realm/UISystemRealmZoneIntro.h"
#include "model/RealmPawnView.h"
#include "platform/Animator.h"
#include "platform/Log.h"
#include "platform/PlatformComponents.h"
#include "platform/Scene.h"
#include "state/LocalPlayerTestWire.h"
#include "ui/framework/RegisteredScreen.h"

namespace {

struct PartyHero {
  int32_t id;
  int16_t order;
  int16_t flags = 1;  // recruited
};

// Opens the map's HUD pieces from their templates, without a running map, and drives them by
// server messages into the cache, by events and by frames. Animator calls are recorded, so that an
// entrance can be counted instead of watched.
class RealmDashboardTest : public RealmMarkersTest {
 protected:
  RealmDashboardTest() {
    RegisterPlatformComponents();
    RegisterRealmModeComponents();
    Animator::SetRecording(true);
    // The records are static, so entrances from an earlier test are dropped here.
    Animator::ClearRecords();
    Localization::Load(
        "realm_zone_name=Zone {0}\nrealm_zone_level=Zone level {0}\nrealm_info_give_up_confirm=Give up?\n"
        "realm_info_title=Run information\n");
  }
  ~RealmDashboardTest() override {
    UISystem::CloseAll();
    Step(25);
    RegisteredScreen::RestoreShows(mShows);
  }

  // The heroes as the server's hero list sends them.
  static void LoadHeroes(const std::vector<PartyHero>& heroes) {
    std::vector<RunHero> run;
    for (const PartyHero& h : heroes) run.push_back({.id = h.id, .order = h.order, .flags = h.flags});
    LoadRunHeroes(run);
  }
  // A hero's update after a battle: party order, flags, energy lost.
  static void UpdateHero(int32_t id, int16_t order, int16_t flags, int16_t lost) {
    // The energy lost counts down from the hero's maximum, so 0 means full energy. The handler is
    // called on a temporary LocalRealm, which is enough because the cache it writes is shared and
    // not held by the object.
    WireBlob body;
    body.I32(id).I16(order).I16(flags).I16(lost);
    NetReader reader(body.bytes());
    LocalRealm realm;
    realm.HandlePawnUpdate(reader);
  }

  template <class T>
  T& OpenTemplate(std::string_view path) {
    // Places an instance of the template under the canvas and lets one frame pass before the
    // component is fetched from its root.
    const auto source = Resources::Load(path);
    GameObject* root = source ? Instantiate(*source, canvas) : nullptr;
    Step();
    // Named as the base scene's template places it.
    if constexpr (std::is_same_v<T, UISystemRealmPartyDashboard>)
      if (root) root->SetName(UISystemRealmPartyDashboard::kObjectName);
    T* screen = root ? root->GetComponent<T>() : nullptr;
    EXPECT_NE(screen, nullptr);
    return *screen;
  }

  // Counts the TransitionIn triggers recorded for this object's path. The number only grows within
  // a test, so the callers compare two readings.
  static int Entrances(const GameObject& object) {
    const std::string path = object.Path();
    const auto records = Animator::Records();
    return static_cast<int>(std::count_if(records.begin(), records.end(), [&](const AnimatorRecord& r) {
      return r.target == path && r.call == "SetTrigger" && r.detail == "TransitionIn";
    }));
  }

  static std::string EnergyLabel(const UISystemRealmPartyDashboard::PawnEntry& entry) {
    return TextAt(entry.root(), "RealmEnergyLabel");
  }

  RegisteredScreen::SavedShows mShows = RegisteredScreen::SaveShows();
};

// ---- Party dashboard -----------------------------------------------------------------

TEST_F(RealmDashboardTest, EachSlotShowsItsHerosEnergyAndAnEmptySlotShowsNoHero) {
  SetSave(1, 101, 0);
  // Slots 0, 1 and 3 are taken, slot 2 is empty, and 15 belongs to the run without a slot, so it
  // must not fill the gap.
  LoadHeroes({{11, 0}, {12, 1}, {14, 3}, {15, -1}});
  auto& dashboard = OpenTemplate<UISystemRealmPartyDashboard>(UISystemRealmPartyDashboard::kTemplatePath);
  dashboard.Refresh();

  for (int slot : {0, 1, 3}) {
    SCOPED_TRACE(slot);
    const auto* entry = dashboard.entry(slot);
    ASSERT_NE(entry, nullptr);
    ASSERT_NE(entry->pawn(), nullptr);
    EXPECT_EQ(entry->pawn()->partyOrder(), slot);
    const int16_t max = entry->pawn()->maxEnergy();
    // Without this, the equality below would also hold for a hero with 0 energy of 0.
    EXPECT_GT(max, 0);
    EXPECT_EQ(entry->cachedEnergy(), max);
    EXPECT_EQ(EnergyLabel(*entry), "<color=#78ff00>" + std::to_string(max) + "</color>/" + std::to_string(max));
    EXPECT_FALSE(entry->greyedOut());
    EXPECT_FALSE(Shown(entry->root(), "Thumbnail/RealmDeathMask"));
  }
  const auto* empty = dashboard.entry(2);
  ASSERT_NE(empty, nullptr);
  EXPECT_EQ(empty->pawn(), nullptr) << "the hero outside the party has no slot";
  // An empty slot rests at 0 of 1, which keeps the ratio of the two defined, and counts as alive,
  // which gives no cause for the grey icon or the death mask.
  EXPECT_EQ(empty->cachedEnergy(), 0);
  EXPECT_EQ(empty->cachedMaxEnergy(), 1);
  EXPECT_TRUE(empty->cachedAlive());
  EXPECT_FALSE(Shown(empty->root(), "RealmEnergySliderRoot"));
  EXPECT_EQ(EnergyLabel(*empty), "");
}

TEST_F(RealmDashboardTest, EnergyLostAndADeathShowOnTheNextFrameWithTheIconGreyedOut) {
  SetSave(1, 101, 0);
  LoadHeroes({{11, 0}, {12, 1}});
  auto& dashboard = OpenTemplate<UISystemRealmPartyDashboard>(UISystemRealmPartyDashboard::kTemplatePath);
  dashboard.Refresh();
  // The references are kept across the frames below: a slot's entry stays the same object, and
  // what it shows changes.
  const auto& first = *dashboard.entry(0);
  const auto& second = *dashboard.entry(1);
  const int16_t max = first.cachedMaxEnergy();

  // The cache changes; the dashboard reads it on its next tick, without being told.
  UpdateHero(11, 0, 1, static_cast<int16_t>(max - 10));
  // Hero 12 dies with no energy lost, and its slot must still read 0 further down, so death
  // overrides the energy in the record. Hero 11 lost max - 10 and has 10 left.
  UpdateHero(12, 1, 1 | 2, 0);
  EXPECT_EQ(first.cachedEnergy(), max);
  Step();
  EXPECT_EQ(first.cachedEnergy(), 10);
  // The colour follows the energy: 78ff00 when full, ff7800 at 10.
  EXPECT_EQ(EnergyLabel(first), "<color=#ff7800>10</color>/" + std::to_string(max));
  EXPECT_FALSE(first.greyedOut());

  EXPECT_FALSE(second.cachedAlive());
  EXPECT_EQ(second.cachedEnergy(), 0);
  EXPECT_TRUE(second.greyedOut()) << "a fallen hero's icon is drawn grey";
  EXPECT_TRUE(Shown(second.root(), "Thumbnail/RealmDeathMask"));

  // Revived at the spring: the icon's own material again.
  UpdateHero(12, 1, 1, 0);
  Step();
  EXPECT_TRUE(second.cachedAlive());
  EXPECT_FALSE(second.greyedOut());
  EXPECT_FALSE(Shown(second.root(), "Thumbnail/RealmDeathMask"));
}

TEST_F(RealmDashboardTest, ASlotWhoseHeroChangedInTheCacheTakesTheNewHeroOnTheNextFrame) {
  SetSave(1, 101, 0);
  LoadHeroes({{11, 0}, {12, 1}});
  auto& dashboard = OpenTemplate<UISystemRealmPartyDashboard>(UISystemRealmPartyDashboard::kTemplatePath);
  dashboard.Refresh();
  // Slot 1 holds 12 and slot 2 is empty, so the swap moves 12 to slot 2; the update then takes 11
  // from slot 0 to slot 3. Refresh is not called again, so the slots have to notice both changes
  // themselves.
  LocalRealm::SwapPawnsInParty(1, 2);
  UpdateHero(11, 3, 1, 0);
  Step();
  EXPECT_EQ(dashboard.entry(0)->pawn(), nullptr);
  EXPECT_EQ(dashboard.entry(1)->pawn(), nullptr);
  ASSERT_NE(dashboard.entry(2)->pawn(), nullptr);
  EXPECT_EQ(dashboard.entry(2)->pawn()->id(), 12);
  ASSERT_NE(dashboard.entry(3)->pawn(), nullptr);
  EXPECT_EQ(dashboard.entry(3)->pawn()->id(), 11);
}

TEST_F(RealmDashboardTest, AHeroTapOpensTheBarracksThenTheHerosDetailAndAnEmptySlotIgnoresTaps) {
  SetSave(1, 101, 0);
  LoadHeroes({{11, 0}, {12, 1}});
  auto& dashboard = OpenTemplate<UISystemRealmPartyDashboard>(UISystemRealmPartyDashboard::kTemplatePath);
  dashboard.Refresh();
  std::vector<std::string> opened;
  RegisteredScreen::RegisterShow("UISystemRealmBarracks",
                                 [&](const RegisteredScreen::ShowArguments&) { opened.push_back("barracks"); });
  RegisteredScreen::RegisterShow("UISystemRealmPawn", [&](const RegisteredScreen::ShowArguments& a) {
    opened.push_back("pawn " + std::to_string(a.value0));
  });

  const std::string layout = dashboard.gameObject().Path() + "/Layout/";
  // Slots are named from 0, so Slot1 is the second and holds 12. One tap gives both records, and
  // the barracks has to come before the detail.
  EXPECT_TRUE(Tap(layout + "Slot1/Thumbnail"));
  EXPECT_EQ(opened, (std::vector<std::string>{"barracks", "pawn 12"}));
  opened.clear();
  EXPECT_TRUE(Tap(layout + "Slot3/Thumbnail"));
  EXPECT_TRUE(opened.empty());
}

TEST_F(RealmDashboardTest, TheModeRefreshesTheDashboardItFindsUnderTheHud) {
  InstallRealmModeHooks();
  SetSave(1, 101, 0);
  auto& dashboard = OpenTemplate<UISystemRealmPartyDashboard>(UISystemRealmPartyDashboard::kTemplatePath);
  ASSERT_TRUE(RealmModeHooks::partyDashboardRefresh);
  EXPECT_EQ(UISystemRealmPartyDashboard::FindUnder(canvas), &dashboard);
  dashboard.gameObject().SetActive(false);
  EXPECT_EQ(UISystemRealmPartyDashboard::FindUnder(canvas), &dashboard) << "found while hidden for a battle";
  // Without a running mode the hook says so in the log and nothing breaks.
  RealmModeHooks::PartyDashboardRefresh();
  // This fixture's destructor leaves the hooks alone, so the test clears what it installed.
  RealmModeHooks::Reset();
}

TEST_F(RealmDashboardTest, TheHudLeavesForTheBattleAndTheBannerForItsPreparation) {
  SetSave(1, 101, 0);
  LoadZones({{101, 4}});
  auto& dashboard = OpenTemplate<UISystemRealmPartyDashboard>(UISystemRealmPartyDashboard::kTemplatePath);
  auto& intro = OpenTemplate<UISystemRealmZoneIntro>(UISystemRealmZoneIntro::kTemplatePath);
  GameObject& banner = intro.gameObject();
  // Read after the banner is open, so an entrance played by opening it is not counted.
  const int before = Entrances(banner);
  struct Case {
    RealmModeState state;
    bool dashboardShown, bannerShown;
    int entrances;  // banner entrances the change plays
  };
  // The order matters, since each state starts from what the one before left. The preparation
  // hides only the banner, the battle the dashboard too, and the transition keeps both away.
  // Explore brings both back and is the one change of the four that plays the entrance.
  for (const Case& c :
       {Case{RealmModeState::PreCombat, true, false, 0}, Case{RealmModeState::Combat, false, false, 0},
        Case{RealmModeState::Transition, false, false, 0}, Case{RealmModeState::Explore, true, true, 1}}) {
    SCOPED_TRACE(static_cast<int>(c.state));
    const int at = Entrances(banner);
    Events::Invoke(EventEnum::RealmStateChange, c.state);
    Step();
    EXPECT_EQ(dashboard.gameObject().activeSelf(), c.dashboardShown);
    EXPECT_EQ(banner.activeSelf(), c.bannerShown);
    EXPECT_EQ(Entrances(banner) - at, c.entrances);
  }
  // The end of start-up and every zone rebuild play the banner too.
  Events::Invoke(EventEnum::RealmModeStart);
  Events::Invoke(EventEnum::RealmZoneResetFinish);
  Step();
  // One entrance each from Explore, the mode's start and the finished rebuild: 1 + 1 + 1 = 3.
  EXPECT_EQ(Entrances(banner) - before, 3);
}

// ---- Zone intro ----------------------------------------------------------------------

TEST_F(RealmDashboardTest, TheBannerNamesTheZoneAndTheLevelOfItsRecordReadAgainAfterARebuild) {
  SetSave(1, 101, 0);
  LoadZones({{101, 4}, {102, 9}});
  auto& intro = OpenTemplate<UISystemRealmZoneIntro>(UISystemRealmZoneIntro::kTemplatePath);
  Step(3);
  EXPECT_EQ(TextAt(&intro.gameObject(), "ZoneName"), "Zone 101");
  EXPECT_EQ(TextAt(&intro.gameObject(), "ZoneLevel"), "Zone level 4");

  // The party moved on: nothing changes until the rebuild finishes.
  SetSave(1, 102, 0);
  Step();
  EXPECT_EQ(TextAt(&intro.gameObject(), "ZoneName"), "Zone 101");
  Events::Invoke(EventEnum::RealmZoneResetFinish);
  // No frame is stepped after the event, so the banner must take the new zone while the event is
  // being handled.
  EXPECT_EQ(TextAt(&intro.gameObject(), "ZoneName"), "Zone 102");
  EXPECT_EQ(TextAt(&intro.gameObject(), "ZoneLevel"), "Zone level 9");

  // A current zone the cache has no record of: the name stays, no level is made up.
  SetSave(1, 103, 0);
  Events::Invoke(EventEnum::RealmZoneResetFinish);
  // The name is made from the zone's number, so 103 can be named without a record. The level comes
  // from the record, and a missing one must clear the text, or the 9 of zone 102 would remain.
  EXPECT_EQ(TextAt(&intro.gameObject(), "ZoneName"), "Zone 103");
  EXPECT_EQ(TextAt(&intro.gameObject(), "ZoneLevel"), "");
}

// ---- Run info ------------------------------------------------------------------------

TEST_F(RealmDashboardTest, TheRunInfoShowsTheRunsTotalAndGivingUpAsksFirst) {
  SetSave(1, 101, 0);
  LocalRealm::saveState().mTotalCurrency = 12345;
  int gameOvers = 0;
  RealmModeHooks::openGameOver = [&] { ++gameOvers; };
  UISystemRealmInfo::Show();
  Step(3);
  auto* info = UISystem::Get<UISystemRealmInfo>();
  ASSERT_NE(info, nullptr);
  GameObject& root = info->gameObject();
  EXPECT_EQ(TextAt(&root, "Window/Score/Currency"), RealmHelper::CurrencyString(12345));

  // Cancel: the window and the run stay.
  EXPECT_TRUE(Tap(root.Path() + "/Window/ButtonGiveUp"));
  Step(3);
  EXPECT_EQ(PopupText(), "Give up?");
  EXPECT_TRUE(PopupHasCancel());
  // Set while the question is open. The single Cancel below leaves no popup, so the second tap
  // added none, and cancelling clears the flag so that giving up can be asked again.
  EXPECT_TRUE(info->askingGiveUp());
  EXPECT_TRUE(Tap(root.Path() + "/Window/ButtonGiveUp")) << "a second tap asks nothing more";
  EXPECT_TRUE(TapPopup("ButtonCancel"));
  EXPECT_EQ(Popup(), nullptr);
  EXPECT_FALSE(info->closing());
  EXPECT_FALSE(info->askingGiveUp());
  EXPECT_EQ(gameOvers, 0);

  // OK with no map running: the window closes and nothing is ended in its place.
  EXPECT_TRUE(Tap(root.Path() + "/Window/ButtonGiveUp"));
  Step(3);
  EXPECT_TRUE(TapPopup("ButtonOK"));
  EXPECT_EQ(gameOvers, 0);
  EXPECT_EQ(UISystem::Get<UISystemRealmInfo>(), nullptr);
  // openGameOver holds a reference to the local gameOvers, so the hook has to go before the test
  // returns.
  RealmModeHooks::Reset();
}

TEST_F(RealmDashboardTest, TheRunInfoClosesFromItsBackgroundAndItsCloseButton) {
  for (const bool background : {true, false}) {
    SCOPED_TRACE(background);
    UISystemRealmInfo::Show();
    Step(3);
    auto* info = UISystem::Get<UISystemRealmInfo>();
    ASSERT_NE(info, nullptr);
    if (background) {
      // Beside the window, near the screen's corner.
      UITestDriver::TapPoint({4.0f, 4.0f});
      Step();
    } else {
      EXPECT_TRUE(Tap(info->gameObject().Path() + "/Window/ButtonClose"));
    }
    // Set as soon as the window starts to close. The steps below let it finish, so the second pass
    // opens a new window and does not meet the old one.
    EXPECT_TRUE(info->closing());
    Step(25);
    EXPECT_EQ(UISystem::Get<UISystemRealmInfo>(), nullptr);
  }
}

}  // namespace
