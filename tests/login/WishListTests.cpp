// The summon wish list after a login against the scripted servers, opened from the
// summon hall's button: the rows in the server's order with only their usable places,
// the folded candidate panel and the taps that unfold, switch and edit it, the long
// press that opens a hero's details instead, the full list, and the one update request
// the close sends.

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "hub/UISystemCastle.h"
#include "login/CastleRoadFixture.h"
#include "login/SummonScreensFixture.h"
#include "model/WishListTeamInstance.h"
#include "net/NetReader.h"
#include "net/ServerReplication.h"
#include "net/ServerRequest.h"
#include "platform/FakeClock.h"
#include "platform/Text.h"
#include "platform/UITestDriver.h"
#include "state/LocalPlayer.h"
#include "summon/SummonComponents.h"
#include "summon/UISystemSummon.h"
#include "summon/UISystemWishList.h"
#include "support/SampleTables.h"
#include "tables/PawnTable.h"
#include "tables/SummonPoolTable.h"
#include "ui/framework/RegisteredScreen.h"
#include "ui/framework/UISystemPopupBox.h"

namespace wish_list_tests {

constexpr uint16_t kAlertNotify = 1165;
constexpr uint16_t kWishListUpdate = 189;

constexpr const char* kTexts =
    "faction_name_1=Ember\nfaction_name_3=Tide\nfaction_name_4=Dawn\nwishlist_teamfull=Full\n";
constexpr const char* kAccount =
    "{mCreateDay=-10 mCurrentChapter=1005 mLevel=30 mMoney=[5000, 5000] mSummon=[10, 10] mGuideStep=5}";

using DataStructure::WishListTeamInstance;

// Pool 2's candidates for these tests. Rates by rarity 1 to 10: the lowest positive one
// decides; only rarity 5 makes a candidate.
void SetCandidatePool(const std::vector<std::pair<int32_t, int32_t>>& kindAndLowestRarity) {
  const auto pool = SummonPoolTable::Get(UISystemWishList::kCandidatePool);
  ASSERT_NE(pool, nullptr);
  pool->mEntries.clear();
  for (const auto& [kind, rarity] : kindAndLowestRarity) {
    SummonPoolTable::Entry entry;
    entry.mPawn = kind;
    if (rarity > 0) entry.mRarityRates[static_cast<size_t>(rarity - 1)] = 10;
    pool->mEntries.insert_or_assign(kind, entry);
  }
}

class WishListTest : public SummonScreensFixture {
 protected:
  WishListTest() : SummonScreensFixture(kTexts) {
    RegisteredScreen::RegisterShow("UISystemPawnHandbookDetail",
                                   [this](const RegisteredScreen::ShowArguments& a) { detailOpened.push_back(a); });
  }
  ~WishListTest() override {
    RegisteredScreen::RegisterShow("UISystemPawnHandbookDetail", nullptr);
    RegisteredScreen::RegisterShow("UISystemSummon", nullptr);
    RegisteredScreen::RegisterShow("UISystemWishList", nullptr);
    ServerReplication::Reset();
    Clock::InstallSystem();
  }

  // Logs in, delivers the wish lists, opens the hall from the tray and the wish list
  // from the hall's button.
  UISystemWishList* Open(const std::string& wishes) {
    world = &LogIn(kAccount);
    StepUntil([&] {
      UISystemCastle* hub = UISystem::Get<UISystemCastle>();
      return hub && hub->loadFinish();
    });
    (void)world->Expect(kAlertNotify);
    DeliverWishes(wishes);
    EXPECT_TRUE(UITestDriver::TapPath("Canvas/SystemTray/ButtonLayout/ButtonSummon"));
    StepUntil([] {
      UISystemSummon* hall = UISystem::Get<UISystemSummon>();
      return hall && hall->LoadFinish();
    });
    (void)Sent();
    EXPECT_TRUE(UITestDriver::TapPath("Canvas/Summon/ButtonRoot/ButtonWishList"));
    StepUntil([] { return UISystem::Get<UISystemWishList>() != nullptr; });
    Step(5);
    return UISystem::Get<UISystemWishList>();
  }
  void DeliverWishes(const std::string& wishes) {
    Deliver(*world, worldProxy, FindServerMessage("WishLoad")->encode(ParseWireValue("{wishes=[" + wishes + "]}")));
  }
  // Every frame the client sent up to now, marked off by an alert request of ours.
  std::vector<ReceivedFrame> Sent() {
    ServerRequest::AlertNotifyRequest();
    Step();
    std::vector<ReceivedFrame> frames;
    for (ReceivedFrame frame = world->Receive(); frame.id != kAlertNotify; frame = world->Receive())
      frames.push_back(std::move(frame));
    return frames;
  }
  // The i32 fields of each update request sent since the last look.
  std::vector<std::vector<int32_t>> SentUpdates() {
    std::vector<std::vector<int32_t>> updates;
    for (const ReceivedFrame& frame : Sent()) {
      if (frame.id != kWishListUpdate) continue;
      const std::vector<uint8_t> body(frame.body().begin(), frame.body().end());
      NetReader reader(body);
      std::vector<int32_t> fields;
      while (reader.Remaining() >= 4) fields.push_back(reader.ReadI32());
      EXPECT_EQ(reader.Remaining(), 0u);
      updates.push_back(std::move(fields));
    }
    return updates;
  }

  static std::string RowPath(int slot) { return "Window/Scroll/Viewport/Layout/Team" + std::to_string(slot); }
  static std::string PlacePath(int slot, int place) {
    return RowPath(slot) + "/Viewport/TeamLayout/Pawn" + std::to_string(place);
  }
  bool Tap(const UISystem& screen, const std::string& path) {
    const bool found = UITestDriver::TapPath(screen.gameObject().Path() + "/" + path);
    Step();
    return found;
  }
  // The kinds the row's places show, in order.
  static std::vector<int32_t> Places(const UISystemWishList& screen, int slot) {
    std::vector<int32_t> kinds;
    for (const auto& place : screen.rivalEntries()[static_cast<size_t>(slot)]->pawns())
      kinds.push_back(place->pawnId());
    return kinds;
  }
  // The shown candidates: kind and whether it is highlighted.
  static std::vector<std::pair<int32_t, bool>> Candidates(const UISystemWishList& screen) {
    std::vector<std::pair<int32_t, bool>> shown;
    for (const auto& entry : screen.standbyPawn()->pawns())
      if (entry->object() && entry->object()->activeSelf()) {
        GameObject* highlight = entry->object()->Find("HighlightTemplate");
        shown.emplace_back(entry->pawnId(), highlight && highlight->activeSelf());
      }
    return shown;
  }
  static GameObject* CandidateOf(const UISystemWishList& screen, int32_t kind) {
    for (const auto& entry : screen.standbyPawn()->pawns())
      if (entry->pawnId() == kind && entry->object() && entry->object()->activeSelf()) return entry->object();
    return nullptr;
  }
  // Presses the candidate for the given frames of 0.1 s, then releases it.
  void Hold(const UISystemWishList& screen, int32_t kind, int frames) {
    GameObject* candidate = CandidateOf(screen, kind);
    ASSERT_NE(candidate, nullptr) << kind;
    glm::vec2 point;
    ASSERT_TRUE(UITestDriver::ScreenCenter(*candidate, point));
    UITestDriver::PointerDown(point);
    Step(frames);
    UITestDriver::PointerUp(point);
    Step();
  }
  static float PanelScaleY(const UISystemWishList& screen) {
    return screen.standbyPawn()->root()->transform().localScale().y;
  }
  static const WishListTeamInstance& Wishes(int32_t faction) { return LocalPlayer::wishListTeams().at(faction); }

  TestConnection* world = nullptr;
  std::vector<RegisteredScreen::ShowArguments> detailOpened;
};

// ---- Candidates -----------------------------------------------------------------------------

TEST(WishListCandidatesTest, OnlyRarityFiveHeroesOfTheFiveFactionsOriginThreeFirstThenByKind) {
  LoadSampleTables();
  // Blue 107 (origin 1), 108 (origin 2), 109 (origin 3); Yellow 110 (origin 3), 111
  // (origin 2); 112 is made factionless; 999 has no hero row; 103 is pulled at rarity 4
  // and 104 at no rarity at all.
  PawnTable::Get(112)->mFaction = Faction::All;
  SetCandidatePool({{108, 5}, {111, 5}, {107, 5}, {103, 4}, {109, 5}, {112, 5}, {999, 5}, {110, 5}, {104, 0}});
  const UISystemWishList::CandidateLists lists = UISystemWishList::BuildCandidateLists();
  const UISystemWishList::CandidateLists expected{{{}, {}, {109, 107, 108}, {110, 111}, {}}};
  EXPECT_EQ(lists, expected);
}

// ---- The screen -----------------------------------------------------------------------------

// Blue: three places, 108 in the second and 107 stored beyond them; Red: two places, no
// candidates; Yellow: one empty place.
constexpr const char* kWishes =
    "{mFaction=3 mCapacity=3 mPawnid=[0, 108, 0, 107, 0, 0]}, {mFaction=1 mCapacity=2 mPawnid=[101]}, "
    "{mFaction=4 mCapacity=1 mPawnid=[0]}";

TEST_F(WishListTest, RowsKeepTheServerOrderShowOnlyUsablePlacesAndThePanelStartsFolded) {
  LoadSampleTables();
  SetCandidatePool({{107, 5}, {108, 5}, {109, 5}, {110, 5}, {111, 5}});
  UISystemWishList* screen = Open(kWishes);
  ASSERT_NE(screen, nullptr);
  ASSERT_EQ(screen->rivalEntries().size(), 3u);
  struct Row {
    int32_t faction;
    const char* name;
    std::vector<int32_t> places;
  };
  const Row rows[] = {{3, "Tide", {0, 108, 0}}, {1, "Ember", {101, 0}}, {4, "Dawn", {0}}};
  for (int slot = 0; slot < 3; ++slot) {
    SCOPED_TRACE(slot);
    const Row& row = rows[slot];
    EXPECT_EQ(screen->rivalEntries()[static_cast<size_t>(slot)]->faction(), row.faction);
    Text* name = screen->gameObject().GetComponentAt<Text>(RowPath(slot) + "/Faction");
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->text(), row.name);
    EXPECT_EQ(Places(*screen, slot), row.places);
    for (size_t place = 0; place < row.places.size(); ++place) {
      GameObject* object = screen->gameObject().Find(PlacePath(slot, static_cast<int>(place)));
      ASSERT_NE(object, nullptr);
      EXPECT_TRUE(object->activeInHierarchy());
      EXPECT_EQ(object->Find("Placeholder")->activeSelf(), row.places[place] == 0);
      EXPECT_EQ(object->Find("Icon")->activeSelf(), row.places[place] != 0);
    }
  }
  EXPECT_FALSE(screen->gameObject().Find("Window/Scroll/Viewport/Layout/TeamTemplate")->activeSelf());
  EXPECT_EQ(PanelScaleY(*screen), 0.0f);
  EXPECT_EQ(screen->standbyPawn()->faction(), UISystemWishList::mcInvalidFaction);
  EXPECT_TRUE(Candidates(*screen).empty());

  // Closing untouched lists sends nothing, and the hall shows its shop effect again.
  EXPECT_TRUE(Tap(*screen, "Window/ButtonClose"));
  Step(3);
  EXPECT_TRUE(SentUpdates().empty());
  GameObject* effect = UISystem::Get<UISystemSummon>()->gameObject().Find("ButtonRoot/ButtonShop/Icon/IconEffect");
  ASSERT_NE(effect, nullptr);
  EXPECT_TRUE(effect->activeSelf());
}

TEST_F(WishListTest, TapsUnfoldSwitchAndEditTheListsAndTheCloseSendsTheChangedOnesOnce) {
  LoadSampleTables();
  SetCandidatePool({{107, 5}, {108, 5}, {109, 5}, {110, 5}, {111, 5}});
  UISystemWishList* screen = Open(kWishes);
  ASSERT_NE(screen, nullptr);

  // The first tap, on a filled place, only unfolds the panel on its faction.
  EXPECT_TRUE(Tap(*screen, PlacePath(0, 1)));
  Step(3);
  EXPECT_EQ(PanelScaleY(*screen), 1.0f);
  EXPECT_EQ(screen->standbyPawn()->faction(), 3);
  using Shown = std::vector<std::pair<int32_t, bool>>;
  EXPECT_EQ(Candidates(*screen), (Shown{{109, false}, {107, false}, {108, true}}));
  EXPECT_EQ(Places(*screen, 0), (std::vector<int32_t>{0, 108, 0}));
  // An empty place of the shown faction does nothing; a second tap on the filled one
  // takes its hero off.
  EXPECT_TRUE(Tap(*screen, PlacePath(0, 0)));
  EXPECT_EQ(Places(*screen, 0), (std::vector<int32_t>{0, 108, 0}));
  EXPECT_TRUE(Tap(*screen, PlacePath(0, 1)));
  EXPECT_EQ(Places(*screen, 0), (std::vector<int32_t>{0, 0, 0}));
  EXPECT_EQ(Candidates(*screen), (Shown{{109, false}, {107, false}, {108, false}}));

  // Taps on candidates fill the first empty place and take a listed hero off; 107,
  // stored beyond the capacity, is not found there.
  Hold(*screen, 108, 0);
  Hold(*screen, 107, 4);  // 0.4 s is still a tap
  Hold(*screen, 109, 0);
  EXPECT_EQ(Places(*screen, 0), (std::vector<int32_t>{108, 107, 109}));
  Hold(*screen, 108, 0);
  EXPECT_EQ(Places(*screen, 0), (std::vector<int32_t>{0, 107, 109}));
  EXPECT_EQ(Candidates(*screen), (Shown{{109, true}, {107, true}, {108, false}}));

  // Holding longer than 0.5 s opens the hero's details and changes nothing.
  Hold(*screen, 109, 6);
  ASSERT_EQ(detailOpened.size(), 1u);
  EXPECT_EQ(detailOpened[0].value0, 109);
  EXPECT_EQ(detailOpened[0].value1, UISystemWishList::mcMinSummonRarity);
  EXPECT_EQ(detailOpened[0].value2, UISystemWishList::kHandbookViewPawn);
  EXPECT_EQ(Places(*screen, 0), (std::vector<int32_t>{0, 107, 109}));

  // A place of another row switches the panel to that faction without editing.
  EXPECT_TRUE(Tap(*screen, PlacePath(2, 0)));
  EXPECT_EQ(screen->standbyPawn()->faction(), 4);
  EXPECT_EQ(Candidates(*screen), (Shown{{110, false}, {111, false}}));
  Hold(*screen, 110, 0);
  EXPECT_EQ(Places(*screen, 2), (std::vector<int32_t>{110}));
  // The list is full: a message with OK only, and nothing changes.
  Hold(*screen, 111, 0);
  EXPECT_EQ(TopPopupText(), "Full");
  UISystemPopupBox* box = UISystem::Get<UISystemPopupBox>();
  ASSERT_NE(box, nullptr);
  EXPECT_FALSE(box->gameObject().Find("Window/ButtonLayout/ButtonCancel")->activeInHierarchy());
  EXPECT_EQ(Places(*screen, 2), (std::vector<int32_t>{110}));
  EXPECT_EQ(Wishes(4).mPawnid[0], 110);
  TapPopupOK();
  EXPECT_TRUE(SentUpdates().empty()) << "nothing goes out before the close";

  EXPECT_TRUE(Tap(*screen, "Window/ButtonClose"));
  Step(3);
  // Blue and Yellow changed, Red did not: one request, in the server's order, each with
  // only its usable places.
  const auto updates = SentUpdates();
  ASSERT_EQ(updates.size(), 1u);
  EXPECT_EQ(updates[0], (std::vector<int32_t>{2, 3, 3, 0, 107, 109, 4, 1, 110}));
  EXPECT_FALSE(Wishes(3).dirty());
  EXPECT_FALSE(Wishes(4).dirty());
}

TEST_F(WishListTest, AHeroAddedAndTakenOffAgainStillSendsItsList) {
  LoadSampleTables();
  SetCandidatePool({{110, 5}, {111, 5}});
  UISystemWishList* screen = Open(kWishes);
  ASSERT_NE(screen, nullptr);
  EXPECT_TRUE(Tap(*screen, PlacePath(2, 0)));
  Step(3);  // the panel unfolds
  Hold(*screen, 111, 0);
  EXPECT_EQ(Places(*screen, 2), (std::vector<int32_t>{111}));
  Hold(*screen, 111, 0);
  EXPECT_EQ(Places(*screen, 2), (std::vector<int32_t>{0}));
  EXPECT_TRUE(Tap(*screen, "Window/ButtonClose"));
  Step(3);
  const auto updates = SentUpdates();
  ASSERT_EQ(updates.size(), 1u);
  EXPECT_EQ(updates[0], (std::vector<int32_t>{1, 4, 1, 0}));
}

// A load whose count overruns its body adds no list; a later load replaces the list of
// its faction in place.
TEST_F(WishListTest, WishLoadChecksItsCountAndReplacesAFactionInPlace) {
  world = &LogIn(kAccount);
  Step(2);
  DeliverWishes("{mFaction=3 mCapacity=3 mPawnid=[109]}, {mFaction=1 mCapacity=2}");
  DeliverWishes("{mFaction=3 mCapacity=4 mPawnid=[0, 110]}");
  std::vector<int32_t> order;
  for (const auto& [faction, team] : LocalPlayer::wishListTeams()) order.push_back(faction);
  EXPECT_EQ(order, (std::vector<int32_t>{3, 1}));
  EXPECT_EQ(Wishes(3).mCapacity, 4);
  EXPECT_EQ(Wishes(3).mPawnid[1], 110);
  // A count of 2 with one 32-byte list after it: the connection's read failure, and no
  // list is added.
  TestFrame cut(188);
  cut.I32(2).I32(5).I32(6);
  for (int i = 0; i < 6; ++i) cut.I32(112);
  Deliver(*world, worldProxy, cut);
  EXPECT_EQ(LocalPlayer::wishListTeams().count(5), 0u);
  EXPECT_EQ(LocalPlayer::wishListTeams().size(), 2u);
  EXPECT_FALSE(LogLinesHolding("does not fit").empty());
}

}  // namespace wish_list_tests
