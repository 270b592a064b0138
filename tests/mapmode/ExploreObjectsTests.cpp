// The Explore map's objects on a started Explore run over the sample zone data: the
// templates, the doors' states and entries (every tap on an opened door asks again),
// the large treasure's reply, the revive instrument (only while exploring) and the camp.

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "ExploreObjectsFrames.h"
#include "MapObjectsFixture.h"
#include "core/EventEnum.h"
#include "core/Events.h"
#include "mapmode/explore/ExploreAgent.h"
#include "mapmode/explore/ExploreController.h"
#include "mapmode/explore/ExploreEncounter.h"
#include "mapmode/explore/ExploreLargeTreasure.h"
#include "mapmode/explore/ExploreMode.h"
#include "mapmode/explore/ExploreModeComponents.h"
#include "mapmode/explore/ExplorePortal.h"
#include "mapmode/explore/ExploreReviveInstrument.h"
#include "mapmode/explore/ExploreZone.h"
#include "mapmode/explore/ExploreZoneFacility.h"
#include "mapmode/explore/UISystemExploreMarkers.h"
#include "platform/CharacterController.h"
#include "platform/Collider.h"
#include "platform/Log.h"
#include "platform/Resources.h"
#include "platform/Time.h"
#include "state/LocalExplore.h"

namespace {

using explore_frames::DeliverEnemies;
using explore_frames::DeliverSave;
using explore_frames::DeliverZone;

// The sample map: zone 301 (the start, levels 1 to 6) joins 302 and 303 (a treasure
// zone at level 12).
constexpr int32_t kStart = 301, kNext = 302, kTreasureZone = 303;

// Reduces the component check to a plain function, so &Has<T> fits the bool (*)(const GameObject&)
// field of a test table whatever T is.
template <class T>
bool Has(const GameObject& object) {
  return object.GetComponent<T>() != nullptr;
}

// Drives map objects the way the game does: records go into LocalExplore, StartRun brings up a run
// that reads them, Spawn places an object, and WalkTo or WalkAway moves the party in and out of
// its trigger. What the client sends is read back with Sent, and the server's answers come in
// through Reply. The cache and the run's state are static, so they outlive a test unless they are
// reset.
class ExploreObjectsTest : public MapObjectsTest {
 protected:
  // The components are registered before any template is built, because templates create them by
  // name. The statics are emptied as well, so that a test starts without records or a run left by
  // an earlier one.
  ExploreObjectsTest() {
    RegisterExploreModeComponents();
    ExploreMode::ResetStatics();
    LocalExplore::ClearAll();
    // The popup tests compare against these exact texts. {0} takes the number of entries left, so
    // one entry reads "Use one of 1 entries?".
    Localization::Load(
        "ok=OK\ncancel=Cancel\nrealm_portal_preview=Level {0}\nexplore_portal_locked=Closed\n"
        "explore_entry_door_confirm=Use one of {0} entries?\nexplore_entry_door_not_enough=No entries\n"
        "explore_treasure_refused=Refused\n");
    Connect();
  }
  // The time scale, the auto flags and the caches are shared by the whole process and would carry
  // over into the next test. The scene is cleared before the encounter, run and Explore records
  // that its components work with.
  ~ExploreObjectsTest() override {
    Time::SetTimeScale(1.0f);
    ClearScene();
    ExploreEncounter::ClearAll();
    ExploreMode::ResetStatics();
    ExploreController::enableAuto = false;
    ExploreController::pauseAuto = false;
    LocalExplore::ClearAll();
  }

  // A run standing in the start zone with that many door entries, the markers screen
  // open. The zone's one ordinary enemy is idle unless the zone is cleared.
  ExploreMode& StartRun(int32_t maxZone, int32_t entries, bool cleared) {
    // The records come before the mode exists, so that it starts on a complete cache. The cleared
    // flag is used twice: as the zone record's facility flag and, inverted, as the enemy's idle
    // state. A zone with an idle enemy does not count as cleared.
    DeliverSave(kStart, maxZone, entries);
    DeliverZone(kStart, 1, cleared);
    SetEnemyIdle(!cleared);
    mScreen = &OpenMarkers();
    GameObject* root = GameObject::Create("ExploreMode");
    ExploreZone* builder = GameObject::Create("Zone", root)->AddComponent<ExploreZone>();
    GameObject* player = GameObject::Create("Player", root);
    (void)player->AddComponent<CharacterController>();
    ExploreAgent* walker = player->AddComponent<ExploreAgent>();
    // The mode is added last, and its zone, agent and door template are set before the first Step,
    // since its start-up runs within the frames stepped below.
    ExploreMode* mode = root->AddComponent<ExploreMode>();
    mode->zone = builder;
    mode->playerAgent = walker;
    mode->portalTemplate = "Prefabs/Explore/ExplorePortal";
    // Start-up takes a number of frames, so this steps until the mode reports it has started. The
    // limit of 20 turns a run that never starts into a failed expectation instead of an endless
    // loop.
    for (int frame = 0; frame < 20 && !mode->started(); ++frame) Step();
    EXPECT_TRUE(mode->started());
    EXPECT_EQ(ExploreMode::state(), RealmModeState::Explore);
    (void)SentIds();  // the start-up's location report
    return *mode;
  }
  // The start zone's ordinary enemy, far away in a zone of its own (not on this map).
  static void SetEnemyIdle(bool idle) {
    // The id is the same on every call, so a later call changes the state of enemy 40 and does not
    // add a second enemy. A door judged after that sees the new state.
    DeliverEnemies(
        {{40, kStart, RealmEncounterType::Enemy, idle ? RealmEncounterState::Idle : RealmEncounterState::Cleared}});
  }
  UISystemExploreMarkers& OpenMarkers() {
    // The screen's template is read from the source tree by the screen's own path constant, so a
    // moved or renamed template shows up here. The Step gives the new screen a frame before the
    // tests query it.
    std::ifstream in(GAME_SOURCE_DIR "/data/Resources/" + std::string(UISystemExploreMarkers::kTemplatePath) + ".json");
    std::stringstream text;
    text << in.rdbuf();
    const auto source = Template::Parse(text.str(), "ExploreMarkers.json");
    EXPECT_NE(source, nullptr);
    GameObject* root = Instantiate(*source, canvas);
    Step();
    auto* screen = root ? root->GetComponent<UISystemExploreMarkers>() : nullptr;
    EXPECT_NE(screen, nullptr);
    return *screen;
  }
  static const RealmZoneInfo& ZoneInfo(int32_t id) {
    const RealmZoneInfo* info = ExploreMode::GetZone(id);
    EXPECT_NE(info, nullptr) << id;
    // An unknown id fails the test but still yields a valid reference. The empty record is static
    // because a local one would be gone once the function returned.
    static const RealmZoneInfo none;
    return info ? *info : none;
  }
  // A copy of the Explore template, x metres east of the origin.
  template <class T>
  T* Spawn(const std::string& name, float x = 40.0f) {
    const auto source = Resources::Load("Prefabs/Explore/" + name);
    EXPECT_NE(source, nullptr) << name;
    if (!source) return nullptr;
    GameObject* object = Instantiate(*source, nullptr, false);
    // The default of 40 m keeps the object far from where WalkAway puts the party: from (-300, 0,
    // -300) to (40, 0, 0) is about 453 m.
    object->transform().SetPosition({x, 0.0f, 0.0f});
    T* component = object->GetComponent<T>();
    EXPECT_NE(component, nullptr) << name;
    return component;
  }
  ExplorePortal* SpawnDoor(int32_t nextZone) {
    ExplorePortal* door = Spawn<ExplorePortal>("ExplorePortal");
    // The zone is set right after the spawn, so a test can read the door's state without stepping
    // a frame. The save and enemy records it depends on must therefore be delivered before this
    // call.
    if (door) door->Setup(ZoneInfo(nextZone));
    return door;
  }
  void WalkTo(const Component& target) {
    // The player is moved in one jump onto the object. The frames after it let the trigger entry
    // be noticed and the marker appear, so callers can look for the marker straight away.
    ExploreMode::player()->transform().SetPosition(target.transform().position());
    Step(2);
  }
  void WalkAway() {
    ExploreMode::player()->transform().SetPosition({-300.0f, 0.0f, -300.0f});
    Step(2);
  }
  std::vector<std::vector<uint8_t>> Sent(uint16_t id) {
    std::vector<std::vector<uint8_t>> bodies;
    // Reading takes the frames away: a second call returns only what was sent in between. The
    // tests rely on this when they count two requests and then expect none.
    for (const ReceivedFrame& frame : RealmMarkersTest::Sent())
      if (frame.id == id) bodies.emplace_back(frame.body().begin(), frame.body().end());
    return bodies;
  }
  // Steps until the server's frame has reached its handler.
  void Reply(const TestFrame& frame, const std::function<bool()>& arrived) {
    // The frame travels over the real connection, so its arrival has to be waited for; each round
    // updates the world and steps a frame. A failed ASSERT leaves only this helper, and the
    // calling test goes on.
    mClient->Send(frame);
    ASSERT_TRUE(PumpUntil(arrived, [&] {
      mWorld.Update(0.0f);
      Step();
    }));
  }
  // The one marker of the object.
  UISystemMapMarkers::PlaceMarker* MarkerOf(const Component& object) {
    // Leaving and re-entering an object's trigger creates a new marker, so a pointer from here
    // must be fetched again after WalkAway. Null comes back, with a failed expectation, when there
    // is no marker.
    const std::vector<UISystemMapMarkers::PlaceMarker*> markers = mScreen->MarkersOf(object.gameObject());
    EXPECT_EQ(markers.size(), 1u);
    return markers.empty() ? nullptr : markers[0];
  }

  static std::vector<uint8_t> ZoneBody(int32_t zone) {
    // The zone id as a little-endian 32-bit integer. Zone 302 is 0x012E and gives {0x2E, 0x01, 0,
    // 0}. The two upper bytes are fixed at zero, so this holds for ids from 0 to 65535.
    return {static_cast<uint8_t>(zone & 0xFF), static_cast<uint8_t>(zone >> 8), 0, 0};
  }

  UISystemExploreMarkers* mScreen = nullptr;
};

// ---- Templates -----------------------------------------------------------------------

TEST_F(ExploreObjectsTest, EveryMapObjectTemplateBuildsWithItsComponentAndTheChildrenItsCodeLooksUp) {
  // Capturing starts before the first template is built, so that the check after the loop covers
  // every one of them. A component missing from the registration would be logged as an unknown
  // type.
  LogCapture log;
  struct Case {
    const char* name;
    bool (*holds)(const GameObject&);
    std::vector<const char*> children;
  };
  for (const Case& c :
       {Case{"ExplorePortal", &Has<ExplorePortal>, {ExplorePortal::kEffectPath}},
        Case{"ExploreLargeTreasure", &Has<ExploreLargeTreasure>, {"Chest", "Glow"}},
        Case{"ExploreFacility", &Has<ExploreZoneFacility>, {"Model"}},
        Case{"ExploreReviveInstrument", &Has<ExploreReviveInstrument>, {"Model", "E_Realm_Revive_Trigger"}}}) {
    SCOPED_TRACE(c.name);
    const auto source = Resources::Load(std::string("Prefabs/Explore/") + c.name);
    ASSERT_NE(source, nullptr);
    GameObject* object = Instantiate(*source, nullptr, false);
    EXPECT_TRUE(c.holds(*object));
    EXPECT_TRUE(Has<Collider>(*object));
    for (const char* child : c.children) EXPECT_NE(object->Find(child), nullptr) << child;
    Object::DestroyImmediate(object);
  }
  EXPECT_FALSE(log.Contains("unknown component type"));
}

// ---- Doors ---------------------------------------------------------------------------

TEST_F(ExploreObjectsTest, TheDoorStateAndTheEntriesLeftDecideWhatATapOnTheDoorDoes) {
  // These values only get a run going, as each case delivers its own save and enemy state.
  // Reaching a zone before outweighs the rest: with the furthest zone at 302, the door to 302 is
  // open despite no entries and an idle enemy. Otherwise the party must stand in its furthest zone
  // with no idle enemy. In the last case it stands in 301 while the furthest is 302, so clearing
  // 301 does not help.
  StartRun(kStart, 1, false);
  struct Case {
    const char* what;
    int32_t next, maxZone, entries;
    bool cleared;
    ExploreDoorState state;
    const char* popup;  // null: sent at once
  };
  for (const Case& c :
       {Case{"opened: reached before", kNext, kNext, 0, false, ExploreDoorState::Opened, nullptr},
        Case{"unlocked with an entry left", kNext, kStart, 1, true, ExploreDoorState::Unlocked,
             "Use one of 1 entries?"},
        Case{"unlocked without entries", kNext, kStart, 0, true, ExploreDoorState::Unlocked, "No entries"},
        Case{"locked: an enemy is idle", kNext, kStart, 3, false, ExploreDoorState::Locked, "Closed"},
        Case{"locked: not in the furthest zone", kTreasureZone, kNext, 3, true, ExploreDoorState::Locked, "Closed"}}) {
    SCOPED_TRACE(c.what);
    DeliverSave(kStart, c.maxZone, c.entries);
    SetEnemyIdle(!c.cleared);
    ExplorePortal* door = SpawnDoor(c.next);
    ASSERT_NE(door, nullptr);
    EXPECT_EQ(door->doorState(), c.state);
    EXPECT_EQ(Shown(&door->gameObject(), ExplorePortal::kEffectPath), c.state != ExploreDoorState::Locked);
    door->OnPortalTapped();
    if (!c.popup) {
      EXPECT_EQ(Popup(), nullptr);
      EXPECT_EQ(Sent(7006), (std::vector<std::vector<uint8_t>>{ZoneBody(c.next)}));
      EXPECT_EQ(mBlockedUntil.back(), PlayerMessage::ExploreZoneEnter) << "input waits for the zone";
      continue;
    }
    EXPECT_EQ(PopupText(), c.popup);
    // Only an unlocked door with an entry to spend asks a question, and only there does OK send a
    // request. The other two popups are notices: no Cancel button, and OK just closes them.
    const bool asks = c.state == ExploreDoorState::Unlocked && c.entries > 0;
    EXPECT_EQ(PopupHasCancel(), asks);
    ASSERT_TRUE(TapPopup("ButtonOK"));
    EXPECT_EQ(Sent(7006).size(), asks ? 1u : 0u);
  }
}

TEST_F(ExploreObjectsTest, EveryTapOnAnOpenedDoorsMarkerAsksAgainAndACancelledOrStaleConfirmationSendsNothing) {
  // With 302 as the furthest zone reached, the door to 302 is open and its taps need no
  // confirmation.
  StartRun(kNext, 1, true);
  ExplorePortal* door = SpawnDoor(kNext);
  WalkTo(*door);
  UISystemMapMarkers::PlaceMarker* marker = MarkerOf(*door);
  ASSERT_NE(marker, nullptr);
  EXPECT_FALSE(static_cast<UISystemMapMarkers::PortalMarker*>(marker)->locked());
  Step(3);
  for (int tap = 0; tap < 2; ++tap) ASSERT_TRUE(Tap(marker->root()->Path() + "/Button"));
  EXPECT_EQ(Sent(7006).size(), 2u) << "no once-only guard on a door";

  // A door to a zone not reached yet asks; Cancel sends nothing.
  DeliverSave(kStart, kStart, 2);
  ExplorePortal* unlocked = SpawnDoor(kTreasureZone);
  unlocked->OnPortalTapped();
  EXPECT_EQ(PopupText(), "Use one of 2 entries?");
  ASSERT_TRUE(TapPopup("ButtonCancel"));
  EXPECT_TRUE(Sent(7006).empty());

  // The zone is rebuilt while the question is open: OK no longer enters from the old door.
  unlocked->OnPortalTapped();
  // The reset destroys the door while its popup stays open, so the popup's answer must cope with
  // the door being gone. The Step completes the removal before OK is tapped, and the door pointer
  // is not used after this.
  Events::Invoke(EventEnum::RealmZoneResetStart);
  Step();
  ASSERT_TRUE(TapPopup("ButtonOK"));
  EXPECT_TRUE(Sent(7006).empty());
}

TEST_F(ExploreObjectsTest, ADoorsPointerComesOnceTheZoneIsClearedAndItsMarkerFollowsTheDoorStateOnEachEntry) {
  StartRun(kStart, 1, false);
  ExplorePortal* door = SpawnDoor(kNext);
  EXPECT_FALSE(door->pointerShown()) << "not before the zone is cleared";
  WalkTo(*door);
  ASSERT_NE(MarkerOf(*door), nullptr);
  EXPECT_TRUE(static_cast<UISystemMapMarkers::PortalMarker*>(MarkerOf(*door))->locked());

  // The zone's last enemy falls in a battle: back to exploring, the pointer comes, and a
  // fresh entry shows the door open.
  SetEnemyIdle(false);
  // Both records are in the cache before the event is raised, because the door looks at them again
  // when the state change reaches it.
  DeliverZone(kStart, 1, true);
  Events::Invoke(EventEnum::RealmStateChange, RealmModeState::Explore);
  EXPECT_TRUE(door->pointerShown());
  WalkAway();
  EXPECT_TRUE(mScreen->MarkersOf(door->gameObject()).empty());
  WalkTo(*door);
  ASSERT_NE(MarkerOf(*door), nullptr);
  EXPECT_FALSE(static_cast<UISystemMapMarkers::PortalMarker*>(MarkerOf(*door))->locked());
  EXPECT_TRUE(Shown(&door->gameObject(), ExplorePortal::kEffectPath));

  // The zone is rebuilt: the door, its marker and its pointer go.
  Ref<GameObject> object(&door->gameObject());
  Events::Invoke(EventEnum::RealmZoneResetStart);
  Step();
  EXPECT_TRUE(object.Get() == nullptr);
  EXPECT_TRUE(mScreen->placeMarkers().empty());
  EXPECT_TRUE(mScreen->pointers().empty());
}

TEST_F(ExploreObjectsTest, TheRunSetsUpEachDoorWithTheZoneBehindIt) {
  ExploreMode& mode = StartRun(kStart, 1, false);
  GameObject* object = mode.SpawnPortal(&ZoneInfo(kNext));
  ASSERT_NE(object, nullptr);
  ExplorePortal* door = object->GetComponent<ExplorePortal>();
  ASSERT_NE(door, nullptr);
  EXPECT_TRUE(door->setUp());
  // Without a zone the door object is still built, but it is never set up, and its tap must return
  // before it looks up a state, a popup text or a zone to request.
  GameObject* inert = mode.SpawnPortal(nullptr);
  ASSERT_NE(inert, nullptr);
  ExplorePortal* none = inert->GetComponent<ExplorePortal>();
  EXPECT_FALSE(none->setUp());
  none->OnPortalTapped();
  EXPECT_EQ(Popup(), nullptr);
  EXPECT_TRUE(Sent(7006).empty()) << "a door without a zone behind it is inert";
}

// ---- The large treasure --------------------------------------------------------------

TEST(ExploreLargeTreasureReplyTest, TheChestOpensOnAnEmptyReplyOrAResultOfZeroOnly) {
  // The result is a little-endian 32-bit integer: {3, 0, 0, 0} is 3 and four 0xFF bytes are -1,
  // both refusals. Bytes after a zero result are ignored. A body of one to three bytes holds no
  // full result and is not taken for an empty one.
  struct Case {
    const char* what;
    std::vector<uint8_t> body;
    bool opened;
  };
  for (const Case& c : {Case{"empty", {}, true}, Case{"result 0", {0, 0, 0, 0}, true},
                        Case{"result 0 and more", {0, 0, 0, 0, 9, 9}, true}, Case{"refused", {3, 0, 0, 0}, false},
                        Case{"refused, negative", {0xFF, 0xFF, 0xFF, 0xFF}, false}, Case{"too short", {0, 0}, false}}) {
    NetReader reader(c.body);
    EXPECT_EQ(ExploreLargeTreasure::Opened(reader), c.opened) << c.what;
  }
}

TEST_F(ExploreObjectsTest, TheLargeTreasureAsksWithRealmOpenTreasureAndOpensOnlyWhenTheServerSaysSo) {
  StartRun(kStart, 1, true);
  ExploreLargeTreasure* chest = Spawn<ExploreLargeTreasure>("ExploreLargeTreasure");
  Ref<GameObject> object(&chest->gameObject());
  EXPECT_FALSE(Shown(object.Get(), "Glow"));
  WalkTo(*chest);
  UISystemMapMarkers::PlaceMarker* marker = MarkerOf(*chest);
  ASSERT_NE(marker, nullptr);
  Step(3);
  ASSERT_TRUE(Tap(marker->root()->Path() + "/Button"));
  const auto bodies = Sent(1050);
  ASSERT_EQ(bodies.size(), 1u);
  EXPECT_TRUE(bodies[0].empty());

  // A refusal: the chest stays with its marker, and says so.
  LogCapture log;
  // The log line is what the wait watches for, because opening() stays false on a refusal and
  // could not tell that the reply had arrived.
  mClient->Send(TestFrame(1050).I32(2));
  ASSERT_TRUE(PumpUntil([&] { return log.Contains("refused the chest"); },
                        [&] {
                          mWorld.Update(0.0f);
                          Step();
                        }));
  EXPECT_FALSE(chest->opening());
  EXPECT_EQ(PopupText(), "Refused");
  ASSERT_TRUE(TapPopup("ButtonOK"));
  EXPECT_EQ(mScreen->MarkersOf(*object).size(), 1u);

  // The server opens it: the marker goes, the glow at 0.1 s, the chest hidden 0.5 s
  // later, gone 2 s after (frames of 0.1 s).
  Reply(TestFrame(1050), [&] { return chest->opening(); });
  EXPECT_TRUE(mScreen->MarkersOf(*object).empty());
  // The steps add up to 0.3 s, 0.8 s and 2.8 s, each past its mark at 0.1 s, 0.6 s and 2.6 s. The
  // Ref is read instead of the chest pointer, since it turns null once the object is destroyed.
  Step(3);
  EXPECT_TRUE(Shown(object.Get(), "Glow"));
  Step(5);
  EXPECT_FALSE(Shown(object.Get(), "Chest"));
  Step(20);
  EXPECT_TRUE(object.Get() == nullptr);
}

// ---- The revive instrument -----------------------------------------------------------

TEST_F(ExploreObjectsTest, TheReviveInstrumentOpensTheReviveScreenOnlyWhileExploringAndVanishesAfterTheRevive) {
  StartRun(kStart, 1, true);
  ExploreReviveInstrument* spring = Spawn<ExploreReviveInstrument>("ExploreReviveInstrument");
  Ref<GameObject> object(&spring->gameObject());
  struct Touches {
    int count = 0;
    void On(int32_t) { ++count; }
  };
  auto touches = std::make_shared<Touches>();
  (void)Events::Subscribe(EventEnum::RealmTriggerEnter, touches, &Touches::On);

  LogCapture log;
  WalkTo(*spring);
  EXPECT_TRUE(log.Contains("opening UISystemRealmReviveAlly")) << "opened by its registered name";
  EXPECT_EQ(touches->count, 1);
  WalkAway();

  ExploreMode::ResetStatics();  // the run is between states (a battle or its transition)
  // The line logged by the first visit would still be found by the next check, so the log is
  // emptied before the party walks back.
  log.Clear();
  WalkTo(*spring);
  EXPECT_FALSE(log.Contains("UISystemRealmReviveAlly"));
  EXPECT_EQ(touches->count, 1) << "nothing raised outside exploring";

  // The revive's reply is handled even though the run is not in the exploring state; that state
  // only decides whether a touch opens the screen.
  Reply(TestFrame(1042), [&] { return spring->used(); });
  Step(4);  // frames of 0.1 s: the effect at 0.3 s
  EXPECT_TRUE(Shown(object.Get(), "E_Realm_Revive_Trigger"));
  Step(4);
  EXPECT_FALSE(Shown(object.Get(), "Model"));
  Step(21);
  EXPECT_TRUE(object.Get() == nullptr);
}

// ---- The camp ------------------------------------------------------------------------

TEST_F(ExploreObjectsTest, TheCampShowsItsPointerAtOnceAndItsMenuWhileThePartyStandsThere) {
  StartRun(kStart, 1, true);
  ExploreZoneFacility* camp = Spawn<ExploreZoneFacility>("ExploreFacility");
  // No frame is stepped between the spawn and this check, so the pointer must come with the object
  // itself and not with the first visit.
  EXPECT_TRUE(camp->pointerShown());
  WalkTo(*camp);
  ASSERT_NE(mScreen->facilityMarker(), nullptr);
  EXPECT_EQ(mScreen->facilityMarker()->anchor(), &camp->gameObject());
  WalkAway();
  EXPECT_TRUE(mScreen->MarkersOf(camp->gameObject()).empty());
}

}  // namespace
