// The zone data text and its descriptors: the reader's tokens, connectors and map line,
// its format errors, the adjacency and hop-count rules, and which descriptors a layout
// refuses before it draws.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "mapmode/Int2.h"
#include "mapmode/MapZoneList.h"
#include "mapmode/RealmZoneInfo.h"

namespace {

std::vector<RealmZoneInfo> ReadOk(const std::string& text, std::optional<RealmMapInfo>* map = nullptr) {
  std::optional<RealmMapInfo> info;
  std::string error;
  auto zones = RealmZoneInfo::Read(text, info, &error);
  EXPECT_TRUE(zones.has_value()) << error;
  if (map) *map = info;
  return zones.value_or(std::vector<RealmZoneInfo>{});
}

// A zone block: its coordinates and id, closed.
std::string Zone(int x, int y, int id) {
  return "1\t" + std::to_string(x) + "\t" + std::to_string(y) + "\n10\t" + std::to_string(id) + "\n0\n";
}

TEST(ZoneTextTest, ReadsEveryTokenIntoTheOpenZone) {
  const std::string text =
      "1\t3\t4\n"
      "2\t40\t41\n"
      "1\t9\t9\n"  // a second Coordinates line while the zone is open changes nothing
      "3\t-77\n"
      "4\t0\t2\t1\t2\n"
      "5\t3\t5\t60\n"
      "6\t12\n"  // room count: ignored
      "7\t7\n"
      "8\t0.25\t0.5\n"
      "9\t-30.5\n"
      "10\t12\n"
      "11\t5\t20\t3\n"
      "12\t17\n"
      "13\t2\t2\t6\n"
      "14\t2\n"
      "15\t101\t102\n"
      "16\t-9\t99\n"  // fields beyond those read are ignored
      "4242\tanything\n"
      "0\r\n";
  const auto zones = ReadOk(text);
  ASSERT_EQ(zones.size(), 1u);
  const RealmZoneInfo& z = zones[0];
  EXPECT_EQ(z.mCoordinates, (Int2{3, 4}));
  EXPECT_EQ(z.mSize, (Int2{40, 41}));
  EXPECT_EQ(z.mSeed, -77);
  EXPECT_EQ(z.mMinRoomSize, RealmZoneInfo::RoomSize::Small);
  EXPECT_EQ(z.mMaxRoomSize, RealmZoneInfo::RoomSize::Large);
  EXPECT_EQ(z.mBossRoomSize, RealmZoneInfo::RoomSize::Medium);
  EXPECT_EQ(z.mRoomBorderMin, 2);
  EXPECT_EQ(z.mCorridorWidthMin, 3);
  EXPECT_EQ(z.mCorridorWidthMax, 5);
  EXPECT_EQ(z.mCorridorSplitThreshold, 60);
  EXPECT_EQ(z.mEnvironmentKind, 7);
  EXPECT_FLOAT_EQ(z.mEnvironmentBlockSegmentStart, 0.25f);
  EXPECT_FLOAT_EQ(z.mEnvironmentBlockSegmentRange, 0.5f);
  EXPECT_FLOAT_EQ(z.mHueShift, -30.5f);
  EXPECT_EQ(z.mZoneId, 12);
  EXPECT_EQ(z.mBaseLevel, 5);
  EXPECT_EQ(z.mMaxLevel, 20);
  EXPECT_EQ(z.mIncrementLevel, 3);
  EXPECT_EQ(z.mFlags, 17);
  EXPECT_TRUE(z.isStartZone());
  EXPECT_TRUE(z.isTreasureZone());
  EXPECT_FALSE(z.isReviveZone());
  EXPECT_EQ(z.mExcludeAtmosphere,
            (std::vector<RealmAtmosphereType>{RealmAtmosphereType::RainyNight, RealmAtmosphereType::Overcast}));
  EXPECT_EQ(z.mWaterDepth, 2);
  EXPECT_EQ(z.mEnemyGroupA, 101);
  EXPECT_EQ(z.mEnemyGroupB, 102);
  EXPECT_EQ(z.mExtraData, -9);
  EXPECT_EQ(z.mSegment, 0);
}

TEST(ZoneTextTest, ZonesOpenAndCloseAsTheirLinesCome) {
  // No closing line: nothing. Lines outside a zone are dropped; a zone open at the end too.
  EXPECT_TRUE(ReadOk("1\t0\t0\n2\t40\t40\n").empty());
  EXPECT_TRUE(ReadOk("").empty());
  const auto zones = ReadOk("2\t9\t9\n0\n1\t1\t1\n0\n0\n1\t2\t2\n10\t5\n0\n1\t3\t3\n2\t8\t8\n");
  ASSERT_EQ(zones.size(), 2u);
  EXPECT_EQ(zones[0].mSize, (Int2{0, 0}));
  EXPECT_EQ(zones[1].mZoneId, 5);
  // The atmosphere line replaces the list; a count of 0 empties it. CR line ends too.
  const auto one = ReadOk("1\t0\t0\r13\t1\t4\r13\t0\r0\r");
  ASSERT_EQ(one.size(), 1u);
  EXPECT_TRUE(one[0].mExcludeAtmosphere.empty());
}

TEST(ZoneTextTest, ConnectorsJoinClosedNeighboursOnBothSides) {
  struct Case {
    const char* name;
    std::string text;
    int32_t first, second;  // connection bits of zones 1 and 2
    bool adjacent;
  };
  const Case cases[] = {
      {"east neighbour", Zone(0, 0, 1) + Zone(1, 0, 2) + "1001\t1\t2\n", 2, 1, true},
      {"west neighbour", Zone(1, 0, 1) + Zone(0, 0, 2) + "1001\t1\t2\n", 1, 2, true},
      {"south neighbour", Zone(4, 4, 1) + Zone(4, 5, 2) + "1001\t1\t2\n", 8, 4, true},
      {"north neighbour", Zone(4, 4, 1) + Zone(4, 3, 2) + "1001\t1\t2\n", 4, 8, true},
      // The x test alone decides: bits are set, but the zones are not neighbours.
      {"x only", Zone(0, 0, 1) + Zone(1, 3, 2) + "1001\t1\t2\n", 2, 1, false},
      {"far apart", Zone(0, 0, 1) + Zone(5, 5, 2) + "1001\t1\t2\n", 0, 0, false},
      {"before the second zone closed", Zone(0, 0, 1) + "1001\t1\t2\n" + Zone(1, 0, 2), 0, 0, false},
      {"the same zone twice", Zone(0, 0, 1) + Zone(1, 0, 2) + "1001\t1\t1\n", 0, 0, false},
      // An id is compared as 16 bits: 65537 is not zone 1.
      {"id past 16 bits", Zone(0, 0, 1) + Zone(1, 0, 2) + "1001\t65537\t2\n", 0, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto zones = ReadOk(c.text);
    ASSERT_EQ(zones.size(), 2u);
    EXPECT_EQ(zones[0].mConnections, c.first);
    EXPECT_EQ(zones[1].mConnections, c.second);
    EXPECT_EQ(zones[0].IsAdjacentTo(zones[1]), c.adjacent);
    EXPECT_EQ(zones[1].IsAdjacentTo(zones[0]), c.adjacent);
  }
  // A later zone with the same id wins.
  const auto zones = ReadOk(Zone(0, 0, 1) + Zone(5, 0, 2) + Zone(1, 0, 2) + "1001\t1\t2\n");
  EXPECT_EQ(zones[1].mConnections, 0);
  EXPECT_EQ(zones[2].mConnections, 1);
}

TEST(ZoneTextTest, TheLastMapLineGivesTheMapPicture) {
  std::optional<RealmMapInfo> map;
  ReadOk("1002\tmaps\tfirst\t1\t2\t3\t4\n" + Zone(0, 0, 1) + "1002\trealmmap\tRealmMap\t2.5\t-1.5\t45\t0.75\n", &map);
  ASSERT_TRUE(map.has_value());
  EXPECT_EQ(map->mMapAssetBundleName, "realmmap");
  EXPECT_EQ(map->mMapAssetName, "RealmMap");
  EXPECT_FLOAT_EQ(map->mMapCenter[0], 2.5f);
  EXPECT_FLOAT_EQ(map->mMapCenter[1], -1.5f);
  EXPECT_FLOAT_EQ(map->mMapRotation, 45.0f);
  EXPECT_FLOAT_EQ(map->mMapScale, 0.75f);
  ReadOk(Zone(0, 0, 1), &map);
  EXPECT_FALSE(map.has_value());
}

TEST(ZoneTextTest, AMalformedTextGivesNoListAndSaysWhere) {
  const std::pair<const char*, const char*> cases[] = {
      {"1\t0\t0\n\n0\n", "line 2"},             // an empty line has no token
      {"1\t0\t0\nseed\t4\n0\n", "line 2"},      // a token that is not a number
      {"1\t0\t0\n2\t40\n0\n", "line 2"},        // too few arguments
      {"1\t0\t0\n3\t4.5\n0\n", "line 2"},       // a real where an integer is read
      {"1\t0\t0\n13\t-1\n0\n", "line 2"},       // a negative atmosphere count
      {"1\t0\t0\n13\t3\t1\t2\n0\n", "line 2"},  // fewer atmospheres than counted
      {"1\t0\t0\n0\n10\t40000\n", "line 3"},    // a 16-bit field out of range, outside a zone too
      {"1\t0\t0\n2\t40\t\t40\n0\n", "line 2"},  // an empty field between two TABs
      {"1002\tmaps\tmap\t1\t2\tx\t4\n", "line 1"},
  };
  for (const auto& [text, where] : cases) {
    SCOPED_TRACE(text);
    std::optional<RealmMapInfo> map = RealmMapInfo{};
    std::string error;
    EXPECT_FALSE(RealmZoneInfo::Read(text, map, &error).has_value());
    EXPECT_NE(error.find(where), std::string::npos) << error;
  }
  MapZoneList list;
  EXPECT_FALSE(list.Parse("1\t0\t0\nx\n"));
  EXPECT_FALSE(list.loaded());
  EXPECT_TRUE(list.GetAllZoneInfo().empty());
}

TEST(ZoneTextTest, ZoneListLooksZonesUpByIdAndCell) {
  MapZoneList list;
  ASSERT_TRUE(list.Parse(Zone(0, 0, 1) + Zone(1, 0, 2) + Zone(2, 0, 2)));
  EXPECT_EQ(list.GetZone(2)->mCoordinates, (Int2{1, 0}));      // the first of equal ids
  EXPECT_EQ(list.GetZone(65538)->mCoordinates, (Int2{1, 0}));  // the low 16 bits
  EXPECT_EQ(list.GetZone(3), nullptr);
  EXPECT_EQ(list.GetZoneWithCoordinates({2, 0})->mZoneId, 2);
  EXPECT_EQ(list.GetZoneWithCoordinates({2, 1}), nullptr);
}

TEST(ZoneTextTest, HopCountsFollowConnectionsOnly) {
  // A - B - C in a row, D beside C without a connector.
  const auto zones = ReadOk(Zone(0, 0, 1) + Zone(1, 0, 2) + Zone(2, 0, 3) + Zone(2, 1, 4) + "1001\t1\t2\n1001\t2\t3\n");
  const auto d = RealmZoneInfo::RunFloyd(zones);
  const std::vector<std::vector<int32_t>> expected = {{0, 1, 2, -1}, {1, 0, 1, -1}, {2, 1, 0, -1}, {-1, -1, -1, 0}};
  EXPECT_EQ(d, expected);
  EXPECT_TRUE(RealmZoneInfo::RunFloyd({}).empty());

  // One key zone numbered 1; an empty map picks nothing.
  const auto data = RealmZoneInfo::PerformSegmentation(zones, 42);
  int marked = 0;
  for (const RealmZoneInfo& z : data.mZones) marked += z.mSegment == 1 ? 1 : (z.mSegment == 0 ? 0 : 100);
  EXPECT_EQ(marked, 1);
  EXPECT_EQ(data.mFloyd, expected);
  EXPECT_TRUE(RealmZoneInfo::PerformSegmentation({}, 42).mZones.empty());
}

TEST(ZoneTextTest, Int2NeighboursAndDistance) {
  const Int2 c{2, -1};
  EXPECT_EQ(c.east(), (Int2{3, -1}));
  EXPECT_EQ(c.west(), (Int2{1, -1}));
  EXPECT_EQ(c.north(), (Int2{2, -2}));
  EXPECT_EQ(c.south(), (Int2{2, 0}));
  EXPECT_EQ(c.ManhattanDistance({-1, 3}), 7);
  EXPECT_EQ((Int2{INT32_MIN, 0}).ManhattanDistance({INT32_MAX, 0}), 4294967295LL);
  EXPECT_NE(std::hash<Int2>()({1, 2}), std::hash<Int2>()({2, 1}));
}

}  // namespace
