// The Realm map's objects: a portal's entry (free, paid while its cooldown runs, refused
// when short of currency) and its cage rule, the coin collected by the walker's touch
// through the trigger pass, the revive spring that opens nothing outside exploring, the
// large treasure's opening, and every object gone with the zone's rebuild.

#include <algorithm>
#include <string>
#include <vector>

#include "MapObjectsFixture.h"
#include "battle/presentation/BattlePresentationComponents.h"
#include "core/ABM.h"
#include "core/EventEnum.h"
#include "core/Events.h"
#include "mapmode/MapModeComponents.h"
#include "mapmode/realm/RealmAgent.h"
#include "mapmode/realm/RealmCollectible.h"
#include "mapmode/realm/RealmController.h"
#include "mapmode/realm/RealmEncounter.h"
#include "mapmode/realm/RealmMode.h"
#include "mapmode/realm/RealmModeComponents.h"
#include "mapmode/realm/RealmPortal.h"
#include "mapmode/realm/RealmReviveInstrument.h"
#include "mapmode/realm/RealmTreasure.h"
#include "mapmode/realm/RealmZone.h"
#include "mapmode/realm/RealmZoneFacility.h"
#include "platform/AppFolders.h"
#include "platform/CharacterController.h"
#include "platform/PlatformComponents.h"
#include "platform/Scene.h"
#include "platform/SceneManager.h"
#include "state/LocalPlayerTestWire.h"
#include "support/TempFolder.h"

namespace {

using Option = UISystemRealmMarkers::FacilityMarker::Option;

// Subscribed to RealmTriggerEnter in the coin test. On is an ordinary member function so that it
// can be passed with a shared pointer to Events::Subscribe, and it drops the encounter id because
// the number of calls is all that is checked.
struct TouchCounter {
  int count = 0;
  void On(int32_t encounterId) {
    (void)encounterId;
    ++count;
  }
};

// The party's two heroes, recruited, in slots 0 and 1.
void LoadParty() {
  // The load is built as a server frame and read by the real handler, so the party's state comes
  // from the same parsing as in play. The count of 2 must match the number of heroes appended
  // below, and the field order after each hero must match what HandlePawnLoad reads.
  TestFrame frame(182);
  frame.I16(2);
  for (int16_t slot = 0; slot < 2; ++slot) {
    wire::Add(frame, wire::Hero{.id = 11 + slot, .kind = 101 + slot});
    frame.I32(1011 + slot).I16(1).I16(1).I16(slot).I16(1).I16(0).I32(0).I32(0).I32(0);
  }
  const std::vector<uint8_t> bytes = frame.bytes();
  // The handler reads a body, so the four header bytes are cut off. The copy is a named local
  // because it has to outlive the reader.
  const std::vector<uint8_t> body(bytes.begin() + 4, bytes.end());
  NetReader reader(body);
  LocalRealm realm;
  realm.HandlePawnLoad(reader);
}

// Fixture for a whole run: StartRun builds the data, the markers screen and the mode, and the
// tests then move the walker and look at three things, namely the live objects, the markers screen
// and the frames that reached the server side.
class RealmObjectsTest : public MapObjectsTest {
 protected:
  // The mode's components must be registered before StartRun creates them. The mode's static state
  // outlives a test, so it is reset on the way in as well as on the way out.
  RealmObjectsTest() {
    RegisterRealmModeComponents();
    RealmMode::ResetStatics();
    Connect();
  }
  ~RealmObjectsTest() override {
    // The scene goes first, while the encounter list and the mode's statics still exist for
    // objects that touch them as they are destroyed.
    ClearScene();
    RealmEncounter::ClearAll();
    RealmMode::ResetStatics();
  }

  // A run standing in the zone (the sample map's zones), its controller started and the
  // markers screen open.
  RealmMode& StartRun(int16_t zone, int16_t level, bool cleared) {
    // The first two rules enter the portal prices below: a cooldown of 120 s and a rate of 2.
    SetRealmRules(120, 2.0f, 3);
    // The arguments are the level, the current zone and the currency, so a run starts at level 5
    // with 100 to spend. The paid entry test overrides them.
    SetSave(5, zone, 100);
    LoadZones({{zone, level, cleared}});
    LoadParty();
    // The tables of zones, the party and the markers screen are in place before the mode exists,
    // so its start finds them ready.
    mScreen = &Open();
    GameObject* root = GameObject::Create("RealmMode");
    RealmZone* builder = GameObject::Create("Zone", root)->AddComponent<RealmZone>();
    GameObject* player = GameObject::Create("Player", root);
    (void)player->AddComponent<CharacterController>();
    RealmAgent* walker = player->AddComponent<RealmAgent>();
    RealmMode* mode = root->AddComponent<RealmMode>();
    // The references and template paths are filled before the first Step, because the mode starts
    // during the frames that follow. A template missing here would leave its kind of object out of
    // the zone.
    mode->zone = builder;
    mode->playerAgent = walker;
    const std::string prefabs = "Prefabs/Realm/";
    mode->followerAgentTemplate = prefabs + "RealmFollower";
    mode->facilityTemplate = prefabs + "RealmFacility";
    mode->reviveInstrumentTemplate = prefabs + "RealmReviveInstrument";
    mode->largeTreasureTemplate = prefabs + "RealmLargeTreasure";
    mode->portalTemplate = prefabs + "RealmPortal";
    mode->collectibleTemplate = prefabs + "RealmCoin";
    // Starting takes several frames. The loop ends as soon as the mode reports it, and the limit
    // of 20 turns a start that hangs into a failed expectation.
    for (int frame = 0; frame < 20 && !mode->started(); ++frame) Step();
    // EXPECT rather than ASSERT: the fatal form returns without a value and does not compile in a
    // function that returns a reference.
    EXPECT_TRUE(mode->started());
    EXPECT_EQ(RealmMode::state(), RealmModeState::Explore);
    (void)SentIds();  // the start-up's location report
    return *mode;
  }
  // Looked up on each call instead of being stored, so a walker that has been replaced or is gone
  // is not reached through an old pointer. Without a walker the answer is null.
  GameObject* PartyWalker() const override {
    RealmAgent* walker = RealmMode::player();
    return walker ? &walker->gameObject() : nullptr;
  }

  // Not owned. StartRun sets it, and a test that destroys the screen must set it again before
  // using it, as the boss test does.
  TestRealmMarkers* mScreen = nullptr;
};

// ---- Portals -------------------------------------------------------------------------

TEST(RealmPortalRulesTest, TheEntryPriceIsTheShareOfTheCooldownLeftOfRateTimesLevelRoundedUp) {
  struct Case {
    int64_t remaining;
    int32_t cooldown;
    float rate;
    int16_t level;
    int32_t price;
  };
  // Price = remaining / cooldown * rate * level, rounded up. 30 of 120 s is a quarter of 2 * 10,
  // so 5; 1 of 120 s gives 0.17, so 1; the full 120 s gives 20; 61 of 120 s of 1.5 * 7 gives 5.34,
  // so 6.
  for (const Case& c :
       {Case{30, 120, 2.0f, 10, 5}, Case{1, 120, 2.0f, 10, 1}, Case{120, 120, 2.0f, 10, 20}, Case{61, 120, 1.5f, 7, 6},
        // No cooldown rule from the server: the whole price, not a division by 0.
        Case{30, 0, 2.0f, 10, 20}}) {
    EXPECT_EQ(RealmPortal::EntryPrice(c.remaining, c.cooldown, c.rate, c.level), c.price)
        << c.remaining << " of " << c.cooldown;
  }
}

// The first expectation meets every condition and the others each take one away: the level equal
// to the base, the Cage flag, the zone's info, and its instance. A null on either side answers
// false and is not dereferenced.
TEST(RealmPortalRulesTest, OnlyACageZoneAtItsBaseLevelHoldsItsPortals) {
  RealmZoneInfo cage;
  cage.mBaseLevel = 10;
  cage.mFlags = Cage;
  RealmZoneInfo plain = cage;
  plain.mFlags = 0;
  DataStructure::RealmZoneInstance atBase;
  atBase.mZoneLevel = 10;
  DataStructure::RealmZoneInstance raised = atBase;
  raised.mZoneLevel = 11;
  EXPECT_TRUE(RealmPortal::IsCageZone(&cage, &atBase));
  EXPECT_FALSE(RealmPortal::IsCageZone(&cage, &raised)) << "raised above its base: never locked";
  EXPECT_FALSE(RealmPortal::IsCageZone(&plain, &atBase));
  EXPECT_FALSE(RealmPortal::IsCageZone(nullptr, &atBase));
  EXPECT_FALSE(RealmPortal::IsCageZone(&cage, nullptr));
}

TEST_F(RealmObjectsTest, APortalWithoutARunningCooldownSendsTheZoneEnterAtOnce) {
  StartRun(101, 1, false);
  std::vector<RealmPortal*> portals = Live<RealmPortal>();
  ASSERT_FALSE(portals.empty());
  RealmPortal* portal = portals.front();
  const int16_t next = portal->nextZone();
  // The zone is not cleared, yet the portal is open: being uncleared does not lock a portal by
  // itself.
  EXPECT_FALSE(portal->isLocked());

  // No record of the pair, then a record whose cooldown has just ended.
  for (int64_t end : {int64_t{-1}, kNow}) {
    SCOPED_TRACE(end);
    if (end >= 0) LoadPortal(101, next, end);
    portal->OnPortalTapped();
    EXPECT_EQ(Popup(), nullptr) << "nothing to ask";
    // Sent hands over what arrived since its last call, which is why one frame is expected in each
    // pass and not two in the second.
    const auto bodies = Sent(1019);
    ASSERT_EQ(bodies.size(), 1u);
    // The body is the zone's id as 16 bits, low byte first: an id of 300 would travel as 44, 1.
    EXPECT_EQ(bodies[0], (std::vector<uint8_t>{static_cast<uint8_t>(next), static_cast<uint8_t>(next >> 8)}));
  }
  EXPECT_EQ(mBlockedUntil.back(), PlayerMessage::RealmZoneEnter) << "input waits for the zone";
}

TEST_F(RealmObjectsTest, APaidEntryAsksThePriceAndShortOfCurrencyShowsTheNoticeAndSendsNothing) {
  StartRun(101, 1, false);
  RealmPortal* portal = Live<RealmPortal>().front();
  const int16_t next = portal->nextZone();
  // The pair is given the other way round than in the test above, so the cooldown must be found
  // from either end of the passage.
  LoadPortal(next, 101, kNow + 30);
  // The level of 10 raises the price to 5, and the currency of 4 is one short of it.
  SetSave(10, 101, 4);

  portal->OnPortalTapped();
  // 30 / 120 * 2 * 10 = 5. The level is the save's 10, not the zone's 1, which would give 0.5 and
  // a price of 1.
  EXPECT_EQ(PopupText(), "Pay " + RealmHelper::CurrencyString(5) + "?") << "30 s of 120 at rate 2, level 10";
  ASSERT_TRUE(TapPopup("ButtonOK"));
  EXPECT_EQ(PopupText(), "Short of currency");
  // The first OK accepted the price and brought up the notice. This one dismisses the notice, so
  // the next tap starts from a clean popup.
  ASSERT_TRUE(TapPopup("ButtonOK"));
  EXPECT_TRUE(Sent(1019).empty());

  portal->OnPortalTapped();
  ASSERT_TRUE(TapPopup("ButtonCancel"));
  EXPECT_TRUE(Sent(1019).empty());

  // Exactly the price is enough, since the check refuses only what is below it.
  LocalRealm::saveState().mCurrency = 5;
  portal->OnPortalTapped();
  ASSERT_TRUE(TapPopup("ButtonOK"));
  EXPECT_EQ(Sent(1019).size(), 1u);
}

TEST_F(RealmObjectsTest, WalkingIntoAPortalShowsItsMarkerAndItsPointerComesOnceTheZoneIsCleared) {
  StartRun(101, 1, false);
  RealmPortal* portal = Live<RealmPortal>().front();
  EXPECT_FALSE(portal->pointerShown()) << "not before the zone is cleared";
  WalkTo(*portal);
  ASSERT_EQ(mScreen->MarkersOf(portal->gameObject()).size(), 1u);

  // The boss falls: the zone's record says so and the run explores again.
  LoadZones({{101, 1, true}});
  Events::Invoke(EventEnum::RealmStateChange, RealmModeState::Explore);
  EXPECT_TRUE(portal->pointerShown());
  const std::vector<UISystemMapMarkers::Pointer>& pointers = mScreen->pointers();
  EXPECT_EQ(pointers.size(), Live<RealmPortal>().size()) << "one for each portal";
  // The count alone would not show that this portal has one, so the pointer is matched by its
  // target.
  EXPECT_TRUE(std::ranges::any_of(pointers, [&](const auto& p) { return p.mTarget.Get() == &portal->gameObject(); }));
}

// ---- The boss -------------------------------------------------------------------------

// The boss's marker does nothing until the zone's progress is met; its pointer waits for
// that and for the markers screen (one opened late still gets it), its tap switches
// auto-run on, and clearing the boss takes its pointer away.
TEST_F(RealmObjectsTest, TheBossWaitsForTheZonesProgressAndItsPointerForAMarkersScreenOpenedLate) {
  StartRun(101, 1, false);
  DataStructure::RealmSaveState& save = LocalRealm::saveState();
  // 1 of 3 keeps the boss locked. The save is changed in place through the reference, and the boss
  // picks up later changes on the next frame.
  save.mCurrentZoneProgress = 1;
  save.mCurrentZoneRequirement = 3;
  RealmEncounterBoss* boss = SpawnAt<RealmEncounterBoss>("Prefabs/Realm/RealmBoss", 4000.0f);
  ASSERT_NE(boss, nullptr);
  DataStructure::RealmEncounterInstance record;
  record.mID = 900;
  record.mType = RealmEncounterType::Boss;
  record.mState = RealmEncounterState::Idle;
  boss->Setup(record);
  Step();
  EXPECT_FALSE(boss->pointerShown()) << "no pointer before the progress is met";

  WalkTo(*boss);
  ASSERT_EQ(mScreen->MarkersOf(boss->gameObject()).size(), 1u);
  // The decision is called directly, as the marker's button would. A refused call must neither
  // start an encounter nor remove the marker.
  boss->OnBossEncounterDecision();
  EXPECT_EQ(RealmMode::encounter(), nullptr) << "locked: the marker's button does nothing";
  EXPECT_EQ(mScreen->MarkersOf(boss->gameObject()).size(), 1u);
  WalkAway();
  EXPECT_TRUE(mScreen->MarkersOf(boss->gameObject()).empty());

  // The progress is met while no markers screen is open: the pointer waits for one.
  Object::DestroyImmediate(&mScreen->gameObject());
  // 3 of 3: reaching the requirement is enough. From the destruction above until the screen is
  // reopened, mScreen points at a dead object and must not be used.
  save.mCurrentZoneProgress = 3;
  Step();
  EXPECT_FALSE(boss->pointerShown());
  mScreen = &Open();
  Step();
  ASSERT_TRUE(boss->pointerShown());
  // Searches whatever screen mScreen names at the time of the call. The iterator belongs to that
  // screen's list, so it is used at once and not kept over a Step.
  const auto pointerOf = [&] {
    return std::ranges::find_if(mScreen->pointers(),
                                [&](const auto& p) { return p.mTarget.Get() == &boss->gameObject(); });
  };
  ASSERT_NE(pointerOf(), mScreen->pointers().end());
  // Both flags start opposite to the expected result, so the checks prove that the tap wrote each
  // of them.
  RealmController::enableAuto = false;
  RealmController::pauseAuto = true;
  ASSERT_TRUE(Tap(pointerOf()->mRoot.Get()->Path()));
  EXPECT_TRUE(RealmController::enableAuto);
  EXPECT_FALSE(RealmController::pauseAuto);
  // These are static and would carry auto-run into the tests that follow.
  RealmController::enableAuto = false;
  RealmController::pauseAuto = false;

  boss->Clear();
  EXPECT_FALSE(boss->pointerShown());
  // Clearing drops the boss's own flag at once; the screen's entry is looked for after one more
  // frame.
  Step();
  EXPECT_EQ(pointerOf(), mScreen->pointers().end());
}

// ---- Coins, the spring, the treasure -------------------------------------------------

TEST_F(RealmObjectsTest, TheWalkerCollectsACoinByItsOrderWithoutStopping) {
  StartRun(101, 1, false);
  std::vector<RealmCollectible*> coins = Live<RealmCollectible>();
  ASSERT_FALSE(coins.empty());
  RealmCollectible* coin = coins.back();
  // The coin is destroyed by the touch, so its order is copied first and its object is followed
  // through a Ref, which reads null afterwards. The raw pointer is dead after the walk.
  const int16_t order = coin->order();
  Ref<GameObject> object(&coin->gameObject());
  auto touches = std::make_shared<TouchCounter>();
  (void)Events::Subscribe(EventEnum::RealmTriggerEnter, touches, &TouchCounter::On);
  WalkTo(*coin);
  const auto bodies = Sent(1034);
  ASSERT_EQ(bodies.size(), 1u);
  EXPECT_EQ(bodies[0], (std::vector<uint8_t>{static_cast<uint8_t>(order), static_cast<uint8_t>(order >> 8)}));
  EXPECT_TRUE(object.Get() == nullptr);
  // Collecting goes straight to the server. An encounter's trigger event here would mean the coin
  // was treated as something to stop for.
  EXPECT_EQ(touches->count, 0) << "the party walks on";
}

TEST_F(RealmObjectsTest, TheReviveSpringOpensTheReviveScreenWhileExploringOnly) {
  StartRun(103, 10, false);  // the sample revive zone at its base level
  std::vector<RealmReviveInstrument*> springs = Live<RealmReviveInstrument>();
  ASSERT_EQ(springs.size(), 1u);
  LogCapture log;
  WalkTo(*springs[0]);
  EXPECT_TRUE(log.Contains("opening UISystemRealmReviveAlly")) << "opened by its registered name";
  EXPECT_FALSE(log.Contains("is not in this build"));
  // A touch fires on entering, so the walker is put 30 units away and two frames pass. Without
  // that the second walk would begin inside the spring and prove nothing.
  RealmMode::player()->transform().SetPosition(springs[0]->transform().position() + glm::vec3(30, 0, 0));
  Step(2);
  log.Clear();
  RealmMode::ResetStatics();  // the run is between states (a battle's transition)
  WalkTo(*springs[0]);
  EXPECT_FALSE(log.Contains("UISystemRealmReviveAlly")) << "nothing opens";
}

TEST_F(RealmObjectsTest, TheLargeTreasureAsksToOpenAndItsReplyPlaysTheOpeningBeforeItGoes) {
  StartRun(107, 15, false);  // the sample treasure zone at its base level
  std::vector<RealmTreasure*> treasures = Live<RealmTreasure>();
  ASSERT_EQ(treasures.size(), 1u);
  RealmTreasure* treasure = treasures[0];
  Ref<GameObject> object(&treasure->gameObject());
  WalkTo(*treasure);
  std::vector<UISystemMapMarkers::PlaceMarker*> markers = mScreen->MarkersOf(*object);
  ASSERT_EQ(markers.size(), 1u);
  Step(3);
  ASSERT_TRUE(Tap(markers[0]->root()->Path() + "/Button"));
  EXPECT_EQ(Sent(1050).size(), 1u);
  // The emptiness test comes first because back() on an empty vector is undefined. Unlike a zone
  // change, opening a treasure does not hold input until its reply.
  EXPECT_TRUE(mBlockedUntil.empty() || mBlockedUntil.back() != PlayerMessage::RealmOpenTreasure);

  mClient->Send(TestFrame(1050));
  // The reply crosses a real connection and arrives after an unknown number of turns. Each turn
  // lets the world dispatch what has come in and then runs a frame.
  ASSERT_TRUE(PumpUntil([&] { return treasure->opening(); },
                        [&] {
                          mWorld.Update(0.0f);
                          Step();
                        }));
  EXPECT_TRUE(mScreen->MarkersOf(*object).empty());
  // Frames are counted from the start of the opening: the glow shows by 5, the chest is hidden by
  // 15 and the object is gone by 40. After that the treasure pointer must not be used.
  Step(5);
  EXPECT_TRUE(Shown(object.Get(), "Glow"));
  Step(10);
  EXPECT_FALSE(Shown(object.Get(), "Chest"));
  Step(25);
  EXPECT_TRUE(object.Get() == nullptr);
}

TEST_F(RealmObjectsTest, TheFacilitysMenuLosesItsRestOnceTheRestsReplySaysItIsUsed) {
  StartRun(103, 11, true);
  std::vector<RealmZoneFacility*> facilities = Live<RealmZoneFacility>();
  ASSERT_EQ(facilities.size(), 1u);
  WalkTo(*facilities[0]);
  UISystemRealmMarkers::FacilityMarker* menu = mScreen->facilityMarker();
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(menu->SlotOf(Option::Rest), 0);

  // The zone's record arrives first, then the rest's reply.
  LoadZones({{103, 11, true, 0, 0, 1}});
  Step();
  EXPECT_EQ(menu->SlotOf(Option::Rest), 0) << "the menu waits for the reply";
  mClient->Send(TestFrame(1035));
  ASSERT_TRUE(PumpUntil([&] { return menu->SlotOf(Option::Rest) == -1; },
                        [&] {
                          mWorld.Update(0.0f);
                          Step();
                        }));
  // The menu is refilled in place, so the same pointer stays good. With Rest gone (-1) the others
  // move up: level up takes slot 0 and Reset slot 1.
  EXPECT_EQ(menu->SlotOf(Option::Reset), 1) << "level up first, then reset";
}

TEST_F(RealmObjectsTest, AZoneRebuildTakesEveryObjectWithItsMarkersAndPointers) {
  StartRun(103, 11, true);  // cleared above its base: portals with pointers and the facility
  ASSERT_FALSE(Live<RealmZoneFacility>().empty());
  ASSERT_FALSE(Live<RealmPortal>().empty());
  EXPECT_EQ(mScreen->pointers().size(), Live<RealmPortal>().size() + 1) << "each portal's and the facility's";
  WalkTo(*Live<RealmZoneFacility>().front());
  ASSERT_NE(mScreen->facilityMarker(), nullptr);
  Events::Invoke(EventEnum::RealmZoneResetStart);
  Step();
  // The objects are queried afresh, since pointers taken before the rebuild would now be dead. The
  // screen itself survives and must have dropped its entries for them.
  EXPECT_TRUE(Live<RealmPortal>().empty());
  EXPECT_TRUE(Live<RealmZoneFacility>().empty());
  EXPECT_TRUE(Live<RealmCollectible>().empty());
  EXPECT_TRUE(mScreen->pointers().empty());
  EXPECT_EQ(mScreen->facilityMarker(), nullptr);
}

}  // namespace
