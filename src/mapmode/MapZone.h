#pragma once
// MapZone: the zone the party walks in, as the three map modes share it: the layout
// drawn from the descriptor (ZoneLayout), the player's own generator for what lies on
// the roads, the conversions between cells and zone space, and the placement of the
// zone's objects and the queries the run makes of its rooms. Each mode's zone derives
// from it and adds where its rules differ: whose seed the player's generator takes,
// where the party starts, which cache holds the rooms' encounters.
//
// Zone space: the zone's centre is the origin, +x east, +z north, walkable ground at
// height 0. The centre of cell (x, y) is ((x + 0.5) - width / 2, 0, height / 2 - (y + 0.5))
// cells of blockLength.
//
// After the layout the zone builds its body (MapZoneBody.cpp): the collider "_Collider"
// and the water "_Water" as children on the zone's layer, the two navigation meshes
// baked from the collider, and its own copies of the environment's block, prop and
// prop-shadow materials tinted by the descriptor's hue shift. The environment's values
// come through SetBodyAssets; until then the defaults below stand and nothing is drawn.

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include "mapmode/Int2.h"
#include "mapmode/MapZoneList.h"
#include "mapmode/RealmZoneInfo.h"
#include "mapmode/ZoneLayout.h"
#include "mapmode/ZoneTerrain.h"
#include "model/RealmEncounterState.h"
#include "platform/Component.h"
#include "platform/NavMesh.h"
#include "platform/Ref.h"
#include "platform/SeededRandom.h"
#include "tables/RealmEncounterType.h"

class GameObject;
class RealmEnvironmentInfo;
class Material;
class Mesh;

class MapZone : public Component {
 public:
  using Room = ZoneLayout::Room;
  using ZoneBuilder = ZoneLayout::ZoneBuilder;
  using ReviveZoneBuilder = ZoneLayout::ReviveZoneBuilder;
  using TreasureZoneBuilder = ZoneLayout::TreasureZoneBuilder;
  static constexpr auto& roomSizeBounds = ZoneLayout::roomSizeBounds;

  // A rectangle in the x-z plane: x is zone x, y is zone z.
  struct ZoneRect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;
    // Minimum inclusive, maximum exclusive.
    bool Contains(float px, float py) const { return px >= x && px < x + width && py >= y && py < y + height; }
  };

  // The side of a cell in zone space until the zone's environment gives its own.
  static constexpr float kDefaultBlockLength = 2.0f;
  // The height of a terrain block step until the zone's environment gives its own.
  static constexpr float kDefaultBlockHeight = 1.0f;

  // What the zone's environment gives its body. Null materials leave the copies null
  // (nothing tinted, nothing swapped) and the water without a material.
  struct BodyAssets {
    float blockLength = kDefaultBlockLength;
    float blockHeight = kDefaultBlockHeight;
    std::shared_ptr<const Material> blockMaterial;
    std::shared_ptr<const Material> propMaterial;
    std::shared_ptr<const Material> propShadowMaterial;
    std::shared_ptr<Material> waterMaterial;  // shared as it is, not copied
  };

  // The rooms an ordinary zone of this descriptor gets (boss room included).
  static int32_t CountRooms(const RealmZoneInfo& zoneInfo) { return ZoneLayout::CountRooms(zoneInfo); }

  // Builds the layout and seeds the player's generator. A descriptor that cannot be laid
  // out leaves the zone empty and returns false; the reason is logged.
  bool BuildLayout(const RealmZoneInfo& zoneInfo, int32_t individualSeed);
  // Clears the terrain's ground layer, destroys the atmosphere at once and forgets the
  // rooms (the grids go with the next build).
  void Clear();
  // The modes' Setup: the zone's environment ("Realm_Environment_NN" of the bundle
  // "realmenv"), the layout, the body, the terrain blocks (drawing on from the layout's
  // generator), and last the atmosphere (the player's generator's first draw). A
  // descriptor that cannot be laid out also takes down the zone built before, so that no
  // stale ground stays. A missing environment is logged once and the zone is built
  // without its look (default sizes, no blocks, no atmosphere).
  bool BuildZone(const RealmZoneInfo& zoneInfo, int32_t individualSeed);
  const std::shared_ptr<const RealmEnvironmentInfo>& environmentInfo() const { return mEnvironmentInfo; }
  ZoneTerrain& terrain() { return mTerrain; }
  GameObject* atmosphereObject() const;

  const ZoneLayout& layout() const { return mLayout; }
  const RealmZoneInfo& zoneInfo() const { return mLayout.zoneInfo(); }
  const std::vector<Room>& roomList() const { return mLayout.rooms(); }
  SeededRandom& individualRandom() { return mIndividualRandom; }
  float blockLength() const { return mBlockLength; }
  void SetBlockLength(float length) { mBlockLength = length; }
  // The mode's zones, in which the arriving party looks up where it came from.
  void SetZoneList(std::shared_ptr<const MapZoneList> zones) { mZones = std::move(zones); }
  const RealmZoneInfo* GetZone(int32_t zoneId) const { return mZones ? mZones->GetZone(zoneId) : nullptr; }

  // ---- Grid ----
  bool IsWalkable(int32_t x, int32_t y) const { return mLayout.IsWalkable(x, y); }
  bool IsWalkableOrOutOfBorder(int32_t x, int32_t y) const { return mLayout.IsWalkableOrOutOfBorder(x, y); }
  int16_t DistanceToWalkable(int32_t x, int32_t y) const { return mLayout.DistanceToWalkable(x, y); }
  int16_t CountDistanceToWalkable(int32_t x, int32_t y, int maxSteps) const {
    return mLayout.CountDistanceToWalkable(x, y, maxSteps);
  }
  bool IsWorldPositionWalkable(const glm::vec3&) const { return false; }
  void ReactToAgent(const glm::vec3&) {}
  void Test() {}

  // ---- Cells and zone space ----
  glm::vec3 CoordinatesToWorldPosition(float blockLength, int32_t x, int32_t y) const;
  glm::vec3 CellCenter(int32_t x, int32_t y) const { return CoordinatesToWorldPosition(mBlockLength, x, y); }
  // The cell under a position, clamped to the grid; halves of the size are integer
  // halves and a tie goes to the even cell, so on an odd size the two conversions
  // differ by half a cell.
  Int2 WorldPositionToCoordinates(const glm::vec3& worldPos) const;

  // ---- Placement ----
  // The party's start: the mode's saved cell when it starts, (-1, -1) on entering a zone
  // (PlayerStartPosition says where that puts it).
  template <class Agent>
  void PlacePlayerAgent(Agent& agent, int32_t x, int32_t y) const {
    agent.SetPosition(PlayerStartPosition(x, y));
  }
  virtual glm::vec3 PlayerStartPosition(int32_t x, int32_t y) const = 0;
  // The mean of the walkable cells on the side's outer row or column (the origin when
  // there are none), moved inwards by distanceToEdge.
  glm::vec3 FindConnectorPosition(Cardinal side, float distanceToEdge) const;
  // The portal stands 2.5 inside the side's road; its "Gate" turns to face along the
  // road on the west and east sides.
  void PlacePortal(GameObject& portal, Cardinal side) const;
  // Three cells west and three south of the boss room's centre; nothing without a boss
  // room or an object.
  void PlaceFacility(GameObject* facility) const;
  // A boss goes to the boss room whoever lives there; any other encounter takes the first
  // free ordinary room. Returns the room, or -1 (logged) when none qualifies.
  int32_t PlaceEncounter(GameObject* object, int32_t encounterId, RealmEncounterType type);
  void PlaceAtCenter(GameObject& object) const;
  // Puts the objects on the roads and corridors, on cells shuffled by the player's
  // generator; an absent object keeps its cell empty, and objects beyond the number of
  // cells are not placed.
  void ScatterCollectibles(std::span<GameObject* const> collectibles);

  // ---- Rooms ----
  // The centre of the room's centre cell; the origin for an index outside the list.
  glm::vec3 GetRoomCenter(int32_t index) const;
  ZoneRect GetRoomRect(int32_t index) const;
  int32_t WorldPositionToRoomIndex(const glm::vec3& worldPos) const;
  glm::vec3 GetRoomCenterByEncounterId(int32_t encId) const;
  // The first room whose encounter exists, has the type and is idle, with its centre;
  // -1 and the origin when none.
  int32_t FindNextUnclearedRoom(RealmEncounterType type, glm::vec3& centerPosition) const;
  // The encounter id placed in the room; 0 for a free room or an index outside the list.
  int32_t InhabitantOf(int32_t roomIndex) const;

  // ---- Body (MapZoneBody.cpp) ----
  void SetBodyAssets(BodyAssets assets) { mBodyAssets = std::move(assets); }
  const BodyAssets& bodyAssets() const { return mBodyAssets; }
  // Collider, water (with surroundings unless the zone's builder says otherwise), the
  // navigation bake, the material copies and their colour matrix; the block length
  // becomes the zone's.
  void BuildBody(const BodyAssets& assets);
  // Each replaces what it built before, at once.
  void GenerateCollider(float blockLength, float blockHeight);
  void GenerateWaterSurfaces(bool surroundings, float blockLength, float blockHeight,
                             std::shared_ptr<Material> waterMaterial);
  // Removes the two navigation meshes, then bakes them from the physics colliders under
  // the zone on its layer, for the ordinary and then the large walker's settings.
  void BakeNavMesh();
  static void AddQuadToMesh(const glm::vec3& p0, const glm::vec3& p1, const glm::vec3& p2, const glm::vec3& p3,
                            std::vector<glm::vec3>& vertices, std::vector<uint32_t>& indices);
  static glm::mat4 CalculateColorMatrix(float hueShift, float saturation);
  // Every mesh renderer under the object (itself included, inactive ones too) whose
  // first material's name contains "_Prop" takes the zone's prop copy, then one whose
  // (new) first material's name contains "_Shadow" the prop-shadow copy; a plain,
  // case-sensitive test; a renderer on an object named "Shadow" (a model's blob shadow)
  // takes the prop-shadow copy too. Nothing is swapped for a copy the zone lacks.
  void ReplacePropMaterial(GameObject& go) const;
  const std::shared_ptr<Material>& propMaterial() const { return mPropMaterial; }
  const std::shared_ptr<Material>& blockMaterial() const { return mBlockMaterial; }
  const std::shared_ptr<Material>& propShadowMaterial() const { return mPropShadowMaterial; }
  const glm::mat4& colorShiftMatrix() const { return mColorShiftMatrix; }
  GameObject* colliderObject() const;
  GameObject* waterObject() const;
  const std::shared_ptr<Mesh>& colliderMesh() const { return mColliderMesh; }
  const std::shared_ptr<Mesh>& waterMesh() const { return mWaterMesh; }
  NavMeshDataInstance navMesh() const { return mNavMeshDataInstance; }
  NavMeshDataInstance navMeshBig() const { return mNavMeshDataInstanceBig; }

  // Every frame the ground layer streams its blocks around the main camera, and the
  // zone's materials take the colour matrix again (a shared shader state may reset it).
  void Update() override;
  void OnDestroy() override;

 protected:
  struct EncounterSummary {
    RealmEncounterType mType{};
    RealmEncounterState mState{};
  };
  // The mode's record of an encounter, from its cache.
  virtual std::optional<EncounterSummary> FindEncounter(int32_t encounterId) const = 0;
  template <class Record>
  static std::optional<EncounterSummary> Summary(const Record* record) {
    if (!record) return std::nullopt;
    return EncounterSummary{record->mType, record->mState};
  }
  // The record of the room's encounter, looked up in the mode's cache; none for a
  // negative index.
  template <class Record>
  const Record* EncounterInRoom(int32_t roomIndex, const Record* (*lookup)(int32_t)) const {
    return roomIndex < 0 ? nullptr : lookup(InhabitantOf(roomIndex));
  }
  // The seed of the mode's current zone record, or 0 (logged) without one.
  template <class Record>
  static int32_t RecordSeed(const Record* record, std::string_view mode, int16_t zoneId) {
    if (record) return record->mRandomSeed;
    WarnNoRecord(mode, zoneId);
    return 0;
  }

  // Where the arriving party goes: a saved cell when both coordinates are at least
  // savedCellMin and inside the grid; else the road on the side that faces the previous
  // zone (the origin when the two zones are not neighbours); else, with no previous
  // zone, the centre of the last room.
  glm::vec3 ArrivalPosition(int32_t x, int32_t y, int32_t savedCellMin, const RealmZoneInfo* previous,
                            const RealmZoneInfo* current) const;

 private:
  ZoneLayout mLayout;
  std::shared_ptr<const MapZoneList> mZones;
  SeededRandom mIndividualRandom{0};
  float mBlockLength = kDefaultBlockLength;

  static void WarnNoRecord(std::string_view mode, int16_t zoneId);
  // Destroys the collider, water, navigation meshes and material copies at once.
  void ClearBody();
  void RemoveNavMeshes();

  BodyAssets mBodyAssets;
  Ref<GameObject> mColliderGO;
  std::shared_ptr<Mesh> mColliderMesh;
  Ref<GameObject> mWaterGO;
  std::shared_ptr<Mesh> mWaterMesh;
  NavMeshDataInstance mNavMeshDataInstance;
  NavMeshDataInstance mNavMeshDataInstanceBig;
  std::shared_ptr<Material> mBlockMaterial;
  std::shared_ptr<Material> mPropMaterial;
  std::shared_ptr<Material> mPropShadowMaterial;
  glm::mat4 mColorShiftMatrix{1.0f};
  std::shared_ptr<const RealmEnvironmentInfo> mEnvironmentInfo;
  ZoneTerrain mTerrain;  // after mLayout, which it reads: cleared first
  Ref<GameObject> mAtmosphere;
};
