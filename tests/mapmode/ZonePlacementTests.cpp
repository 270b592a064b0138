// Placing a zone's objects and asking where things are: cell and zone-space conversions,
// connectors and portals, encounters in rooms (with the overflow refused), the facility,
// collectibles on the roads, room queries against the mode caches, and where each mode
// puts the arriving party.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <set>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "mapmode/MapZoneList.h"
#include "mapmode/ZoneCaches.h"
#include "mapmode/ZoneDescriptors.h"
#include "mapmode/explore/ExploreZone.h"
#include "mapmode/maze/MazeZone.h"
#include "mapmode/realm/RealmZone.h"
#include "model/ExploreEnemyInfo.h"
#include "net/NetReader.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Object.h"
#include "state/LocalExplore.h"
#include "state/LocalMaze.h"
#include "state/LocalRealm.h"
#include "support/TestServer.h"

namespace {

// Corridors 2 wide, so that a road meets the zone's edge in two cells.
RealmZoneInfo Placed(int32_t width, int32_t height, int32_t seed, int32_t flags = 0, int32_t connections = 15) {
  return Descriptor(width, height, seed, RoomSize::Small, RoomSize::Medium, RoomSize::Large, 1, 2, 3, 60, connections,
                    flags);
}

void Feed(const TestFrame& frame, auto handler) {
  const std::vector<uint8_t> bytes = frame.bytes();
  NetReader reader(std::span<const uint8_t>(bytes).subspan(4));
  handler(reader);
}

// A map-mode save record: the current and previous zone and the party's cell.
TestFrame Save(uint16_t id, int32_t zone, int32_t lastZone, int32_t x, int32_t y) {
  return TestFrame(id).I32(9).I32(1).I32(1).I32(1).I32(zone).I32(lastZone).I32(zone).I32(0).I32(x).I32(y).I64(0).I64(
      INT64_MAX);
}

class ZonePlacementTest : public testing::Test {
 protected:
  void SetUp() override {
    ClearMapModeCaches();
    mRoot = GameObject::Create("Zone");
  }
  void TearDown() override {
    Object::DestroyImmediate(mRoot);
    ClearMapModeCaches();
  }
  template <class Zone>
  Zone* Make(const RealmZoneInfo& info) {
    Zone* zone = mRoot->AddComponent<Zone>();
    EXPECT_TRUE(zone->Setup(nullptr, info));
    return zone;
  }
  GameObject* Object(const char* name) { return GameObject::Create(name, mRoot); }

  LogCapture mLog;
  Engine mEngine;
  GameObject* mRoot = nullptr;
};

TEST_F(ZonePlacementTest, CellsAndZoneSpaceConvertBothWays) {
  RealmZone* big = Make<RealmZone>(Placed(40, 40, 1));
  EXPECT_EQ(big->CellCenter(20, 20), glm::vec3(1.0f, 0.0f, -1.0f));
  EXPECT_EQ(big->WorldPositionToCoordinates(glm::vec3(0.0f)), (Int2{20, 20}));  // 19.5 goes to 20
  EXPECT_EQ(big->WorldPositionToCoordinates(glm::vec3(-500.0f, 3.0f, -900.0f)), (Int2{0, 39}));
  EXPECT_EQ(big->WorldPositionToCoordinates(glm::vec3(500.0f, 0.0f, 900.0f)), (Int2{39, 0}));

  RealmZone* small = Make<RealmZone>(Placed(5, 5, 1, RealmZoneFlags::Treasure));
  small->SetBlockLength(1.0f);
  EXPECT_EQ(small->CellCenter(1, 0), glm::vec3(-1.0f, 0.0f, 2.0f));
  EXPECT_EQ(small->WorldPositionToCoordinates(glm::vec3(-1.0f, 0.0f, 2.0f)), (Int2{0, 0}));  // 0.5 goes to 0

  // On even sizes every cell comes back to itself.
  RealmZone* even = Make<RealmZone>(Placed(40, 36, 3));
  for (int32_t x = 0; x < 40; ++x) {
    for (int32_t y = 0; y < 36; ++y) ASSERT_EQ(even->WorldPositionToCoordinates(even->CellCenter(x, y)), (Int2{x, y}));
  }
}

TEST_F(ZonePlacementTest, ConnectorsAndPortalsStandOnTheRoadsInsideTheEdge) {
  // A treasure room with a road to the west only: two cells of column 0.
  RealmZone* zone = Make<RealmZone>(Placed(30, 30, 8, RealmZoneFlags::Treasure, 1));
  std::vector<int32_t> rows;
  for (int32_t y = 0; y < 30; ++y) {
    if (zone->IsWalkable(0, y)) rows.push_back(y);
  }
  ASSERT_EQ(rows.size(), 2u);
  const glm::vec3 mid = (zone->CellCenter(0, rows[0]) + zone->CellCenter(0, rows[1])) * 0.5f;
  EXPECT_EQ(zone->FindConnectorPosition(Cardinal::West, 5.0f), mid + glm::vec3(5.0f, 0.0f, 0.0f));
  // A side without road cells: the inward offset alone; an unknown side: the origin.
  EXPECT_EQ(zone->FindConnectorPosition(Cardinal::North, 5.0f), glm::vec3(0.0f, 0.0f, -5.0f));
  EXPECT_EQ(zone->FindConnectorPosition(static_cast<Cardinal>(7), 5.0f), glm::vec3(0.0f));

  GameObject* west = Object("Portal");
  GameObject* westGate = GameObject::Create("Gate", west);
  zone->PlacePortal(*west, Cardinal::West);
  EXPECT_EQ(west->transform().position(), mid + glm::vec3(2.5f, 0.0f, 0.0f));
  EXPECT_NEAR(glm::degrees(glm::angle(westGate->transform().localRotation())), 90.0f, 1e-3f);
  GameObject* north = Object("Portal");
  GameObject* northGate = GameObject::Create("Gate", north);
  zone->PlacePortal(*north, Cardinal::North);
  EXPECT_EQ(north->transform().position(), glm::vec3(0.0f, 0.0f, -2.5f));
  EXPECT_EQ(northGate->transform().localRotation(), glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
}

TEST_F(ZonePlacementTest, EncountersTakeTheirRoomsAndAFullZoneRefusesTheNext) {
  RealmZone* zone = Make<RealmZone>(Placed(44, 44, 21));
  const auto rooms = static_cast<int32_t>(zone->roomList().size());
  ASSERT_GE(rooms, 3);
  // Two bosses share the boss room; the second is its inhabitant.
  GameObject* boss = Object("Boss");
  EXPECT_EQ(zone->PlaceEncounter(boss, 100, RealmEncounterType::Boss), 0);
  EXPECT_EQ(zone->PlaceEncounter(nullptr, 101, RealmEncounterType::Boss), 0);
  EXPECT_EQ(zone->InhabitantOf(0), 101);
  EXPECT_EQ(boss->transform().localPosition(), zone->GetRoomCenter(0));
  // A final boss is an ordinary room's guest; the rest fill the ordinary rooms in order.
  EXPECT_EQ(zone->PlaceEncounter(nullptr, 200, RealmEncounterType::FinalBoss), 1);
  for (int32_t i = 2; i < rooms; ++i) EXPECT_EQ(zone->PlaceEncounter(nullptr, 300 + i, RealmEncounterType::Enemy), i);
  GameObject* spare = Object("Spare");
  spare->transform().SetLocalPosition(glm::vec3(7.0f));
  EXPECT_EQ(zone->PlaceEncounter(spare, 999, RealmEncounterType::Enemy), -1);
  EXPECT_EQ(spare->transform().localPosition(), glm::vec3(7.0f));
  EXPECT_TRUE(mLog.Contains("no room left for encounter 999"));
  EXPECT_EQ(zone->GetRoomCenterByEncounterId(200), zone->GetRoomCenter(1));
  EXPECT_EQ(zone->GetRoomCenterByEncounterId(12345), glm::vec3(0.0f));

  // The facility: three cells west and three south of the boss room's centre.
  GameObject* facility = Object("Facility");
  zone->PlaceFacility(facility);
  const Int2 c = zone->roomList()[0].mCenter;
  EXPECT_EQ(facility->transform().localPosition(), zone->CellCenter(c.x - 3, c.y + 3));
  zone->PlaceFacility(nullptr);
  GameObject* middle = Object("Middle");
  middle->transform().SetLocalPosition(glm::vec3(4.0f));
  zone->PlaceAtCenter(*middle);
  EXPECT_EQ(middle->transform().localPosition(), glm::vec3(0.0f));

  // A treasure zone has no boss room: the facility stays where it is.
  RealmZone* treasure = Make<RealmZone>(Placed(30, 30, 2, RealmZoneFlags::Treasure));
  GameObject* unplaced = Object("Facility");
  unplaced->transform().SetLocalPosition(glm::vec3(3.0f));
  treasure->PlaceFacility(unplaced);
  EXPECT_EQ(unplaced->transform().localPosition(), glm::vec3(3.0f));
}

TEST_F(ZonePlacementTest, RoomRectanglesExcludeTheirEastAndNorthBoundaries) {
  RealmZone* zone = Make<RealmZone>(Placed(44, 44, 5));
  for (int32_t i = 0; i < static_cast<int32_t>(zone->roomList().size()); ++i) {
    const MapZone::ZoneRect r = zone->GetRoomRect(i);
    const auto& room = zone->roomList()[static_cast<size_t>(i)];
    EXPECT_FLOAT_EQ(r.width, 2.0f * room.mHalfSize.x * zone->blockLength());
    EXPECT_EQ(zone->WorldPositionToRoomIndex(zone->GetRoomCenter(i)), i);
    EXPECT_EQ(zone->WorldPositionToRoomIndex(glm::vec3(r.x, 0.0f, r.y)), i);
    EXPECT_NE(zone->WorldPositionToRoomIndex(glm::vec3(r.x + r.width, 0.0f, r.y + 0.1f)), i);
    EXPECT_NE(zone->WorldPositionToRoomIndex(glm::vec3(r.x + 0.1f, 0.0f, r.y + r.height)), i);
  }
  EXPECT_EQ(zone->WorldPositionToRoomIndex(glm::vec3(-1000.0f)), -1);
  EXPECT_EQ(zone->GetRoomCenter(-1), glm::vec3(0.0f));
  EXPECT_EQ(zone->GetRoomCenter(1000), glm::vec3(0.0f));
}

TEST_F(ZonePlacementTest, CollectiblesLieOnTheRoadsInTheOrderOfThePlayersSeed) {
  LocalRealm::saveState().mPlayerSpecificSeed = 4242;
  const RealmZoneInfo info = Placed(60, 60, 17);
  RealmZone* zone = Make<RealmZone>(info);
  // Candidates: walkable cells outside every room's closed rectangle.
  std::set<std::pair<float, float>> candidates;
  for (int32_t x = 0; x < 60; ++x) {
    for (int32_t y = 0; y < 60; ++y) {
      if (!zone->IsWalkable(x, y)) continue;
      bool inRoom = false;
      for (const auto& room : zone->roomList()) inRoom = inRoom || room.Contains(x, y);
      if (!inRoom) candidates.insert({zone->CellCenter(x, y).x, zone->CellCenter(x, y).z});
    }
  }
  ASSERT_GE(candidates.size(), 3u);
  std::vector<GameObject*> objects;
  for (size_t i = 0; i < candidates.size() + 2; ++i) objects.push_back(Object("Coin"));
  objects[1] = nullptr;  // collected: its cell stays empty
  zone->ScatterCollectibles(objects);
  std::set<std::pair<float, float>> used;
  for (size_t i = 0; i < objects.size(); ++i) {
    if (!objects[i]) continue;
    const glm::vec3 p = objects[i]->transform().position();
    if (i >= candidates.size()) {
      EXPECT_EQ(p, glm::vec3(0.0f)) << "object " << i << " has no cell";
      continue;
    }
    EXPECT_TRUE(candidates.count({p.x, p.z})) << i;
    EXPECT_TRUE(used.insert({p.x, p.z}).second) << i;
  }
  EXPECT_EQ(used.size(), candidates.size() - 1);

  // The same seed lays the same coins; the layout does not depend on it.
  RealmZone* again = Make<RealmZone>(info);
  GameObject* first = Object("Coin");
  again->ScatterCollectibles(std::vector<GameObject*>{first});
  EXPECT_EQ(first->transform().position(), objects[0]->transform().position());
  LocalRealm::saveState().mPlayerSpecificSeed = 4243;
  RealmZone* other = Make<RealmZone>(info);
  EXPECT_EQ(other->roomList().size(), zone->roomList().size());
}

TEST_F(ZonePlacementTest, ExploreRoomsAnswerWithTheCachesEnemies) {
  // Enemy records: id, type (0 enemy, 1001 boss), state (0 idle, 1 cleared).
  TestFrame enemies(7004);
  const std::tuple<int32_t, int16_t, int16_t> records[] = {{11, 0, 1}, {12, 0, 0}, {13, 1001, 0}};
  enemies.I32(3);
  for (const auto& [id, type, state] : records)
    enemies.I32(9).I32(id).I16(1).I16(type).I32(50).I16(0).I16(state).I16(1).I16(3).I32(0).I32(0).I32(0).I32(0);
  Feed(enemies, [](NetReader& r) { LocalExplore().HandleEnemyUpdate(r); });

  ExploreZone* zone = Make<ExploreZone>(Placed(50, 50, 31));
  ASSERT_GE(zone->roomList().size(), 3u);
  EXPECT_EQ(zone->PlaceEncounter(nullptr, 11, RealmEncounterType::Enemy), 1);
  EXPECT_EQ(zone->PlaceEncounter(nullptr, 12, RealmEncounterType::Enemy), 2);
  EXPECT_EQ(zone->PlaceEncounter(nullptr, 13, RealmEncounterType::Boss), 0);
  EXPECT_EQ(zone->GetEncounterByRoomIndex(2)->mID, 12);
  EXPECT_EQ(zone->GetEncounterByRoomIndex(-1), nullptr);
  EXPECT_EQ(zone->GetEncounterByRoomIndex(1000), nullptr);
  glm::vec3 centre(9.0f);
  // Enemy 11 is cleared, so the next uncleared enemy room is room 2.
  EXPECT_EQ(zone->FindNextUnclearedRoom(RealmEncounterType::Enemy, centre), 2);
  EXPECT_EQ(centre, zone->GetRoomCenter(2));
  EXPECT_EQ(zone->FindNextUnclearedRoom(RealmEncounterType::Boss, centre), 0);
  EXPECT_EQ(zone->FindNextUnclearedRoom(RealmEncounterType::FinalBoss, centre), -1);
  EXPECT_EQ(centre, glm::vec3(0.0f));
}

struct Walker {
  glm::vec3 position{-1.0f};
  void SetPosition(const glm::vec3& p) { position = p; }
};

TEST_F(ZonePlacementTest, EachModePutsTheArrivingPartyByItsOwnRule) {
  // Zone 1 lies west of zone 2; the party came from zone 2.
  auto list = std::make_shared<MapZoneList>();
  ASSERT_TRUE(list->Parse("1\t0\t0\n10\t1\n0\n1\t1\t0\n10\t2\n0\n1\t5\t5\n10\t3\n0\n"));
  const RealmZoneInfo info = Placed(40, 40, 12);
  Walker walker;

  // Explore: row 0 and column 0 are saved cells.
  Feed(Save(7001, 1, 2, 0, 7), [](NetReader& r) { LocalExplore().HandleSaveUpdate(r); });
  ExploreZone* explore = Make<ExploreZone>(info);
  explore->SetZoneList(list);
  explore->PlacePlayerAgent(walker, 0, 7);
  EXPECT_EQ(walker.position, explore->CellCenter(0, 7));
  explore->PlacePlayerAgent(walker, -1, -1);  // entering from the east neighbour
  EXPECT_EQ(walker.position, explore->FindConnectorPosition(Cardinal::East, 5.0f));

  // Maze: a 0 in either coordinate is no saved cell.
  Feed(Save(7101, 1, 2, 0, 7), [](NetReader& r) { LocalMaze().HandleSaveUpdate(r); });
  MazeZone* maze = Make<MazeZone>(info);
  maze->SetZoneList(list);
  maze->PlacePlayerAgent(walker, 0, 7);
  EXPECT_EQ(walker.position, maze->FindConnectorPosition(Cardinal::East, 5.0f));
  maze->PlacePlayerAgent(walker, 3, 7);
  EXPECT_EQ(walker.position, maze->CellCenter(3, 7));
  // The event figure falls back to room 0 for a room the zone lacks.
  GameObject* figure = Object("Figure");
  EXPECT_EQ(maze->PlaceEventAgent(figure, 99), 0);
  EXPECT_EQ(figure->transform().localPosition(), maze->GetRoomCenter(0));
  EXPECT_EQ(maze->PlaceEventAgent(nullptr, 1), 1);

  // Realm: no previous zone gives the last room; a previous zone that is no neighbour,
  // the zone's centre.
  LocalRealm::saveState().mCurrentZone = 1;
  LocalRealm::saveState().mPreviousZone = 0;
  RealmZone* realm = Make<RealmZone>(info);
  realm->SetZoneList(list);
  realm->PlacePlayerAgent(walker, -1, -1);
  EXPECT_EQ(walker.position, realm->GetRoomCenter(static_cast<int32_t>(realm->roomList().size()) - 1));
  LocalRealm::saveState().mPreviousZone = 3;
  realm->PlacePlayerAgent(walker, 40, 0);  // outside the grid: no saved cell
  EXPECT_EQ(walker.position, glm::vec3(0.0f));
  LocalRealm::saveState().mPreviousZone = 2;
  realm->PlacePlayerAgent(walker, -1, -1);
  EXPECT_EQ(walker.position, realm->FindConnectorPosition(Cardinal::East, 5.0f));
}

}  // namespace
