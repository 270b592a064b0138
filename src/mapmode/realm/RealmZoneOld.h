#pragma once
// RealmZoneOld: the legacy generator of one hexagonal zone, kept as a developer tool (the
// developer scene "RealmZoneOld" shows it; no flow of the game creates it). A hexagonal
// slab seen from above carries three stacked layers of raised, bevelled terrain carved
// from 3-D noise by an adaptive quadtree with marching squares, a flat ground square, a
// 128 x 128 walkability grid and trees, ground objects and buildings planted on the
// walkable ground from the collectors of the bundle "realm".
//
// Every draw comes from the zone's one seeded generator in a fixed order, and the noise
// channels 0 and 1 are reshuffled from it, so a seed (with the same collectors) always
// gives the same zone. Coordinates are the zone's local space (x, z horizontal, y up);
// the zone's object stands at the centre.
//
// Saddle cells (two opposite corners solid) always subdivide; the recursion stops at the
// maximum level + 3 (kSaddleDepthMargin), where a saddle cell emits nothing, so that a
// field of saddles cannot recurse without end. Main thread only: the noise channels and
// the generator are shared while a build runs.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "platform/Component.h"
#include "platform/Ref.h"

class Material;
class Mesh;
class NetReader;
class RealmObjectCollector;
class SeededRandom;

class RealmZoneOld : public Component {
 public:
  static constexpr float groundUVScale = 0.08f;
  static constexpr float hexagonThickness = 0.05f;
  static constexpr float hexagonScale = 0.95f;
  static constexpr int32_t walkableFillInLoD = 7;
  static constexpr float kInnerRadiusRatio = 0.6124f;
  static constexpr int32_t kWalkableGridLevel = 7;  // 2^7 cells per side
  static constexpr int32_t kMaxLevel = 7;
  static constexpr int32_t kSaddleDepthMargin = 3;
  // The saved zone: centre x, y, z, radius (f32) and seed (i32), little-endian.
  static constexpr size_t kRecordSize = 20;
  // A saved radius outside (0, kMaxRadius] is a damaged record.
  static constexpr float kMaxRadius = 10000.0f;
  static constexpr const char* kBundle = "realm";
  static constexpr const char* kShader = "TV/Realm/Environment";
  static constexpr const char* kGroundMaterial = "M_Ground";
  static constexpr const char* kVerticalMaterial = "Materials/Realm/RealmLayerVerticalSurface";

  // An axis-aligned area of the zone's ground plane.
  struct Rect {
    float x = 0.0f;  // x min
    float z = 0.0f;  // z min
    float width = 0.0f;
    float height = 0.0f;
  };

  // The geometry a level-3 cell gathers before it becomes one mesh.
  struct Lists {
    std::vector<glm::vec3> vertices;
    std::vector<glm::vec3> normals;
    std::vector<glm::vec2> uvs;
    std::vector<uint32_t> top;
    std::vector<uint32_t> vertical;
  };

  // One terrain layer: the area where the noise at its sample height is solid, raised to
  // its altitude with walls of its thickness and bevelled rims.
  class Layer {
   public:
    static constexpr int32_t createMeshLoD = 3;
    static constexpr int32_t minDeformLoD = 3;
    static constexpr float chamferSize = 0.35f;
    static constexpr float chamferUVSplit = 0.5f;

    Layer(RealmZoneOld& owner, double sampleY, float altitude, float thickness, bool blockWalkable);
    ~Layer();

    // Makes the container "_Layer" under the zone and divides the inner square.
    void Build(int32_t maxLevel);
    // One quadtree step over a square (see the class comment); lists is null above level 3.
    void Divide(const Rect& rect, int32_t level, int32_t maxLevel, Lists* lists);
    // Drops the meshes this layer made.
    void DestroyMeshes();

    const std::vector<std::shared_ptr<Mesh>>& meshes() const { return mMeshes; }
    GameObject* object() const { return mObject.Get(); }
    double sampleY() const { return mSampleY; }
    float altitude() const { return mAltitude; }
    bool blockWalkable() const { return mBlockWalkable; }

   private:
    void AddTopQuad(const std::array<glm::vec3, 4>& corners, Lists& lists) const;
    void AddContourCell(const std::array<glm::vec3, 4>& corners, const std::array<double, 4>& values, int32_t solid,
                        Lists& lists) const;
    void MakeMesh(Lists& lists);

    RealmZoneOld* mOwner;
    Ref<GameObject> mObject;
    std::vector<std::shared_ptr<Mesh>> mMeshes;
    double mSampleY;
    float mAltitude;
    float mThickness;
    bool mBlockWalkable;
  };

  // What decides whether a grid cell is planted.
  class Sampler {
   public:
    explicit Sampler(RealmZoneOld& owner) : mOwner(&owner) {}
    virtual ~Sampler() = default;
    virtual double Sample(double x, double y, double z, SeededRandom& random) const;

   protected:
    RealmZoneOld* mOwner;
  };

  // Noise of one channel with a repeat period, plus a uniform draw in the add-on range.
  class PerlinSampler : public Sampler {
   public:
    PerlinSampler(RealmZoneOld& owner, int32_t frequency, int32_t channel, glm::vec2 addonRandomRange);
    double Sample(double x, double y, double z, SeededRandom& random) const override;

    int32_t mFreqency;
    int32_t mChannel;
    glm::vec2 mAddonRandomRange;
    double mSampleScale;  // frequency / inner radius
  };

  // One uniform draw in the range.
  class SimpleRandomSampler : public Sampler {
   public:
    SimpleRandomSampler(RealmZoneOld& owner, glm::vec2 range) : Sampler(owner), mRange(range) {}
    double Sample(double x, double y, double z, SeededRandom& random) const override;

    glm::vec2 mRange;
  };

  RealmZoneOld();
  ~RealmZoneOld() override;

  // The zone that built last (cleared when it is destroyed).
  static Ref<RealmZoneOld> mTestInstance;

  // Stores the centre, radius and seed, moves the zone there, draws the main colour,
  // makes the hexagon slab and a new, all-false walkability grid.
  void Setup(const glm::vec3& center, float radius, int32_t seed);
  // Terrain layers, ground square and planted objects (see the class comment).
  void Build();
  // Appends the 20-byte record.
  void Save(std::vector<uint8_t>& writer) const;
  // Reads the record and calls Setup; a short record, a non-finite value or a radius
  // outside (0, kMaxRadius] is refused (logged) and reads nothing more.
  bool Load(NetReader& reader);

  GameObject* hexagon() const { return mHexagon.Get(); }
  void SetHexagonVisible(bool visible);
  float innerRadius() const { return mRadius * kInnerRadiusRatio; }
  double threshold() const { return 0.5; }

  bool IsWorldPositionWalkable(const glm::vec3& position) const;
  glm::ivec2 LocalPositionToGridPosition(float x, float z) const;
  void SetWalkable(const Rect& rect, bool value);
  bool walkable(int32_t x, int32_t z) const;

  // The terrain field: solid where at least threshold(). Virtual so that a test can give
  // a zone a field of its own.
  virtual double Sample(double x, double y, double z) const;
  double GetDensity(double x, double y, double z) const;
  // Samples Pow2(levels) - 1 points inside each edge of the square at height y. Ground
  // mode: clear unless one is above 0.5; solid mode: full unless one is below 0.5.
  bool IsAreaClear(double xMin, double zMin, double size, double y, int32_t levels, bool ground) const;
  double RangedRandom(double min, double max);

  // Not used by Build: one draw per stepped cell over the whole grid; above the
  // threshold an object is made at the cell, jittered by a quarter step, at a height
  // drawn from the range.
  void SpreadObjects(const RealmObjectCollector& collector, int32_t step, double threshold, glm::vec2 heightRange);
  // Plants one object at each stepped cell that is walkable with its neighbours inside
  // the grid and whose sampler value is above the threshold.
  void PlantObjects(const RealmObjectCollector& collector, int32_t step, double threshold, const Sampler& sampler);
  void AddFlatGround();

  int32_t seed() const { return mSeed; }
  const glm::vec3& center() const { return mCenter; }
  float radius() const { return mRadius; }
  const glm::vec4& mainColor() const { return mMainColor; }
  int32_t walkableGridPerSide() const { return mWalkableGridPerSide; }
  float walkableGridSpace() const { return mWalkableGridSpace; }
  const std::vector<std::unique_ptr<Layer>>& layers() const { return mLayers; }
  const std::shared_ptr<Mesh>& hexagonMesh() const { return mHexagonMesh; }
  const std::shared_ptr<Mesh>& groundMesh() const { return mGroundMesh; }
  GameObject* ground() const { return mGround.Get(); }

  static void Register();

 protected:
  void OnDestroy() override;

 private:
  void PickColor();
  void CreateHexagon();
  // The materials the layers and the ground draw with, loaded once per build.
  void LoadMaterials();

  int32_t mSeed = 0;
  std::shared_ptr<SeededRandom> mRandom;
  glm::vec3 mCenter{0.0f};
  float mRadius = 0.0f;
  glm::vec4 mMainColor{1.0f};
  Ref<GameObject> mHexagon;
  std::shared_ptr<Mesh> mHexagonMesh;
  std::shared_ptr<Material> mHexagonMat;
  Ref<GameObject> mGround;
  std::shared_ptr<Mesh> mGroundMesh;
  std::vector<bool> mWalkable;  // [x * per side + z]
  float mWalkableGridSpace = 0.0f;
  int32_t mWalkableGridPerSide = 0;
  std::vector<std::unique_ptr<Layer>> mLayers;
  std::shared_ptr<Material> mGroundMaterial;
  std::shared_ptr<Material> mVerticalMaterial;
};
