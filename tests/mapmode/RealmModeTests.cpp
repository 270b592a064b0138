// The Realm mode controller on the sample zone data: the shortest route between zones,
// the party's walkers, the objects each zone gets from the run cache, the battle round
// trip (the battle-start body into the battle set-up, a start that never comes, the
// return with loot), the loot messages, the encounter registry and its cooldowns, and
// the checks on counts the server sends.
#include "mapmode/realm/RealmMode.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include <glm/geometric.hpp>
#include <string>
#include "battle/BattleComponents.h"
#include "battle/BattlePersistentInfo.h"
#include "battle/modes/BattleModeHooks.h"
#include "battle/modes/BattleModeRealm.h"
#include "battle/presentation/BattlePresentationComponents.h"
#include "core/ABM.h"
#include "core/CoreComponents.h"
#include "core/Events.h"
#include "hub/CastleSession.h"
#include "mapmode/MapModeComponents.h"
#include "mapmode/ZoneCaches.h"
#include "mapmode/ZoneDescriptors.h"
#include "mapmode/realm/RealmAgent.h"
#include "mapmode/realm/RealmCollectible.h"
#include "mapmode/realm/RealmEncounter.h"
#include "mapmode/realm/RealmModeComponents.h"
#include "mapmode/realm/RealmModeHooks.h"
#include "mapmode/realm/RealmZone.h"
#include "model/FakeRoster.h"
#include "model/PawnBattleInfoAggregation.h"
#include "model/RealmObtainable.h"
#include "model/RealmPawnView.h"
#include "model/ViewFixture.h"
#include "net/NetReader.h"
#include "net/ServerReplication.h"
#include "platform/AppFolders.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Object.h"
#include "platform/PlatformComponents.h"
#include "platform/Scene.h"
#include "platform/SceneManager.h"
#include "platform/Time.h"
#include "render/RenderComponents.h"
#include "state/LocalPlayer.h"
#include "state/LocalRealm.h"
#include "support/ConfigurationBody.h"
#include "support/MainCanvas.h"
#include "support/RequestFixture.h"
#include "support/TempFolder.h"
#include "tables/BattleAttributeGroup.h"
#include "tables/GearTable.h"
#include "tables/RealmEncounterTable.h"
#include "ui/framework/UIFrameworkComponents.h"
#include "ui/framework/UIStatics.h"
#include "ui/framework/UISystem.h"
#include "ui/framework/UISystemPopupBox.h"
#include "ui/widgets/UIWidgetsComponents.h"

namespace {

using DataStructure::RealmEncounterInstance;

// Message numbers of the server protocol. They appear low byte first in the hex strings checked
// below, so 1012 (0x03f4) reads f403.
constexpr uint16_t kPawnLoad = 182, kSaveStateUpdate = 1016, kZoneLoad = 1017, kEncounterLoad = 1021,
                   kEncounterUpdate = 1022, kBattleStart = 1012, kTalentUnlock = 1054, kObtainableTrigger = 1025,
                   kObtainableObtain = 1026, kUpdateState = 1033;
// Bits of a hero's flags. A dead hero of the run carries both, which gives 3.
constexpr int16_t kRecruited = 1, kDeath = 2;
// The encounter flag that lets an object outlive ClearNonPersistent.
constexpr int32_t kPersistent = 1;

// Drops the four header bytes, two of length and two of message number, because the handlers start
// reading at the first field of the body.
std::vector<uint8_t> Body(const TestFrame& frame) {
  const std::vector<uint8_t> bytes = frame.bytes();
  return std::vector<uint8_t>(bytes.begin() + 4, bytes.end());
}

// Runs a handler on a frame's body, as the world connection does.
template <class Owner>
void Feed(Owner& owner, void (Owner::*handler)(NetReader&), const TestFrame& frame) {
  // The bytes are held in a local so that they live as long as the reader made from them.
  const std::vector<uint8_t> body = Body(frame);
  NetReader reader(body);
  (owner.*handler)(reader);
}

// One hero of the run. The order is the slot in the party, with -1 for a hero who is not in it,
// and the default flags make a living, recruited hero.
struct Hero {
  int32_t id;
  int16_t order = -1;
  int16_t flags = kRecruited;
};

// Builds the pawn load: a count, then for each hero the pawn record followed by the fields that
// belong to the run.
TestFrame Heroes(const std::vector<Hero>& heroes) {
  TestFrame frame(kPawnLoad);
  frame.I16(static_cast<int16_t>(heroes.size()));
  for (const Hero& h : heroes) {
    frame.I32(h.id).I32(0);
    // Two i32 values, 8 bytes, are written already. Zeros fill the pawn record to its wire size,
    // since a shorter record would shift the fields that follow.
    for (std::size_t i = 8; i < DataStructure::PawnInstance::kWireSize; ++i) frame.U8(0);
    // The first value is the id of the roster hero this one was made from, set here to the hero's
    // id plus 1000. Run hero 11 therefore comes from roster hero 1011, which the skin test relies
    // on.
    frame.I32(h.id + 1000).I16(1).I16(1).I16(h.order).I16(h.flags).I16(0).I32(0).I32(0).I32(0);
  }
  return frame;
}

// The parts of the save state that the tests vary; SaveState writes fixed values for the rest. The
// collectibles are a bit mask of coins already taken, and x and y become the saved location.
struct Save {
  int16_t zone;
  int16_t x = -1, y = -1;
  int32_t collectibles = 0;
  int16_t requirement = 0, progress = 0;
};

TestFrame SaveState(const Save& s) {
  TestFrame frame(kSaveStateUpdate);
  // The order and width of the fields are the wire format and have to match what
  // HandleSaveStateUpdate reads. A field of the wrong width would move all values after it.
  frame.I16(5).I32(0).I16(0).I16(s.zone).I16(s.requirement).I16(s.progress).I32(s.collectibles).I32(0);
  return frame.I16(s.x).I16(s.y).I32(0).I32(0).I32(0).I32(100).I32(0).I16(0);
}

TestFrame ZoneInstance(int16_t zone, int16_t level, bool facility) {
  // A load with a count of 1 and one record. The facility is bit 0 of the record's flags.
  return TestFrame(kZoneLoad).I16(1).I16(zone).I16(level).I16(facility ? 1 : 0).I32(0).I16(0).I16(0);
}

// One encounter as the tests describe it. Its kind picks the row of the encounter table: 1 for
// ordinary enemies, 1001 for the sample boss.
struct Encounter {
  int32_t id;
  RealmEncounterType type;
  RealmEncounterState state;
  int32_t kind = 1;
  int32_t flags = 0;
};

// Appends one record without a count. It therefore serves the load, where Encounters writes the
// count first, and the update, whose body is a single record.
TestFrame& AddEncounter(TestFrame& frame, int16_t zone, const Encounter& e) {
  return frame.I32(e.id)
      .I16(zone)
      .I16(static_cast<int16_t>(e.type))
      .I32(e.kind)
      .I16(static_cast<int16_t>(e.flags))
      .I16(static_cast<int16_t>(e.state))
      .I16(1)
      .I16(1);
}

TestFrame Encounters(int16_t zone, const std::vector<Encounter>& list) {
  TestFrame frame(kEncounterLoad);
  frame.I16(static_cast<int16_t>(list.size()));
  for (const Encounter& e : list) AddEncounter(frame, zone, e);
  return frame;
}

// A battle-start body: four party members (hero ids, gear kinds by slot), four scale
// groups, then the enemy count as sent and that many enemies.
TestFrame BattleStart(const std::vector<std::pair<int32_t, std::vector<int32_t>>>& party, int16_t enemyCount,
                      int enemiesWritten) {
  TestFrame frame(kBattleStart);
  // Writes one fighter of either side. Party members and enemies share the same record, so the
  // enemies below go through it with no gear.
  auto member = [&frame](int32_t hero, const std::vector<int32_t>& gearKinds) {
    // The buffer starts as zeros at the full record size, so whatever is not set below reads as
    // empty and the record length is right by construction.
    std::vector<uint8_t> bytes(DataStructure::PawnBattleInfoAggregation::kWireSize, 0);
    auto put32 = [&bytes](std::size_t at, int32_t v) {
      // Writes the value low byte first, byte b from bits 8 * b upwards. The cast to unsigned
      // comes first so that the shift is defined for negative values as well.
      for (int b = 0; b < 4; ++b) bytes[at + b] = static_cast<uint8_t>(static_cast<uint32_t>(v) >> (8 * b));
    };
    put32(0, hero);
    // The 20 gear records follow the hero; each begins with its id and kind.
    for (std::size_t slot = 0; slot < gearKinds.size(); ++slot) {
      // A gear record starts after the pawn record and the gear records before it. For gear kinds
      // 3, 0, 4 the middle one lands at the pawn size plus one gear size, with id 2 and kind 0.
      const std::size_t at = DataStructure::PawnInstance::kWireSize + slot * DataStructure::GearInstance::kWireSize;
      put32(at, static_cast<int32_t>(slot) + 1);
      put32(at + 4, gearKinds[slot]);
    }
    frame.Raw(bytes);
  };
  for (const auto& [hero, gear] : party) member(hero, gear);
  // Four scale groups lie between the party and the enemy count. Without them the reader would
  // take the count from the wrong place.
  for (int i = 0; i < 4; ++i)
    for (std::size_t b = 0; b < DataStructure::BattleAttributeGroup::kWireSize; ++b) frame.U8(0);
  // The count is passed apart from the number of records written, so a test can announce more
  // enemies than the body holds, or a negative number.
  frame.I16(enemyCount);
  // Enemy ids run from 900, so the second enemy of a battle is 901.
  for (int i = 0; i < enemiesWritten; ++i) member(900 + i, {});
  return frame;
}

std::string ReadText(const std::filesystem::path& path) {
  // A file that cannot be opened yields an empty string, so a wrong path shows up later as missing
  // table rows.
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Zones by coordinates and connection bits, in list order.
RealmZoneInfo Zone(int16_t id, Int2 at, int32_t connections) {
  // Fields left out keep their defaults, as the route search needs only the id, the place and the
  // connections.
  RealmZoneInfo z;
  z.mZoneId = id;
  z.mCoordinates = at;
  z.mConnections = connections;
  return z;
}

// Runs the mode on the sample data with a test client in place of the server. The caches, hooks
// and tables are static and outlast a test, so SetUp and TearDown both clear them.
class RealmModeTest : public RequestFixture {
 protected:
  void SetUp() override {
    // The base fixture goes first because it provides the client used further down.
    RequestFixture::SetUp();
    ClearMapModeCaches();
    RealmMode::ResetStatics();
    RealmModeHooks::Reset();
    BattleModeRealm::mRecvObtainableTrigger = false;
    AppFolders::SetStreamingAssetsPath((std::filesystem::path(GAME_SOURCE_DIR) / "data" / "StreamingAssets").string());
    // Saved files go into a temporary folder, so a test neither reads nor leaves data of the
    // player.
    AppFolders::SetPersistentDataPath(mPersistent.path());
    (void)GameObject::Create("Managers")->AddComponent<ABM>();
    // Start-up comes after the managers object has received the component.
    ABM::StartUp();
    RegisterPlatformComponents();
    RegisterCoreComponents();
    RegisterUIFrameworkComponents();
    RegisterMapModeComponents();
    RegisterUIWidgetsComponents();
    RegisterBattleComponents();
    RegisterBattlePresentationComponents();
    RegisterRealmModeComponents();
    RegisterRenderComponents();
    InstallRealmModeHooks();
    CreateMainCanvas();
    // Forgets the canvas of an earlier test, so the next lookup finds the one just made.
    UIStatics::ResetCanvas();
    // Loading through a temporary object works because the rows are kept in static storage.
    // TearDown empties it with Clear.
    RealmEncounterTable().Load(
        ReadText(std::filesystem::path(GAME_SOURCE_DIR) / "data/Bundles/tables/RealmEncounterData.txt"), false);
    // The mode sends this message on its own while frames run. Ignoring it leaves Expect and
    // NothingSent with the messages a test is about.
    mClient->Ignore(kUpdateState);
    // Stands in for the picker screen and notes only the id and the two counts. It captures the
    // fixture, so the hooks are reset in TearDown before the fixture goes.
    RealmModeHooks::openObtainablePicker = [this](int32_t id, const std::vector<DataStructure::RealmObtainable>& c,
                                                  const std::vector<DataStructure::RealmObtainable>& common) {
      mPickerOpened.push_back({id, c.size(), common.size()});
    };
  }
  void TearDown() override {
    // Screens close and objects go before the statics are cleared, because components may still
    // use the registry and the hooks while they are being destroyed.
    UISystem::CloseAll();
    for (const Ref<GameObject>& o : mObjects) Object::DestroyImmediate(o.Get());
    // One frame lets destruction that was put off until the end of a frame take place.
    mEngine.Step(0.02f);
    RealmEncounter::ClearAll();
    RealmMode::ResetStatics();
    RealmModeHooks::Reset();
    BattleModeHooks::Reset();
    LocalPlayer::inRealmModeQuery = nullptr;
    ServerReplication::Reset();
    RealmEncounterTable::Clear();
    ClearMapModeCaches();
    ABM::Clear();
    AppFolders::Reset();
    // The base fixture is taken down last, the reverse of SetUp.
    RequestFixture::TearDown();
  }

  // The base scene's pieces: the controller with its zone builder and player walker,
  // the sample templates, then the start-up run to its end.
  RealmMode* StartMode(const Save& save, int16_t level = 1, bool facility = false,
                       const std::vector<Encounter>& encounters = {},
                       const std::vector<Hero>& heroes = {{11, 0}, {12, 1}}) {
    // The cache is filled before the controller exists, as the start-up reads the current zone,
    // its record, the encounters and the party from it.
    Feed(mCache(), &LocalRealm::HandleSaveStateUpdate, SaveState(save));
    Feed(mCache(), &LocalRealm::HandleZoneInstanceLoad, ZoneInstance(save.zone, level, facility));
    if (!encounters.empty())
      Feed(mCache(), &LocalRealm::HandleEncounterInstanceLoad, Encounters(save.zone, encounters));
    // An empty list sends no message at all, which leaves the cache as it was instead of loading a
    // party of none.
    if (!heroes.empty()) Feed(mCache(), &LocalRealm::HandlePawnLoad, Heroes(heroes));

    GameObject* root = GameObject::Create("RealmMode");
    // The zone and player objects are children of this root, so keeping the root is enough to
    // destroy them with it.
    mObjects.emplace_back(root);
    GameObject* zoneObject = GameObject::Create("Zone", root);
    RealmZone* zone = zoneObject->AddComponent<RealmZone>();
    GameObject* player = GameObject::Create("Player", root);
    RealmAgent* walker = player->AddComponent<RealmAgent>();
    // The controller is added after its parts and gets its fields before the first frame. Start-up
    // runs during the frames below and finds everything set.
    RealmMode* mode = root->AddComponent<RealmMode>();
    mode->zone = zone;
    mode->playerAgent = walker;
    mode->followerAgentTemplate = "Prefabs/Realm/RealmFollower";
    mode->enemyAgentTemplateRegular = "Prefabs/Realm/RealmEnemy";
    mode->enemyAgentTemplateBoss = "Prefabs/Realm/RealmBoss";
    mode->treasureTemplate = "Prefabs/Realm/RealmLootChest";
    mode->facilityTemplate = "Prefabs/Realm/RealmFacility";
    mode->reviveInstrumentTemplate = "Prefabs/Realm/RealmReviveInstrument";
    mode->largeTreasureTemplate = "Prefabs/Realm/RealmLargeTreasure";
    mode->portalTemplate = "Prefabs/Realm/RealmPortal";
    mode->collectibleTemplate = "Prefabs/Realm/RealmCoin";
    // Start-up takes several frames. The limit of 10 keeps a start that fails from looping for
    // ever.
    for (int frame = 0; frame < 10 && !mode->started(); ++frame) mEngine.Step(0.02f);
    // Non-fatal checks, since the fatal ones of GoogleTest cannot be used in a function that
    // returns a value. The mode is returned even if they fail.
    EXPECT_TRUE(mode->started());
    EXPECT_EQ(RealmMode::state(), RealmModeState::Explore);
    return mode;
  }
  // The cache's handlers, on an inactive holder: nothing subscribes.
  LocalRealm& mCache() {
    if (!mCacheHolder) {
      GameObject* holder = GameObject::Create("RealmCache");
      // The holder is made inactive before the component is added. In the other order the cache
      // would be enabled first and could subscribe to the connection, and messages would be
      // handled twice.
      holder->SetActive(false);
      mCacheHolder = holder->AddComponent<LocalRealm>();
    }
    // The handlers need an object to be called on, but they write the static cache that
    // LocalRealm's static readers return.
    return *mCacheHolder.Get();
  }
  // Destroys every object of the scene the mode made, so that the next case starts anew.
  void ClearScene() {
    // Used by tests that start the mode several times, because Count looks through the whole scene
    // and would include the objects of the case before.
    for (const Ref<GameObject>& o : mObjects) Object::DestroyImmediate(o.Get());
    mObjects.clear();
    // Spawned objects are roots of the scene and not children of the controller, so they are found
    // by name. The cache holder shares the prefix and is kept for the next case.
    for (GameObject* o : SceneManager::GetActiveScene().GetRootGameObjects())
      if (o->name().starts_with("Realm") && o->name() != "RealmCache") Object::DestroyImmediate(o);
    RealmEncounter::ClearAll();
  }
  // Objects of the scene whose name is the template's.
  static int Count(std::string_view name) {
    // Looks at root objects only. An object spawned from a template may carry the suffix for
    // clones, so both names count.
    int n = 0;
    for (const GameObject* o : SceneManager::GetActiveScene().GetRootGameObjects())
      if (o->name() == name || o->name() == std::string(name) + "(Clone)") ++n;
    return n;
  }
  static std::vector<RealmEncounter*> Registered() {
    std::vector<RealmEncounter*> list;
    // Registry order is kept, and references whose object is gone are skipped.
    for (const Ref<RealmEncounter>& r : RealmEncounter::GetAll())
      if (r) list.push_back(r.Get());
    return list;
  }
  void Step(float seconds, float dt = 0.1f) {
    // The small allowance absorbs rounding in the repeated addition, so 0.5 seconds in steps of
    // 0.1 is five frames and not six.
    for (float t = 0.0f; t < seconds - 1e-4f; t += dt) mEngine.Step(dt);
  }

  // What one opening of the obtainable picker was given: the encounter and the number of choices
  // and common rewards.
  struct Picker {
    int32_t id;
    std::size_t choices, commons;
  };
  std::vector<Picker> mPickerOpened;
  // Captures the log for the whole test, start-up included. Tests that care about a shorter
  // stretch make their own.
  LogCapture mLog;
  Engine mEngine;
  TempFolder mPersistent{"realm-mode"};
  // Root objects to destroy at the end. They are weak references because a test may destroy some
  // of them itself.
  std::vector<Ref<GameObject>> mObjects;
  Ref<LocalRealm> mCacheHolder;
};

// ---- Shortest route --------------------------------------------------------------------

TEST(RealmModeRouteTest, UnitStepsBetweenAdjacentZones) {
  // 1 - 2 - 3 in a row, 4 under 1; 9 stands apart (its neighbour cell holds no zone).
  const std::vector<RealmZoneInfo> zones = {
      Zone(1, {0, 0}, ZoneConnection::kEast | ZoneConnection::kSouth),
      Zone(2, {1, 0}, ZoneConnection::kWest | ZoneConnection::kEast),
      Zone(3, {2, 0}, ZoneConnection::kWest),
      Zone(4, {0, 1}, ZoneConnection::kNorth),
      Zone(9, {5, 5}, 0),
  };
  // The route lists the zones from start to target, both included, so it is one longer than the
  // number of steps.
  struct Case {
    int16_t from, to;
    int32_t steps;
    std::vector<int16_t> route;
  };
  const std::vector<Case> cases = {
      {4, 3, 3, {4, 1, 2, 3}},                  // the chain
      {3, 4, 3, {3, 2, 1, 4}}, {2, 2, 0, {2}},  // from = to
      {1, 9, 99999, {9}},                       // not connected: the target alone
      {1, 77, 0, {1}},                          // unknown target: the route to the first zone
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.from << " -> " << c.to);
    std::vector<int16_t> route;
    // The zones are passed in, so this overload runs without a controller or a scene. For 4 to 3
    // the search goes north to 1 and then east twice, three steps over four zones.
    EXPECT_EQ(RealmMode::GenerateShortestRoute(zones, c.from, c.to, route), c.steps);
    EXPECT_EQ(route, c.route);
  }
  // The list is not emptied first: the route goes in front of what it held.
  std::vector<int16_t> route = {42};
  // The fresh route 1, 2 goes before the 42 already there. A caller who reuses a list has to empty
  // it first.
  EXPECT_EQ(RealmMode::GenerateShortestRoute(zones, 1, 2, route), 1);
  EXPECT_EQ(route, (std::vector<int16_t>{1, 2, 42}));
  // Without a running controller nothing is touched.
  EXPECT_EQ(RealmMode::GenerateShortestRoute(1, 2, route), -1);
  EXPECT_EQ(route.size(), 3u);
}

// The walker's cell goes to the server every 10 s of unscaled time, so a slowed or
// stopped clock (slow motion, a paused battle speed) still reports.
TEST_F(RealmModeTest, TheWalkersCellIsReportedEveryTenSecondsOfUnscaledTime) {
  RealmMode* mode = StartMode({.zone = 102});
  // A copy of the location, not a reference, so the comparison below still has the old value after
  // the save changes.
  const std::array<int16_t, 2> reportedAtStart = LocalRealm::saveState().mLocation;
  const glm::vec3 elsewhere = mode->realmZone()->CellCenter(reportedAtStart[0] + 3, reportedAtStart[1] + 2);
  // Moves the walker directly, without a path, so the only thing left to observe is when its new
  // cell is reported.
  RealmMode::player()->transform().SetPosition(elsewhere);
  // The expected cell is worked out from the position by the zone itself. The check that follows
  // makes sure that it really differs from the reported one.
  const Int2 cell = mode->realmZone()->WorldPositionToCoordinates(elsewhere);
  ASSERT_NE(cell.x, reportedAtStart[0]);
  // With the time scale at 0, scaled time stands still while the frames go on. A timer counting
  // scaled time would not fire at all.
  Time::SetTimeScale(0.0f);
  Step(9.5f);
  EXPECT_EQ(LocalRealm::saveState().mLocation, reportedAtStart);
  // 9.5 plus 1.0 seconds pass the ten second mark. The earlier check shows that the report was not
  // sent too soon.
  Step(1.0f);
  // The time scale is global, so it is put back before the test ends.
  Time::SetTimeScale(1.0f);
  EXPECT_EQ(LocalRealm::saveState().mLocation,
            (std::array<int16_t, 2>{static_cast<int16_t>(cell.x), static_cast<int16_t>(cell.y)}));
}

// ---- Party walkers ---------------------------------------------------------------------

TEST_F(RealmModeTest, TheFirstLivingHeroLeadsAndTheOthersFollowAtTwoFourSix) {
  struct Case {
    const char* name;
    std::vector<Hero> heroes;
    std::vector<float> distances;  // of the followers, in spawn order
  };
  // A dead hero gives up the lead and does not keep a place: with 11 dead, 12 leads and 13 and 14
  // follow at 2 and 4. With the first two slots empty, 13 leads and 14 follows at 2, while 15,
  // with order -1, is not in the party.
  const std::vector<Case> cases = {
      {"full party", {{11, 0}, {12, 1}, {13, 2}, {14, 3}}, {2.0f, 4.0f, 6.0f}},
      {"first slot dead", {{11, 0, kRecruited | kDeath}, {12, 1}, {13, 2}, {14, 3}}, {2.0f, 4.0f}},
      {"first slots empty", {{13, 2}, {14, 3}, {15, -1}}, {2.0f}},
      {"all dead", {{11, 0, kRecruited | kDeath}}, {}},
  };
  RealmMode* mode = StartMode({.zone = 102});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Empties the cache first, so the heroes of the case before do not stay beside the new ones.
    LocalRealm::ClearSave();
    Feed(mCache(), &LocalRealm::HandlePawnLoad, Heroes(c.heroes));
    mode->RefreshPlayerParty();
    // The old followers are destroyed with this frame, which the count at the end of the loop
    // depends on.
    mEngine.Step(0.02f);
    std::vector<float> distances;
    for (const Ref<RealmAgent>& follower : mode->followerAgents()) {
      ASSERT_TRUE(follower);
      // All followers keep to the player's walker and not to the one ahead of them, which is why
      // their distances grow by 2.
      EXPECT_EQ(follower->followTarget(), RealmMode::player());
      distances.push_back(follower->followDistance());
    }
    EXPECT_EQ(distances, c.distances);
    // The walkers of the earlier party are gone.
    EXPECT_EQ(Count("RealmFollower"), static_cast<int>(c.distances.size()));
  }
}

// ---- Zone objects ----------------------------------------------------------------------

TEST_F(RealmModeTest, EachZoneGetsTheObjectsOfItsEncountersFlagsAndLevel) {
  struct Case {
    const char* name;
    int16_t zone, level;
    bool facility;
    int portals, spring, largeTreasure, facilities;
  };
  // Each special zone comes as a pair, at its base level and one above. The spring and the large
  // treasure are there at the base level only, while the facility depends on its flag: it appears
  // in the one case that sets it.
  const std::vector<Case> cases = {
      {"treasure zone at its base level", 107, 15, false, 1, 0, 1, 0},
      {"treasure zone above its base level", 107, 16, false, 1, 0, 0, 0},
      {"revive zone at its base level", 103, 10, false, 2, 1, 0, 0},
      {"revive zone above its base level", 103, 11, true, 2, 0, 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ClearMapModeCaches();
    StartMode({.zone = c.zone}, c.level, c.facility);
    EXPECT_EQ(Count("RealmPortal"), c.portals);
    EXPECT_EQ(Count("RealmReviveInstrument"), c.spring);
    EXPECT_EQ(Count("RealmLargeTreasure"), c.largeTreasure);
    EXPECT_EQ(Count("RealmFacility"), c.facilities);
    // Without this the counts of the next case would include the objects of this one.
    ClearScene();
  }
}

TEST_F(RealmModeTest, CoinsNotTakenYetAreScatteredExceptInAReviveZone) {
  // The server's rules: five coins a zone (the fourth i16 of the Realm rules).
  std::vector<uint8_t> rules = test_support::EmptyConfiguration();
  // The place of the setting is found through the parser instead of being written as a number: the
  // condition holds when this field reads 1. The test therefore keeps working if fields before it
  // change.
  const std::size_t at = test_support::ConfigurationOffset(
      rules, [](const ServerConfiguration& c) { return c.mRealmModule.mNumCollectiblePerZone == 1; });
  // The field is stored low byte first, so setting the first of its two bytes to 5 gives the value
  // 5.
  rules[at] = 5;
  NetReader reader(rules);
  ServerReplication().HandleServerConfigurationLoad(reader);
  // Fatal, because without the five coins the lists below would prove nothing.
  ASSERT_EQ(ServerReplication::realmModule().mNumCollectiblePerZone, 5);

  // Bits 0 and 2 of the mask are set, so of coins 0 to 4 the coins 1, 3 and 4 remain.
  StartMode({.zone = 102, .collectibles = 0b101});  // coins 0 and 2 taken
  std::vector<int16_t> orders;
  for (GameObject* o : SceneManager::GetActiveScene().GetRootGameObjects())
    if (const RealmCollectible* coin = o->GetComponent<RealmCollectible>()) orders.push_back(coin->order());
  // The order in which the scene lists the coins is not part of the rule, so the numbers are
  // sorted before comparing.
  std::sort(orders.begin(), orders.end());
  EXPECT_EQ(orders, (std::vector<int16_t>{1, 3, 4}));
  ClearScene();
  ClearMapModeCaches();
  // No coin is marked as taken in this save, so it is the kind of zone that keeps the count at 0.
  StartMode({.zone = 103}, 10);
  EXPECT_EQ(Count("RealmCoin"), 0);
}

TEST_F(RealmModeTest, EncountersSpawnByTypeAndStateAndTakeTheirRooms) {
  using T = RealmEncounterType;
  using S = RealmEncounterState;
  // Idle enemies and bosses get a walker, and both kinds become a chest once they are cleared with
  // loot. Encounter 3, already cleared, and encounter 5, an idle obtainable, get no object.
  RealmMode* mode = StartMode({.zone = 102}, 1, false,
                              {{1, T::Enemy, S::Idle},
                               {2, T::Enemy, S::ClearedWithLoot},
                               {3, T::Enemy, S::Cleared},
                               {4, T::Boss, S::Idle, 1001},
                               {5, T::Obtainable, S::Idle},
                               {6, T::Boss, S::ClearedWithLoot, 1001}});
  EXPECT_EQ(Count("RealmEnemy"), 1);
  EXPECT_EQ(Count("RealmBoss"), 1);
  // The chests of encounters 2 and 6. The type of the original encounter makes no difference here.
  EXPECT_EQ(Count("RealmLootChest"), 2);
  ASSERT_EQ(mode->realmAgents().size(), 2u);  // the enemy and the boss, in spawn order
  const RealmAgent* enemy = mode->realmAgents()[0].Get();
  const RealmAgent* boss = mode->realmAgents()[1].Get();
  EXPECT_FALSE(enemy->asStatue());
  EXPECT_TRUE(boss->asStatue());
  EXPECT_FLOAT_EQ(boss->scale(), 2.0f);
  // Room 0 is kept for the boss, so an ordinary enemy must end up in a room above 0.
  EXPECT_EQ(boss->inhabitRoom(), 0);  // the boss room
  EXPECT_GT(enemy->inhabitRoom(), 0);
  // The zone records the encounter id as the inhabitant of the room, so the room found through the
  // walker has to lead back to encounter 1.
  EXPECT_EQ(mode->realmZone()->InhabitantOf(enemy->inhabitRoom()), 1);
  // Every spawned encounter object is registered with its instance.
  std::vector<int32_t> ids;
  for (RealmEncounter* e : Registered()) ids.push_back(e->instance().mID);
  // Encounters 3 and 5 are missing because only objects that were spawned register themselves.
  EXPECT_EQ(ids, (std::vector<int32_t>{1, 2, 4, 6}));
  EXPECT_NE(dynamic_cast<RealmEncounterBoss*>(RealmEncounter::Get(4)), nullptr);
  // Encounter 6 is a boss by type, but with loot waiting its object is of the obtainable class.
  // Code must not derive the class from the type alone.
  EXPECT_NE(dynamic_cast<RealmEncounterObtainable*>(RealmEncounter::Get(6)), nullptr);
}

TEST_F(RealmModeTest, TheBaseSceneStartsTheRunOnTheSavedZoneWithItsParty) {
  // The cache is filled by hand and StartMode is not used, because here the scene file has to
  // bring the controller, its parts and its templates.
  Feed(mCache(), &LocalRealm::HandleSaveStateUpdate, SaveState({.zone = 102}));
  Feed(mCache(), &LocalRealm::HandleZoneInstanceLoad, ZoneInstance(102, 1, false));
  Feed(mCache(), &LocalRealm::HandleEncounterInstanceLoad,
       Encounters(102, {{1, RealmEncounterType::Enemy, RealmEncounterState::Idle}}));
  Feed(mCache(), &LocalRealm::HandlePawnLoad, Heroes({{11, 0}, {12, 1}}));
  LogCapture log;
  SceneManager::LoadScene(std::string(RealmMode::kSceneName), LoadSceneMode::Additive);
  // The scene may take frames to load, so the loop allows for an instance that is not there yet as
  // well as for one that has not started.
  for (int frame = 0; frame < 10 && !(RealmMode::instance() && RealmMode::instance()->started()); ++frame)
    mEngine.Step(0.02f);
  ASSERT_NE(RealmMode::instance(), nullptr);
  EXPECT_TRUE(RealmMode::instance()->started());
  EXPECT_EQ(RealmMode::GetZone(102), RealmMode::instance()->zoneInfo());
  // Two heroes: one leads as the player's walker and the other is the single follower.
  EXPECT_EQ(RealmMode::instance()->followerAgents().size(), 1u);
  EXPECT_NE(RealmEncounter::Get(1), nullptr);
  EXPECT_NE(RealmMode::player(), nullptr);
  EXPECT_TRUE(LocalPlayer::inRealmModeQuery());  // the hero screens see the run
  // Missing components or templates in the scene would show as log entries, so no entry may reach
  // the error level.
  for (const auto& entry : log.Entries()) EXPECT_LT(entry.level, LogLevel::Error) << entry.message;
}

TEST_F(RealmModeTest, ACurrentZoneTheZoneDataLacksEndsTheModeWithAPopup) {
  // The zone is unknown to the zone data, and the location 7, 9 is a mark that shows whether
  // leaving writes over the save.
  Feed(mCache(), &LocalRealm::HandleSaveStateUpdate, SaveState({.zone = 999, .x = 7, .y = 9}));
  GameObject* root = GameObject::Create("RealmMode");
  mObjects.emplace_back(root);
  // Built by hand because StartMode expects the start to succeed.
  RealmMode* mode = root->AddComponent<RealmMode>();
  mode->zone = GameObject::Create("Zone", root)->AddComponent<RealmZone>();
  mode->playerAgent = GameObject::Create("Player", root)->AddComponent<RealmAgent>();
  // Longer than the ten short frames StartMode allows, so a start that is merely slow would have
  // finished.
  Step(0.3f);
  EXPECT_FALSE(mode->started());
  EXPECT_EQ(RealmMode::state(), RealmModeState::Undefined);
  EXPECT_TRUE(mLog.Contains("the current zone 999 is missing from the zone data"));
  UISystemPopupBox* popup = UISystem::Get<UISystemPopupBox>();
  ASSERT_NE(popup, nullptr);
  // The session's origin is reset before the popup closes, so the value read after it can only
  // come from closing it.
  CastleSession::Reset();
  popup->Close(0.0f);
  mEngine.Step(0.02f);
  EXPECT_EQ(CastleSession::from(), CastleSession::FromSessionType::Realm);
  // No cell of the zone that was never built is reported on leaving.
  EXPECT_EQ(LocalRealm::saveState().mLocation, (std::array<int16_t, 2>{7, 9}));
}

// ---- Battle round trip -----------------------------------------------------------------

TEST_F(RealmModeTest, TheBattleStartBodyFillsTheBattleSetUpAndCarriesTheSkin) {
  // A gear row of kind 900 that serves as the skin. It has to be in the table before the roster
  // makes gear of that kind.
  GearTable().Load(views::GearRow{.kind = 900, .rarity = 3, .type = 13, .sub = 40}.Line(), false);
  FakeRoster roster;                              // in place of the account's roster
  auto source = roster.AddPawn(1011, 40, 5, 10);  // the roster hero run hero 11 was made from
  roster.AddGear(7, 900);
  std::string note;
  // The skin is worn by the roster hero and not by the run hero. The run hero reaches it through
  // the source id 1011.
  ASSERT_TRUE(source->mainLoadout()->EquipOrReplaceGear(roster.GetGear(7), 0, note));

  RealmMode* mode = StartMode({.zone = 102}, 1, false, {{1, RealmEncounterType::Enemy, RealmEncounterState::Idle}});
  // Confirms that the skin is found before the battle starts, so a failure further down points to
  // the battle set-up.
  ASSERT_EQ(LocalRealm::GetPawn(11)->GetDisplaySkinKind(), 900);
  RealmEncounter* enemy = RealmEncounter::Get(1);
  ASSERT_NE(enemy, nullptr);
  // Asks the server for the battle. The state becomes PreCombat at once and turns to Combat only
  // when the reply is handled.
  mode->TransitionToBattle(*enemy);
  EXPECT_EQ(RealmMode::state(), RealmModeState::PreCombat);
  EXPECT_EQ(RealmMode::encounter(), enemy);
  EXPECT_EQ(RealmMode::enemy(), enemy->agent());
  ASSERT_TRUE(BattleModeHooks::MapEncounter(BattleMode::Realm).has_value());  // what the battle fights
  EXPECT_EQ(BattleModeHooks::MapEncounter(BattleMode::Realm)->mID, 1);
  // Read low byte first: a length of 8, message 1012, then encounter id 1 as an i32.
  EXPECT_EQ(Hex(mClient->Expect(kBattleStart).bytes), "0800f40301000000");
  // A second touch during the wipe asks for nothing.
  mode->TransitionToBattle(*enemy);
  EXPECT_TRUE(NothingSent());

  // The reply holds four party records, the last two with hero id 0 for empty places, and two
  // enemies.
  Feed(*mode, &RealmMode::HandleBattleStart, BattleStart({{11, {3, 0, 4}}, {12, {}}, {0, {}}, {0, {}}}, 2, 2));
  EXPECT_EQ(RealmMode::state(), RealmModeState::Combat);
  EXPECT_EQ(BattlePersistentInfo::mode(), BattleMode::Realm);
  const BattlePersistentInfo::Team* party = BattlePersistentInfo::playerTeam();
  ASSERT_NE(party, nullptr);
  ASSERT_EQ(party->size(), 4u);
  // The skin takes the first gear slot of kind 0 of its hero only.
  EXPECT_EQ((*party)[0]->mGearInstances[0].mKind, 3);
  // Hero 11 came with gear kinds 3, 0 and 4. Slot 1 is the first one of kind 0 and takes 900,
  // while the gear in slots 0 and 2 is left alone.
  EXPECT_EQ((*party)[0]->mGearInstances[1].mKind, 900);
  EXPECT_EQ((*party)[0]->mGearInstances[2].mKind, 4);
  EXPECT_EQ((*party)[1]->mGearInstances[0].mKind, 0);  // no skin on its source hero
  ASSERT_NE(BattlePersistentInfo::enemyTeam(), nullptr);
  EXPECT_EQ(BattlePersistentInfo::enemyTeam()->size(), 2u);
  EXPECT_EQ((*BattlePersistentInfo::enemyTeam())[1]->mPawnInstance.mID, 901);

  // The battle scene is laid out on the map, from the party's footprint (the walker stands
  // where it was put) towards the centre of the enemy's room.
  mEngine.Step(0.02f);
  ASSERT_NE(SceneManager::GetSceneByName(std::string(RealmMode::kBattleSceneName)), nullptr);
  // The battle's objects gather under its persistent root, which outlives the scene.
  GameObject* root = GameObject::FindWithTag("BattlePersistentRoot");
  ASSERT_NE(root, nullptr);
  GameObject* layout = root->Find("Battle");
  ASSERT_NE(layout, nullptr);
  const glm::vec3 from = RealmMode::player()->transform().position();
  const glm::vec3 center = mode->realmZone()->GetRoomCenter(RealmMode::enemy()->inhabitRoom());
  // The direction from the party to the centre of the enemy's room, with length 1, so the factors
  // below are distances on the map.
  const glm::vec3 d = glm::normalize(center - from);
  const auto near = [](const glm::vec3& a, const glm::vec3& b) { return glm::length(a - b) < 1e-3f; };
  // The party starts 3 units along that line from where it stands. The enemies stand 5 units
  // beyond the room's centre, facing it from the far side, and the first skirmish zone is the
  // centre itself.
  EXPECT_TRUE(near(layout->Find("Spawn_Player")->transform().position(), from + 3.0f * d));
  EXPECT_TRUE(near(layout->Find("Spawn_Enemy")->transform().position(), center + 5.0f * d));
  EXPECT_TRUE(near(layout->Find("Zones/Skirmish1")->transform().position(), center));
}

TEST_F(RealmModeTest, ABattleStartWhoseEnemyCountTheBodyCannotHoldChangesNothing) {
  RealmMode* mode = StartMode({.zone = 102}, 1, false, {{1, RealmEncounterType::Enemy, RealmEncounterState::Idle}});
  // Consumes the request, which leaves the mode waiting for a reply. That is the state in which a
  // bad body could do damage.
  mode->TransitionToBattle(*RealmEncounter::Get(1));
  (void)mClient->Expect(kBattleStart);
  BattlePersistentInfo::Clear();
  // A set-up of another mode with a known chapter. Had a refused body been copied in part, one of
  // these values would have changed.
  BattlePersistentInfo::SetBattleInfo(BattleMode::Campaign, 3);
  struct Case {
    const char* name;
    int16_t count;
    int written;
  };
  for (const Case& c :
       {Case{"more enemies than bytes", 3, 2}, Case{"negative count", -1, 0}, Case{"short party", 0, 0}}) {
    SCOPED_TRACE(c.name);
    // The short body ends after a single i32, so reading already fails in the first party record
    // and the enemy count is not reached.
    TestFrame frame = std::string_view(c.name) == "short party"
                          ? TestFrame(kBattleStart).I32(11)
                          : BattleStart({{11, {}}, {12, {}}, {0, {}}, {0, {}}}, c.count, c.written);
    Feed(*mode, &RealmMode::HandleBattleStart, frame);
    // The mode goes on waiting after a refused body. It neither starts the battle nor gives up at
    // once.
    EXPECT_EQ(RealmMode::state(), RealmModeState::PreCombat);
    EXPECT_EQ(BattlePersistentInfo::mode(), BattleMode::Campaign);
    EXPECT_EQ(BattlePersistentInfo::chapterKind(), 3);
  }
  // The log collects over the whole loop, so the messages of the cases can be checked together at
  // the end.
  EXPECT_TRUE(mLog.Contains("a count of 3 enemies does not fit"));
  EXPECT_TRUE(mLog.Contains("a count of -1 enemies does not fit"));
  EXPECT_TRUE(mLog.Contains("RealmBattleStart rejected"));
}

TEST_F(RealmModeTest, ABattleStartThatNeverComesGivesTheMapBackAfterFifteenSeconds) {
  RealmMode* mode = StartMode({.zone = 102}, 1, false, {{1, RealmEncounterType::Enemy, RealmEncounterState::Idle}});
  std::vector<bool> menu;
  // Records the order of hiding and showing the menu, which a check of the last value alone would
  // miss.
  RealmModeHooks::mainMenuVisible = [&menu](bool visible) { menu.push_back(visible); };
  GameObject* probe = GameObject::Create("Probe");
  mObjects.emplace_back(probe);
  // Events are delivered to components, so a small one collects the state changes.
  struct Probe : Component {
    std::vector<RealmModeState> states;
    void On(RealmModeState s) { states.push_back(s); }
  };
  Probe* p = probe->AddComponent<Probe>();
  Events::Subscribe(EventEnum::RealmStateChange, p, &Probe::On);

  RealmEncounter* enemy = RealmEncounter::Get(1);
  mode->TransitionToBattle(*enemy);
  // One second before the limit nothing may have changed: the menu is still hidden and the state
  // still waits.
  Step(RealmMode::replyTimeout - 1.0f);
  EXPECT_EQ(RealmMode::state(), RealmModeState::PreCombat);
  EXPECT_EQ(menu, (std::vector<bool>{false}));
  // Half a second past the limit in total. The steps are tied to replyTimeout, so the test follows
  // a change of that value.
  Step(1.5f);
  EXPECT_EQ(RealmMode::state(), RealmModeState::Explore);
  EXPECT_EQ(menu, (std::vector<bool>{false, true}));
  // Exactly two changes, so the mode did not pass through Combat or announce Explore twice.
  EXPECT_EQ(p->states, (std::vector<RealmModeState>{RealmModeState::PreCombat, RealmModeState::Explore}));
  EXPECT_EQ(RealmMode::encounter(), nullptr);
  ASSERT_NE(UISystem::Get<UISystemPopupBox>(), nullptr);
  EXPECT_TRUE(mLog.Contains("no battle start came"));
  // The enemy waits out its cooldown before the party can engage it again, and a late
  // battle start finds no battle asked for.
  EXPECT_TRUE(enemy->coolingDown());
  // The body is well formed, with a count of 0 and no enemies written. If it is ignored, the
  // reason is the state and not its content.
  Feed(*mode, &RealmMode::HandleBattleStart, BattleStart({{11, {}}, {12, {}}, {0, {}}, {0, {}}}, 0, 0));
  EXPECT_EQ(RealmMode::state(), RealmModeState::Explore);
}

TEST_F(RealmModeTest, BackFromBattleTheEncounterActsByTheStateTheServerGaveIt) {
  using S = RealmEncounterState;
  struct Case {
    const char* name;
    S after;
    int enemies, chests;
  };
  // An enemy cleared with loot turns into a chest, one that is cleared leaves nothing, and one
  // still idle stays.
  for (const Case& c :
       {Case{"won with loot", S::ClearedWithLoot, 0, 1}, Case{"won", S::Cleared, 0, 0}, Case{"lost", S::Idle, 1, 0}}) {
    SCOPED_TRACE(c.name);
    ClearMapModeCaches();
    RealmMode* mode = StartMode({.zone = 102}, 1, false, {{1, RealmEncounterType::Enemy, S::Idle}});
    RealmEncounter* enemy = RealmEncounter::Get(1);
    // Taken before the battle, while the encounter still holds its room.
    const glm::vec3 roomCenter = mode->realmZone()->GetRoomCenterByEncounterId(1);
    mode->TransitionToBattle(*enemy);
    (void)mClient->Expect(kBattleStart);
    Feed(*mode, &RealmMode::HandleBattleStart, BattleStart({{11, {}}, {12, {}}, {0, {}}, {0, {}}}, 0, 0));
    TestFrame update(kEncounterUpdate);
    // The update reaches the cache before the way back begins, since the mode reads the
    // encounter's new state on its return.
    Feed(mCache(), &LocalRealm::HandleEncounterInstanceUpdate,
         AddEncounter(update, 102, {1, RealmEncounterType::Enemy, c.after}));
    // Victory is passed in all three cases, the lost one included. The server's state decides what
    // happens to the encounter, not this argument.
    mode->TransitionToExploreFromBattle(BattleResult::Victory);
    // The change happens behind a fade to black, so the checks wait until the fade is over.
    Step(RealmMode::transitionToBlackDuration + 0.2f);
    EXPECT_EQ(RealmMode::state(), RealmModeState::Explore);
    EXPECT_EQ(RealmMode::encounter(), nullptr);
    EXPECT_EQ(Count("RealmEnemy"), c.enemies);
    EXPECT_EQ(Count("RealmLootChest"), c.chests);
    EXPECT_EQ(mode->realmAgents().size(), static_cast<std::size_t>(c.enemies));
    if (c.chests == 1) {
      // The chest takes over id 1 from the enemy it replaces, so the same lookup now returns an
      // object of another class.
      RealmEncounter* chest = RealmEncounter::Get(1);
      ASSERT_NE(dynamic_cast<RealmEncounterObtainable*>(chest), nullptr);
      EXPECT_EQ(chest->transform().position(), roomCenter);
    }
    if (c.enemies == 1) {
      // A lost battle leaves the enemy in place for 3 s before it can be engaged again.
      EXPECT_TRUE(enemy->coolingDown());
      // The cooldown began when the map came back, so stepping its full length from here is enough
      // for it to end.
      Step(RealmMode::encounterCooldown);
      EXPECT_FALSE(enemy->coolingDown());
    }
    ClearScene();
  }
}

// ---- Zone enter and reset -------------------------------------------------------------

TEST_F(RealmModeTest, ZoneEntryTeleportAndResetRebuildTheZoneWhileOtherArtifactsDoNothing) {
  // The handler is a member pointer, so one loop can send different messages through the same
  // checks.
  struct Case {
    const char* name;
    void (RealmMode::*handler)(NetReader&);
    TestFrame body;
    bool rebuilds;
    int16_t zoneAfter;
  };
  // For an artifact the first i32 of the body tells what it does: 0 moves the party and rebuilds,
  // while 1 and 2 leave the zone as it is.
  const std::vector<Case> cases = {
      {"portal entry", &RealmMode::HandleZoneEnter, TestFrame(1019), true, 103},
      {"teleport", &RealmMode::HandleArtifactUse, TestFrame(1047).I32(0).I32(5), true, 103},
      {"energy restore", &RealmMode::HandleArtifactUse, TestFrame(1047).I32(1), false, 102},
      {"drop rate", &RealmMode::HandleArtifactUse, TestFrame(1047).I32(2), false, 102},
      // A reset rebuilds the zone the mode stands in, whatever the save state says.
      {"zone reset", &RealmMode::HandleZoneIncreaseLevel, TestFrame(1020), true, 102},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ClearMapModeCaches();
    // The mode starts in zone 102 in all cases. The cache is moved on to 103 below, so zoneAfter
    // shows which of the two a handler goes by.
    RealmMode* mode = StartMode({.zone = 102}, 1, false, {{1, RealmEncounterType::Enemy, RealmEncounterState::Idle}});
    GameObject* probe = GameObject::Create("Probe");
    mObjects.emplace_back(probe);
    // Counts both ends of a rebuild. One start and one finish show that the rebuild ran once and
    // was completed.
    struct Probe : Component {
      int starts = 0, finishes = 0;
      void OnStart() { ++starts; }
      void OnFinish() { ++finishes; }
    };
    Probe* p = probe->AddComponent<Probe>();
    Events::Subscribe(EventEnum::RealmZoneResetStart, p, &Probe::OnStart);
    Events::Subscribe(EventEnum::RealmZoneResetFinish, p, &Probe::OnFinish);
    const glm::vec3 stood = RealmMode::player()->transform().position();
    // The server has moved the party to the revive zone east of it.
    Feed(mCache(), &LocalRealm::HandleSaveStateUpdate, SaveState({.zone = 103}));
    // Level 10 is the base level of the revive zone, which is what makes its instrument appear
    // after the move.
    Feed(mCache(), &LocalRealm::HandleZoneInstanceLoad, ZoneInstance(103, 10, false));
    // A weak reference to the object, since the registry entry of the old enemy may be gone after
    // the rebuild.
    const Ref<GameObject> oldEnemy(&RealmEncounter::Get(1)->gameObject());
    Feed(*mode, c.handler, c.body);
    // Leaves time for the fade and the rebuild. In the cases without a rebuild the same wait shows
    // that nothing starts late.
    Step(3.0f);
    EXPECT_EQ(mode->zoneInfo()->mZoneId, c.zoneAfter);
    EXPECT_EQ(p->starts, c.rebuilds ? 1 : 0);
    EXPECT_EQ(p->finishes, c.rebuilds ? 1 : 0);
    EXPECT_EQ(RealmMode::state(), RealmModeState::Explore);
    EXPECT_EQ(Count("RealmReviveInstrument"), c.zoneAfter == 103 ? 1 : 0);
    // The old zone's enemy (not persistent) went with it.
    EXPECT_EQ(static_cast<bool>(oldEnemy), !c.rebuilds);
    // Only an entry puts the party at the side it came from.
    EXPECT_EQ(RealmMode::player()->transform().position() == stood, c.zoneAfter == 102);
    ClearScene();
  }
}

// ---- Loot, talents ---------------------------------------------------------------------

TEST_F(RealmModeTest, LootMessagesOpenThePickerAndClearTheTakenChest) {
  using S = RealmEncounterState;
  // Two chests, so that removing one can be told apart from removing all of them.
  RealmMode* mode = StartMode(
      {.zone = 102}, 1, false,
      {{2, RealmEncounterType::Enemy, S::ClearedWithLoot}, {3, RealmEncounterType::Enemy, S::ClearedWithLoot}});
  // 1025: two choices (currency 50, a talent), one common reward (credit 7).
  Feed(*mode, &RealmMode::HandleObtainableTrigger,
       TestFrame(kObtainableTrigger).I32(2).I16(2).I16(2).I32(50).I16(4).I16(1).I16(3).I32(7));
  // The body is the encounter id, then a count with pairs of type and value for the choices, then
  // the same for the common rewards.
  ASSERT_EQ(mPickerOpened.size(), 1u);
  EXPECT_EQ(mPickerOpened[0].id, 2);
  EXPECT_EQ(mPickerOpened[0].choices, 2u);
  EXPECT_EQ(mPickerOpened[0].commons, 1u);
  // The mark tells the battle side that the loot message has arrived. It is cleared by hand below
  // to see whether a bad message sets it.
  EXPECT_TRUE(BattleModeRealm::mRecvObtainableTrigger);
  // A count past the body's end opens nothing.
  BattleModeRealm::mRecvObtainableTrigger = false;
  // It announces 40 choices but holds one. The count is refused as a whole, and the one complete
  // choice is not shown either.
  Feed(*mode, &RealmMode::HandleObtainableTrigger, TestFrame(kObtainableTrigger).I32(2).I16(40).I16(2).I32(50));
  EXPECT_EQ(mPickerOpened.size(), 1u);
  EXPECT_FALSE(BattleModeRealm::mRecvObtainableTrigger);

  // 1026: only a registered chest whose encounter the server cleared goes.
  TestFrame update(kEncounterUpdate);
  Feed(mCache(), &LocalRealm::HandleEncounterInstanceUpdate,
       AddEncounter(update, 102, {2, RealmEncounterType::Enemy, S::Cleared}));
  // The server's state is checked as well as the id: encounter 3 is registered but still has loot,
  // so its chest stays.
  Feed(*mode, &RealmMode::HandleObtainableObtain, TestFrame(kObtainableObtain).I32(3));   // still with loot
  Feed(*mode, &RealmMode::HandleObtainableObtain, TestFrame(kObtainableObtain).I32(99));  // not registered
  // Encounter 2 is both registered and cleared, so this is the one message that removes a chest.
  Feed(*mode, &RealmMode::HandleObtainableObtain, TestFrame(kObtainableObtain).I32(2));
  mEngine.Step(0.02f);
  EXPECT_EQ(RealmEncounter::Get(2), nullptr);
  EXPECT_NE(RealmEncounter::Get(3), nullptr);
  EXPECT_EQ(Count("RealmLootChest"), 1);
}

TEST_F(RealmModeTest, TappingAChestTwiceWithinASecondSendsOneTrigger) {
  StartMode({.zone = 102}, 1, false, {{2, RealmEncounterType::Enemy, RealmEncounterState::ClearedWithLoot}});
  auto* chest = dynamic_cast<RealmEncounterObtainable*>(RealmEncounter::Get(2));
  ASSERT_NE(chest, nullptr);
  chest->OnTapped();
  // Within the second that a chest waits after a tap, so the next tap must not send.
  Step(0.5f);
  chest->OnTapped();
  // Read low byte first: a length of 8, message 1025 (0x0401), then encounter id 2.
  EXPECT_EQ(Hex(mClient->Expect(kObtainableTrigger).bytes), "0800010402000000");
  EXPECT_TRUE(NothingSent());
  // The third tap comes 1.1 seconds after the first but only 0.6 after the second. It is sent, so
  // an ignored tap does not start the wait again.
  Step(0.6f);
  chest->OnTapped();
  (void)mClient->Expect(kObtainableTrigger);
}

TEST_F(RealmModeTest, TalentOptionsAreReplacedWholeAndACountPastTheBodyIsRefused) {
  RealmMode* mode = StartMode({.zone = 102});
  // With no options there is nothing to pick, and the call reports that by returning false.
  EXPECT_FALSE(RealmMode::OpenTalentPicker());
  // A count, then for each option its kind as an i32 and an i16. The list now holds kinds 7 and 8.
  Feed(*mode, &RealmMode::HandleTalentUnlock, TestFrame(kTalentUnlock).I16(2).I32(7).I16(1).I32(8).I16(2));
  ASSERT_EQ(RealmMode::talentOptions().size(), 2u);
  EXPECT_EQ(RealmMode::talentOptions()[1].mKind, 8);
  // The first body announces three options and holds one, and the second has a negative count.
  // Both have to leave the earlier two in place, not a part of the new list.
  for (const TestFrame& bad : {TestFrame(kTalentUnlock).I16(3).I32(7).I16(1), TestFrame(kTalentUnlock).I16(-2)}) {
    Feed(*mode, &RealmMode::HandleTalentUnlock, bad);
    EXPECT_EQ(RealmMode::talentOptions().size(), 2u);
  }
  // A count of 0 is valid, unlike the two above, and empties the list.
  Feed(*mode, &RealmMode::HandleTalentUnlock, TestFrame(kTalentUnlock).I16(0));
  EXPECT_TRUE(RealmMode::talentOptions().empty());
  EXPECT_TRUE(mLog.Contains("RealmTalentUnlock rejected"));
}

TEST_F(RealmModeTest, GivingUpOffersTheTalentsFirstThenEmptiesTheRunAndLeaves) {
  RealmMode* mode = StartMode({.zone = 102});
  // One option is waiting when the run ends, so the mode has something to offer before it leaves.
  Feed(*mode, &RealmMode::HandleTalentUnlock, TestFrame(kTalentUnlock).I16(1).I32(7).I16(1));
  std::vector<int32_t> offered;
  RealmModeHooks::openTalentPicker = [&offered](const std::vector<DataStructure::TalentInstance>& options) {
    for (const auto& t : options) offered.push_back(t.mKind);
  };
  bool pickerOpen = true;
  // The mode asks through this hook whether the player is still choosing. The variable is shared,
  // so the test can close the picker later.
  BattleModeHooks::realmTalentPickerOpen = [&pickerOpen] { return pickerOpen; };
  CastleSession::Reset();
  Feed(*mode, &RealmMode::HandleGameOver, TestFrame(1014));
  Step(1.0f);
  // The talent is offered once, although many frames pass while the picker is open.
  EXPECT_EQ(offered, (std::vector<int32_t>{7}));
  EXPECT_FALSE(LocalRealm::pawns().empty());  // the run stays while the player picks
  // The castle session may start on the frame the castle loads (when an earlier test of
  // the program registered its components), so the load is read from its log line.
  EXPECT_FALSE(mLog.Contains("castle session: from Realm"));
  // Closing the picker is what lets the mode go on. Within the next two frames the run is emptied
  // and the castle is loaded.
  pickerOpen = false;
  Step(0.2f);
  EXPECT_TRUE(LocalRealm::pawns().empty());
  EXPECT_TRUE(mLog.Contains("castle session: from Realm"));
}

// ---- Encounter registry ----------------------------------------------------------------

TEST_F(RealmModeTest, ClearNonPersistentKeepsThePersistentObjectButNoLongerFindsIt) {
  // The two encounters differ only in the persistent flag, so a different fate of their objects
  // comes from it.
  StartMode({.zone = 102}, 1, false,
            {{1, RealmEncounterType::Enemy, RealmEncounterState::Idle, 1, kPersistent},
             {2, RealmEncounterType::Enemy, RealmEncounterState::Idle}});
  RealmEncounter* persistent = RealmEncounter::Get(1);
  ASSERT_NE(persistent, nullptr);
  const Ref<GameObject> kept(&persistent->gameObject());
  const Ref<GameObject> cleared(&RealmEncounter::Get(2)->gameObject());
  RealmEncounter::ClearNonPersistent();
  // Both entries leave the registry during the call, before any frame runs. The flag saves the
  // object, not its entry.
  EXPECT_TRUE(RealmEncounter::GetAll().empty());
  mEngine.Step(0.02f);
  EXPECT_TRUE(kept);
  EXPECT_FALSE(cleared);
  // The object still exists, yet its id leads nowhere, so code that needs it has to hold its own
  // reference.
  EXPECT_EQ(RealmEncounter::Get(1), nullptr);
  // Its destruction later leaves the registry as it is.
  Object::DestroyImmediate(kept.Get());
  EXPECT_TRUE(RealmEncounter::GetAll().empty());
}

TEST_F(RealmModeTest, AReviveGivesEveryEncounterACooldownAndClosesTheGameOverScreen) {
  // The only hero is dead, so no one can lead the party and the run is over from the start.
  RealmMode* mode = StartMode({.zone = 102}, 1, false, {{1, RealmEncounterType::Enemy, RealmEncounterState::Idle}},
                              {{11, 0, kRecruited | kDeath}});
  int closed = 0;
  // Counts the calls and returns true, as a hook does that has closed a screen.
  RealmModeHooks::closeGameOver = [&closed] { return ++closed > 0; };
  int opened = 0, barracks = 0;
  RealmModeHooks::openGameOver = [&opened] { ++opened; };
  // The barracks are reported as closed, so their state does not keep the party check from opening
  // them. Only the game over does.
  RealmModeHooks::barracksOpen = [] { return false; };
  RealmModeHooks::openBarracks = [&barracks] { ++barracks; };
  Step(1.0f);
  // Ten frames pass with the whole party dead, and the screen opens in one of them. The gameOvered
  // state keeps it from opening again.
  EXPECT_EQ(opened, 1);    // once per run
  EXPECT_EQ(barracks, 0);  // the game over comes first and silences the party check
  EXPECT_TRUE(mode->gameOvered());
  // The revive message has no body. It ends the game over state and gives the enemy a cooldown, so
  // the party is not drawn into a battle the moment it stands up.
  Feed(*mode, &RealmMode::HandleRevive, TestFrame(1039));
  EXPECT_EQ(closed, 1);
  EXPECT_FALSE(mode->gameOvered());
  EXPECT_TRUE(RealmEncounter::Get(1)->coolingDown());
}

}  // namespace
