// The Maze map's objects on a started Maze run over the sample zone data: the encounter
// registry and contacts (cooldown, boss, the won battle's treasure), portals and their
// door states, the large treasure's reply and opening, the event figure and revive
// instrument, and the portal marker's level preview.

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "MapObjectsFixture.h"
#include "MazeCacheFrames.h"
#include "core/EventEnum.h"
#include "core/Events.h"
#include "mapmode/maze/MazeAgent.h"
#include "mapmode/maze/MazeController.h"
#include "mapmode/maze/MazeEncounter.h"
#include "mapmode/maze/MazeEventAgent.h"
#include "mapmode/maze/MazeLargeTreasure.h"
#include "mapmode/maze/MazeMode.h"
#include "mapmode/maze/MazeModeComponents.h"
#include "mapmode/maze/MazePortal.h"
#include "mapmode/maze/MazeReviveInstrument.h"
#include "mapmode/maze/MazeZone.h"
#include "mapmode/maze/MazeZoneFacility.h"
#include "mapmode/maze/UISystemMazeMarkers.h"
#include "platform/CharacterController.h"
#include "platform/Collider.h"
#include "platform/Log.h"
#include "platform/Resources.h"
#include "platform/Time.h"
#include "state/LocalMaze.h"
#include "tables/MazeChapterTable.h"
#include "tables/MazeRewardTable.h"
#include "ui/widgets/UISystemExpeditionLootCollector.h"

namespace {

// Group states handed to DeliverGroup. The door test below shows the difference: with the furthest
// zone still at 101, state 2 keeps the way to 102 locked and state 4 opens it.
constexpr int32_t kSelected = 2, kFinished = 4;
constexpr int32_t kStartKey = 101;  // the chapter table's first zone of chapter 1
// Used both as a zone index and as the first byte of an expected request body, so it has to stay
// below 256: a larger constant would not compile inside the uint8_t list.
constexpr int32_t kNextKey = 102;
constexpr int64_t kSaveNow = 1'700'000'000;

// Records the id carried by each trigger event in order of arrival, repeats included, so a test
// can check how often contact was reported as well as for which object.
struct TouchCounter {
  std::vector<int32_t> ids;
  void On(int32_t encounterId) { ids.push_back(encounterId); }
};

using maze_frames::Deliver;
using maze_frames::DeliverZone;

// The two times passed on bracket kSaveNow, from 10 before it to 100000 after it.
void DeliverSave(int32_t zone, int32_t maxZone) {
  maze_frames::DeliverSave(zone, maxZone, kSaveNow - 10, kSaveNow + 100000);
}

void DeliverGroup(int32_t state) { maze_frames::DeliverGroup(1, state); }

// An enemy record with the fields the encounter tests vary. Left at the defaults it is idle and
// carries no flags, which is the state in which a regular enemy answers contact.
DataStructure::MazeEnemyInfo Enemy(int32_t id, RealmEncounterType type,
                                   RealmEncounterState state = RealmEncounterState::Idle,
                                   RealmEncounterFlags flags = RealmEncounterFlags{}) {
  DataStructure::MazeEnemyInfo e;
  e.mID = id;
  e.mType = type;
  e.mState = state;
  e.mFlags = flags;
  return e;
}

// Fixture for the tests that need a Maze. Static state in MazeMode and LocalMaze outlives a single
// test, so it is reset here on the way in, and the mode is ended on the way out.
class MazeObjectsTest : public MapObjectsTest {
 protected:
  MazeObjectsTest() {
    // Registration comes before any template is instantiated, since the tests find the Maze
    // components on the objects built from those templates.
    RegisterMazeModeComponents();
    MazeMode::ResetStatics();
    LocalMaze::Clear();
    // The texts the tests compare against: "Closed" is the locked portal's popup, "Loot" the title
    // of the treasure's popup, and "Level {0}" the portal marker's label with the level put in
    // place of {0}.
    Localization::Load(
        "ok=OK\ncancel=Cancel\nrealm_portal_preview=Level {0}\nexplore_portal_locked=Closed\n"
        "title_get_merchs=Loot\n");
    Connect();
  }
  ~MazeObjectsTest() override {
    // The mode ends while the zone data is still there; the data is cleared afterwards.
    EndMode<MazeMode, MazeEncounter, MazeController>();
    LocalMaze::Clear();
  }

  // A run standing in the chapter's first zone, the markers screen open.
  MazeMode& StartRun(int32_t maxZone, int32_t groupState, bool cleared) {
    // Save, group and zone are delivered before the mode starts, so the run begins with its zone
    // data in place. A test that needs another door state delivers save and group again later,
    // without restarting the run.
    DeliverSave(kStartKey, maxZone);
    DeliverGroup(groupState);
    DeliverZone(kStartKey, cleared);
    // Set before the mode starts, so the screen already exists when the run's objects begin to ask
    // for pointers and markers.
    mScreen = &OpenMarkers();
    return StartMode<MazeMode, MazeZone, MazeAgent>("MazeMode", "Prefabs/Maze/MazePortal");
  }
  UISystemMazeMarkers& OpenMarkers() {
    // The screen is built from the template JSON in the source tree, so these tests exercise the
    // shipped layout, and child paths such as "Button/Lock" must exist there.
    std::ifstream in(GAME_SOURCE_DIR "/data/Resources/" + std::string(UISystemMazeMarkers::kTemplatePath) + ".json");
    std::stringstream text;
    text << in.rdbuf();
    const auto source = Template::Parse(text.str(), "MazeMarkers.json");
    EXPECT_NE(source, nullptr);
    GameObject* root = Instantiate(*source, canvas);
    // One frame passes between building the screen and handing it to the caller.
    Step();
    auto* screen = root ? root->GetComponent<UISystemMazeMarkers>() : nullptr;
    EXPECT_NE(screen, nullptr);
    return *screen;
  }
  // The descriptor of the chapter's second zone (index kNextKey), beside the first.
  static const RealmZoneInfo& NextZone() {
    // switchZoneId turns the zone index into the id GetZone looks up; the portal's Setup leads
    // back to the index, which the door test checks through nextIndex().
    const RealmZoneInfo* next = MazeMode::GetZone(LocalMaze::switchZoneId(kNextKey, true));
    EXPECT_NE(next, nullptr);
    // A failed lookup is already recorded by the expectation above; the static empty descriptor
    // merely keeps the returned reference valid after the call.
    static const RealmZoneInfo none;
    return next ? *next : none;
  }
  GameObject* PartyWalker() const override {
    // Asked of MazeMode on each call instead of being stored, with null as the answer while there
    // is no player.
    MazeAgent* walker = MazeMode::player();
    return walker ? &walker->gameObject() : nullptr;
  }
  // A copy of the Maze's template, at x metres east of the origin (the party stands
  // where it was placed; a test walks it there).
  template <class T>
  T* Spawn(const std::string& name, float x = 40.0f) {
    return SpawnAt<T>("Prefabs/Maze/" + name, x);
  }
  // The trigger pass once more for an object the party stands in (a new contact without
  // leaving first).
  static void Touch(MazeEncounter& encounter) {
    // Calls the handler directly with the party's collider, bypassing the movement that would
    // normally cause an entry. The ASSERT leaves this helper alone, so the calling test continues
    // after a failure here.
    Collider* body = MazeMode::player()->gameObject().GetComponentInChildren<Collider>(true);
    ASSERT_NE(body, nullptr);
    encounter.OnTriggerEnter(*body);
  }
  UISystemMazeMarkers* mScreen = nullptr;
};

// ---- Templates -----------------------------------------------------------------------

TEST_F(MazeObjectsTest, EveryMapObjectTemplateBuildsWithItsComponentAndTheChildrenItsCodeLooksUp) {
  // Each row gives the template's name, a check for the component it must carry, and the child
  // paths that must exist. The portal's path comes from the class constant, so the template has to
  // follow a change made there.
  ExpectTemplatesBuild("Prefabs/Maze/",
                       {{"MazeFollower", &Has<MazeAgent>, {}},
                        {"MazeEnemy", &Has<MazeEncounter>, {}},
                        {"MazeBoss", &Has<MazeEncounterBoss>, {}},
                        {"MazeTreasure", &Has<MazeEncounterObtainable>, {"Chest"}},
                        {"MazeLargeTreasure", &Has<MazeLargeTreasure>, {"Chest", "Glow"}},
                        {"MazePortal", &Has<MazePortal>, {MazePortal::kEffectPath}},
                        {"MazeEventAgent", &Has<MazeEventAgent>, {"Model", "E_Realm_Revive_Trigger"}},
                        {"MazeReviveInstrument", &Has<MazeReviveInstrument>, {"Model", "E_Realm_Revive_Trigger"}},
                        {"MazeFacility", &Has<Collider>, {"Model"}},
                        {"MazeCoin", &Has<Collider>, {"Model"}}});
}

// ---- Encounters ----------------------------------------------------------------------

TEST_F(MazeObjectsTest, ARegularEnemyAsksForItsBattleOnlyWhenIdleAndOutOfItsCooldown) {
  StartRun(kStartKey, kSelected, false);
  // One row per condition: the first row satisfies them all, and each later row breaks exactly one
  // of cooldown, state or type.
  struct Case {
    const char* what;
    RealmEncounterType type;
    RealmEncounterState state;
    float cooldown;
    bool battle;
  };
  // Both counters advance before use, giving ids 501 to 504 and x positions 80 minus 20 up to 120
  // in steps of 20, so no two objects share a trigger area or an id.
  int32_t id = 500;
  float x = 40.0f;
  for (const Case& c :
       {Case{"idle enemy", RealmEncounterType::Enemy, RealmEncounterState::Idle, 0.0f, true},
        Case{"cooling down", RealmEncounterType::Enemy, RealmEncounterState::Idle, 5.0f, false},
        Case{"already beaten", RealmEncounterType::Enemy, RealmEncounterState::Cleared, 0.0f, false},
        Case{"a treasure record", RealmEncounterType::Obtainable, RealmEncounterState::Idle, 0.0f, false}}) {
    SCOPED_TRACE(c.what);
    MazeEncounter* enemy = Spawn<MazeEncounter>("MazeEnemy", x += 20.0f);
    enemy->Setup(Enemy(++id, c.type, c.state));
    if (c.cooldown > 0.0f) enemy->SetCooldown(c.cooldown);
    WalkTo(*enemy);
    // Compares with this row's own enemy, so an encounter left over from the first row cannot pass
    // for a battle in a later one.
    EXPECT_EQ(MazeMode::encounter() == enemy, c.battle);
    // Leaving makes the next walk a fresh entry.
    WalkAway();
  }

  // Within the cooldown a second contact is ignored; once it has run out it counts.
  MazeEncounter* enemy = Spawn<MazeEncounter>("MazeEnemy", -40.0f);
  enemy->Setup(Enemy(600, RealmEncounterType::Enemy, RealmEncounterState::Idle));
  enemy->SetCooldown(2.0f);
  WalkTo(*enemy);
  EXPECT_NE(MazeMode::encounter(), enemy);
  // 150 frames of a sixtieth of a second pass the 2 s cooldown. The party has not moved and so
  // causes no new entry by itself, which is why Touch supplies the contact.
  Step(150);  // 2.5 s
  Touch(*enemy);
  EXPECT_EQ(MazeMode::encounter(), enemy);
}

TEST_F(MazeObjectsTest, ABossAsksOncePerEntryIgnoresItsClearedRecordAndLeadsThePartyThroughItsPointer) {
  StartRun(kStartKey, kSelected, false);
  auto touches = std::make_shared<TouchCounter>();
  (void)Events::Subscribe(EventEnum::RealmTriggerEnter, touches, &TouchCounter::On);
  MazeEncounterBoss* boss = Spawn<MazeEncounterBoss>("MazeBoss", 4000.0f);  // off screen
  boss->Setup(Enemy(700, RealmEncounterType::Boss, RealmEncounterState::Idle));
  Step();
  EXPECT_TRUE(boss->pointerShown()) << "the pointer comes on the first frame of exploring";
  EXPECT_EQ(
      std::ranges::count_if(mScreen->pointers(), [&](const auto& p) { return p.mTarget.Get() == &boss->gameObject(); }),
      1);

  WalkTo(*boss);
  EXPECT_EQ(MazeMode::encounter(), boss);
  Touch(*boss);  // still inside: no second request
  EXPECT_EQ(touches->ids, (std::vector<int32_t>{700}));
  WalkAway();
  // Leaving the trigger lowers this flag. While it is up a repeated contact is swallowed, as the
  // second Touch showed; once it is down, the next entry raises the event again.
  EXPECT_FALSE(boss->openBattleEntrance());
  WalkTo(*boss);
  EXPECT_EQ(touches->ids, (std::vector<int32_t>{700, 700})) << "a new entry asks again";

  MazeEncounterBoss* beaten = Spawn<MazeEncounterBoss>("MazeBoss", -4000.0f);
  beaten->Setup(Enemy(701, RealmEncounterType::Boss, RealmEncounterState::Cleared));
  WalkTo(*beaten);
  EXPECT_EQ(touches->ids.size(), 2u) << "a cleared boss ignores contact";

  // Looked up by target because both bosses have a pointer by now: a boss set up as cleared still
  // gets one, although it ignores contact.
  const auto& pointers = mScreen->pointers();
  const auto pointer =
      std::ranges::find_if(pointers, [&](const auto& p) { return p.mTarget.Get() == &boss->gameObject(); });
  ASSERT_NE(pointer, pointers.end());
  // Raised beforehand so that the check after the tap proves the tap itself lifted the pause.
  MazeController::pauseAuto = true;
  ASSERT_TRUE(Tap(pointer->mRoot.Get()->Path()));
  EXPECT_TRUE(MazeController::enableAuto);
  EXPECT_FALSE(MazeController::pauseAuto);

  ASSERT_EQ(mScreen->pointers().size(), 2u);
  // Clear() lowers the boss's own flag at once; the screen's list is read a frame later.
  boss->Clear();
  EXPECT_FALSE(boss->pointerShown());
  Step();
  EXPECT_EQ(mScreen->pointers().size(), 1u) << "the cleared boss's pointer goes, the other's stays";
}

TEST_F(MazeObjectsTest, ATreasureTouchedTwiceWithinASecondOpensTheSkillChoiceOnceButStopsThePartyTwice) {
  StartRun(kStartKey, kSelected, false);
  auto touches = std::make_shared<TouchCounter>();
  (void)Events::Subscribe(EventEnum::RealmTriggerEnter, touches, &TouchCounter::On);
  MazeEncounterObtainable* chest = Spawn<MazeEncounterObtainable>("MazeTreasure");
  // The record is deliberately a cleared one: unlike a regular enemy or a boss, an obtainable
  // still answers contact in that state.
  chest->Setup(Enemy(800, RealmEncounterType::Obtainable, RealmEncounterState::Cleared));
  LogCapture log;
  WalkTo(*chest);
  Touch(*chest);
  // Opening is observed through the log. The one-second guard covers the screen alone; the trigger
  // event is raised for both contacts, hence two ids below against one opening here.
  EXPECT_EQ(Count(log, "UISystemMazeSkillSelect"), 1) << "asked for by its registered name, once";
  EXPECT_EQ(touches->ids, (std::vector<int32_t>{800, 800}));
  // 70 frames are about 1.17 s, just past the guard. The log is not cleared in between, so the
  // later count of 2 is a running total.
  Step(70);  // more than a second
  Touch(*chest);
  EXPECT_EQ(Count(log, "UISystemMazeSkillSelect"), 2);
}

TEST_F(MazeObjectsTest, ClearNonPersistentEmptiesTheRegistryAndLeavesPersistentObjectsOnTheMap) {
  StartRun(kStartKey, kSelected, false);
  MazeEncounter* plain = Spawn<MazeEncounter>("MazeEnemy", 40.0f);
  plain->Setup(Enemy(901, RealmEncounterType::Enemy));
  MazeEncounter* kept = Spawn<MazeEncounter>("MazeEnemy", 60.0f);
  kept->Setup(Enemy(902, RealmEncounterType::Enemy, RealmEncounterState::Idle, RealmEncounterFlags::Persistent));
  ASSERT_EQ(MazeEncounter::Get(902), kept);
  // Ref reads as null once its object is destroyed, so the outcome can be checked without touching
  // the raw component pointers, which may no longer be valid.
  Ref<GameObject> plainObject(&plain->gameObject());
  Ref<GameObject> keptObject(&kept->gameObject());

  MazeEncounter::ClearNonPersistent();
  // The registry is empty immediately, before a frame has run, while the objects are checked only
  // after the Step. Persistence protects the object on the map, not its registration.
  EXPECT_TRUE(MazeEncounter::GetAll().empty());
  EXPECT_EQ(MazeEncounter::Get(902), nullptr);
  Step();
  EXPECT_TRUE(plainObject.Get() == nullptr);
  EXPECT_TRUE(keptObject.Get() != nullptr) << "left on the map, unregistered";
}

// ---- Portals -------------------------------------------------------------------------

TEST_F(MazeObjectsTest, TheDoorStateDecidesTheGateAndWhetherATapSendsTheZoneEnter) {
  struct Case {
    const char* what;
    int32_t maxZone, group;
    bool locked;
  };
  // The first two rows reach an open door by different routes: the save's furthest zone is already
  // 102, or it is still 101 and the group state is finished. With neither true the door is locked.
  for (const Case& c : {Case{"opened: reached before", kNextKey, kSelected, false},
                        Case{"unlocked: the furthest zone's events finished", kStartKey, kFinished, false},
                        Case{"locked", kStartKey, kSelected, true}}) {
    SCOPED_TRACE(c.what);
    // The run starts once, in the first row. Later rows change the door state through the two
    // deliveries alone, and these must come before the new portal's Setup.
    if (!MazeMode::instance()) StartRun(c.maxZone, c.group, false);
    DeliverSave(kStartKey, c.maxZone);
    DeliverGroup(c.group);
    MazePortal* portal = Spawn<MazePortal>("MazePortal");
    portal->Setup(NextZone());
    EXPECT_EQ(portal->nextIndex(), kNextKey);
    EXPECT_EQ(portal->isLocked(), c.locked);
    EXPECT_EQ(Shown(&portal->gameObject(), MazePortal::kEffectPath), !c.locked);
    portal->OnPortalTapped();
    // A locked door answers with a popup that has just an OK button and sends nothing; an open one
    // sends straight away without asking.
    if (c.locked) {
      EXPECT_EQ(PopupText(), "Closed");
      EXPECT_FALSE(PopupHasCancel());
      ASSERT_TRUE(TapPopup("ButtonOK"));
      EXPECT_TRUE(Sent(7106).empty());
    } else {
      EXPECT_EQ(Popup(), nullptr);
      const auto bodies = Sent(7106);
      ASSERT_EQ(bodies.size(), 1u);
      // The request body is the zone index as a 32-bit integer, low byte first: 102 becomes 102,
      // 0, 0, 0.
      EXPECT_EQ(bodies[0], (std::vector<uint8_t>{kNextKey, 0, 0, 0}));
      EXPECT_EQ(mBlockedUntil.back(), PlayerMessage::MazeZoneEnter) << "input waits for the zone";
    }
  }
}

TEST_F(MazeObjectsTest, APortalSendsOneRequestAndItsMarkerFollowsTheDoorStateOnEachEntry) {
  StartRun(kStartKey, kSelected, false);
  MazePortal* portal = Spawn<MazePortal>("MazePortal");
  portal->Setup(NextZone());
  EXPECT_FALSE(portal->pointerShown()) << "not before the zone is cleared";
  WalkTo(*portal);
  // A locked portal still gets its marker on entry; the marker itself carries the locked state.
  std::vector<UISystemMapMarkers::PlaceMarker*> markers = mScreen->MarkersOf(portal->gameObject());
  ASSERT_EQ(markers.size(), 1u);
  EXPECT_TRUE(static_cast<UISystemMapMarkers::PortalMarker*>(markers[0])->locked());

  // The zone's events finish while the party stands there: a fresh entry shows it open.
  DeliverGroup(kFinished);
  // The marker is removed on leaving and built anew on entry, and that is when it takes up the
  // changed door state.
  WalkAway();
  EXPECT_TRUE(mScreen->MarkersOf(portal->gameObject()).empty());
  WalkTo(*portal);
  markers = mScreen->MarkersOf(portal->gameObject());
  ASSERT_EQ(markers.size(), 1u);
  EXPECT_FALSE(static_cast<UISystemMapMarkers::PortalMarker*>(markers[0])->locked());
  EXPECT_TRUE(Shown(markers[0]->root(), "Button/Portal"));
  EXPECT_FALSE(Shown(markers[0]->root(), "Button/Lock"));

  Step(3);
  ASSERT_TRUE(Tap(markers[0]->root()->Path() + "/Button"));
  // The first tap goes through the marker's button and the second straight to the handler, so the
  // guard against a double request has to sit in the portal, not in the button.
  portal->OnPortalTapped();
  EXPECT_EQ(Sent(7106).size(), 1u) << "two taps, one request";

  // The battle that cleared the zone ends: the pointer comes.
  DeliverZone(kStartKey, true);
  Events::Invoke(EventEnum::RealmStateChange, RealmModeState::Explore);
  EXPECT_TRUE(portal->pointerShown());

  // The zone is rebuilt: the portal, its marker and its pointer go.
  Ref<GameObject> object(&portal->gameObject());
  // The party is still standing at the portal, so no walking away can have tidied up the marker;
  // the reset has to take it along.
  Events::Invoke(EventEnum::RealmZoneResetStart);
  Step();
  EXPECT_TRUE(object.Get() == nullptr);
  EXPECT_TRUE(mScreen->placeMarkers().empty());
  EXPECT_TRUE(mScreen->pointers().empty());
}

// ---- Treasures -----------------------------------------------------------------------

TEST(MazeLargeTreasureLootTest, TheReplysRewardsAreTheRowsOfItsKeysWithinWhatTheBodyHolds) {
  // Rows exist for keys 1 and 3. The sixth column is the amount read back as mData1: 2000 for key
  // 1 and 1 for key 3.
  MazeRewardTable().Load("1 1 1 1 0 2000 100\n3 1 2 200 30011 1 40\n", false);
  struct Case {
    const char* what;
    TestFrame body;
    std::vector<int32_t> amounts;
  };
  // A key without a row is skipped and the rest kept. A count that does not fit yields nothing at
  // all: three keys need 12 bytes and the body holds 4, so even the valid key 1 is dropped.
  for (const Case& c :
       {Case{"two keys, one without a row", TestFrame(7117).I16(2).I32(3).I32(99), {1}},
        Case{"in reply order", TestFrame(7117).I16(2).I32(3).I32(1), {1, 2000}},
        Case{"none", TestFrame(7117).I16(0), {}},
        Case{"a count the body cannot hold", TestFrame(7117).I16(3).I32(1), {}},
        Case{"a negative count", TestFrame(7117).I16(-1).I32(1), {}}, Case{"no count at all", TestFrame(7117), {}}}) {
    const std::vector<uint8_t> bytes = c.body.bytes();
    // Drops the four bytes that precede the body in a frame, so the reader starts at the 16-bit
    // count.
    const std::vector<uint8_t> body(bytes.begin() + 4, bytes.end());
    NetReader reader(body);
    std::vector<int32_t> amounts;
    for (const MerchInfo& merch : MazeLargeTreasure::ReadLoot(reader)) amounts.push_back(merch.mData1);
    EXPECT_EQ(amounts, c.amounts) << c.what;
  }
  // This test runs without the fixture and so empties the table it filled.
  MazeRewardTable::Clear();
}

TEST_F(MazeObjectsTest, TheLargeTreasuresReplyShowsItsLootOpensTheChestOnScaledTimeAndAcceptingAsksForTheEnd) {
  StartRun(kStartKey, kSelected, false);
  MazeLargeTreasure* chest = Spawn<MazeLargeTreasure>("MazeLargeTreasure");
  Ref<GameObject> object(&chest->gameObject());
  EXPECT_FALSE(Shown(object.Get(), "Glow"));
  WalkTo(*chest);
  std::vector<UISystemMapMarkers::PlaceMarker*> markers = mScreen->MarkersOf(*object);
  ASSERT_EQ(markers.size(), 1u);
  Step(3);
  ASSERT_TRUE(Tap(markers[0]->root()->Path() + "/Button"));
  const auto bodies = Sent(7117);
  ASSERT_EQ(bodies.size(), 1u);
  EXPECT_EQ(bodies[0], (std::vector<uint8_t>{kStartKey, 0, 0, 0})) << "the current zone index";
  EXPECT_EQ(mBlockedUntil.back(), PlayerMessage::MazeOpenTreasure);

  // Reward 3 has a row; 99 has none. A paused game holds the opening where it is.
  Time::SetTimeScale(0.0f);
  Reply(TestFrame(7117).I16(2).I32(3).I32(99), [&] { return chest->opening(); });
  auto* popup = UISystem::Get<UISystemExpeditionLootCollector>();
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->title(), "Loot");
  EXPECT_EQ(popup->shown().size(), 1u);
  // The marker goes as soon as the opening starts, so the chest cannot be tapped again during the
  // sequence.
  EXPECT_TRUE(mScreen->MarkersOf(*object).empty());
  // Fifty frames would carry the sequence past the glow if it ran on unscaled time.
  Step(50);
  EXPECT_FALSE(Shown(object.Get(), "Glow"));

  // Frames of 0.1 s: the glow at 0.1 s, the chest hidden 0.5 s later, gone 2 s after.
  Time::SetTimeScale(1.0f);
  Step(3);
  EXPECT_TRUE(Shown(object.Get(), "Glow"));
  EXPECT_TRUE(Shown(object.Get(), "Chest"));
  // Traced from the moment time runs again: 0.3 s shows the glow but not yet the hiding due at 0.6
  // s; 0.8 s is past that; 1.8 s is short of the removal due at 2.6 s, and 2.8 s is beyond it.
  Step(5);
  EXPECT_FALSE(Shown(object.Get(), "Chest"));
  Step(10);
  EXPECT_TRUE(object.Get() != nullptr);
  Step(10);
  EXPECT_TRUE(object.Get() == nullptr);

  // The chapter's last zone before the boss: accepting asks for the finished screen.
  struct Case {
    int32_t maxZone, group;
    bool finished;
  };
  for (const Case& c : {Case{kStartKey, kSelected, false}, Case{103, kFinished, true}}) {
    DeliverSave(kStartKey, c.maxZone);
    DeliverGroup(c.group);
    LogCapture log;
    // A static call, so it works although the chest is already gone. Its decision comes from the
    // save and group delivered just above.
    MazeLargeTreasure::OnLootAccepted();
    EXPECT_EQ(Count(log, "UISystemMazeFinished") > 0, c.finished) << "boss progress " << LocalMaze::GetBossProgress();
  }
}

// ---- The event figure and the revive instrument --------------------------------------

TEST_F(MazeObjectsTest, TheEventFigureOpensTheEventChoiceWhileExploringOnlyAndGoesOnEveryGroupUpdate) {
  StartRun(kStartKey, kSelected, false);
  auto touches = std::make_shared<TouchCounter>();
  (void)Events::Subscribe(EventEnum::RealmTriggerEnter, touches, &TouchCounter::On);
  MazeEventAgent* figure = Spawn<MazeEventAgent>("MazeEventAgent");
  Ref<GameObject> object(&figure->gameObject());
  LogCapture log;
  WalkTo(*figure);
  EXPECT_EQ(Count(log, "UISystemMazeEventSelect"), 1);
  // The figure has no encounter record, and its event carries the id 0.
  EXPECT_EQ(touches->ids, (std::vector<int32_t>{0}));
  WalkAway();

  MazeMode::ResetStatics();  // the run is between states (a battle's transition)
  // The log starts afresh but the touch list does not, so the size of 1 below is still the first
  // contact.
  log.Clear();
  WalkTo(*figure);
  EXPECT_EQ(Count(log, "UISystemMazeEventSelect"), 0);
  EXPECT_EQ(touches->ids.size(), 1u) << "nothing raised";

  Events::Invoke(EventEnum::MazeGroupUpdate);
  Step();
  EXPECT_TRUE(object.Get() == nullptr);
}

TEST_F(MazeObjectsTest, AReviveReplyMakesTheSpringVanishAndAZoneResetCutsTheSequenceShort) {
  StartRun(kStartKey, kSelected, false);
  MazeReviveInstrument* spring = Spawn<MazeReviveInstrument>("MazeReviveInstrument");
  Ref<GameObject> object(&spring->gameObject());
  LogCapture log;
  WalkTo(*spring);
  EXPECT_TRUE(log.Contains("opening UISystemRealmReviveAlly")) << "opened by its registered name";

  Reply(TestFrame(1042), [&] { return spring->used(); });
  // 0.4 s lies between the two steps, with the effect showing and the model not yet hidden, so the
  // reset below strikes in mid-sequence.
  Step(4);  // frames of 0.1 s: the effect at 0.3 s, the model hidden 0.3 s later  // 0.3 s and some
  EXPECT_TRUE(Shown(object.Get(), "E_Realm_Revive_Trigger"));
  EXPECT_TRUE(Shown(object.Get(), "Model"));
  Events::Invoke(EventEnum::RealmZoneResetStart);
  Step();
  EXPECT_TRUE(object.Get() == nullptr) << "at once, the sequence does not resume";
}

// ---- The portal marker's preview -----------------------------------------------------

TEST_F(MazeObjectsTest, ThePortalMarkerShowsTheNextZonesLevelInItsColourForThePartysLevel) {
  // The fourth column is the level that appears in the label. Against the 10 saved below, the
  // zones are 4 above, 3 above, 3 below and 4 below, which puts a case on either side of both
  // colour changes.
  MazeChapterTable().Load("301 3 1 14 0 1\n302 3 2 13 0 1\n303 3 3 7 0 1\n304 3 4 6 0 1\n", false);
  SetSave(10, 1, 0);
  // No run is started here, so mScreen stays null and the test works through this local reference.
  UISystemMazeMarkers& screen = OpenMarkers();
  struct Case {
    int32_t zone;
    const char* text;
  };
  for (const Case& c : {Case{301, "Level <color=#ff8080>14</color>"}, Case{302, "Level <color=#ffc320>13</color>"},
                        Case{303, "Level <color=#ffc320>7</color>"}, Case{304, "Level <color=#50ff60>6</color>"}}) {
    UISystemMapMarkers::PortalMarker* marker = screen.AddPortalMarker(Anchor(0, 0), 1, c.zone, true, nullptr);
    ASSERT_NE(marker, nullptr);
    EXPECT_EQ(TextAt(marker->root(), "Desc/Label"), c.text);
    EXPECT_FALSE(marker->cooldownShown()) << "a locked way never shows the cooldown";
  }
  const auto& templateText = TextAt(screen.gameObject().Find("PortalTemplate"), "Desc/Label");
  // Zone 999 has no row in the table just loaded.
  UISystemMapMarkers::PortalMarker* unknown = screen.AddPortalMarker(Anchor(0, 0), 1, 999, false, nullptr);
  EXPECT_EQ(TextAt(unknown->root(), "Desc/Label"), templateText) << "without a row the template's text stays";
}

// ---- The zone facility ---------------------------------------------------------------

TEST_F(MazeObjectsTest, AClearedZoneBuiltAgainKeepsItsCampWhoseMenuShowsWhileThePartyStandsThere) {
  MazeMode& mode = StartRun(kStartKey, kFinished, true);
  // Set after the run has started, and the check below confirms that the first build left no camp;
  // whatever appears later comes from a rebuild.
  mode.facilityTemplate = "Prefabs/Maze/MazeFacility";
  ASSERT_TRUE(Live<MazeZoneFacility>().empty());
  const std::vector<uint8_t> empty;
  // The zone's level is raised: the zone is built again, a cleared one with its camp.
  const auto rebuild = [&] {
    NetReader reply(empty);
    struct Finish {
      bool done = false;
      void On() { done = true; }
    };
    const auto finish = std::make_shared<Finish>();
    (void)Events::Subscribe(EventEnum::RealmZoneResetFinish, finish, &Finish::On);
    mode.HandleRealmZoneIncreaseLevel(reply);
    // The limit of 600 frames turns a rebuild that never finishes into a failed check instead of
    // an endless loop.
    for (int frame = 0; frame < 600 && !finish->done; ++frame) Step();
    ASSERT_TRUE(finish->done);
  };
  rebuild();
  ASSERT_EQ(Live<MazeZoneFacility>().size(), 1u);
  // Valid until the next rebuild, which removes this camp; it is not used after that.
  MazeZoneFacility& camp = *Live<MazeZoneFacility>().front();
  EXPECT_TRUE(camp.pointerShown());
  WalkTo(camp);
  ASSERT_NE(mScreen->facilityMarker(), nullptr);
  EXPECT_EQ(mScreen->facilityMarker()->anchor(), &camp.gameObject());
  WalkAway();
  EXPECT_EQ(mScreen->facilityMarker(), nullptr);

  // The cleared state is taken from the zone data at the time of the build, so it is changed
  // before rebuilding.
  DeliverZone(kStartKey, false);
  rebuild();
  EXPECT_TRUE(Live<MazeZoneFacility>().empty()) << "an uncleared zone has no camp";
}

}  // namespace
