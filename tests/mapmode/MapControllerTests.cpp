// The map controller on the Realm's player walker: taps walk and holds steer (with the
// dead zone round the walker), widgets swallow fingers and mouse presses, auto-run picks
// its rooms in a zone built from a test descriptor against the Realm cache, and the bus
// events stop, pause or switch it off.
#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <tuple>
#include <vector>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "core/Events.h"
#include "mapmode/MapRunFixtures.h"
#include "mapmode/ZoneCaches.h"
#include "mapmode/ZoneDescriptors.h"
#include "mapmode/realm/RealmAgent.h"
#include "mapmode/realm/RealmController.h"
#include "mapmode/realm/RealmZone.h"
#include "net/NetReader.h"
#include "platform/BoxCollider.h"
#include "platform/Camera.h"
#include "platform/Canvas.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/GraphicRaycaster.h"
#include "platform/Image.h"
#include "platform/Log.h"
#include "platform/RectTransform.h"
#include "platform/Time.h"
#include "platform/UITestDriver.h"
#include "state/LocalRealm.h"
#include "support/RequestFixture.h"
#include "support/TestServer.h"
#include "ui/framework/UISystem.h"

namespace {

using State = RealmEncounterState;
using Type = RealmEncounterType;

// The Realm controller with the run's state and zone given by the test.
class ScriptedRealmController : public RealmController {
 public:
  RealmModeState state = RealmModeState::Explore;
  Ref<RealmZone> map;

 protected:
  RealmModeState modeState() const override { return state; }
  RealmZone* realmZone() const override { return map.Get(); }
};

void Deliver(const TestFrame& frame, auto handler) {
  const std::vector<uint8_t> bytes = frame.bytes();
  NetReader reader(std::span<const uint8_t>(bytes).subspan(4));
  handler(reader);
}

TestFrame& EncounterRecord(TestFrame& f, int32_t id, Type type, State state) {
  return f.I32(id).I16(1).I16(static_cast<int16_t>(type)).I32(7).I16(0).I16(static_cast<int16_t>(state)).I16(0).I16(1);
}

// The player walker with its controller at the origin, a ground on layer 1 under a main
// camera looking straight down (screen up is north), a widget in the lower-left corner,
// and a zone with a boss in room 0 and enemies 11 (cleared), 12 and 13 (idle) in rooms
// 1 to 3; zone progress 1 of 3.
class ControllerScene {
 public:
  ControllerScene() {
    ClearMapModeCaches();
    BattleModeBase::ClearResults();
    GameObject* ground = GameObject::Create("Ground");
    ground->SetLayer(1);
    BoxCollider* box = ground->AddComponent<BoxCollider>();
    box->SetSize({400.0f, 1.0f, 400.0f});
    box->SetCenter({0.0f, -0.5f, 0.0f});
    GameObject* cameraObject = GameObject::Create("Main Camera");
    cameraObject->SetTag("MainCamera");
    cameraObject->transform().SetPosition({0.0f, 40.0f, 0.0f});
    cameraObject->transform().SetRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(1.0f, 0.0f, 0.0f)));
    camera = cameraObject->AddComponent<Camera>();

    GameObject* canvas = GameObject::Create("Canvas");
    (void)canvas->AddComponent<RectTransform>();
    (void)canvas->AddComponent<Canvas>();
    (void)canvas->AddComponent<GraphicRaycaster>();
    GameObject* button = GameObject::Create("Button", canvas);
    RectTransform* rect = button->AddComponent<RectTransform>();
    rect->SetSizeDelta({200.0f, 200.0f});
    rect->SetAnchoredPosition({-800.0f, -400.0f});  // screen pixels 60..260 by 40..240
    (void)button->AddComponent<Image>();

    GameObject* zoneObject = GameObject::Create("Zone");
    zone = zoneObject->AddComponent<RealmZone>();
    EXPECT_TRUE(zone->Setup(nullptr, Descriptor(40, 40, 1)));
    EXPECT_GE(zone->roomList().size(), 4u);
    Load({{100, Type::Boss, State::Idle},
          {11, Type::Enemy, State::Cleared},
          {12, Type::Enemy, State::Idle},
          {13, Type::Enemy, State::Idle}});
    EXPECT_EQ(zone->PlaceEncounter(nullptr, 100, Type::Boss), 0);
    for (int32_t id : {11, 12, 13}) EXPECT_EQ(zone->PlaceEncounter(nullptr, id, Type::Enemy), id - 10);
    LocalRealm::saveState().mCurrentZone = 1;
    LocalRealm::saveState().mCurrentZoneProgress = 1;
    LocalRealm::saveState().mCurrentZoneRequirement = 3;
    SetZoneCleared(false);

    player = GameObject::Create("Player");
    agent = player->AddComponent<RealmAgent>();
    controller = player->AddComponent<ScriptedRealmController>();
    controller->map = zone;
    Step();  // the controller starts
  }
  ~ControllerScene() {
    BattleModeBase::ClearResults();
    ClearMapModeCaches();
  }

  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) engine.Step(kMapFrame);
  }
  glm::vec2 ScreenOf(const glm::vec3& world) const { return glm::vec2(camera->WorldToScreenPoint(world)); }
  static constexpr glm::vec2 kOverWidget{150.0f, 150.0f};

  void Load(std::initializer_list<std::tuple<int32_t, Type, State>> records) {
    TestFrame f(0);
    f.I16(static_cast<int16_t>(records.size()));
    for (const auto& [id, type, state] : records) EncounterRecord(f, id, type, state);
    Deliver(f, [](NetReader& r) { LocalRealm().HandleEncounterInstanceLoad(r); });
  }
  void SetState(int32_t id, Type type, State state) {
    TestFrame f(0);
    EncounterRecord(f, id, type, state);
    Deliver(f, [](NetReader& r) { LocalRealm().HandleEncounterInstanceUpdate(r); });
  }
  void SetZoneCleared(bool cleared) {
    TestFrame f(0);
    f.I16(1).I16(1).I16(cleared ? 1 : 0).I32(0).I16(0).I16(0);
    Deliver(f, [](NetReader& r) { LocalRealm().HandleZoneInstanceUpdate(r); });
  }
  void PlaceWalker(const glm::vec3& position) { player->transform().SetPosition(position); }
  // A point of the zone outside every room.
  glm::vec3 OutsideRooms() const {
    const glm::vec3 corner(-39.0f, 0.0f, 39.0f);
    EXPECT_EQ(zone->WorldPositionToRoomIndex(corner), -1);
    return corner;
  }
  glm::vec3 InRoom(int32_t room) const {
    const glm::vec3 centre = zone->GetRoomCenter(room);
    EXPECT_EQ(zone->WorldPositionToRoomIndex(centre), room);
    return centre;
  }
  static void AutoOn() {
    RealmController::enableAuto = true;
    RealmController::pauseAuto = false;
  }

  LogCapture log;
  Engine engine;
  Camera* camera = nullptr;
  RealmZone* zone = nullptr;
  GameObject* player = nullptr;
  RealmAgent* agent = nullptr;
  ScriptedRealmController* controller = nullptr;
};

class MapControllerTest : public testing::Test {
 protected:
  ControllerScene scene;
};

// ---- Touch control ---------------------------------------------------------------------

TEST_F(MapControllerTest, AQuickTapWalksToTheGroundPointAndAHoldSteers) {
  const glm::vec3 target(6.0f, 0.0f, 8.0f);
  UITestDriver::PointerDown(scene.ScreenOf(target));
  scene.Step();
  EXPECT_TRUE(scene.controller->touchBegan());
  EXPECT_NEAR(glm::distance(scene.controller->targetPosition(), target), 0.0f, 1e-3f);
  EXPECT_NEAR(scene.controller->controlTargetDirection().x, 6.0f, 1e-3f);
  EXPECT_NEAR(scene.controller->controlTargetDirection().y, 8.0f, 1e-3f);
  EXPECT_TRUE(scene.agent->navigating()) << "the tap walks to the touched point";
  scene.Step(9);  // 0.17 s held
  EXPECT_FALSE(scene.controller->dragging());
  UITestDriver::PointerUp(scene.ScreenOf(target));
  scene.Step();
  EXPECT_FALSE(scene.controller->touchBegan());
  EXPECT_FALSE(scene.controller->dragging());
  EXPECT_TRUE(scene.agent->navigating()) << "the release leaves the tap's walk going";
  EXPECT_TRUE(RealmController::mAutoPathStale);

  // Held past 0.2 s of unscaled time, with the game clock stopped: a drag that starts
  // along the finger's direction and ends the walk.
  Time::SetTimeScale(0.0f);
  UITestDriver::PointerDown(scene.ScreenOf(target));
  scene.Step(15);
  Time::SetTimeScale(1.0f);
  EXPECT_TRUE(scene.controller->dragging());
  EXPECT_NEAR(scene.controller->controlDirection().x, 0.6f, 1e-3f);
  EXPECT_NEAR(scene.controller->controlDirection().y, 0.8f, 1e-3f);
  EXPECT_TRUE(scene.agent->freeMoving());
  EXPECT_FALSE(scene.agent->navigating());
  UITestDriver::PointerUp(scene.ScreenOf(target));
  scene.Step();
  EXPECT_FALSE(scene.controller->dragging());
  EXPECT_FALSE(scene.agent->freeMoving());
}

TEST_F(MapControllerTest, AFingerNearTheWalkerLetsItSlowToAStop) {
  // Finger offsets from the walker and the steering length they settle on.
  const std::tuple<glm::vec3, float> cases[] = {
      {{1.0f, 0.0f, 1.2f}, 0.0f},  // squared offset 2.44: inside the dead zone
      {{0.0f, 0.0f, 5.0f}, 1.0f},
  };
  for (const auto& [offset, settled] : cases) {
    SCOPED_TRACE(offset.z);
    // Start steering far out, then put the finger at the offset.
    UITestDriver::PointerDown(scene.ScreenOf({-8.0f, 0.0f, 0.0f}), 1);
    scene.Step(15);
    ASSERT_TRUE(scene.controller->dragging());
    UITestDriver::PointerMove(scene.ScreenOf(offset), 1);
    scene.Step(60);
    EXPECT_NEAR(glm::length(scene.controller->controlDirection()), settled, 0.01f);
    EXPECT_NEAR(glm::length(scene.agent->moveVector()), settled, 0.01f) << "the walker runs at that share of its speed";
    EXPECT_TRUE(scene.controller->dragging()) << "the drag goes on";
    UITestDriver::PointerUp(scene.ScreenOf(offset), 1);
    scene.Step();
  }
}

TEST_F(MapControllerTest, WidgetsSwallowFingersAndMousePressesButNotTheirRelease) {
  const glm::vec3 ground(5.0f, 0.0f, -5.0f);
  // A mouse press on the widget begins nothing; the held button still reads the ground.
  UITestDriver::PointerDown(ControllerScene::kOverWidget);
  scene.Step();
  UITestDriver::PointerMove(scene.ScreenOf(ground));
  scene.Step();
  EXPECT_FALSE(scene.controller->touchBegan());
  EXPECT_FALSE(scene.agent->navigating());
  EXPECT_NEAR(glm::distance(scene.controller->targetPosition(), ground), 0.0f, 1e-3f);
  UITestDriver::PointerUp(scene.ScreenOf(ground));
  scene.Step();

  // A mouse drag released over the widget ends.
  UITestDriver::PointerDown(scene.ScreenOf(ground));
  scene.Step(15);
  ASSERT_TRUE(scene.controller->dragging());
  UITestDriver::PointerMove(ControllerScene::kOverWidget);
  UITestDriver::PointerUp(ControllerScene::kOverWidget);
  scene.Step();
  EXPECT_FALSE(scene.controller->touchBegan());
  EXPECT_FALSE(scene.controller->dragging());

  // A finger that lands on the widget never becomes a touch, even once it slides off.
  UITestDriver::PointerDown(ControllerScene::kOverWidget, 1);
  scene.Step();
  UITestDriver::PointerMove(scene.ScreenOf(ground), 1);
  scene.Step(20);
  EXPECT_FALSE(scene.controller->touchBegan());
  EXPECT_FALSE(scene.controller->dragging());
  EXPECT_FALSE(scene.agent->navigating());
  UITestDriver::PointerUp(scene.ScreenOf(ground), 1);
  scene.Step();

  // A steering finger lifted over the widget ends the drag: nothing steers on.
  UITestDriver::PointerDown(scene.ScreenOf(ground), 1);
  scene.Step(15);
  ASSERT_TRUE(scene.controller->dragging());
  UITestDriver::PointerMove(ControllerScene::kOverWidget, 1);
  scene.Step();
  UITestDriver::PointerUp(ControllerScene::kOverWidget, 1);
  scene.Step();
  EXPECT_FALSE(scene.controller->dragging());
  EXPECT_FALSE(scene.agent->freeMoving());
}

TEST_F(MapControllerTest, OutsideExploreTheWalkerNeitherSteersNorWalks) {
  UITestDriver::PointerDown(scene.ScreenOf({5.0f, 0.0f, 5.0f}));
  scene.Step(15);
  ASSERT_TRUE(scene.agent->freeMoving());
  scene.controller->state = RealmModeState::PreCombat;
  scene.Step();
  EXPECT_FALSE(scene.agent->freeMoving());
  EXPECT_FALSE(scene.agent->navigating());
}

// ---- Auto-run --------------------------------------------------------------------------

TEST_F(MapControllerTest, AutoRunTakesIdleEnemyRoomsInOrderThenTheBoss) {
  scene.PlaceWalker(scene.OutsideRooms());
  ControllerScene::AutoOn();
  scene.Step();
  EXPECT_EQ(scene.controller->destinationRoomIndex(), 2) << "room 1's enemy is cleared";
  EXPECT_EQ(scene.controller->autoDestination(), scene.zone->GetRoomCenter(2));
  EXPECT_TRUE(scene.agent->navigating());
  EXPECT_FALSE(RealmController::mAutoPathStale);

  // Crossing room 3 with its idle enemy makes it the destination.
  scene.PlaceWalker(scene.InRoom(3) + glm::vec3(0.5f, 0.0f, 0.5f));
  scene.Step(2);
  EXPECT_EQ(scene.controller->destinationRoomIndex(), 3);
  EXPECT_EQ(scene.controller->autoDestination(), scene.zone->GetRoomCenter(3));

  // The boss room before the zone's requirement is met changes nothing.
  scene.PlaceWalker(scene.InRoom(0));
  scene.Step(2);
  EXPECT_EQ(scene.controller->destinationRoomIndex(), 3);

  // Every enemy beaten and the requirement met: a won battle's return heads for the boss.
  scene.SetState(12, Type::Enemy, State::Cleared);
  scene.SetState(13, Type::Enemy, State::Cleared);
  LocalRealm::saveState().mCurrentZoneProgress = 3;
  PendingResult::Set(BattleResult::Victory);
  Events::Invoke(EventEnum::RealmStateChange, RealmModeState::Explore);
  scene.PlaceWalker(scene.OutsideRooms());
  scene.Step();
  EXPECT_TRUE(RealmController::enableAuto);
  EXPECT_EQ(scene.controller->destinationRoomIndex(), 0);
  EXPECT_EQ(scene.controller->autoDestination(), scene.zone->GetRoomCenter(0));

  // A held touch holds auto-run back.
  RealmController::mAutoPathStale = true;
  UITestDriver::PointerDown(scene.ScreenOf({3.0f, 0.0f, 3.0f}));
  scene.Step();
  EXPECT_TRUE(RealmController::mAutoPathStale);
}

TEST_F(MapControllerTest, InAClearedZoneAutoRunGoesForTheChestOrTheSetLocationElseSwitchesOff) {
  scene.SetZoneCleared(true);
  scene.SetState(12, Type::Enemy, State::ClearedWithLoot);
  const glm::vec3 portal(-12.0f, 0.0f, 4.0f);
  struct Case {
    bool onChest;
    bool setLocation;
    bool autoAfter;
    glm::vec3 destination;
  };
  const Case cases[] = {
      {false, false, false, glm::vec3(0.0f)},
      {true, false, true, scene.zone->GetRoomCenter(2)},
      {false, true, true, portal},
      {true, true, true, portal},  // the set location wins over the chest
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.onChest) + std::to_string(c.setLocation));
    Events::Invoke(EventEnum::RealmZoneResetStart);
    scene.PlaceWalker(c.onChest ? scene.InRoom(2) + glm::vec3(1.0f, 0.0f, 0.0f) : scene.OutsideRooms());
    if (c.setLocation) {
      RealmController::SetTargetRoutingTowards(portal);
    } else {
      ControllerScene::AutoOn();
    }
    scene.Step();
    EXPECT_EQ(RealmController::enableAuto, c.autoAfter);
    EXPECT_EQ(scene.agent->navigating(), c.autoAfter) << "switched off, the walk ends";
    if (c.autoAfter) {
      EXPECT_EQ(scene.controller->autoDestination(), c.destination);
    }
  }
}

// ---- Event reactions -------------------------------------------------------------------

TEST_F(MapControllerTest, StateChangesStopTheWalkerAndALostBattleSwitchesAutoRunOff) {
  struct Case {
    BattleResult result;
    RealmModeState state;
    bool autoAfter;
  };
  const Case cases[] = {
      {BattleResult::Defeat, RealmModeState::Explore, false},
      {BattleResult::Victory, RealmModeState::Explore, true},
      {BattleResult::Defeat, RealmModeState::Combat, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.state));
    ControllerScene::AutoOn();
    UITestDriver::PointerDown(scene.ScreenOf({4.0f, 0.0f, 0.0f}));
    scene.Step();
    ASSERT_TRUE(scene.controller->touchBegan());
    RealmController::mAutoPathStale = false;
    PendingResult::Set(c.result);
    Events::Invoke(EventEnum::RealmStateChange, c.state);
    EXPECT_FALSE(scene.controller->touchBegan());
    EXPECT_FALSE(scene.agent->navigating());
    EXPECT_TRUE(RealmController::mAutoPathStale);
    EXPECT_FALSE(RealmController::pauseAuto) << "a state change stops without pausing";
    EXPECT_EQ(RealmController::enableAuto, c.autoAfter);
    UITestDriver::PointerUp(scene.ScreenOf({4.0f, 0.0f, 0.0f}));
    scene.Step();
  }
}

TEST_F(MapControllerTest, ScreensPauseAutoRunAndAZoneResetSwitchesEverythingOff) {
  GameObject* screenObject = GameObject::Create("Screen");
  UISystem* screen = screenObject->AddComponent<UISystem>();
  RealmController::SetTargetRoutingTowards({1.0f, 0.0f, 1.0f});
  EXPECT_TRUE(RealmController::enableAuto);
  Events::Invoke<UISystem*>(EventEnum::UISystemStart, screen);
  EXPECT_TRUE(RealmController::pauseAuto);
  Events::Invoke<UISystem*>(EventEnum::UISystemEnd, screen);
  EXPECT_TRUE(RealmController::pauseAuto) << "only a confirmed obtainable choice resumes";
  // The screens a battle on the map opens (its menu, tags) leave the run as it was.
  RealmController::pauseAuto = false;
  scene.controller->state = RealmModeState::Combat;
  Events::Invoke<UISystem*>(EventEnum::UISystemStart, screen);
  EXPECT_FALSE(RealmController::pauseAuto);
  EXPECT_TRUE(RealmController::enableAuto);
  scene.controller->state = RealmModeState::Explore;

  scene.PlaceWalker(scene.OutsideRooms());
  RealmController::pauseAuto = false;
  scene.SetZoneCleared(false);
  scene.Step();
  ASSERT_EQ(scene.controller->destinationRoomIndex(), 2);
  Events::Invoke(EventEnum::RealmZoneResetStart);
  EXPECT_FALSE(RealmController::enableAuto);
  EXPECT_FALSE(RealmController::pauseAuto);
  EXPECT_FALSE(RealmController::mAutoRunToSetLocation);
  EXPECT_EQ(scene.controller->destinationRoomIndex(), -1);
}

// The trigger reactions send requests: the world connection is a loopback test server.
class MapControllerTriggerTest : public RequestFixture {
 protected:
  ControllerScene scene;
};

TEST_F(MapControllerTriggerTest, TouchingAMapObjectPausesAutoRunExceptAnEarlyBoss) {
  struct Case {
    int32_t encounterId;
    bool autoOn;
    int16_t progress;
    std::string sent;  // hex of the request sent, empty for none
    bool paused;
  };
  const Case cases[] = {
      {12, true, 1, "080001040c000000", true},  // a chest asks for its choices (1025)
      {12, false, 1, "", true},                 // auto-run off: no request
      {100, true, 1, "", false},                // the boss before the requirement: run on
      {100, true, 3, "", true},
      {0, true, 1, "", true},   // an object that is no encounter
      {77, true, 1, "", true},  // an encounter the cache does not hold
  };
  scene.SetState(12, Type::Enemy, State::ClearedWithLoot);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.encounterId);
    RealmController::enableAuto = c.autoOn;
    RealmController::pauseAuto = false;
    LocalRealm::saveState().mCurrentZoneProgress = c.progress;
    Events::Invoke(EventEnum::RealmTriggerEnter, c.encounterId);
    if (c.sent.empty()) {
      EXPECT_TRUE(NothingSent());
    } else {
      EXPECT_EQ(NextFrameHex(), c.sent);
    }
    EXPECT_EQ(RealmController::pauseAuto, c.paused);
  }

  // While steering a touch changes nothing.
  ControllerScene::AutoOn();
  UITestDriver::PointerDown(scene.ScreenOf({6.0f, 0.0f, 0.0f}));
  scene.Step(15);
  ASSERT_TRUE(scene.controller->dragging());
  Events::Invoke(EventEnum::RealmTriggerEnter, 0);
  EXPECT_FALSE(RealmController::pauseAuto);
  EXPECT_TRUE(scene.controller->dragging());
}

}  // namespace
