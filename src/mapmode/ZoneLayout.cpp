/*
 * Builds a zone's grid from its descriptor and seed: check the descriptor, place rooms, carve
 * roads, measure distances, then prove by a flood fill that rooms and sides connect. Rooms come
 * before roads because the roads are planned from mRoomList, and the distance map comes after both
 * because it reads the finished grid. Random choices are drawn in sequence from one seeded
 * generator, so the number and order of draws are part of the result: adding, dropping or swapping
 * one changes what follows it. Grid y grows south, and a filled rectangle leaves out its east
 * column and south row.
 */
#include "mapmode/ZoneLayout.h"

#include <fmt/format.h>

#include <algorithm>
#include <stdexcept>

#include "core/MathU.h"
#include "platform/Log.h"

namespace {

const ZoneLayout::ReviveZoneBuilder kReviveBuilder;
const ZoneLayout::TreasureZoneBuilder kTreasureBuilder;

// A change here also moves the corridor limit that DescriptorError sets for zones with a builder
// of their own.
constexpr int32_t kCentreRoomHalf = 5;

// Must pass before LowerBound or UpperBound sees the value, since both index the bounds table with
// it unchecked.
bool IsRoomSize(RealmZoneInfo::RoomSize size) {
  return static_cast<int32_t>(size) >= 0 && size < RealmZoneInfo::RoomSize::Count;
}
int32_t LowerBound(RealmZoneInfo::RoomSize size) { return ZoneLayout::roomSizeBounds[static_cast<int>(size)][0]; }
int32_t UpperBound(RealmZoneInfo::RoomSize size) { return ZoneLayout::roomSizeBounds[static_cast<int>(size)][1]; }

// The corridor or road offset across a room edge's overlap [lo, hi].
int32_t CorridorLine(SeededRandom& rng, int32_t lo, int32_t hi, int32_t a) {
  // Keeps a cells clear of both ends where the overlap allows: lo 2, hi 12, a 2 draws with Next(4,
  // 10). For lo 2, hi 5, a 2 the test 4 < 3 fails and the middle, 3, is used without a draw, so
  // the generator does not advance.
  return lo + a < hi - a ? rng.Next(lo + a, hi - a) : (lo + hi) / 2;
}

}  // namespace

void ZoneLayout::ZoneBuilder::PopulateRooms(ZoneLayout&, SeededRandom&) const {}

void ZoneLayout::CentreRoomBuilder::PopulateRooms(ZoneLayout& zone, SeededRandom&) const {
  Room room;
  room.mHalfSize = {kCentreRoomHalf, kCentreRoomHalf};
  room.mCenter = {zone.mSize.x / 2, zone.mSize.y / 2};
  zone.WriteRoom(room);
  // PlaceRoomInArea counts the rooms it makes; this room bypasses it and has to be counted here.
  ++zone.mRoomCounter;
}

// Treasure is tested first and wins if both hold. Null means the general division by Populate. The
// results point to file-level constants, so a caller never owns or frees them.
const ZoneLayout::ZoneBuilder* ZoneLayout::ChooseBuilder(const RealmZoneInfo& zoneInfo) {
  if (zoneInfo.isTreasureZone()) return &kTreasureBuilder;
  if (zoneInfo.isReviveZone()) return &kReviveBuilder;
  return nullptr;
}

// Gives the first reason found, or nullopt if the descriptor can be built. The order of tests
// matters: room classes are checked before they index the bounds table, and the border is limited
// before it is doubled.
std::optional<std::string> ZoneLayout::DescriptorError(const RealmZoneInfo& z) {
  const Int2 size = z.mSize;
  if (size.x < 1 || size.y < 1 || size.x > kMaxZoneSide || size.y > kMaxZoneSide)
    return fmt::format("zone {0}: size {1}x{2} is outside 1 to {3}", z.mZoneId, size.x, size.y, kMaxZoneSide);
  if (z.mCorridorWidthMin < 1 || z.mCorridorWidthMax < z.mCorridorWidthMin)
    return fmt::format("zone {0}: corridor widths {1} to {2} are not a range from 1 up", z.mZoneId, z.mCorridorWidthMin,
                       z.mCorridorWidthMax);
  // The widest corridor a draw can give, and the narrowest room it may have to leave.
  const int32_t widest = z.mCorridorWidthMax - z.mCorridorWidthMin <= 1 ? z.mCorridorWidthMin : z.mCorridorWidthMax - 1;
  int32_t narrowestHalf = kCentreRoomHalf;
  if (!ChooseBuilder(z)) {
    if (!IsRoomSize(z.mMinRoomSize) || !IsRoomSize(z.mMaxRoomSize) || !IsRoomSize(z.mBossRoomSize))
      return fmt::format("zone {0}: room classes {1}, {2}, {3} are not 0 to 2", z.mZoneId,
                         static_cast<int32_t>(z.mMinRoomSize), static_cast<int32_t>(z.mMaxRoomSize),
                         static_cast<int32_t>(z.mBossRoomSize));
    if (UpperBound(z.mMaxRoomSize) <= LowerBound(z.mMinRoomSize))
      return fmt::format("zone {0}: the largest room class {1} is below the smallest {2}", z.mZoneId,
                         static_cast<int32_t>(z.mMaxRoomSize), static_cast<int32_t>(z.mMinRoomSize));
    if (z.mRoomBorderMin < 0 || z.mRoomBorderMin > kMaxZoneSide)
      return fmt::format("zone {0}: room border {1} is outside 0 to {2}", z.mZoneId, z.mRoomBorderMin, kMaxZoneSide);
    // The same sum that PlaceRoomInArea tests, so once this passes the boss room always fits the
    // whole grid.
    const int32_t boss = LowerBound(z.mBossRoomSize) + 2 * z.mRoomBorderMin;
    if (size.x < boss || size.y < boss)
      return fmt::format("zone {0}: size {1}x{2} has no room for a boss room of class {3} with border {4}", z.mZoneId,
                         size.x, size.y, static_cast<int32_t>(z.mBossRoomSize), z.mRoomBorderMin);
    // Roads may join the boss room as well as ordinary rooms, so the smaller of the two lower
    // bounds counts.
    narrowestHalf = std::min(LowerBound(z.mMinRoomSize), LowerBound(z.mBossRoomSize)) / 2;
  }
  // Road lines are drawn between one room edge plus half the corridor width and the other edge
  // minus it. With widths 2 to 5 the widest draw is 4, a half of 2; a room from row 9 to row 11
  // would then ask for Next(11, 9), a reversed range.
  if (widest / 2 > narrowestHalf)
    return fmt::format("zone {0}: corridors up to {1} wide do not fit rooms {2} cells across", z.mZoneId, widest,
                       2 * narrowestHalf);
  return std::nullopt;
}

// mZoneInfo, mRandom and mRoomCounter keep their values here; Prepare is what resets them.
void ZoneLayout::Clear() {
  mRoomList.clear();
  mWalkable.clear();
  mDistanceToWalkable.clear();
  mSize = {};
  mBuilt = false;
}

// The error text is written only on failure, and error may be null. A refused descriptor or a draw
// that throws leaves the layout empty.
bool ZoneLayout::Build(const RealmZoneInfo& zoneInfo, std::string* error) {
  Clear();
  mZoneInfo = zoneInfo;
  if (const auto reason = DescriptorError(zoneInfo)) {
    Log::Error("Zone not built: {0}", *reason);
    if (error) *error = *reason;
    return false;
  }
  Prepare(zoneInfo);
  try {
    if (const ZoneBuilder* builder = ChooseBuilder(zoneInfo)) builder->PopulateRooms(*this, mRandom);
    else Populate();
    Log::Info("Rooms:{0}", mRoomList.size());
    BuildRoad();
  } catch (const std::out_of_range& e) {
    // The checks above keep every draw's range ordered; should one slip through, the
    // zone is refused rather than built half.
    const std::string reason = fmt::format("zone {0}: {1}", zoneInfo.mZoneId, e.what());
    Log::Error("Zone not built: {0}", reason);
    if (error) *error = reason;
    Clear();
    return false;
  }
  // Has to follow the last fill: the distances are computed once from the grid and do not follow
  // later changes to it.
  GenerateSupportMaps();
  mBuilt = true;
  if (const auto reason = ReachabilityError()) {
    Log::Error("Zone not built: {0}", *reason);
    if (error) *error = *reason;
    return false;
  }
  return true;
}

// Returns the first failure, or nullopt. A room is judged by its centre cell alone, and a side by
// whether at least one reached cell lies on its border line.
std::optional<std::string> ZoneLayout::ReachabilityError() const {
  if (mRoomList.empty()) return fmt::format("zone {0}: no room", mZoneInfo.mZoneId);
  // Walkable cells reached from the first room, four neighbours a step.
  std::vector<uint8_t> reached(mWalkable.size(), 0);
  std::vector<Int2> open;
  const Room& first = mRoomList.front();
  const auto visit = [&](int32_t x, int32_t y) {
    // IsWalkable comes first because it also rejects cells outside the grid, for which Index would
    // be invalid. Cells are marked when pushed, not when popped, so each enters open at most once
    // and the fill must end.
    if (!IsWalkable(x, y) || reached[Index(x, y)]) return;
    reached[Index(x, y)] = 1;
    open.push_back({x, y});
  };
  // If this cell is not walkable nothing is marked, and the loop over the rooms then reports room
  // 0 itself.
  visit(std::clamp(first.mCenter.x, 0, mSize.x - 1), std::clamp(first.mCenter.y, 0, mSize.y - 1));
  while (!open.empty()) {
    const Int2 c = open.back();
    open.pop_back();
    visit(c.x + 1, c.y);
    visit(c.x - 1, c.y);
    visit(c.x, c.y + 1);
    visit(c.x, c.y - 1);
  }
  const auto isReached = [&](int32_t x, int32_t y) { return IsInside(x, y) && reached[Index(x, y)] != 0; };
  for (size_t i = 0; i < mRoomList.size(); ++i) {
    const Room& room = mRoomList[i];
    if (!isReached(std::clamp(room.mCenter.x, 0, mSize.x - 1), std::clamp(room.mCenter.y, 0, mSize.y - 1)))
      return fmt::format("zone {0}: room {1} cannot be reached from room 0", mZoneInfo.mZoneId, i);
  }
  // With column true, line is an x and the scan runs over y; otherwise line is a y and the scan
  // runs over x. For the east side of a zone 20 wide that means going down column 19.
  const struct {
    int32_t bit;
    const char* name;
    bool column;
    int32_t line;
  } sides[] = {{ZoneConnection::kWest, "west", true, 0},
               {ZoneConnection::kEast, "east", true, mSize.x - 1},
               {ZoneConnection::kNorth, "north", false, 0},
               {ZoneConnection::kSouth, "south", false, mSize.y - 1}};
  for (const auto& side : sides) {
    if (!(mZoneInfo.mConnections & side.bit)) continue;
    bool found = false;
    const int32_t length = side.column ? mSize.y : mSize.x;
    for (int32_t i = 0; i < length && !found; ++i)
      found = side.column ? isReached(side.line, i) : isReached(i, side.line);
    if (!found) return fmt::format("zone {0}: no road reaches its {1} side", mZoneInfo.mZoneId, side.name);
  }
  return std::nullopt;
}

void ZoneLayout::Prepare(const RealmZoneInfo& zoneInfo) {
  Clear();
  mZoneInfo = zoneInfo;
  // Sizes beyond the grid's limit are refused by Build; a grid is never made larger.
  mSize = {std::clamp(zoneInfo.mSize.x, 0, kMaxZoneSide), std::clamp(zoneInfo.mSize.y, 0, kMaxZoneSide)};
  // Seeding afresh on each build makes the same descriptor repeat the same draws, whatever was
  // built before.
  mRandom = SeededRandom(zoneInfo.mSeed);
  mRoomCounter = 0;
  mWalkable.assign(static_cast<size_t>(mSize.x) * static_cast<size_t>(mSize.y), 0);
  mDistanceToWalkable.assign(mWalkable.size(), 0);
}

// Repeats the draws of Populate on its own generator with the same seed and writes no grid, so for
// a zone that Populate fills the count equals its mRoomCounter. A change to the placement calls in
// one has to be made in the other. A refused descriptor counts 0.
int32_t ZoneLayout::CountRooms(const RealmZoneInfo& zoneInfo) {
  if (DescriptorError(zoneInfo)) return 0;
  int32_t counter = 0;
  SeededRandom rng(zoneInfo.mSeed);
  const auto boss = PlaceRoomInArea(rng, 0, zoneInfo.mSize.x, 0, zoneInfo.mSize.y, zoneInfo.mRoomBorderMin,
                                    LowerBound(zoneInfo.mBossRoomSize), UpperBound(zoneInfo.mBossRoomSize), counter);
  if (boss) DivideAndExpand(rng, 0, zoneInfo.mSize.x, 0, zoneInfo.mSize.y, *boss, 0, zoneInfo, nullptr, counter);
  return counter;
}

void ZoneLayout::Populate() {
  auto boss = PlaceRoomInArea(mRandom, 0, mSize.x, 0, mSize.y, mZoneInfo.mRoomBorderMin,
                              LowerBound(mZoneInfo.mBossRoomSize), UpperBound(mZoneInfo.mBossRoomSize), mRoomCounter);
  if (!boss) return;  // the descriptor check keeps room for it
  // Set before WriteRoom, which stores a copy; a flag set afterwards would not reach mRoomList.
  boss->mFlags |= BossRoom;
  WriteRoom(*boss);
  DivideAndExpand(mRandom, 0, mSize.x, 0, mSize.y, *boss, 0, mZoneInfo, this, mRoomCounter);
}

// Returns nullopt, without drawing, if the area cannot hold the smallest room and its borders.
// Otherwise it draws width, height, x and y in that order. For columns 0 to 20, border 1 and sizes
// 4 to 8, a width of 7 gives a half size of 3 and a centre drawn with Next(4, 16), which keeps the
// border free on both sides.
std::optional<ZoneLayout::Room> ZoneLayout::PlaceRoomInArea(SeededRandom& rng, int32_t west, int32_t east,
                                                            int32_t north, int32_t south, int32_t borderMin,
                                                            int32_t roomSizeMin, int32_t roomSizeMax,
                                                            int32_t& roomCounter) {
  if (east - west < roomSizeMin + 2 * borderMin || south - north < roomSizeMin + 2 * borderMin) return std::nullopt;
  const int32_t maxWidth = std::min(east - west - 2 * borderMin, roomSizeMax);
  const int32_t maxHeight = std::min(south - north - 2 * borderMin, roomSizeMax);
  const int32_t width = rng.Next(roomSizeMin, maxWidth);
  const int32_t height = rng.Next(roomSizeMin, maxHeight);
  Room room;
  room.mHalfSize = {width / 2, height / 2};
  const int32_t x = rng.Next(west + borderMin + room.mHalfSize.x, east - borderMin - room.mHalfSize.x);
  const int32_t y = rng.Next(north + borderMin + room.mHalfSize.y, south - borderMin - room.mHalfSize.y);
  room.mCenter = {x, y};
  ++roomCounter;
  return room;
}

// Tries one room in each strip left around divideRoom, then divides that strip again around the
// new room, until strips are too small or the depth limit is passed. In an area of 20 by 20 with a
// room from 8 to 12 both ways, the strips are 8 by 12, 8 by 12, 12 by 8 and 12 by 8: 384 cells,
// which with the room's 16 make up the 400 without overlap.
void ZoneLayout::DivideAndExpand(SeededRandom& rng, int32_t west, int32_t east, int32_t north, int32_t south,
                                 const Room& divideRoom, int depth, const RealmZoneInfo& zoneInfo, ZoneLayout* writeTo,
                                 int32_t& roomCounter) {
  if (depth > kMaxDivideDepth) return;
  const int32_t min = LowerBound(zoneInfo.mMinRoomSize);
  const int32_t max = UpperBound(zoneInfo.mMaxRoomSize);
  const Room r = divideRoom;  // writing may move the list that divideRoom lives in
  // Four strips that wind around the room and together cover the rest of the area.
  const int32_t strips[4][4] = {
      {west, r.west(), north, r.south()},  // west
      {r.east(), east, r.north(), south},  // east
      {r.west(), east, north, r.north()},  // north
      {west, r.east(), r.south(), south},  // south
  };
  // Depth first: a strip is divided to the end before the next one draws, so reordering the strips
  // changes the zone even for the same seed.
  for (const auto& s : strips) {
    const auto room = PlaceRoomInArea(rng, s[0], s[1], s[2], s[3], zoneInfo.mRoomBorderMin, min, max, roomCounter);
    if (!room) continue;
    // Null when CountRooms is only counting; the draws are the same either way.
    if (writeTo) writeTo->WriteRoom(*room);
    DivideAndExpand(rng, s[0], s[1], s[2], s[3], *room, depth + 1, zoneInfo, writeTo, roomCounter);
  }
}

// Adds to the list and the grid together, since roads are planned from mRoomList but walkability
// is read from mWalkable. The list keeps the room as given, while the fill is clipped to the grid.
void ZoneLayout::WriteRoom(const Room& room) {
  mRoomList.push_back(room);
  FillWalkable(room.west(), room.east(), room.north(), room.south());
}

// Opens the connected sides first, then links all rooms in one random chain. Rooms 0, 1, 2
// shuffled to 2, 0, 1 give the corridors 2 to 0 and 0 to 1, so n rooms take n - 1 links.
void ZoneLayout::BuildRoad() {
  if (mZoneInfo.mConnections & ZoneConnection::kWest) StartRoadFromWest();
  if (mZoneInfo.mConnections & ZoneConnection::kEast) StartRoadFromEast();
  if (mZoneInfo.mConnections & ZoneConnection::kNorth) StartRoadFromNorth();
  if (mZoneInfo.mConnections & ZoneConnection::kSouth) StartRoadFromSouth();
  // Shuffling a copy leaves mRoomList in placement order, on which room numbers and the dump's
  // hash depend.
  std::vector<Room> chain = mRoomList;
  MathU::RandomShuffle(chain, mRandom);
  // Written as i + 1 < size() because size() - 1 would wrap round on an empty list.
  for (size_t i = 0; i + 1 < chain.size(); ++i) ConnectTwoRooms(chain[i], chain[i + 1]);
}

void ZoneLayout::StartRoadFromWest() { StartRoad(Cardinal::West); }
void ZoneLayout::StartRoadFromEast() { StartRoad(Cardinal::East); }
void ZoneLayout::StartRoadFromNorth() { StartRoad(Cardinal::North); }
void ZoneLayout::StartRoadFromSouth() { StartRoad(Cardinal::South); }

void ZoneLayout::StartRoad(Cardinal side) {
  // The outermost room on that side, the first of equals.
  const bool smallest = side == Cardinal::West || side == Cardinal::North;
  int32_t (Room::*edge)() const = side == Cardinal::West    ? &Room::west
                                  : side == Cardinal::East  ? &Room::east
                                  : side == Cardinal::North ? &Room::north
                                                            : &Room::south;
  Room* room = nullptr;
  // The start values must lie beyond the edges they are compared with: 999 above a west or north
  // edge, 0 below an east or south one. If no room beats them, no road is made and nothing is
  // drawn.
  int32_t best = smallest ? 999 : 0;
  for (Room& candidate : mRoomList) {
    const int32_t value = (candidate.*edge)();
    if (smallest ? value < best : value > best) {
      best = value;
      room = &candidate;
    }
  }
  if (!room) return;
  // Half the width, used on both sides of the line c: a draw of 4 gives a = 2, and with a room
  // from row 5 to 15 the line comes from Next(7, 13), so the road's mouth stays within the room's
  // side.
  const int32_t a = mRandom.Next(mZoneInfo.mCorridorWidthMin, mZoneInfo.mCorridorWidthMax) / 2;
  const bool across = side == Cardinal::West || side == Cardinal::East;  // the road runs east-west
  const int32_t c =
      across ? mRandom.Next(room->north() + a, room->south() - a) : mRandom.Next(room->west() + a, room->east() - a);
  switch (side) {
    case Cardinal::West:
      FillWalkable(0, room->west(), c - a, c + a);
      break;
    case Cardinal::East:
      FillWalkable(room->east(), mSize.x, c - a, c + a);
      break;
    case Cardinal::North:
      FillWalkable(c - a, c + a, 0, room->north());
      break;
    case Cardinal::South:
      FillWalkable(c - a, c + a, room->south(), mSize.y);
      break;
  }
  // Raised on the room in mRoomList itself. Only roads to a side count; ConnectTwoRooms leaves
  // mRoads alone.
  ++room->mRoads;
}

// Rooms apart in x get a straight corridor if their rows overlap and a bent one if not. Rooms
// apart only in y get a straight one, and rooms that meet get none. The width is drawn before the
// cases, so even rooms that meet use up a number.
void ZoneLayout::ConnectTwoRooms(const Room& A, const Room& B) {
  const int32_t w = mRandom.Next(mZoneInfo.mCorridorWidthMin, mZoneInfo.mCorridorWidthMax);
  const int32_t a = w / 2;
  if (A.east() < B.west() || B.east() < A.west()) {
    const bool bEast = A.east() < B.west();
    const int32_t lo = std::max(A.north(), B.north());
    const int32_t hi = std::min(A.south(), B.south());
    // Rows that merely touch give a straight corridor westwards but a bend eastwards.
    if (bEast ? hi > lo : hi >= lo) {
      // The fill starts a cells before d and is w wide, which keeps odd widths whole: w 3 and d 10
      // fill rows 9, 10 and 11.
      const int32_t d = CorridorLine(mRandom, lo, hi, a);
      if (bEast) FillWalkable(A.east(), B.west(), d - a, d - a + w);
      else FillWalkable(B.east(), A.west(), d - a, d - a + w);
      return;
    }
    // The bend leaves A along row y and enters B along column x, so each is drawn within the room
    // it belongs to.
    const int32_t y = mRandom.Next(A.north() + a, A.south() - a);
    const int32_t x = mRandom.Next(B.west() + a, B.east() - a);
    // Overlapping rows were handled above, so this one test tells which room lies south: A on rows
    // 2 to 6 and B on 10 to 14 give 2 < 14, and B is below.
    const bool bBelow = A.north() < B.south();
    if (bEast) {
      if (bBelow) BuildCorridorWestToSouth(A.east(), x, y, B.north(), w);
      else BuildCorridorWestToNorth(A.east(), x, B.south(), y, w);
    } else {
      if (bBelow) BuildCorridorEastToSouth(x, A.west(), y, B.north(), w);
      else BuildCorridorEastToNorth(x, A.west(), B.south(), y, w);
    }
    return;
  }
  if (A.south() < B.north() || B.south() < A.north()) {
    // The columns overlap or touch here, as neither room lies east of the other.
    const int32_t d = CorridorLine(mRandom, std::max(A.west(), B.west()), std::min(A.east(), B.east()), a);
    if (A.south() < B.north()) FillWalkable(d - a, d - a + w, A.south(), B.north());
    else FillWalkable(d - a, d - a + w, B.south(), A.north());
    return;
  }
  Log::Info("!");  // the rooms meet: no corridor between them
}

void ZoneLayout::BuildCorridorWestToNorth(int32_t west, int32_t east, int32_t north, int32_t south, int32_t width) {
  BuildCorridor(true, true, west, east, north, south, width);
}
void ZoneLayout::BuildCorridorWestToSouth(int32_t west, int32_t east, int32_t north, int32_t south, int32_t width) {
  BuildCorridor(true, false, west, east, north, south, width);
}
void ZoneLayout::BuildCorridorEastToNorth(int32_t west, int32_t east, int32_t north, int32_t south, int32_t width) {
  BuildCorridor(false, true, west, east, north, south, width);
}
void ZoneLayout::BuildCorridorEastToSouth(int32_t west, int32_t east, int32_t north, int32_t south, int32_t width) {
  BuildCorridor(false, false, west, east, north, south, width);
}

// An L inside the box: a horizontal leg on the row at the box's south (toNorth) or north
// edge from the room on the west (fromWest) or east side, and a vertical leg on the
// column at the far side. A large box becomes a staircase first: a smaller L from the
// start to a corner drawn near the box's middle, then the rest of the box from there.
void ZoneLayout::BuildCorridor(bool fromWest, bool toNorth, int32_t west, int32_t east, int32_t north, int32_t south,
                               int32_t width) {
  const int32_t h = width / 2;
  // Both sides must exceed the width, or there is no space for another step. The product is taken
  // in 64 bits so that it cannot overflow. The recursive call carves the part up to the corner,
  // and the loop goes on with what is left of the box.
  while (east - west > width && south - north > width &&
         static_cast<int64_t>(east - west) * (south - north) > mZoneInfo.mCorridorSplitThreshold) {
    const int32_t x = MathU::NextGaussian(mRandom, west, east);
    const int32_t y = MathU::NextGaussian(mRandom, north, south);
    BuildCorridor(fromWest, toNorth, fromWest ? west : x, fromWest ? x : east, toNorth ? y - h : north,
                  toNorth ? south : y + h, width);
    // The rest starts beside the first part's last leg. Going east and south with width 2, h is 1:
    // a corner at (10, 10) ends the first vertical leg on columns 9 and 10 down to row 10, and the
    // next horizontal leg starts at column 11 on rows 9 and 10, so the two touch.
    if (fromWest) west = x + h;
    else east = x - h;
    if (toNorth) south = y;
    else north = y;
  }
  const int32_t row = toNorth ? south : north;
  const int32_t column = fromWest ? east : west;
  // Both legs run h past the bend, which fills the corner square where they cross.
  FillWalkable(fromWest ? west : west + h, fromWest ? east + h : east, row - h, row + width - h);
  FillWalkable(column - h, column + width - h, toNorth ? north : north - h, toNorth ? south + h : south);
}

// Clips to the grid first, so callers may pass edges beyond it. A reversed or empty range fills
// nothing, and cells are only ever set, so overlapping fills do no harm.
void ZoneLayout::FillWalkable(int32_t west, int32_t east, int32_t north, int32_t south) {
  west = std::max(west, 0);
  north = std::max(north, 0);
  east = std::min(east, mSize.x);
  south = std::min(south, mSize.y);
  for (int32_t y = north; y < south; ++y) {
    for (int32_t x = west; x < east; ++x) mWalkable[Index(x, y)] = 1;
  }
}

void ZoneLayout::GenerateSupportMaps() {
  mDistanceToWalkable.assign(mWalkable.size(), 0);
  for (int32_t x = 0; x < mSize.x; ++x) {
    for (int32_t y = 0; y < mSize.y; ++y)
      mDistanceToWalkable[Index(x, y)] = CountDistanceToWalkable(x, y, kSupportMapSteps);
  }
}

// Searches rings of growing step count, so the first hit is the nearest. On ring i the offsets
// satisfy |j| + k = i: for i = 2 and j = -1, k is 1 and the cells (x - 1, y + 1) and (x - 1, y -
// 1) are tested. Cells outside the grid count as walkable here, so a blocked cell on the border
// gets 1.
int16_t ZoneLayout::CountDistanceToWalkable(int32_t x, int32_t y, int maxSteps) const {
  if (IsWalkableOrOutOfBorder(x, y)) return 0;
  for (int i = 1; i <= maxSteps; ++i) {
    for (int j = -i; j <= i; ++j) {
      const int k = i - (j < 0 ? -j : j);
      if (IsWalkableOrOutOfBorder(x + j, y + k)) return static_cast<int16_t>(i);
      // At k = 0 both tests would name the same cell, so the second is skipped.
      if (k >= 1 && IsWalkableOrOutOfBorder(x + j, y - k)) return static_cast<int16_t>(i);
    }
  }
  // Stands for "farther than maxSteps", not for a measured distance.
  return static_cast<int16_t>(maxSteps + 1);
}
