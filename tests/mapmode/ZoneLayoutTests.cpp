// Zone layouts: the special zones' single room, descriptors refused before any draw,
// room sizes, the distance map, the corridor cases, and a sweep over random
// descriptors for determinism, room counts, overlaps and reachability.
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <queue>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "mapmode/RealmZoneInfo.h"
#include "mapmode/ZoneDescriptors.h"
#include "mapmode/ZoneDump.h"
#include "mapmode/ZoneLayout.h"
#include "platform/Log.h"
#include "platform/SeededRandom.h"

namespace {

// Walkable cells reached from a room's first cell, 4-connected.
std::vector<uint8_t> Reached(const ZoneLayout& layout, const ZoneLayout::Room& from) {
  const Int2 size = layout.size();
  std::vector<uint8_t> seen(static_cast<size_t>(size.x * size.y), 0);
  std::queue<Int2> open;
  open.push({from.west(), from.north()});
  seen[static_cast<size_t>(from.north() * size.x + from.west())] = 1;
  while (!open.empty()) {
    const Int2 c = open.front();
    open.pop();
    for (const Int2 n : {c.east(), c.west(), c.north(), c.south()}) {
      if (!layout.IsWalkable(n.x, n.y)) continue;
      uint8_t& s = seen[static_cast<size_t>(n.y * size.x + n.x)];
      if (!s) {
        s = 1;
        open.push(n);
      }
    }
  }
  return seen;
}

TEST(ZoneLayoutTest, ReviveAndTreasureZonesHaveOneRoomInTheMiddle) {
  for (int32_t flags : {int32_t{RealmZoneFlags::ReviveSpring}, int32_t{RealmZoneFlags::Treasure},
                        int32_t{RealmZoneFlags::ReviveSpring | RealmZoneFlags::Treasure}}) {
    SCOPED_TRACE(flags);
    LogCapture log;
    ZoneLayout layout;
    ASSERT_TRUE(
        layout.Build(Descriptor(40, 40, 5, RoomSize::Small, RoomSize::Small, RoomSize::Large, 1, 3, 5, 60, 0, flags)));
    ASSERT_EQ(layout.rooms().size(), 1u);
    const ZoneLayout::Room& room = layout.rooms()[0];
    EXPECT_EQ(room.mCenter, (Int2{20, 20}));
    EXPECT_EQ(room.mHalfSize, (Int2{5, 5}));
    EXPECT_FALSE(room.isBossRoom());
    EXPECT_EQ(layout.roomCounter(), 1);
    for (int32_t i = 0; i < 40; ++i) {
      const bool inside = i >= 15 && i <= 24;
      EXPECT_EQ(layout.IsWalkable(i, 20), inside) << i;
      EXPECT_EQ(layout.IsWalkable(20, i), inside) << i;
    }
    EXPECT_TRUE(log.Contains("Rooms:1"));
    const ZoneLayout::ZoneBuilder* builder = ZoneLayout::ChooseBuilder(layout.zoneInfo());
    ASSERT_NE(builder, nullptr);
    EXPECT_FALSE(builder->surroundsWithWater());
    // Treasure wins when both flags are set.
    EXPECT_EQ(dynamic_cast<const ZoneLayout::TreasureZoneBuilder*>(builder) != nullptr,
              (flags & RealmZoneFlags::Treasure) != 0);
  }
  EXPECT_EQ(ZoneLayout::ChooseBuilder(Descriptor(40, 40, 5)), nullptr);
  EXPECT_TRUE(ZoneLayout::ZoneBuilder().surroundsWithWater());
}

TEST(ZoneLayoutTest, DescriptorsThatCannotBeLaidOutAreRefusedBeforeAnyDraw) {
  struct Case {
    const char* name;
    RealmZoneInfo zone;
  };
  const Case cases[] = {
      {"boss room wider than the zone", Descriptor(17, 40, 1, RoomSize::Small, RoomSize::Small, RoomSize::Large, 1)},
      {"boss room taller than the zone", Descriptor(40, 19, 1, RoomSize::Small, RoomSize::Small, RoomSize::Large, 2)},
      {"classes out of order", Descriptor(60, 60, 1, RoomSize::Large, RoomSize::Small)},
      {"medium over small", Descriptor(60, 60, 1, RoomSize::Medium, RoomSize::Small)},
      {"class out of range", Descriptor(60, 60, 1, static_cast<RoomSize>(3), RoomSize::Large)},
      {"negative class", Descriptor(60, 60, 1, RoomSize::Small, RoomSize::Large, static_cast<RoomSize>(-1))},
      {"negative border", Descriptor(60, 60, 1, RoomSize::Small, RoomSize::Medium, RoomSize::Large, -1)},
      {"corridors wider than small rooms",
       Descriptor(60, 60, 1, RoomSize::Small, RoomSize::Medium, RoomSize::Large, 1, 3, 11)},
      {"corridor range upside down",
       Descriptor(60, 60, 1, RoomSize::Small, RoomSize::Medium, RoomSize::Large, 1, 5, 3)},
      {"zero-wide corridors", Descriptor(60, 60, 1, RoomSize::Small, RoomSize::Medium, RoomSize::Large, 1, 0, 3)},
      {"empty grid", Descriptor(0, 40, 1)},
      {"huge grid", Descriptor(100000, 100000, 1)},
      {"corridors wider than the treasure room",
       Descriptor(40, 40, 1, RoomSize::Small, RoomSize::Small, RoomSize::Small, 1, 3, 13, 60, 15,
                  RealmZoneFlags::Treasure)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_TRUE(c.zone.LayoutError().has_value());
    LogCapture log;
    ZoneLayout layout;
    std::string error;
    EXPECT_FALSE(layout.Build(c.zone, &error));
    EXPECT_FALSE(error.empty());
    EXPECT_FALSE(layout.built());
    EXPECT_TRUE(layout.rooms().empty());
    EXPECT_FALSE(layout.IsWalkable(0, 0));
    EXPECT_TRUE(log.Contains("Zone not built"));
    EXPECT_EQ(ZoneLayout::CountRooms(c.zone), 0);
  }
  // The tightest zone that holds a boss room: a large room (16 to 18) with a border of 2.
  ZoneLayout tight;
  EXPECT_TRUE(tight.Build(Descriptor(20, 20, 1, RoomSize::Small, RoomSize::Small, RoomSize::Large, 2, 1, 9)));
  ASSERT_EQ(tight.rooms().size(), 1u);
  EXPECT_EQ(tight.rooms()[0].mHalfSize, (Int2{8, 8}));  // the range of sides collapsed to 16
  EXPECT_EQ(tight.rooms()[0].mCenter, (Int2{10, 10}));
}

TEST(ZoneLayoutTest, RoomPlacementDrawsWithinItsBoundsAndNothingWhenTooSmall) {
  std::vector<int> halves(20, 0);
  for (int32_t seed = 0; seed < 200; ++seed) {
    SeededRandom rng(seed);
    int32_t counter = 0;
    const auto room = ZoneLayout::PlaceRoomInArea(rng, 3, 60, 5, 70, 2, 8, 11, counter);
    ASSERT_TRUE(room.has_value());
    ++halves[static_cast<size_t>(room->mHalfSize.x)];
    EXPECT_GE(room->west(), 5);
    EXPECT_LE(room->east(), 58);
    EXPECT_GE(room->north(), 7);
    EXPECT_LE(room->south(), 68);
    EXPECT_EQ(counter, 1);
  }
  // Sides 8, 9 and 10 cover 8, 8 and 10 cells; 11 is never drawn.
  EXPECT_GT(halves[4], 0);
  EXPECT_GT(halves[5], 0);
  EXPECT_EQ(halves[4] + halves[5], 200);

  // Too small an area: no room, no draw, no count.
  SeededRandom rng(9), twin(9);
  int32_t counter = 0;
  EXPECT_FALSE(ZoneLayout::PlaceRoomInArea(rng, 0, 11, 0, 40, 2, 8, 11, counter).has_value());
  EXPECT_EQ(counter, 0);
  EXPECT_EQ(rng.Next(), twin.Next());
}

TEST(ZoneLayoutTest, TheDistanceMapCountsStepsToWalkableGroundOrTheEdge) {
  ZoneLayout layout;
  layout.Prepare(Descriptor(30, 30, 1));
  layout.FillWalkable(15, 16, 19, 20);  // the cell (15, 19)
  layout.FillWalkable(25, 40, -5, 2);   // clipped at the grid's edges
  EXPECT_TRUE(layout.IsWalkable(29, 0));
  EXPECT_FALSE(layout.IsWalkable(30, 0));
  const struct {
    int32_t x, y;
    int16_t steps;
  } cases[] = {
      {15, 19, 0}, {15, 18, 1}, {14, 19, 1}, {16, 20, 2}, {15, 16, 3}, {15, 15, 4}, {12, 12, 4},
      {0, 10, 1},  {29, 29, 1}, {1, 10, 2},  {24, 2, 2},  {22, 5, 4},  {10, 2, 3},
  };
  for (const auto& c : cases) EXPECT_EQ(layout.CountDistanceToWalkable(c.x, c.y, 3), c.steps) << c.x << "," << c.y;
  layout.GenerateSupportMaps();
  EXPECT_EQ(layout.DistanceToWalkable(15, 15), 4);
  EXPECT_EQ(layout.DistanceToWalkable(-1, 0), -1);
  EXPECT_EQ(layout.DistanceToWalkable(0, 30), -1);
  EXPECT_FALSE(layout.IsWalkable(-1, 5));
  EXPECT_TRUE(layout.IsWalkableOrOutOfBorder(-1, 5));
  EXPECT_FALSE(layout.IsWalkableOrOutOfBorder(5, 5));
}

TEST(ZoneLayoutTest, RowsThatOnlyTouchBendEastwardsButRunStraightWestwards) {
  // A's south edge is B's north edge; B lies east of A.
  ZoneLayout::Room a, b;
  a.mCenter = {10, 10};
  a.mHalfSize = {4, 4};  // x 6..13, y 6..13
  b.mCenter = {30, 18};
  b.mHalfSize = {4, 4};  // x 26..33, y 14..21
  const auto corridorRows = [](const ZoneLayout& layout) {
    std::vector<int32_t> rows;
    for (int32_t y = 0; y < 40; ++y) {
      if (layout.IsWalkable(20, y)) rows.push_back(y);
    }
    return rows;
  };
  ZoneLayout straight, bent;
  for (ZoneLayout* layout : {&straight, &bent}) {
    layout->Prepare(Descriptor(60, 40, 3, RoomSize::Small, RoomSize::Small, RoomSize::Small, 1, 2, 3, 1000000));
    layout->WriteRoom(a);
    layout->WriteRoom(b);
  }
  straight.ConnectTwoRooms(b, a);  // A west of B, passed second: straight, on the touching line
  EXPECT_EQ(corridorRows(straight), (std::vector<int32_t>{13, 14}));
  bent.ConnectTwoRooms(a, b);  // B east of A: an L leaving A on one of its rows
  const auto rows = corridorRows(bent);
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_LT(rows[1], 14);
  for (ZoneLayout* layout : {&straight, &bent}) {
    const auto reached = Reached(*layout, a);
    EXPECT_TRUE(reached[static_cast<size_t>(b.north() * 60 + b.west())]);
  }
  // Rooms that meet get no corridor.
  LogCapture log;
  ZoneLayout meeting;
  meeting.Prepare(Descriptor(60, 40, 3, RoomSize::Small, RoomSize::Small, RoomSize::Small, 0, 2, 3));
  ZoneLayout::Room c = a;
  c.mCenter = {18, 18};  // its north-west corner is A's south-east corner
  meeting.WriteRoom(a);
  meeting.WriteRoom(c);
  meeting.ConnectTwoRooms(a, c);
  EXPECT_TRUE(log.Contains("!"));
  EXPECT_FALSE(meeting.IsWalkable(14, 13));
}

TEST(ZoneLayoutTest, AZoneWithoutConnectionsHasNoEdgeRoads) {
  for (int32_t connections : {0, 1, 2, 4, 8, 15}) {
    SCOPED_TRACE(connections);
    ZoneLayout layout;
    ASSERT_TRUE(layout.Build(
        Descriptor(50, 44, 77, RoomSize::Small, RoomSize::Medium, RoomSize::Large, 1, 3, 5, 60, connections)));
    bool west = false, east = false, north = false, south = false;
    for (int32_t y = 0; y < 44; ++y) {
      west = west || layout.IsWalkable(0, y);
      east = east || layout.IsWalkable(49, y);
    }
    for (int32_t x = 0; x < 50; ++x) {
      north = north || layout.IsWalkable(x, 0);
      south = south || layout.IsWalkable(x, 43);
    }
    EXPECT_EQ(west, (connections & 1) != 0);
    EXPECT_EQ(east, (connections & 2) != 0);
    EXPECT_EQ(north, (connections & 4) != 0);
    EXPECT_EQ(south, (connections & 8) != 0);
    int32_t roads = 0;
    for (const auto& room : layout.rooms()) roads += room.mRoads;
    EXPECT_EQ(roads, __builtin_popcount(static_cast<unsigned>(connections)));
  }
  // A road one cell wide has no cells: the side cannot be reached, and the zone is refused.
  LogCapture log;
  ZoneLayout narrow;
  std::string error;
  EXPECT_FALSE(narrow.Build(Descriptor(50, 44, 77, RoomSize::Small, RoomSize::Medium, RoomSize::Large, 1, 1, 2, 60, 1,
                                       RealmZoneFlags::Treasure),
                            &error));
  EXPECT_NE(error.find("no road reaches its west side"), std::string::npos) << error;
  EXPECT_TRUE(narrow.built());
}

// Random valid descriptors, drawn from a fixed generator so that a failure repeats.
std::vector<RealmZoneInfo> Sweep(int count) {
  std::mt19937 draw(20270101u);
  const auto in = [&draw](int lo, int hi) {
    return lo + static_cast<int>(draw() % static_cast<uint32_t>(hi - lo + 1));
  };
  std::vector<RealmZoneInfo> zones;
  while (static_cast<int>(zones.size()) < count) {
    const auto min = static_cast<RoomSize>(in(0, 2));
    const auto max = static_cast<RoomSize>(in(static_cast<int>(min), 2));
    const auto boss = static_cast<RoomSize>(in(0, 2));
    const int32_t border = in(0, 3);
    const int32_t corridorMin = in(1, 5);
    RealmZoneInfo z = Descriptor(in(20, 110), in(20, 110), static_cast<int32_t>(draw()), min, max, boss, border,
                                 corridorMin, corridorMin + in(0, 4), in(20, 400), in(0, 15));
    if (in(0, 9) == 0) z.mFlags = in(0, 1) ? RealmZoneFlags::ReviveSpring : RealmZoneFlags::Treasure;
    if (!z.LayoutError()) zones.push_back(z);
  }
  return zones;
}

TEST(ZoneLayoutTest, RandomDescriptorsGiveRepeatableNonOverlappingConnectedLayouts) {
  int refused = 0;
  for (const RealmZoneInfo& zone : Sweep(300)) {
    SCOPED_TRACE(testing::Message() << "size " << zone.mSize.x << "x" << zone.mSize.y << " seed " << zone.mSeed
                                    << " border " << zone.mRoomBorderMin << " corridors " << zone.mCorridorWidthMin
                                    << ".." << zone.mCorridorWidthMax);
    ZoneLayout first, second;
    LogCapture log;
    // A layout the party cannot walk is refused, but kept for a look. Rooms meet (and
    // get no corridor) only where no border keeps them apart; a room or a side is cut off
    // only where rooms meet or corridors are one cell wide (a road one cell wide has no
    // cells, and the legs of a bend from the west up to the north meet at a corner).
    const bool walkable = first.Build(zone);
    ASSERT_TRUE(first.built());
    if (zone.mRoomBorderMin > 0) {
      EXPECT_FALSE(log.Contains("!"));
    }
    const bool mayBeCutOff = zone.mRoomBorderMin == 0 || zone.mCorridorWidthMin == 1;
    if (!walkable) {
      ++refused;
      EXPECT_TRUE(mayBeCutOff) << *first.ReachabilityError();
    }
    EXPECT_EQ(second.Build(zone), walkable);
    EXPECT_EQ(ZoneDump::Hash(first), ZoneDump::Hash(second));
    const auto& rooms = first.rooms();
    EXPECT_EQ(static_cast<int32_t>(rooms.size()), first.roomCounter());
    if (!ZoneLayout::ChooseBuilder(zone)) {
      EXPECT_EQ(ZoneLayout::CountRooms(zone), static_cast<int32_t>(rooms.size()));
      ASSERT_FALSE(rooms.empty());
      EXPECT_TRUE(rooms[0].isBossRoom());
      for (size_t i = 1; i < rooms.size(); ++i) EXPECT_FALSE(rooms[i].isBossRoom());
    }
    // No cell belongs to two rooms.
    for (size_t i = 0; i < rooms.size(); ++i) {
      for (size_t j = i + 1; j < rooms.size(); ++j) {
        const bool apart = rooms[i].east() <= rooms[j].west() || rooms[j].east() <= rooms[i].west() ||
                           rooms[i].south() <= rooms[j].north() || rooms[j].south() <= rooms[i].north();
        EXPECT_TRUE(apart) << "rooms " << i << " and " << j;
      }
    }
    // The check agrees with a walk of its own from the first room.
    const auto reached = Reached(first, rooms[0]);
    bool allReached = true;
    for (size_t i = 1; i < rooms.size(); ++i)
      allReached = allReached && reached[static_cast<size_t>(rooms[i].north() * zone.mSize.x + rooms[i].west())];
    if (!allReached) {
      EXPECT_FALSE(walkable);
    }
  }
  RecordProperty("refused_layouts", refused);
}

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Zone texts laid out by a checker written apart from this code, from the same rules;
// for each zone its id and either its room count and layout hash or "error" for a
// descriptor it could not lay out. The sweep's zones are random valid descriptors of
// every size from 20 to 110 a side; the edge zones hold the cases at the rules' edges
// (rooms meeting at a corner, a corridor filling past the grid's edge, boss rooms and
// room classes that do not fit).
TEST(ZoneLayoutTest, LayoutsMatchAnIndependentChecker) {
  LogCapture quiet;
  for (const char* name : {"sweep", "edge"}) {
    SCOPED_TRACE(name);
    const std::string folder = std::string(GAME_SOURCE_DIR) + "/tests/mapmode/data/";
    std::optional<RealmMapInfo> map;
    std::string error;
    const auto zones = RealmZoneInfo::Read(ReadFile(folder + name + "-zones.txt"), map, &error);
    ASSERT_TRUE(zones.has_value()) << error;
    std::istringstream expected(ReadFile(folder + name + "-layouts.txt"));
    int checked = 0;
    for (const RealmZoneInfo& zone : *zones) {
      std::string line;
      ASSERT_TRUE(std::getline(expected, line)) << "no expectation for zone " << zone.mZoneId;
      std::istringstream fields(line);
      int32_t id = 0;
      std::string rooms, hash;
      fields >> id >> rooms >> hash;
      ASSERT_EQ(id, zone.mZoneId);
      ZoneLayout layout;
      if (rooms == "error") {
        EXPECT_TRUE(zone.LayoutError().has_value()) << "zone " << id;
        EXPECT_FALSE(layout.Build(zone));
        continue;
      }
      // The checker lays out every zone it can; the client also refuses the few that
      // leave a room or a side out of reach, and their cells must still agree.
      if (!layout.Build(zone)) {
        ASSERT_TRUE(layout.built()) << "zone " << id;
        EXPECT_TRUE(zone.mRoomBorderMin == 0 || zone.mCorridorWidthMin == 1) << "zone " << id;
      }
      EXPECT_EQ(std::to_string(layout.rooms().size()), rooms) << "zone " << id;
      EXPECT_EQ(fmt::format("{0:016x}", ZoneDump::Hash(layout)), hash) << "zone " << id;
      ++checked;
    }
    EXPECT_GT(checked, 0);
  }
}

TEST(ZoneLayoutTest, ASeedAndItsNegationGiveTheSameLayout) {
  LogCapture quiet;
  for (int32_t seed : {1, 12345, 161803398, 2147483647}) {
    ZoneLayout plus, minus;
    ASSERT_TRUE(plus.Build(Descriptor(60, 52, seed)));
    ASSERT_TRUE(minus.Build(Descriptor(60, 52, -seed)));
    EXPECT_EQ(ZoneDump::Hash(plus), ZoneDump::Hash(minus)) << seed;
  }
  ZoneLayout lowest;
  EXPECT_TRUE(lowest.Build(Descriptor(60, 52, INT32_MIN)));
}

}  // namespace
