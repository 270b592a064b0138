// The Legion barracks on its scene over the sample tables, the Legion cache fed with the
// server's frames: the list's order, labels and marks; the drop rules (a refused kind
// even onto the slot it would take, a dead hero refused, swaps and removals of dead
// heroes, a drop on its own slot); drags through the event system and the one active
// team sync on close, none without an edit; the class filter; the screens it opens.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "LegionScreenFixture.h"
#include "core/TextFormat.h"
#include "model/LegionLoadoutView.h"
#include "model/LegionPawnView.h"
#include "model/PowerRatingHelper.h"
#include "modes/legion/LegionComponents.h"
#include "modes/legion/UISystemLegionBarracks.h"
#include "net/NetReader.h"
#include "net/ServerReplication.h"
#include "net/ServerRequest.h"
#include "platform/Clock.h"
#include "platform/FakeClock.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/PointerEventData.h"
#include "platform/RectTransform.h"
#include "platform/SceneManager.h"
#include "platform/Text.h"
#include "state/LocalLegion.h"
#include "state/LocalPlayer.h"
#include "state/LocalPlayerTestWire.h"
#include "support/PawnListingIds.h"
#include "support/SampleTables.h"
#include "support/WorldLink.h"
#include "ui/framework/RegisteredScreen.h"
#include "ui/framework/ScreenFixture.h"
#include "ui/framework/UISystemPopupBox.h"
#include "ui/widgets/UIModulePawnListing.h"
#include "ui/widgets/UIWidgetsComponents.h"

namespace legion_barracks_tests {

constexpr int64_t kNow = 1'767'000'000;
constexpr uint16_t kParticipant = 2211, kLegionPawnLoad = 2222, kActiveTeamSync = 2230;

struct Hero {
  int32_t id;
  int32_t kind;  // sample kinds 101 to 112: base class (kind - 101) % 3 + 1
  bool dead = false;
  float life = 1.0f;
  int16_t limitBreaks = 0;
};

// Heroes 1 to 6: kinds 101 (class 1), 102 (2), 103 (3), 104 (1), a second 101 (7), and
// a dead 105 (2); hero 3 is low on life, hero 2 a little hurt.
const std::vector<Hero> kHeroes{{1, 101}, {2, 102, false, 0.8f}, {3, 103, false, 0.2f}, {4, 104},
                                {7, 101}, {6, 105, true, 0.0f}};

class LegionBarracksTest : public ScreenTest {
 protected:
  LegionBarracksTest() {
    StartLegionScreens(
        mClock, kNow,
        "legion_pawn_dead=Dead\nlegion_same_kind_pawn_in_team=Same kind\nlegion_alive_count_format=Alive {0}/{1}\n"
        "barracks_filter_all=All\n");
    ServerRequest::SetInputBlocker([](PlayerMessage, bool, float) {});
    GameObject* caches = GameObject::Create("Caches");
    SceneManager::KeepAcrossScenes(caches);
    (void)caches->AddComponent<LocalPlayer>();
    (void)caches->AddComponent<LocalLegion>();
    LocalPlayer::Clear();
    LocalLegion::ClearAll();
    for (const char* type : {"UISystemLegionPawn", "UISystemLegionTeamSettings"})
      RegisteredScreen::RegisterShow(type, [this, name = std::string(type)](const RegisteredScreen::ShowArguments& a) {
        mOpened.push_back(name + ":" + std::to_string(a.value0));
      });
  }
  void SetUp() override { test_support::ConnectWorld(mServer, mWorld, mClient); }
  ~LegionBarracksTest() override {
    UISystem::CloseAll();
    Step(25);
    RegisteredScreen::RestoreShows(mShows);
    ServerRequest::SetInputBlocker(nullptr);
    ServerProxyManager::DisconnectWithWorldServer();
    mWorld.Update(0.0f);
    mWorld.Update(0.0f);
    LocalLegion::ClearAll();
    LocalPlayer::Clear();
    ServerReplication::Reset();
    Clock::InstallSystem();
  }

  // ---- The server's Legion records, through the world connection's handlers ----------
  void Deliver(const TestFrame& frame) { mWorld.OnReceive(frame.bytes()); }
  void LoadLegion(const std::vector<Hero>& heroes, std::array<int32_t, 4> active) {
    TestFrame load(kLegionPawnLoad);
    load.I16(static_cast<int16_t>(heroes.size()));
    for (const Hero& h : heroes) {
      wire::Add(load, wire::Hero{.id = h.id, .kind = h.kind, .rarity = 3, .limitBreaks = h.limitBreaks, .level = 10});
      load.U8(h.dead ? 1 : 0).F32(h.life).I32(0).I32(0).I32(0).I16(0);
    }
    Deliver(load);
    SetTeam(active);
    ASSERT_EQ(LocalLegion::pawnCount(), static_cast<int32_t>(heroes.size()));
  }
  void SetTeam(std::array<int32_t, 4> active) {
    TestFrame participant(kParticipant);
    participant.I32(4711).I32(300).I64(kNow + 86400);
    for (int32_t id : active) participant.I32(id);
    Deliver(participant);
  }
  static std::array<int32_t, 4> Team() { return LocalLegion::playerInfo().mActivePawns; }

  // ---- The screen ------------------------------------------------------------------------
  UISystemLegionBarracks* Open() {
    UISystemLegionBarracks::Show();
    Step(5);
    UISystemLegionBarracks* barracks = UISystemLegionBarracks::Current();
    EXPECT_NE(barracks, nullptr);
    return barracks;
  }
  static UIModulePawnListing::PawnEntry* EntryOf(const UIModulePawnListing* list, int32_t id) {
    return test_support::EntryOf(list, id);
  }
  // The heroes of the list whose entry carries the named mark.
  static std::vector<int32_t> Marked(const UIModulePawnListing* list, const char* mark) {
    std::vector<int32_t> ids;
    if (list)
      for (const auto& entry : list->Entries())
        if (entry->mPawn && entry->object() && entry->object()->Find(mark)) ids.push_back(entry->mPawn->id());
    std::sort(ids.begin(), ids.end());
    return ids;
  }
  static GameObject* Slot(const UISystemLegionBarracks& barracks, int slot) {
    UIModulePawnListing::PawnEntry* entry = barracks.partyList()->GetEntry(slot);
    return entry ? entry->eventTarget() : nullptr;
  }
  // What the lists hand the screen for a drop: the dragged entry's object.
  static PointerEventData DragOf(const UIModulePawnListing* list, int32_t id) {
    PointerEventData data;
    if (UIModulePawnListing::PawnEntry* entry = EntryOf(list, id)) data.pointerDrag = Ref<GameObject>(entry->object());
    return data;
  }
  // A player's drag: down on one object, moved in steps (by way of a point `detour`
  // pixels off, so that a drag back onto its start is no tap), released over the other.
  void DragOnto(const GameObject* from, const GameObject* to, const std::function<void()>& midway = {},
                glm::vec2 detour = glm::vec2(0.0f)) {
    glm::vec2 a{0.0f}, b{0.0f};
    ASSERT_TRUE(from && UITestDriver::ScreenCenter(*from, a));
    ASSERT_TRUE(to && UITestDriver::ScreenCenter(*to, b));
    const glm::vec2 via = (a + b) * 0.5f + detour;
    UITestDriver::PointerDown(a);
    Step(1, 0.02f);
    for (int i = 1; i <= 8; ++i) {
      const float t = static_cast<float>(i % 4 == 0 ? 4 : i % 4) / 4.0f;
      UITestDriver::PointerMove(i <= 4 ? a + (via - a) * t : via + (b - via) * t);
      Step(1, 0.1f);
    }
    if (midway) midway();
    UITestDriver::PointerUp(b);
    Step(1, 0.02f);
  }
  static std::string PopupText() {
    UISystemPopupBox* box = UISystem::Get<UISystemPopupBox>();
    const Text* text = box ? box->gameObject().GetComponentAt<Text>("Window/TextField") : nullptr;
    return text ? text->text() : "";
  }
  void DismissPopup() {
    if (UISystemPopupBox* box = UISystem::Get<UISystemPopupBox>()) box->Close(0.0f);
    Step(3);
  }
  // The active team syncs sent since the last look, as their four ids.
  std::vector<std::array<int32_t, 4>> TeamSyncs() {
    std::vector<std::array<int32_t, 4>> syncs;
    for (const ReceivedFrame& frame : test_support::SentSinceLastLook(mWorld, *mClient)) {
      if (frame.id != kActiveTeamSync) continue;
      EXPECT_EQ(frame.body().size(), 16u) << "four ids, no count";
      NetReader reader(frame.body());
      std::array<int32_t, 4> ids{};
      for (int32_t& id : ids) id = reader.ReadI32();
      syncs.push_back(ids);
    }
    return syncs;
  }
  void Close(UISystemLegionBarracks& barracks) {
    ASSERT_TRUE(Tap(barracks.gameObject().Path() + "/Window/ButtonClose"));
    Step(25);
    EXPECT_EQ(UISystemLegionBarracks::Current(), nullptr);
  }

  std::shared_ptr<FakeClock> mClock = std::make_shared<FakeClock>();
  TestServer mServer;
  TestConnection* mClient = nullptr;
  TcpServerProxy& mWorld = ServerProxyManager::worldServerProxy();
  RegisteredScreen::SavedShows mShows = RegisteredScreen::SaveShows();
  std::vector<std::string> mOpened;
};

TEST_F(LegionBarracksTest, TheListPutsTheTeamFirstAndItsLabelsAndMarksShowLifeAndDeath) {
  LoadLegion(kHeroes, {3, 0, 6, 1});
  UISystemLegionBarracks* barracks = Open();
  ASSERT_NE(barracks, nullptr);
  EXPECT_EQ(test_support::ShownIds(barracks->partyList()), (std::vector<int32_t>{3, 0, 6, 1}));
  EXPECT_EQ(test_support::ListedIds(barracks->mainList()), (std::vector<int32_t>{3, 6, 1, 2, 4, 7}));
  const GameObject& root = barracks->gameObject();
  EXPECT_EQ(root.GetComponentAt<Text>("Window/AliveCount/Count")->text(), "Alive 5/6");

  // Every hero's power counts, the dead one's too.
  float living = 0.0f;
  for (const auto& pawn : LocalLegion::GetPawns())
    if (!pawn->dead()) living += PowerRatingHelper::GetPowerRatingOf(*pawn, pawn->loadout().get());
  const auto dead = LocalLegion::GetLegionPawn(6);
  const float fallen = PowerRatingHelper::GetPowerRatingOf(*dead, dead->loadout().get());
  ASSERT_GT(fallen, 0.0f);
  EXPECT_EQ(UISystemLegionBarracks::TotalPower(), static_cast<int64_t>(living + fallen));
  EXPECT_EQ(root.GetComponentAt<Text>("Window/PowerRating/Power")->text(),
            TextFormat::Format("{0:N0}", UISystemLegionBarracks::TotalPower()));

  // On duty: the living team heroes only; the dead hero is marked fallen in both lists;
  // every living hero carries its bar, full at full life, the low one in its warning
  // colour.
  EXPECT_EQ(Marked(barracks->mainList(), "OnDuty"), (std::vector<int32_t>{1, 3}));
  EXPECT_EQ(Marked(barracks->mainList(), "Fallen"), (std::vector<int32_t>{6}));
  EXPECT_EQ(Marked(barracks->partyList(), "Fallen"), (std::vector<int32_t>{6}));
  EXPECT_EQ(Marked(barracks->mainList(), "Life"), (std::vector<int32_t>{1, 2, 3, 4, 7}));
  EXPECT_EQ(Marked(barracks->partyList(), "Life"), (std::vector<int32_t>{1, 3}));
  EXPECT_FLOAT_EQ(EntryOf(barracks->mainList(), 1)->object()->GetComponentAt<Image>("Life/Fill")->fillAmount(), 1.0f);
  const GameObject* bar = EntryOf(barracks->mainList(), 3)->object()->Find("Life");
  EXPECT_TRUE(bar->Find("Low")->activeSelf());
  EXPECT_FALSE(bar->Find("Fill")->activeSelf());
  EXPECT_FLOAT_EQ(bar->Find("Low")->GetComponent<Image>()->fillAmount(), 0.2f);
  EXPECT_TRUE(EntryOf(barracks->mainList(), 2)->object()->Find("Life/Fill")->activeSelf());

  // A hero's tap opens its Legion page, an empty slot's nothing; the settings button
  // opens the team settings.
  TapOn(*EntryOf(barracks->mainList(), 4)->eventTarget());
  TapOn(*Slot(*barracks, 0));
  TapOn(*Slot(*barracks, 1));
  ASSERT_TRUE(Tap(root.Path() + "/Window/TeamSection/ButtonSettings"));
  EXPECT_EQ(mOpened,
            (std::vector<std::string>{"UISystemLegionPawn:4", "UISystemLegionPawn:3", "UISystemLegionTeamSettings:0"}));
}

// The bar hangs under the card, clear of its star row, and under the limit-break plate of
// a card that shows one, in the team's larger slots as in the list.
TEST_F(LegionBarracksTest, TheLifeBarHidesNeitherTheStarsNorTheLimitBreakPlate) {
  LoadLegion({{1, 101, false, 0.5f}, {2, 102, false, 1.0f, 2}}, {1, 2, 0, 0});
  UISystemLegionBarracks* barracks = Open();
  ASSERT_NE(barracks, nullptr);
  const auto bounds = [](const GameObject& card, const char* path) {
    glm::vec2 corners[4];
    card.GetComponentAt<RectTransform>(path)->GetWorldCorners(corners);
    return std::pair{corners[0].y, corners[1].y};  // bottom, top
  };
  for (const UIModulePawnListing* list : {barracks->partyList(), barracks->mainList()}) {
    for (int32_t id : {1, 2}) {
      const GameObject& card = *EntryOf(list, id)->object();
      const float barTop = bounds(card, "Life").second;
      EXPECT_LT(barTop, bounds(card, "StarGrid").first) << id;
      const Image* plate = card.GetComponentAt<Image>("NameBg");
      ASSERT_EQ(plate->enabled(), id == 2) << "only the limit-broken hero shows the plate";
      if (id == 2) {
        EXPECT_LT(barTop, bounds(card, "NameBg").first);
      }
    }
  }
}

TEST_F(LegionBarracksTest, TheComparerTakesTeamSlotsFirstThenIdsAndAnEmptySlotNamesNoHero) {
  LoadLegion(kHeroes, {4, 0, 2, 0});
  const auto hero = [](int32_t id) -> DragTeamScreen::PawnPtr { return LocalLegion::GetLegionPawn(id); };
  struct Case {
    int32_t a, b;
    int expected;
  };
  for (const Case& c : std::vector<Case>{{4, 2, -1}, {2, 4, 1}, {2, 1, -1}, {7, 1, 1}, {1, 7, -1}, {3, 3, 0}})
    EXPECT_EQ(UISystemLegionBarracks::Comparer(hero(c.a), hero(c.b)), c.expected) << c.a << " vs " << c.b;
  EXPECT_EQ(UISystemLegionBarracks::Comparer(hero(1), nullptr), -1);
  for (const auto& [id, slot] : std::vector<std::pair<int32_t, int16_t>>{{4, 0}, {2, 2}, {1, -1}, {0, -1}, {-4, -1}})
    EXPECT_EQ(UISystemLegionBarracks::IndexInCurrentTeam(id), slot) << id;
}

// Each drop from the team {1, 0, 6, 3} (6 dead) or another: the hero, the list it comes
// from, where it lands (a slot, or -1 for the list's drop box), and what the team, the
// popup and the edit mark are after it.
constexpr std::array<int32_t, 4> kStart{1, 0, 6, 3};
struct Drop {
  const char* what;
  std::array<int32_t, 4> start;
  int32_t hero;
  bool fromTeam;
  int32_t target;
  std::array<int32_t, 4> team;
  std::string popup;
  bool edited;
};

TEST_F(LegionBarracksTest, DropsFollowTheTeamRules) {
  const std::vector<Drop> drops{
      {"a new hero on an empty slot", kStart, 2, false, 1, {1, 2, 6, 3}, "", true},
      {"a new hero on an occupied slot replaces its hero", kStart, 4, false, 3, {1, 0, 6, 4}, "", true},
      {"a second hero of a kind on that kind's own slot", kStart, 7, false, 0, {1, 0, 6, 3}, "Same kind", false},
      {"a second hero of a kind on another slot", kStart, 7, false, 1, {1, 0, 6, 3}, "Same kind", false},
      {"a dead hero from the list", {1, 0, 0, 3}, 6, false, 1, {1, 0, 0, 3}, "Dead", false},
      {"a team hero on its own slot", kStart, 3, true, 3, {1, 0, 6, 3}, "", false},
      {"a team hero from the list on its own slot", kStart, 1, false, 0, {1, 0, 6, 3}, "", false},
      {"a dead team hero onto another slot", kStart, 6, true, 0, {6, 0, 1, 3}, "", true},
      {"a team hero onto an empty slot", kStart, 3, true, 1, {1, 3, 6, 0}, "", true},
      {"a dead team hero back to the list", kStart, 6, true, -1, {1, 0, 0, 3}, "", true},
      {"a hero of the list on the list", kStart, 2, false, -1, {1, 0, 6, 3}, "", false},
  };
  LoadLegion(kHeroes, kStart);
  for (const Drop& d : drops) {
    SCOPED_TRACE(d.what);
    SetTeam(d.start);
    UISystemLegionBarracks* barracks = Open();
    ASSERT_NE(barracks, nullptr);
    const UIModulePawnListing* from = d.fromTeam ? barracks->partyList() : barracks->mainList();
    PointerEventData data = DragOf(from, d.hero);
    ASSERT_TRUE(data.pointerDrag);
    if (d.target >= 0) barracks->OnDropOnPartySlot(data, d.target);
    else barracks->OnDropOnMainList(data);
    Step(3);
    EXPECT_EQ(Team(), d.team);
    EXPECT_EQ(barracks->partyDirty(), d.edited);
    EXPECT_EQ(test_support::ShownIds(barracks->partyList()), std::vector<int32_t>(d.team.begin(), d.team.end()));
    EXPECT_EQ(PopupText(), d.popup);
    DismissPopup();
    UISystem::CloseAll();
    Step(25);
  }
}

TEST_F(LegionBarracksTest, DragsEditTheTeamAndCloseSendsItOnceWhileNoEditSendsNothing) {
  LoadLegion(kHeroes, {1, 0, 6, 0});
  UISystemLegionBarracks* barracks = Open();
  ASSERT_NE(barracks, nullptr);
  UIModulePawnListing* list = barracks->mainList();
  UIModulePawnListing* team = barracks->partyList();

  // No edit: a drop on the hero's own slot, a refused hero, a list hero on the list.
  DragOnto(Slot(*barracks, 0), Slot(*barracks, 0), {}, {0.0f, -150.0f});
  DragOnto(EntryOf(list, 7)->eventTarget(), Slot(*barracks, 1));
  EXPECT_EQ(PopupText(), "Same kind");
  DismissPopup();
  EXPECT_FALSE(barracks->partyDirty());
  EXPECT_TRUE(mOpened.empty()) << "drags are not taps";
  UITestDriver::TapPoint({4.0f, 4.0f});  // the background, outside the window
  Step(25);
  EXPECT_EQ(UISystemLegionBarracks::Current(), nullptr);
  EXPECT_TRUE(TeamSyncs().empty());

  barracks = Open();
  ASSERT_NE(barracks, nullptr);
  list = barracks->mainList();
  team = barracks->partyList();
  // While a list hero is dragged every slot takes drops, and only then.
  const auto slotsOpen = [&] {
    return std::all_of(team->Entries().begin(), team->Entries().end(),
                       [](const auto& entry) { return entry->mDropboxActive; });
  };
  bool openWhileDragging = false;
  DragOnto(EntryOf(list, 2)->eventTarget(), Slot(*barracks, 1), [&] { openWhileDragging = slotsOpen(); });
  EXPECT_TRUE(openWhileDragging);
  EXPECT_FALSE(slotsOpen());
  EXPECT_EQ(Team(), (std::array<int32_t, 4>{1, 2, 6, 0}));

  // A slot's hero dragged out opens the list's drop box; dropped there it leaves.
  GameObject* dropBox = list->dropBox();
  ASSERT_NE(dropBox, nullptr);
  bool boxWhileDragging = false;
  DragOnto(Slot(*barracks, 2), dropBox, [&] { boxWhileDragging = dropBox->activeSelf(); });
  EXPECT_TRUE(boxWhileDragging);
  EXPECT_FALSE(dropBox->activeSelf());
  EXPECT_EQ(Team(), (std::array<int32_t, 4>{1, 2, 0, 0}));
  EXPECT_TRUE(TeamSyncs().empty()) << "the server learns of the team only on close";

  Close(*barracks);
  EXPECT_EQ(TeamSyncs(), (std::vector<std::array<int32_t, 4>>{{1, 2, 0, 0}}));
}

TEST_F(LegionBarracksTest, TheClassFilterListsOneClassAndTheSlotsStayFilled) {
  LoadLegion(kHeroes, {2, 3, 0, 0});
  UISystemLegionBarracks* barracks = Open();
  ASSERT_NE(barracks, nullptr);
  const std::string tabs = barracks->gameObject().Path() + "/Window/Content/ClassFilter/";
  ASSERT_TRUE(Tap(tabs + "Tab1"));
  Step(2);
  EXPECT_EQ(barracks->filteredClass(), 1);
  EXPECT_EQ(test_support::ListedIds(barracks->mainList()), (std::vector<int32_t>{1, 4, 7}));
  EXPECT_EQ(test_support::ShownIds(barracks->partyList()), (std::vector<int32_t>{2, 3, 0, 0}));
  EXPECT_TRUE(Marked(barracks->mainList(), "OnDuty").empty());
  EXPECT_EQ(barracks->gameObject().GetComponentAt<Text>("Window/AliveCount/Count")->text(), "Alive 5/6");

  // A hero of the class joins and is marked on duty in the filtered list.
  PointerEventData data = DragOf(barracks->mainList(), 4);
  barracks->OnDropOnPartySlot(data, 2);
  EXPECT_EQ(test_support::ShownIds(barracks->partyList()), (std::vector<int32_t>{2, 3, 4, 0}));
  EXPECT_EQ(Marked(barracks->mainList(), "OnDuty"), (std::vector<int32_t>{4}));

  ASSERT_TRUE(Tap(tabs + "Tab0"));
  Step(2);
  EXPECT_EQ(test_support::ListedIds(barracks->mainList()), (std::vector<int32_t>{2, 3, 4, 1, 6, 7}));
}

}  // namespace legion_barracks_tests
