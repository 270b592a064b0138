// The run barracks and the brigade assembler on their scenes: the bench's order and the
// party's slots, drags between the two through the event system (a hero dropped on its
// own slot, on an occupied slot, on an empty one, back on the bench), the party update
// sent once on close and only after an edit, the refusal to close a party of dead
// heroes, the taps opening the hero detail and the strategy screen by name, the mode's
// barracks hooks; the assembler's one-hero-per-kind picks, its limit, starter marks,
// labels, the stamina check and the participation it sends.

#include <algorithm>
#include <climits>
#include <string>
#include <vector>

#include "RealmMarkersFixture.h"
#include "RealmRunHeroes.h"
#include "mapmode/realm/RealmModeHooks.h"
#include "mapmode/realm/UISystemRealmBarracks.h"
#include "mapmode/realm/UISystemRealmBrigadeAssembler.h"
#include "mapmode/realm/UISystemRealmEntrance.h"
#include "model/RealmPawnView.h"
#include "platform/Button.h"
#include "platform/PlatformComponents.h"
#include "state/LocalPlayer.h"
#include "state/LocalPlayerTestAccess.h"
#include "state/LocalPlayerTestWire.h"
#include "support/PawnListingIds.h"
#include "ui/framework/RegisteredScreen.h"
#include "ui/widgets/UIModulePawnListing.h"

namespace {

// Flag bits of a run hero's record: 1 is recruited and 2 is dead, so kDead is 1 | 2 = 3. A hero
// with flags 0 belongs to the run but was never recruited.
constexpr int16_t kRecruited = 1;
constexpr int16_t kDead = 3;  // recruited and dead

struct BenchHero {
  int32_t id;
  int16_t order;
  int16_t flags = kRecruited;
};

class RealmBarracksTest : public RealmMarkersTest {
 protected:
  RealmBarracksTest() {
    RegisterPlatformComponents();
    Localization::Load(
        "realm_barracks_size=Heroes {0}/{1}\nrealm_party_invalid=No living hero\n"
        "realm_assembler_size=Brigade {0}/{1}\nchapter_start_not_enough_stamina=Not enough stamina\n");
    (void)GameObject::Create("Caches")->AddComponent<LocalPlayer>();
    LocalPlayer::Clear();
    for (const char* type : {"UISystemRealmPawn", "UISystemRealmTeamSettings"})
      RegisteredScreen::RegisterShow(type, [this, name = std::string(type)](const RegisteredScreen::ShowArguments& a) {
        mOpened.push_back(name + ":" + std::to_string(a.value0));
      });
  }
  ~RealmBarracksTest() override {
    // The screens are closed first and given 25 frames to finish, so that none is still running
    // when the shows, the hooks and the player state are taken away.
    UISystem::CloseAll();
    Step(25);
    RegisteredScreen::RestoreShows(mShows);
    RealmModeHooks::Reset();
    LocalPlayer::Clear();
  }

  // Builds message 182, a 16-bit count and then one record per hero, and gives it straight to
  // LocalRealm's handler, so no connection is needed.
  static void LoadRun(const std::vector<BenchHero>& heroes) {
    TestFrame frame(182);
    frame.I16(static_cast<int16_t>(heroes.size()));
    for (const BenchHero& h : heroes)
      realm_test::AddRunHero(frame, wire::Hero{.id = h.id, .kind = 101, .rarity = 3, .level = 1}, h.order, h.flags);
    realm_test::Deliver(frame, &LocalRealm::HandlePawnLoad);
  }
  // A missing hero gives -99 and not -1, so one that vanished from the run cannot pass for one
  // sent to the bench.
  static int16_t OrderOf(int32_t id) {
    const auto pawn = LocalRealm::GetPawn(id);
    return pawn ? pawn->partyOrder() : int16_t{-99};
  }
  // One id per slot, in slot order, with 0 for an empty slot: {11, 0, 13, 0} has heroes in slots 0
  // and 2. The party message has the same form.
  static std::vector<int32_t> PartyIds() {
    std::vector<int32_t> ids;
    for (const auto& pawn : LocalRealm::party()) ids.push_back(pawn ? pawn->id() : 0);
    return ids;
  }

  // The Realm rules of the server configuration that these screens read.
  static void SetBrigadeRules(int16_t maxBrigade, int16_t starters, int16_t entranceStamina) {
    // Starts from an empty configuration and overwrites only the realm rules, in place, then runs
    // the body through the real load handler. Where the rules begin is looked up through
    // mMaxBrigadeSize and not written down as a number.
    std::vector<uint8_t> body = test_support::EmptyConfiguration();
    const std::size_t at = test_support::ConfigurationOffset(
        body, [](const ServerConfiguration& c) { return c.mRealmModule.mMaxBrigadeSize == 1; });
    WireBlob rules;
    rules.I16(maxBrigade).I16(starters).I16(0).I16(0).I16(0).I32(0).F32(0.0f).I16(0).I16(0).I16(0).I16(entranceStamina);
    std::copy(rules.bytes().begin(), rules.bytes().end(), body.begin() + static_cast<std::ptrdiff_t>(at));
    NetReader reader(body);
    ServerReplication replication;
    replication.HandleServerConfigurationLoad(reader);
    // The stamina is the last field written, 24 bytes after the brigade size, so a non-zero value
    // such as 10 read back intact shows that the widths before it agree with the reader's. A
    // failed ASSERT leaves only this helper; the calling test goes on.
    ASSERT_EQ(ServerReplication::realmModule().mEntranceStamina, entranceStamina);
  }

  UISystemRealmBarracks* OpenBarracks() { return LoadScreen<UISystemRealmBarracks>(UISystemRealmBarracks::kSceneName); }

  static UIModulePawnListing::PawnEntry* EntryOf(const UIModulePawnListing* list, int32_t id) {
    return test_support::EntryOf(list, id);
  }
  static std::vector<int32_t> Shown(const UIModulePawnListing* list) { return test_support::ShownIds(list); }

  // A player's drag: pressed on one object, moved in steps of 0.1 s by way of a point 150
  // units below it, released over the other (a press released where it began within
  // 0.5 s would be a tap, whatever happened between).
  void DragOnto(const GameObject* from, const GameObject* to, const std::function<void()>& midway = {}) {
    // Both centres are taken before the press, so the drag aims at where the target was then, even
    // if it moves meanwhile. A null object ends the helper before the pointer goes down.
    glm::vec2 a{0.0f}, b{0.0f};
    ASSERT_TRUE(from && UITestDriver::ScreenCenter(*from, a));
    ASSERT_TRUE(to && UITestDriver::ScreenCenter(*to, b));
    const glm::vec2 away = a + glm::vec2(0.0f, -150.0f);
    UITestDriver::PointerDown(a);
    Step(1, 0.02f);
    for (int i = 1; i <= 8; ++i) {
      // t runs from 0.25 to 2. Steps 1 to 4 lead from the start to the away point, steps 5 to 8
      // from there to the target: i = 6 gives t = 1.5, halfway along the second leg, and i = 8
      // ends on b. The eight steps take 0.8 s, longer than a tap may last.
      const float t = static_cast<float>(i) / 4.0f;
      UITestDriver::PointerMove(i <= 4 ? a + (away - a) * t : away + (b - away) * (t - 1.0f));
      Step(1, 0.1f);
    }
    if (midway) midway();
    UITestDriver::PointerUp(b);
    Step(1, 0.02f);
  }
  void DragHero(UIModulePawnListing* from, int32_t id, const GameObject* to, const std::function<void()>& midway = {}) {
    UIModulePawnListing::PawnEntry* entry = EntryOf(from, id);
    ASSERT_NE(entry, nullptr) << "hero " << id;
    DragOnto(entry->eventTarget(), to, midway);
  }
  static GameObject* Slot(const UISystemRealmBarracks& barracks, int slot) {
    UIModulePawnListing::PawnEntry* entry = barracks.partyList()->GetEntry(slot);
    return entry ? entry->eventTarget() : nullptr;
  }
  // Returns the bodies of the frames with this id sent since the last call. A marker is sent
  // behind them and mClient reads until it arrives, so an empty result means that nothing was
  // sent, not that it is late. Frames with other ids met on the way are dropped for good. Needs
  // Connect beforehand.
  std::vector<std::vector<uint8_t>> Sent(uint16_t id) {
    std::vector<std::vector<uint8_t>> bodies;
    static constexpr uint8_t kMarker[] = {4, 0, 0xFF, 0xFF};
    EXPECT_TRUE(mWorld.Send(kMarker));
    for (ReceivedFrame frame = mClient->Receive(); frame.id != kMarkerId; frame = mClient->Receive())
      if (frame.id == id) bodies.emplace_back(frame.body().begin(), frame.body().end());
    return bodies;
  }
  static std::vector<int32_t> PartyUpdateIds(const std::vector<uint8_t>& body) {
    NetReader reader(body);
    std::vector<int32_t> ids;
    for (int i = 0; i < 4; ++i) ids.push_back(reader.ReadI32());
    return ids;
  }

  RegisteredScreen::SavedShows mShows = RegisteredScreen::SaveShows();
  std::vector<std::string> mOpened;
};

// ---- Barracks ---------------------------------------------------------------------------

TEST_F(RealmBarracksTest, TheBenchListsRecruitedHeroesPartyFirstAndTheSizeCountsEveryRunHero) {
  SetSave(1, 101, 0);
  // Heroes 20 and 30 hold slots 0 and 2, while 10 and 25 have none. Two are odd: 5 has order 7,
  // beyond the four slots, and 40 claims slot 1 without being recruited.
  LoadRun({{30, 2}, {10, -1}, {20, 0}, {40, 1, 0}, {25, -1}, {5, 7}});
  UISystemRealmBarracks* barracks = OpenBarracks();
  ASSERT_NE(barracks, nullptr);

  EXPECT_EQ(Shown(barracks->partyList()), (std::vector<int32_t>{20, 0, 30, 0}));
  // The hero never recruited (40) holds no slot and is not on the bench.
  EXPECT_EQ(barracks->mainList()->filteredList().size(), 5u);
  // Slot holders lead in slot order, so 20 and 30 come before 5 and 10 despite their higher ids.
  // Heroes 10 and 25 share order -1 and fall back on the id.
  std::vector<int32_t> bench;
  for (const auto& pawn : barracks->mainList()->filteredList()) bench.push_back(pawn->id());
  EXPECT_EQ(bench, (std::vector<int32_t>{20, 30, 5, 10, 25}));
  EXPECT_EQ(TextAt(&barracks->gameObject(), "Window/Content/BarrackSize"), "Heroes 5/6");

  // Hero 40 gives -1 although its record says slot 1, because it is not recruited. An id the run
  // does not know, 999, gives -1 too instead of failing.
  for (const auto& [id, order] :
       std::vector<std::pair<int32_t, int16_t>>{{20, 0}, {30, 2}, {10, -1}, {40, -1}, {999, -1}})
    EXPECT_EQ(UISystemRealmBarracks::IndexInCurrentTeam(id), order) << id;
}

TEST_F(RealmBarracksTest, TheComparerOrdersWithoutSubtractingSoFarApartIdsKeepTheirOrder) {
  // INT_MAX - (-INT_MAX) is 4294967294, which does not fit in 32 bits. A comparer that returned
  // the difference of the ids would overflow here, and a wrapped result of -2 would put the larger
  // id first.
  LoadRun({{INT_MAX, -1}, {-INT_MAX, -1}, {7, 1}, {8, 0}});
  const auto hero = [](int32_t id) -> UISystemRealmBarracks::PawnPtr { return LocalRealm::GetPawn(id); };
  struct Case {
    int32_t a, b;
    int expected;
  };
  // A slot comes before no slot whatever the ids, so -INT_MAX on the bench sorts after 8 in slot
  // 0. Between slot holders the slot decides, between benched heroes the id. Swapping the
  // arguments flips the sign, and a hero equals itself, as a sort requires.
  for (const Case& c : std::vector<Case>{{-INT_MAX, INT_MAX, -1},
                                         {INT_MAX, -INT_MAX, 1},
                                         {8, 7, -1},
                                         {7, 8, 1},
                                         {7, INT_MAX, -1},
                                         {-INT_MAX, 8, 1},
                                         {7, 7, 0}})
    EXPECT_EQ(UISystemRealmBarracks::Comparer(hero(c.a), hero(c.b)), c.expected) << c.a << " vs " << c.b;
}

TEST_F(RealmBarracksTest, DragsFillSwapAndEmptySlotsAndCloseSendsTheFourIdsOnce) {
  Connect();
  SetSave(1, 101, 0);
  // The party starts as {11, 0, 13, 0}. Each drag below builds on the party the one before it
  // left, so their order matters.
  LoadRun({{11, 0}, {12, -1}, {13, 2}, {14, -1}});
  UISystemRealmBarracks* barracks = OpenBarracks();
  ASSERT_NE(barracks, nullptr);
  UIModulePawnListing* bench = barracks->mainList();
  UIModulePawnListing* party = barracks->partyList();

  // A party hero dropped on its own slot changes nothing.
  DragHero(party, 11, Slot(*barracks, 0));
  EXPECT_FALSE(barracks->partyDirty());
  EXPECT_TRUE(mOpened.empty()) << "a drag is not a tap";
  EXPECT_EQ(PartyIds(), (std::vector<int32_t>{11, 0, 13, 0}));

  // A bench hero on an occupied slot: the occupant goes to the bench. While the drag
  // lasts every slot takes drops.
  const auto slotsOpen = [party] {
    return std::all_of(party->Entries().begin(), party->Entries().end(),
                       [](const auto& entry) { return entry->mDropboxActive; });
  };
  bool slotsOpenWhileDragging = false;
  DragHero(bench, 12, Slot(*barracks, 2), [&] { slotsOpenWhileDragging = slotsOpen(); });
  EXPECT_TRUE(slotsOpenWhileDragging);
  EXPECT_FALSE(slotsOpen());
  EXPECT_TRUE(barracks->partyDirty());
  EXPECT_EQ(OrderOf(13), -1);
  EXPECT_EQ(PartyIds(), (std::vector<int32_t>{11, 0, 12, 0}));
  EXPECT_EQ(Shown(party), PartyIds());

  // A party hero on an empty slot moves there.
  DragHero(party, 11, Slot(*barracks, 3));
  EXPECT_EQ(PartyIds(), (std::vector<int32_t>{0, 0, 12, 11}));

  // A party hero dragged from the bench list onto another party hero's slot: they trade.
  DragHero(bench, 12, Slot(*barracks, 3));
  // Hero 12 sat in slot 2 but has an entry on the bench list too. Its slot decides the outcome,
  // not the list it was dragged from: 11 gets slot 2 in exchange and is not benched as 13 was.
  EXPECT_EQ(PartyIds(), (std::vector<int32_t>{0, 0, 11, 12}));

  // Dragging out of the party opens the bench's drop box while the drag lasts; a drop
  // there sends the hero to the bench.
  GameObject* dropBox = bench->dropBox();
  ASSERT_NE(dropBox, nullptr);
  bool openWhileDragging = false;
  // The drop aims at the box's parent, because DragOnto measures its target before the press, when
  // the box itself is not yet open.
  DragHero(party, 11, dropBox->parent(), [&] { openWhileDragging = dropBox->activeSelf(); });
  EXPECT_TRUE(openWhileDragging);
  EXPECT_FALSE(dropBox->activeSelf());
  EXPECT_EQ(PartyIds(), (std::vector<int32_t>{0, 0, 0, 12}));
  EXPECT_TRUE(Sent(1027).empty()) << "the server learns of the party only on close";

  ASSERT_TRUE(Tap(barracks->gameObject().Path() + "/Window/ButtonClose"));
  Step(25);
  EXPECT_EQ(UISystemRealmBarracks::Current(), nullptr);
  // Four drags changed the party, yet one message goes out, and it carries the final slots and not
  // the steps between.
  const auto updates = Sent(1027);
  ASSERT_EQ(updates.size(), 1u);
  EXPECT_EQ(PartyUpdateIds(updates[0]), (std::vector<int32_t>{0, 0, 0, 12}));
}

TEST_F(RealmBarracksTest, ABarracksClosedWithoutAnEditSendsNothing) {
  Connect();
  LoadRun({{11, 0}, {12, -1}});
  UISystemRealmBarracks* barracks = OpenBarracks();
  ASSERT_NE(barracks, nullptr);
  // The first drag drops a benched hero on the bench's own caption, the second a party hero on its
  // own slot. Both are complete drags, so a screen that counted any drop as an edit would send a
  // message here.
  DragHero(barracks->mainList(), 12, barracks->mainList()->gameObject().Find("Caption"));
  DragHero(barracks->partyList(), 11, Slot(*barracks, 0));
  ASSERT_TRUE(Tap(barracks->gameObject().Path() + "/Window/ButtonClose"));
  Step(25);
  EXPECT_EQ(UISystemRealmBarracks::Current(), nullptr);
  EXPECT_TRUE(mOpened.empty()) << "drags are not taps";
  EXPECT_TRUE(Sent(1027).empty());
}

TEST_F(RealmBarracksTest, APartyOfDeadHeroesCannotLeaveUntilALivingHeroTakesASlot) {
  Connect();
  LoadRun({{11, 0, kDead}, {12, 1, kDead}, {13, -1}});
  UISystemRealmBarracks* barracks = OpenBarracks();
  ASSERT_NE(barracks, nullptr);
  const std::string close = barracks->gameObject().Path() + "/Window/ButtonClose";
  // The fallen heroes are drawn under the death mask in both lists; the living one not.
  Step(10);
  // False as well for an entry whose object is not there yet, so the frames stepped above have to
  // come first.
  const auto fallen = [](UIModulePawnListing::PawnEntry* entry) {
    return entry && entry->object() && entry->object()->Find("Fallen") != nullptr;
  };
  EXPECT_TRUE(fallen(barracks->partyList()->GetEntry(0)));
  EXPECT_TRUE(fallen(barracks->partyList()->GetEntry(1)));
  EXPECT_FALSE(fallen(EntryOf(barracks->mainList(), 13)));

  // Nothing has been edited, yet the close is refused: the demand for a living hero does not
  // depend on the edit flag.
  ASSERT_TRUE(Tap(close));
  EXPECT_EQ(PopupText(), "No living hero");
  EXPECT_FALSE(PopupHasCancel());
  EXPECT_TRUE(TapPopup("ButtonOK"));
  EXPECT_EQ(UISystemRealmBarracks::Current(), barracks);

  // Hero 13 replaces 12 in slot 1, and 11 stays dead in slot 0. One living hero is enough, and the
  // dead one is still sent with the party.
  DragHero(barracks->mainList(), 13, Slot(*barracks, 1));
  EXPECT_EQ(PartyIds(), (std::vector<int32_t>{11, 13, 0, 0}));
  EXPECT_EQ(OrderOf(12), -1);
  ASSERT_TRUE(Tap(close));
  Step(25);
  EXPECT_EQ(Popup(), nullptr);
  EXPECT_EQ(UISystemRealmBarracks::Current(), nullptr);
  const auto updates = Sent(1027);
  ASSERT_EQ(updates.size(), 1u);
  EXPECT_EQ(PartyUpdateIds(updates[0]), (std::vector<int32_t>{11, 13, 0, 0}));
}

TEST_F(RealmBarracksTest, TapsOpenTheHeroDetailAndTheSettingsButtonTheStrategyScreenByName) {
  LoadRun({{11, 0}, {12, -1}});
  UISystemRealmBarracks* barracks = OpenBarracks();
  ASSERT_NE(barracks, nullptr);
  TapOn(*EntryOf(barracks->mainList(), 12)->eventTarget());
  TapOn(*Slot(*barracks, 0));
  TapOn(*Slot(*barracks, 2));  // an empty slot
  ASSERT_TRUE(Tap(barracks->gameObject().Path() + "/Window/TeamSection/ButtonSettings"));
  EXPECT_EQ(mOpened,
            (std::vector<std::string>{"UISystemRealmPawn:12", "UISystemRealmPawn:11", "UISystemRealmTeamSettings:0"}));
}

TEST_F(RealmBarracksTest, TheModesHooksOpenTheBarracksAndTellWhetherOneIsOpen) {
  InstallRealmModeHooks();
  LoadRun({{11, 0}});
  EXPECT_FALSE(RealmModeHooks::BarracksOpen());
  RealmModeHooks::OpenBarracks();
  Step(5);
  UISystemRealmBarracks* barracks = UISystemRealmBarracks::Current();
  ASSERT_NE(barracks, nullptr);
  EXPECT_TRUE(RealmModeHooks::BarracksOpen());
  barracks->OnButtonClose();
  // No frame is stepped after the close, so the hook has to answer false from the moment closing
  // begins.
  EXPECT_FALSE(RealmModeHooks::BarracksOpen());
}

// ---- Brigade assembler ------------------------------------------------------------------

struct Owned {
  int32_t id;
  int32_t kind;
  int16_t rarity = 3;
};

class RealmBrigadeAssemblerTest : public RealmBarracksTest {
 protected:
  // The owned heroes as the server's roster load sends them, over the connection.
  void LoadRoster(const std::vector<Owned>& heroes) {
    if (!mClient) Connect();
    std::vector<wire::Hero> records;
    for (const Owned& h : heroes) records.push_back({.id = h.id, .kind = h.kind, .rarity = h.rarity});
    mClient->Send(wire::Load(static_cast<uint16_t>(PlayerMessage::PawnLoad), records));
    // The count tells that the load has arrived, which works because the constructor cleared the
    // player. Updating with 0.0f handles messages without letting time pass.
    ASSERT_TRUE(
        PumpUntil([&] { return LocalPlayer::pawns().size() == heroes.size(); }, [this] { mWorld.Update(0.0f); }));
  }
  UISystemRealmBrigadeAssembler* OpenAssembler() {
    return LoadScreen<UISystemRealmBrigadeAssembler>(UISystemRealmBrigadeAssembler::kSceneName);
  }
  void TapHero(UISystemRealmBrigadeAssembler& assembler, int32_t id) {
    UIModulePawnListing::PawnEntry* entry = EntryOf(assembler.listing(), id);
    ASSERT_NE(entry, nullptr) << "hero " << id;
    TapOn(*entry->eventTarget());
  }
  static std::vector<int32_t> Picks(const UISystemRealmBrigadeAssembler& assembler) {
    std::vector<int32_t> ids;
    for (const auto& pawn : assembler.selection()) ids.push_back(pawn->id());
    return ids;
  }
  static bool Interactable(UISystemRealmBrigadeAssembler& assembler, int32_t id) {
    const UIModulePawnListing::PawnEntry* entry = EntryOf(assembler.listing(), id);
    const Button* button = entry && entry->object() ? entry->object()->GetComponent<Button>() : nullptr;
    return button && button->interactable();
  }
  static std::vector<int32_t> Starters(UISystemRealmBrigadeAssembler& assembler) {
    std::vector<int32_t> ids;
    for (const auto& entry : assembler.listing()->Entries()) {
      const GameObject* mark = entry->object() ? entry->object()->Find("Starter") : nullptr;
      if (entry->mPawn && mark && mark->activeSelf()) ids.push_back(entry->mPawn->id());
    }
    std::sort(ids.begin(), ids.end());
    return ids;
  }
};

TEST_F(RealmBrigadeAssemblerTest, OneHeroPerKindUpToTheBrigadeSizeAndAFullBrigadeClosesTheOthers) {
  SetBrigadeRules(3, 2, 0);
  LoadRoster({{1, 101}, {2, 101, 5}, {3, 102}, {4, 103}, {5, 104}});
  UISystemRealmBrigadeAssembler* assembler = OpenAssembler();
  ASSERT_NE(assembler, nullptr);
  EXPECT_EQ(assembler->maxSelection(), 3);
  EXPECT_EQ(TextAt(&assembler->gameObject(), "Window/Size"), "Brigade 0/3");

  TapHero(*assembler, 1);
  TapHero(*assembler, 2);  // another copy of the kind already picked
  // The second copy is refused and does not replace the first, though its rarity is higher.
  EXPECT_EQ(Picks(*assembler), (std::vector<int32_t>{1}));
  EXPECT_FALSE(Interactable(*assembler, 2));
  EXPECT_TRUE(Interactable(*assembler, 3));

  TapHero(*assembler, 3);
  TapHero(*assembler, 4);
  EXPECT_TRUE(assembler->full());
  // Hero 5 has a kind nobody picked, so it is the lack of a place that closes it.
  EXPECT_FALSE(Interactable(*assembler, 5));
  TapHero(*assembler, 5);
  EXPECT_EQ(Picks(*assembler), (std::vector<int32_t>{1, 3, 4}));
  EXPECT_EQ(TextAt(&assembler->gameObject(), "Window/Size"), "Brigade 3/3");

  // Dropping the first pick frees its kind and a place.
  TapHero(*assembler, 1);
  EXPECT_TRUE(Interactable(*assembler, 2));
  EXPECT_TRUE(Interactable(*assembler, 5));
  TapHero(*assembler, 2);
  // Hero 2 joins at the end and does not take the place 1 left: {3, 4} becomes {3, 4, 2}.
  EXPECT_EQ(Picks(*assembler), (std::vector<int32_t>{3, 4, 2}));

  ASSERT_TRUE(Tap(assembler->gameObject().Path() + "/Window/ButtonLayout/ButtonClear"));
  EXPECT_TRUE(Picks(*assembler).empty());
  EXPECT_TRUE(Interactable(*assembler, 5));
}

TEST_F(RealmBrigadeAssemblerTest, TheFirstPicksCarryTheStarterMarkAndItMovesWhenAPickLeaves) {
  SetBrigadeRules(5, 3, 0);
  LoadRoster({{1, 101}, {2, 102}, {3, 103}, {4, 104}, {5, 105}});
  UISystemRealmBrigadeAssembler* assembler = OpenAssembler();
  ASSERT_NE(assembler, nullptr);
  for (int32_t id : {4, 2, 5, 1, 3}) TapHero(*assembler, id);
  // The first three picks are 4, 2 and 5, which the helper sorts to {2, 4, 5}. With 4 dropped the
  // picks are 2, 5, 1, 3, so the third mark passes to 1 and 3 stays without.
  EXPECT_EQ(Starters(*assembler), (std::vector<int32_t>{2, 4, 5}));
  TapHero(*assembler, 4);
  EXPECT_EQ(Starters(*assembler), (std::vector<int32_t>{1, 2, 5}));
}

TEST_F(RealmBrigadeAssemblerTest, TheTicketLabelShowsTheAccountsTicketsAgainstTheirCapacity) {
  LocalPlayerTestAccess::account().mRealmTicketCount = 3;
  UISystemRealmBrigadeAssembler* assembler = OpenAssembler();
  ASSERT_NE(assembler, nullptr);
  EXPECT_EQ(TextAt(&assembler->gameObject(), "Window/RealmTicket/Label"),
            "3/" + std::to_string(UISystemRealmEntrance::MaxTicketCount()));
}

TEST_F(RealmBrigadeAssemblerTest, ConfirmNeedsTheEntranceStaminaThenEmptiesTheRunAndSendsThePicksOnce) {
  SetBrigadeRules(4, 2, 10);
  LoadRoster({{21, 101}, {22, 102}, {23, 103}});
  // Hero 99 stands for an earlier run, so that emptying the run can be seen. The stamina of 9 is
  // one short of the entrance's 10.
  LoadRun({{99, 0}});
  LocalPlayerTestAccess::account().mStamina = 9;
  UISystemRealmBrigadeAssembler* assembler = OpenAssembler();
  ASSERT_NE(assembler, nullptr);
  const std::string ok = assembler->gameObject().Path() + "/Window/ButtonLayout/ButtonOK";

  // Short of stamina: told so, the picks kept, nothing sent and the run untouched.
  for (int32_t id : {23, 21}) TapHero(*assembler, id);
  ASSERT_TRUE(Tap(ok));
  EXPECT_EQ(PopupText(), "Not enough stamina");
  EXPECT_TRUE(TapPopup("ButtonOK"));
  EXPECT_EQ(Picks(*assembler), (std::vector<int32_t>{23, 21}));
  EXPECT_TRUE(Sent(186).empty());
  EXPECT_EQ(LocalRealm::pawns().size(), 1u);

  LocalPlayerTestAccess::account().mStamina = 10;
  ASSERT_TRUE(Tap(ok));
  ASSERT_TRUE(Tap(ok));  // a second tap before the run starts asks nothing more
  const auto sent = Sent(186);
  ASSERT_EQ(sent.size(), 1u);
  // A 16-bit count and then the ids in picking order, 23 before 21, not sorted.
  NetReader reader(sent[0]);
  EXPECT_EQ(reader.ReadI16(), 2);
  EXPECT_EQ(reader.ReadI32(), 23);
  EXPECT_EQ(reader.ReadI32(), 21);
  EXPECT_TRUE(LocalRealm::pawns().empty());
  EXPECT_EQ(UISystem::Get<UISystemRealmBrigadeAssembler>(), assembler) << "the entrance's reply starts the run";
}

TEST_F(RealmBrigadeAssemblerTest, ConfirmWithNoPickSendsNothing) {
  SetBrigadeRules(4, 2, 0);
  LoadRoster({{21, 101}});
  UISystemRealmBrigadeAssembler* assembler = OpenAssembler();
  ASSERT_NE(assembler, nullptr);
  Button* ok = assembler->gameObject().GetComponentAt<Button>("Window/ButtonLayout/ButtonOK");
  ASSERT_NE(ok, nullptr);
  EXPECT_FALSE(ok->interactable()) << "nothing picked: the confirm is drawn off";
  (void)Tap(assembler->gameObject().Path() + "/Window/ButtonLayout/ButtonOK");
  // Called directly, past the button that is off, so the handler must look at the selection
  // itself. The entrance costs 0 here, so the stamina is not what stops it.
  assembler->OnButtonConfirm();  // and does nothing even when reached
  EXPECT_EQ(Popup(), nullptr);
  EXPECT_TRUE(Sent(186).empty());
  EXPECT_FALSE(assembler->participationSent());
}

}  // namespace
