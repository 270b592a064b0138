/*
 * Converts between grid cells and positions in the zone, and uses that to place portals,
 * encounters, the facility, collectibles and the arriving party. BuildLayout has to succeed first,
 * because the rest reads the size, walkable cells and rooms of mLayout. PlaceEncounter writes an
 * encounter's id into a room, and the later room queries find encounters through that id. Queries
 * that find no room answer with the origin, an empty rectangle, 0 or -1, so a caller that must
 * tell a miss from a room at the origin needs the index.
 */
#include "mapmode/MapZone.h"

#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "core/MathU.h"
#include "mapmode/ZoneGeometry.h"
#include "platform/GameObject.h"
#include "platform/Log.h"

namespace {

// Both insets are world distances measured from the centres of the outermost cells, not from the
// grid's border. Arrival lies 2.5 further in than the portal, so the party does not start on top
// of it.
constexpr float kPortalInset = 2.5f;
constexpr float kArrivalInset = 5.0f;
// Counted in cells, unlike the two insets above.
constexpr int32_t kFacilityOffset = 3;

// The nearest integer, an exact half going to the even one.
int32_t NearestEven(float v) { return static_cast<int32_t>(std::nearbyint(v)); }

int32_t Clamp(int32_t v, int32_t lo, int32_t hi) { return v < lo ? lo : (v > hi ? hi : v); }

}  // namespace

// The player's generator is reseeded even when the layout then fails to build.
bool MapZone::BuildLayout(const RealmZoneInfo& zoneInfo, int32_t individualSeed) {
  mIndividualRandom = SeededRandom(individualSeed);
  return mLayout.Build(zoneInfo);
}

void MapZone::WarnNoRecord(std::string_view mode, int16_t zoneId) {
  Log::Warning("{0} zone {1}: no record of the current zone; its own draws start from 0", mode, zoneId);
}

glm::vec3 MapZone::CoordinatesToWorldPosition(float blockLength, int32_t x, int32_t y) const {
  return ZoneGeometry::CellCenter(mLayout.size(), blockLength, x, y);
}

// Inverts CellCenter for even sizes. With 10 columns and a block length of 2, cell 5 has its
// centre at x = 1: 1 / 2 + 5 - 0.5 = 5. The z term is subtracted because rows count southwards
// while z grows northwards. Positions outside the grid give the nearest border cell.
Int2 MapZone::WorldPositionToCoordinates(const glm::vec3& worldPos) const {
  const Int2 size = mLayout.size();
  const glm::vec3 p = worldPos / mBlockLength;
  const int32_t x = NearestEven(p.x + static_cast<float>(size.x / 2) - 0.5f);
  const int32_t y = NearestEven(static_cast<float>(size.y / 2) - p.z - 0.5f);
  return {Clamp(x, 0, size.x - 1), Clamp(y, 0, size.y - 1)};
}

glm::vec3 MapZone::FindConnectorPosition(Cardinal side, float distanceToEdge) const {
  const Int2 size = mLayout.size();
  glm::vec3 inward(0.0f);
  bool column = true;
  int32_t line = 0;
  // West and east scan a column, north and south a row; row 0 is the northern one. The inward
  // vector points from that side towards the zone's centre.
  switch (side) {
    case Cardinal::West:
      inward = {distanceToEdge, 0.0f, 0.0f};
      line = 0;
      break;
    case Cardinal::East:
      inward = {-distanceToEdge, 0.0f, 0.0f};
      line = size.x - 1;
      break;
    case Cardinal::North:
      inward = {0.0f, 0.0f, -distanceToEdge};
      column = false;
      line = 0;
      break;
    case Cardinal::South:
      inward = {0.0f, 0.0f, distanceToEdge};
      column = false;
      line = size.y - 1;
      break;
    default:
      return glm::vec3(0.0f);
  }
  // On a 10 by 10 grid with block length 2, walkable cells in rows 4 and 5 of the west column lie
  // at z = 1 and z = -1 and x = -9. Their mean is (-9, 0, 0), and an inset of 2.5 moves it to x =
  // -6.5.
  glm::vec3 sum(0.0f);
  int count = 0;
  const int32_t length = column ? size.y : size.x;
  for (int32_t i = 0; i < length; ++i) {
    const int32_t x = column ? line : i;
    const int32_t y = column ? i : line;
    if (!mLayout.IsWalkable(x, y)) continue;
    sum += CellCenter(x, y);
    ++count;
  }
  const glm::vec3 mean = count > 0 ? sum / static_cast<float>(count) : glm::vec3(0.0f);
  return mean + inward;
}

void MapZone::PlacePortal(GameObject& portal, Cardinal side) const {
  portal.transform().SetPosition(FindConnectorPosition(side, kPortalInset));
  // On the north and south sides the gate keeps the rotation it already has.
  if (side != Cardinal::West && side != Cardinal::East) return;
  if (GameObject* gate = portal.Find("Gate"))
    gate->transform().SetLocalRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(0.0f, 1.0f, 0.0f)));
}

void MapZone::PlaceFacility(GameObject* facility) const {
  if (!facility) return;
  for (const Room& room : mLayout.rooms()) {
    if (!room.isBossRoom()) continue;
    // Adding to y moves south, since rows count southwards: a boss room centred on cell (12, 8)
    // puts the facility on cell (9, 11).
    facility->transform().SetLocalPosition(
        CellCenter(room.mCenter.x - kFacilityOffset, room.mCenter.y + kFacilityOffset));
    return;
  }
}

// Rooms are tried in list order, so the order in which encounters are placed decides who gets
// which room. An id of 0 marks a room as free, so a placed encounter needs a non-zero id to keep
// its room.
int32_t MapZone::PlaceEncounter(GameObject* object, int32_t encounterId, RealmEncounterType type) {
  std::vector<Room>& rooms = mLayout.rooms();
  for (size_t i = 0; i < rooms.size(); ++i) {
    Room& room = rooms[i];
    const bool fits =
        type == RealmEncounterType::Boss ? room.isBossRoom() : !room.isBossRoom() && room.mInhabitantId == 0;
    if (!fits) continue;
    // The id is recorded even without an object, so the room counts as taken and the queries still
    // find the encounter.
    room.mInhabitantId = encounterId;
    if (object) object->transform().SetLocalPosition(GetRoomCenter(static_cast<int32_t>(i)));
    return static_cast<int32_t>(i);
  }
  Log::Warning("Zone {0}: no room left for encounter {1} of type {2}", zoneInfo().mZoneId, encounterId,
               static_cast<int32_t>(type));
  return -1;
}

void MapZone::PlaceAtCenter(GameObject& object) const { object.transform().SetLocalPosition(glm::vec3(0.0f)); }

// The cells are gathered column by column, and the shuffle works on that order. Changing the
// loops, or drawing from the player's generator an extra time beforehand, would move the
// collectibles for the same seed.
void MapZone::ScatterCollectibles(std::span<GameObject* const> collectibles) {
  const Int2 size = mLayout.size();
  std::vector<Int2> cells;
  for (int32_t x = 0; x < size.x; ++x) {
    for (int32_t y = 0; y < size.y; ++y) {
      if (!mLayout.IsWalkable(x, y)) continue;
      bool inRoom = false;
      for (const Room& room : mLayout.rooms()) inRoom = inRoom || room.Contains(x, y);
      if (!inRoom) cells.push_back({x, y});
    }
  }
  MathU::RandomShuffle(cells, mIndividualRandom);
  // With 40 free cells and 12 objects, the first 12 shuffled cells are used.
  const size_t count = std::min(cells.size(), collectibles.size());
  for (size_t i = 0; i < count; ++i) {
    if (collectibles[i]) collectibles[i]->transform().SetPosition(CellCenter(cells[i].x, cells[i].y));
  }
}

glm::vec3 MapZone::GetRoomCenter(int32_t index) const {
  const std::vector<Room>& rooms = mLayout.rooms();
  if (index < 0 || static_cast<size_t>(index) >= rooms.size()) return glm::vec3(0.0f);
  const Room& room = rooms[static_cast<size_t>(index)];
  return CellCenter(room.mCenter.x, room.mCenter.y);
}

// The rectangle reaches half a size to each side of the centre. A half size of (3, 2) at block
// length 2 around (10, -4) gives x = 4, y = -8, width 12 and height 8.
MapZone::ZoneRect MapZone::GetRoomRect(int32_t index) const {
  const std::vector<Room>& rooms = mLayout.rooms();
  if (index < 0 || static_cast<size_t>(index) >= rooms.size()) return {};
  const Room& room = rooms[static_cast<size_t>(index)];
  const glm::vec3 c = GetRoomCenter(index);
  const float halfX = static_cast<float>(room.mHalfSize.x) * mBlockLength;
  const float halfY = static_cast<float>(room.mHalfSize.y) * mBlockLength;
  return {c.x - halfX, c.z - halfY, 2.0f * halfX, 2.0f * halfY};
}

// Should rectangles overlap, the room earlier in the list wins.
int32_t MapZone::WorldPositionToRoomIndex(const glm::vec3& worldPos) const {
  const auto count = static_cast<int32_t>(mLayout.rooms().size());
  for (int32_t i = 0; i < count; ++i) {
    if (GetRoomRect(i).Contains(worldPos.x, worldPos.z)) return i;
  }
  return -1;
}

// The id should be non-zero, as 0 would match the first free room.
glm::vec3 MapZone::GetRoomCenterByEncounterId(int32_t encId) const {
  const auto count = static_cast<int32_t>(mLayout.rooms().size());
  for (int32_t i = 0; i < count; ++i) {
    if (mLayout.rooms()[static_cast<size_t>(i)].mInhabitantId == encId) return GetRoomCenter(i);
  }
  return glm::vec3(0.0f);
}

// Goes by list order, not by distance. The centre is reset first, so a caller never keeps a stale
// position when the result is -1.
int32_t MapZone::FindNextUnclearedRoom(RealmEncounterType type, glm::vec3& centerPosition) const {
  centerPosition = glm::vec3(0.0f);
  const auto count = static_cast<int32_t>(mLayout.rooms().size());
  for (int32_t i = 0; i < count; ++i) {
    const auto encounter = FindEncounter(mLayout.rooms()[static_cast<size_t>(i)].mInhabitantId);
    if (!encounter || encounter->mType != type || encounter->mState != RealmEncounterState::Idle) continue;
    centerPosition = GetRoomCenter(i);
    return i;
  }
  return -1;
}

int32_t MapZone::InhabitantOf(int32_t roomIndex) const {
  const std::vector<Room>& rooms = mLayout.rooms();
  if (roomIndex < 0 || static_cast<size_t>(roomIndex) >= rooms.size()) return 0;
  return rooms[static_cast<size_t>(roomIndex)].mInhabitantId;
}

glm::vec3 MapZone::ArrivalPosition(int32_t x, int32_t y, int32_t savedCellMin, const RealmZoneInfo* previous,
                                   const RealmZoneInfo* current) const {
  const Int2 size = mLayout.size();
  // A saved cell takes precedence over where the party came from. Coordinates of (-1, -1) fail
  // this test when savedCellMin is 0 or more, which leads on to the cases below.
  if (x >= savedCellMin && y >= savedCellMin && x < size.x && y < size.y) return CellCenter(x, y);
  if (previous) {
    if (!current) return glm::vec3(0.0f);  // no descriptor to compare with: the zone's centre
    // The party enters on the side that faces the zone it came from.
    const Int2& at = current->mCoordinates;
    const Int2& from = previous->mCoordinates;
    // When the current zone lies west of the previous one, the party was heading west and so
    // enters through the east side; the other three mirror this.
    if (at == from.west()) return FindConnectorPosition(Cardinal::East, kArrivalInset);
    if (at == from.east()) return FindConnectorPosition(Cardinal::West, kArrivalInset);
    if (at == from.north()) return FindConnectorPosition(Cardinal::South, kArrivalInset);
    if (at == from.south()) return FindConnectorPosition(Cardinal::North, kArrivalInset);
    return glm::vec3(0.0f);
  }
  const std::vector<Room>& rooms = mLayout.rooms();
  return rooms.empty() ? glm::vec3(0.0f) : CellCenter(rooms.back().mCenter.x, rooms.back().mCenter.y);
}
