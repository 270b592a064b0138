#pragma once
// RealmZoneInfo: one zone of a map mode's map as the zone data text describes it (its
// cell on the map of zones, the size and seed of its own grid, its room and corridor
// classes, its look), the reader of that text, and the hop distances between zones.
// The Realm, the Maze and Explore read the same format from their own text assets.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "mapmode/Int2.h"

// The first field of a zone data line. The values are written in the texts.
enum class RealmZoneSerializeToken : int32_t {
  Nothing = 0,
  Coordinates = 1,
  Size = 2,
  Seed = 3,
  RoomSize = 4,
  Corridor = 5,
  RoomCount = 6,
  Environment = 7,
  BlockSegment = 8,
  HueShift = 9,
  ID = 10,
  Level = 11,
  Flags = 12,
  Atmosphere = 13,
  Water = 14,
  EnemyGroup = 15,
  ExtraData = 16,
  ZoneTokenCount = 17,
  Connector = 1001,
  Map = 1002,
};

enum RealmZoneFlags : int32_t {
  StartZone = 1,
  Cage = 2,
  ReviveSpring = 4,
  FinalBoss = 8,
  Treasure = 16,
};

enum class RealmAtmosphereType : int32_t {
  SunnyFlat = 0,
  SunsetBlueAmbient = 1,
  RainyNight = 2,
  SunnyBroad = 3,
  SunsetOrange = 4,
  RisingFlame = 5,
  Overcast = 6,
  Strange = 7,
  Count = 8,
};

// A side of a zone.
enum class Cardinal : int32_t { West = 0, East = 1, North = 2, South = 3 };

// Connection bits of a zone, one per side.
namespace ZoneConnection {
constexpr int32_t kWest = 1;
constexpr int32_t kEast = 2;
constexpr int32_t kNorth = 4;
constexpr int32_t kSouth = 8;
}  // namespace ZoneConnection

// The picture of a map mode's whole map, drawn by the map screens.
struct RealmMapInfo {
  std::string mMapAssetBundleName;
  std::string mMapAssetName;
  float mMapCenter[2] = {0.0f, 0.0f};
  float mMapRotation = 0.0f;  // degrees
  float mMapScale = 0.0f;
};

class RealmZoneInfo {
 public:
  enum class RoomSize : int32_t { Small = 0, Medium = 1, Large = 2, Count = 3 };

  // The zones of a map and the hop counts between them.
  struct SegmentationData {
    std::vector<RealmZoneInfo> mZones;
    std::vector<std::vector<int32_t>> mFloyd;
  };

  // A whole zone data text: the zones in the order their closing lines came, and the
  // map picture of the last map line (none when the text has no such line). A text
  // that is not well formed gives no list; `error` then says which line and why.
  static std::optional<std::vector<RealmZoneInfo>> Read(std::string_view completeFile,
                                                        std::optional<RealmMapInfo>& mapInfo,
                                                        std::string* error = nullptr);

  // Why the zone's grid cannot be generated (a boss room that does not fit, room
  // classes out of order, corridors wider than the rooms they join), or nothing when it
  // can. Checked before any draw, so a bad zone is refused instead of drawing from an
  // empty range.
  std::optional<std::string> LayoutError() const;

  // True when `against` is the neighbour on a side whose connection bit is set. One
  // side's bit only: the reader sets both zones' bits for each connector.
  bool IsAdjacentTo(const RealmZoneInfo& against) const;

  // Hop counts between the zones of the list: 0 on the diagonal, -1 without a path.
  static std::vector<std::vector<int32_t>> RunFloyd(const std::vector<RealmZoneInfo>& zones);
  // Marks one key zone, drawn from `seed`, with segment 1 in the returned copy.
  static SegmentationData PerformSegmentation(const std::vector<RealmZoneInfo>& zones, int32_t seed);

  bool isStartZone() const { return (mFlags & StartZone) != 0; }
  bool isCageZone() const { return (mFlags & Cage) != 0; }
  bool isReviveZone() const { return (mFlags & ReviveSpring) != 0; }
  bool isFinalBossZone() const { return (mFlags & FinalBoss) != 0; }
  bool isTreasureZone() const { return (mFlags & Treasure) != 0; }

  int16_t mZoneId = 0;
  int16_t mBaseLevel = 0;
  int16_t mMaxLevel = 0;
  int16_t mIncrementLevel = 0;
  int32_t mFlags = 0;
  Int2 mCoordinates;
  Int2 mSize;
  int32_t mSeed = 0;
  int32_t mConnections = 0;
  RoomSize mMinRoomSize = RoomSize::Small;
  RoomSize mMaxRoomSize = RoomSize::Small;
  RoomSize mBossRoomSize = RoomSize::Small;
  int32_t mRoomBorderMin = 0;
  int32_t mCorridorWidthMin = 0;
  int32_t mCorridorWidthMax = 0;
  int32_t mCorridorSplitThreshold = 0;
  int32_t mEnvironmentKind = 0;
  float mEnvironmentBlockSegmentStart = 0.0f;
  float mEnvironmentBlockSegmentRange = 0.0f;
  float mHueShift = 0.0f;  // degrees
  std::vector<RealmAtmosphereType> mExcludeAtmosphere;
  int32_t mWaterDepth = 0;
  int16_t mEnemyGroupA = 0;
  int16_t mEnemyGroupB = 0;
  int32_t mExtraData = 0;
  int32_t mSegment = 0;

 private:
  static void PlaceKeyNodes(SegmentationData& data, class SeededRandom& rng);
};
