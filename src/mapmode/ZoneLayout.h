#pragma once
// ZoneLayout: the walkable ground of one zone drawn from its descriptor's seed: rooms
// placed around a boss room by dividing the space left around each room, a road from
// every connected side, a chain of corridors joining the rooms in a shuffled order, and
// the map of distances to walkable ground. The same descriptor always gives the same
// rooms in the same order and the same cells: the server stores the party's cell and
// the rooms' order, so every draw below is taken in a fixed order.
//
// Cells: (x, y), 0 <= x < width growing east, 0 <= y < height growing south.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "mapmode/Int2.h"
#include "mapmode/RealmZoneInfo.h"
#include "platform/SeededRandom.h"

class ZoneLayout {
 public:
  // Room side bounds per size class: the lower bound, and the upper bound (excluded).
  static constexpr int32_t roomSizeBounds[3][2] = {{8, 11}, {12, 15}, {16, 19}};
  // The largest side a zone's grid may have.
  static constexpr int32_t kMaxZoneSide = 1024;
  // Divisions go this deep below the boss room.
  static constexpr int kMaxDivideDepth = 4;
  // Distance steps the support map counts before it gives up (the map then holds one more).
  static constexpr int kSupportMapSteps = 3;

  enum RoomFlags : int32_t { BossRoom = 1 };

  struct Room {
    Int2 mCenter;
    Int2 mHalfSize;
    int32_t mFlags = 0;
    int32_t mRoads = 0;         // edge roads that start here
    int32_t mInhabitantId = 0;  // encounter placed here; 0 when free

    // A room covers west <= x < east and north <= y < south.
    int32_t west() const { return mCenter.x - mHalfSize.x; }
    int32_t east() const { return mCenter.x + mHalfSize.x; }
    int32_t north() const { return mCenter.y - mHalfSize.y; }
    int32_t south() const { return mCenter.y + mHalfSize.y; }
    bool isBossRoom() const { return (mFlags & BossRoom) != 0; }
    // Closed on every side: one column and one row more than the room's cells.
    bool Contains(int32_t x, int32_t y) const { return west() <= x && x <= east() && north() <= y && y <= south(); }
  };

  // Decides the rooms of a special zone in place of the division.
  class ZoneBuilder {
   public:
    virtual ~ZoneBuilder() = default;
    virtual bool surroundsWithWater() const { return true; }
    virtual void PopulateRooms(ZoneLayout& zone, SeededRandom& rng) const;
  };
  // One 10 by 10 room in the middle, drawn from nothing.
  class CentreRoomBuilder : public ZoneBuilder {
   public:
    bool surroundsWithWater() const override { return false; }
    void PopulateRooms(ZoneLayout& zone, SeededRandom& rng) const override;
  };
  class ReviveZoneBuilder : public CentreRoomBuilder {};
  class TreasureZoneBuilder : public CentreRoomBuilder {};

  // The builder of a special zone (treasure wins over revive), or null for an ordinary one.
  static const ZoneBuilder* ChooseBuilder(const RealmZoneInfo& zoneInfo);

  // Why the descriptor cannot be laid out, or nothing.
  static std::optional<std::string> DescriptorError(const RealmZoneInfo& zoneInfo);

  // Rooms, roads and corridors, then the support map. A descriptor that cannot be laid
  // out leaves an empty layout and returns false with the reason in `error`. So does a
  // layout the party could not walk (a room or a connected side out of reach of the
  // first room, as corridors one cell wide or rooms meeting at a corner can leave it);
  // that layout is kept for inspection (built() is true).
  bool Build(const RealmZoneInfo& zoneInfo, std::string* error = nullptr);
  // Why the party could not walk the built layout, or nothing.
  std::optional<std::string> ReachabilityError() const;

  // An empty grid of the descriptor's size with the layout generator seeded: where Build
  // starts, and where rooms written one by one start.
  void Prepare(const RealmZoneInfo& zoneInfo);

  // The rooms an ordinary zone of this descriptor gets, boss room included, counted by
  // a fresh division that writes nothing; 0 for a descriptor that cannot be laid out.
  static int32_t CountRooms(const RealmZoneInfo& zoneInfo);

  // ---- The steps of Build, in their order ----
  // The boss room, then the division around it.
  void Populate();
  // A room inside [west, east) x [north, south) at least borderMin cells from each
  // side, or none (and no draw) when the area is too small. Counts the room.
  static std::optional<Room> PlaceRoomInArea(SeededRandom& rng, int32_t west, int32_t east, int32_t north,
                                             int32_t south, int32_t borderMin, int32_t roomSizeMin, int32_t roomSizeMax,
                                             int32_t& roomCounter);
  // Places rooms in the four strips that wind around divideRoom, each new room dividing
  // its own strip in turn; writes them into writeTo when given, else only counts them.
  static void DivideAndExpand(SeededRandom& rng, int32_t west, int32_t east, int32_t north, int32_t south,
                              const Room& divideRoom, int depth, const RealmZoneInfo& zoneInfo, ZoneLayout* writeTo,
                              int32_t& roomCounter);
  void WriteRoom(const Room& room);
  void BuildRoad();
  void StartRoadFromWest();
  void StartRoadFromEast();
  void StartRoadFromNorth();
  void StartRoadFromSouth();
  void ConnectTwoRooms(const Room& roomA, const Room& roomB);
  void BuildCorridorWestToNorth(int32_t west, int32_t east, int32_t north, int32_t south, int32_t width);
  void BuildCorridorWestToSouth(int32_t west, int32_t east, int32_t north, int32_t south, int32_t width);
  void BuildCorridorEastToNorth(int32_t west, int32_t east, int32_t north, int32_t south, int32_t width);
  void BuildCorridorEastToSouth(int32_t west, int32_t east, int32_t north, int32_t south, int32_t width);
  // Marks [west, east) x [north, south) walkable, clipped to the grid.
  void FillWalkable(int32_t west, int32_t east, int32_t north, int32_t south);
  void GenerateSupportMaps();
  // Steps to the nearest walkable cell or the outside of the grid, up to maxSteps;
  // maxSteps + 1 when none is that close.
  int16_t CountDistanceToWalkable(int32_t x, int32_t y, int maxSteps) const;

  // ---- Queries ----
  bool IsInside(int32_t x, int32_t y) const { return x >= 0 && y >= 0 && x < mSize.x && y < mSize.y; }
  bool IsWalkable(int32_t x, int32_t y) const { return IsInside(x, y) && mWalkable[Index(x, y)] != 0; }
  bool IsWalkableOrOutOfBorder(int32_t x, int32_t y) const { return !IsInside(x, y) || mWalkable[Index(x, y)] != 0; }
  // The zone generator: after Build, the terrain goes on drawing from it.
  SeededRandom& random() { return mRandom; }

  int16_t DistanceToWalkable(int32_t x, int32_t y) const {
    return IsInside(x, y) ? mDistanceToWalkable[Index(x, y)] : static_cast<int16_t>(-1);
  }

  const RealmZoneInfo& zoneInfo() const { return mZoneInfo; }
  const Int2& size() const { return mSize; }
  const std::vector<Room>& rooms() const { return mRoomList; }
  std::vector<Room>& rooms() { return mRoomList; }
  int32_t roomCounter() const { return mRoomCounter; }
  bool built() const { return mBuilt; }

 private:
  size_t Index(int32_t x, int32_t y) const {
    return static_cast<size_t>(y) * static_cast<size_t>(mSize.x) + static_cast<size_t>(x);
  }
  // A road from the zone's edge on that side to the outermost room on that side.
  void StartRoad(Cardinal side);
  void BuildCorridor(bool fromWest, bool toNorth, int32_t west, int32_t east, int32_t north, int32_t south,
                     int32_t width);
  void Clear();

  RealmZoneInfo mZoneInfo;
  Int2 mSize;
  std::vector<Room> mRoomList;  // placement order; an ordinary zone's boss room first
  std::vector<uint8_t> mWalkable;
  std::vector<int16_t> mDistanceToWalkable;
  SeededRandom mRandom{0};
  int32_t mRoomCounter = 0;
  bool mBuilt = false;
};
