// The legacy hexagon zone generator: a seed's zone is fixed (hash), survives its saved
// record, and the quadtree's edge cases (values of exactly 0.5, saddles, walkability,
// planting at the grid's border, empty collectors) behave.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include <glm/geometric.hpp>
#include "battle/presentation/BattlePresentationComponents.h"

#include "core/ABM.h"
#include "core/PerlinNoise.h"
#include "mapmode/realm/RealmObjectCollector.h"
#include "mapmode/realm/RealmZoneOld.h"
#include "net/NetReader.h"
#include "platform/AppFolders.h"
#include "platform/AssetBundle.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Material.h"
#include "platform/Mesh.h"
#include "platform/MeshRenderer.h"
#include "platform/Object.h"
#include "platform/PlatformComponents.h"
#include "platform/Resources.h"
#include "platform/SeededRandom.h"
#include "platform/Template.h"
#include "support/TempFolder.h"

namespace {

// A zone over a field the test chooses instead of the noise.
class FieldZone : public RealmZoneOld {
 public:
  // Has to be set before anything samples the zone, since calling an empty std::function throws.
  // Setup works without it: two tests assign it afterwards.
  std::function<double(double x, double z)> field;
  // The second argument is dropped, so layers that differ only in that value see the same shape.
  double Sample(double x, double, double z) const override { return field(x, z); }
};

// Gives 1.0 everywhere and draws nothing from the random generator, so in the border test the
// walkable neighbours decide whether a cell is planted.
class AlwaysSampler : public RealmZoneOld::Sampler {
 public:
  using Sampler::Sampler;
  double Sample(double, double, double, SeededRandom&) const override { return 1.0; }
};

// A running 64-bit hash in the manner of FNV-1a: each byte is xored in before the multiplication,
// so the order of the bytes counts as well as their values.
struct Fnv {
  // kSeed7Hash was worked out from this start value; another one would change the expected hash
  // even with the zone untouched.
  uint64_t h = 1469598103934665603ull;
  void Bytes(const void* data, size_t n) {
    const auto* p = static_cast<const uint8_t*>(data);
    // The product wraps at 64 bits, which is well defined for unsigned numbers.
    for (size_t i = 0; i < n; ++i) h = (h ^ p[i]) * 1099511628211ull;
  }
  template <class T>
  void Value(T v) {
    // Takes the bytes as they lie in memory, so the result follows the machine's byte order. The
    // callers pass plain integers; a type with padding would bring in bytes that have no set
    // value.
    Bytes(&v, sizeof(v));
  }
  // The type is written ::Mesh because inside this struct the plain name means the method.
  void Mesh(const ::Mesh* mesh) {
    // A missing mesh leaves a mark of its own, so it does not hash like an empty one, which puts
    // in a 64-bit count of 0.
    if (!mesh) return Value<uint32_t>(0xFFFFFFFFu);
    Value<uint64_t>(mesh->vertices().size());
    // Compares bits and not values: the smallest rounding difference changes the hash, and 0.0 and
    // -0.0 count as different.
    for (const glm::vec3& v : mesh->vertices()) Bytes(&v, sizeof(v));
    for (int s = 0; s < mesh->subMeshCount(); ++s) {
      // The count goes in ahead of the indices, so triangles that move from one sub-mesh to the
      // next change the hash even when the run of indices stays the same.
      Value<uint64_t>(mesh->triangles(s).size());
      for (uint32_t i : mesh->triangles(s)) Value(i);
    }
  }
};

// The walkability grid, every mesh's vertices and indices, then the planted objects'
// names and positions in planting order.
uint64_t ZoneHash(const RealmZoneOld& zone) {
  Fnv f;
  for (int32_t x = 0; x < zone.walkableGridPerSide(); ++x)
    for (int32_t z = 0; z < zone.walkableGridPerSide(); ++z) f.Value<uint8_t>(zone.walkable(x, z) ? 1 : 0);
  f.Mesh(zone.hexagonMesh().get());
  for (const auto& layer : zone.layers())
    for (const auto& mesh : layer->meshes()) f.Mesh(mesh.get());
  f.Mesh(zone.groundMesh().get());
  for (int i = 0; i < zone.gameObject().childCount(); ++i) {
    const GameObject* o = zone.gameObject().GetChild(i);
    // The zone's own parts hang among the same children as the planted objects and can be told
    // apart only by name. Their meshes are already in the hash.
    if (o->name() == "_Hexagon" || o->name() == "_Layer" || o->name() == "_Ground") continue;
    f.Bytes(o->name().data(), o->name().size());
    // Of the transform only the local position goes in, so a change to an object's scale or
    // rotation alone leaves the hash as it was.
    const glm::vec3 p = o->transform().localPosition();
    f.Bytes(&p, sizeof(p));
  }
  return f.h;
}

// A zone that has not been set up has 0 cells per side and counts 0.
int32_t WalkableCount(const RealmZoneOld& zone) {
  int32_t n = 0;
  for (int32_t x = 0; x < zone.walkableGridPerSide(); ++x)
    for (int32_t z = 0; z < zone.walkableGridPerSide(); ++z) n += zone.walkable(x, z) ? 1 : 0;
  return n;
}

// Anything not named as one of the zone's own parts counts as planted, so a new kind of part must
// be added here and in ZoneHash alike.
int32_t PlantedCount(const RealmZoneOld& zone) {
  int32_t n = 0;
  for (int i = 0; i < zone.gameObject().childCount(); ++i) {
    const std::string& name = zone.gameObject().GetChild(i)->name();
    n += name != "_Hexagon" && name != "_Layer" && name != "_Ground" ? 1 : 0;
  }
  return n;
}

class RealmZoneOldTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterPlatformComponents();
    RegisterBattlePresentationComponents();
    // The noise is shared static state. It is cleared before and after each test so that a zone
    // cannot depend on which test ran earlier.
    PerlinNoise::Clear();
    Resources::SetRoot(GAME_SOURCE_DIR "/data/Resources");
    AppFolders::SetStreamingAssetsPath((std::filesystem::path(GAME_SOURCE_DIR) / "data" / "StreamingAssets").string());
    AppFolders::SetPersistentDataPath(mPersistent.path());
    (void)GameObject::Create("Managers")->AddComponent<ABM>();
    // Comes last, once the folders are set and a GameObject carries the ABM component.
    ABM::StartUp();
  }
  // These settings are static and would outlive the fixture. They are undone here, while mEngine
  // is still alive, because members are destroyed only after TearDown.
  void TearDown() override {
    ABM::Clear();
    AppFolders::Reset();
    Resources::SetRoot({});
    PerlinNoise::Clear();
  }

  template <class Zone = RealmZoneOld>
  Zone* MakeZone(const char* name = "Zone") {
    // The zone belongs to its GameObject, so a test gets rid of it by destroying that object. It
    // comes back without Setup, so its walkable grid is still empty.
    return GameObject::Create(name)->AddComponent<Zone>();
  }

  // Built together with the fixture, so it exists before SetUp creates the first GameObject.
  Engine mEngine;
  TempFolder mPersistent{"realm-zone-old"};
};

// kSeed7Hash holds for this radius as well as for the seed, since the vertices depend on both.
constexpr float kRadius = 30.0f;
// Lies off the origin, so world positions and positions relative to the zone differ, and mixing
// them up shows in the walkability and load checks.
const glm::vec3 kCenter{4.0f, 0.0f, -2.0f};
// The zone of seed 7: a change of the generator, its draw order or the sample collectors
// changes it.
constexpr uint64_t kSeed7Hash = 9114274256662125702ull;

TEST_F(RealmZoneOldTest, ASeedAlwaysGivesTheSameZoneAndAnotherSeedAnother) {
  LogCapture log;
  RealmZoneOld* zone = MakeZone();
  zone->Setup(kCenter, kRadius, 7);
  zone->Build();
  // A zone built without some of its sample assets could still hash the same way twice, so any
  // entry of Warning or above fails the test too.
  for (const auto& entry : log.Entries()) EXPECT_LT(entry.level, LogLevel::Warning) << entry.message;
  ASSERT_EQ(zone->layers().size(), 3u);
  for (const auto& layer : zone->layers()) EXPECT_EQ(layer->meshes().size(), 64u);
  const int32_t walkable = WalkableCount(*zone);
  // Wide bounds that do not depend on the exact hash: some of the 128 x 128 = 16,384 cells must be
  // open, and some must be blocked.
  EXPECT_GT(walkable, 1000);
  EXPECT_LT(walkable, 128 * 128);
  EXPECT_GT(PlantedCount(*zone), 0);
  // mTestInstance is one static handle for all zones, so it is read before a second zone is made.
  EXPECT_EQ(RealmZoneOld::mTestInstance.Get(), zone);
  const uint64_t hash = ZoneHash(*zone);
  // After an intended change of the generator the message prints the new value for kSeed7Hash.
  EXPECT_EQ(hash, kSeed7Hash) << "seed 7 now builds the zone with hash " << hash << "ull";

  // Built in the same engine after the first zone has used its random numbers, so state carried
  // from one build into the next would show here.
  RealmZoneOld* again = MakeZone("Again");
  again->Setup(kCenter, kRadius, 7);
  again->Build();
  EXPECT_EQ(ZoneHash(*again), hash);
  EXPECT_EQ(again->mainColor(), zone->mainColor());

  RealmZoneOld* other = MakeZone("Other");
  other->Setup(kCenter, kRadius, 8);
  other->Build();
  EXPECT_NE(ZoneHash(*other), hash);

  // Walkability is read at world positions, relative to the centre.
  const float cell = zone->walkableGridSpace();
  const float inner = zone->innerRadius();
  for (int32_t x : {0, 40, 127}) {
    for (int32_t z : {0, 64, 127}) {
      // The half cell aims at the middle of the cell, where rounding cannot slip into a neighbour;
      // 0 and 127 are the border cells. The height of 5 must make no difference.
      const glm::vec3 world = kCenter + glm::vec3(-inner + (x + 0.5f) * cell, 5.0f, -inner + (z + 0.5f) * cell);
      EXPECT_EQ(zone->IsWorldPositionWalkable(world), zone->walkable(x, z)) << x << ", " << z;
    }
  }
}

TEST_F(RealmZoneOldTest, SaveThenLoadAndBuildOnAFreshZoneReproducesIt) {
  RealmZoneOld* zone = MakeZone();
  // A negative seed shows that the sign survives the record.
  zone->Setup(kCenter, kRadius, -12345);
  zone->Build();
  std::vector<uint8_t> record;
  zone->Save(record);
  ASSERT_EQ(record.size(), RealmZoneOld::kRecordSize);
  // Little-endian: the seed is the last four bytes.
  int32_t seed = 0;
  // The centre and, at offset 12, the radius come before the seed. The bytes are copied because
  // the record need not be aligned for an int32_t.
  std::memcpy(&seed, record.data() + 16, 4);
  EXPECT_EQ(seed, -12345);

  RealmZoneOld* loaded = MakeZone("Loaded");
  NetReader reader(record);
  ASSERT_TRUE(loaded->Load(reader));
  EXPECT_EQ(reader.Remaining(), 0u);
  // The 20 bytes hold centre, radius and seed but no meshes. Load only restores those settings,
  // and Build has to run again to make the zone from them.
  loaded->Build();
  EXPECT_EQ(ZoneHash(*loaded), ZoneHash(*zone));
  EXPECT_EQ(loaded->gameObject().transform().position(), kCenter);
}

TEST_F(RealmZoneOldTest, AShortOrDamagedRecordIsRefused) {
  std::vector<uint8_t> good;
  {
    RealmZoneOld* source = MakeZone("Source");
    source->Setup(kCenter, kRadius, 3);
    // Setup alone provides what Save writes, so the source zone is never built.
    source->Save(good);
  }
  // Copies the good record and overwrites one float, so a case is damaged in one place and can be
  // refused for that reason alone.
  const auto withFloat = [&](size_t at, float value) {
    std::vector<uint8_t> bytes = good;
    std::memcpy(bytes.data() + at, &value, 4);
    return bytes;
  };
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  struct Case {
    const char* what;
    std::vector<uint8_t> bytes;
  };
  // The rows cover a record that is too short, a radius that is not a number, not above 0 or far
  // too large, and a centre that is not finite. The last byte is cut from a good record, so 19
  // bytes is the nearest miss of 20.
  for (const Case& c :
       {Case{"empty", {}}, Case{"19 bytes", {good.begin(), good.end() - 1}}, Case{"radius NaN", withFloat(12, nan)},
        Case{"radius 0", withFloat(12, 0.0f)}, Case{"negative radius", withFloat(12, -5.0f)},
        Case{"huge radius", withFloat(12, 1e30f)}, Case{"centre infinite", withFloat(4, inf)}}) {
    LogCapture log;
    RealmZoneOld* zone = MakeZone(c.what);
    NetReader reader(c.bytes);
    EXPECT_FALSE(zone->Load(reader)) << c.what;
    EXPECT_TRUE(log.Contains("it is not loaded")) << c.what;
    EXPECT_EQ(zone->walkableGridPerSide(), 0) << c.what << ": no Setup";
    EXPECT_EQ(zone->hexagon(), nullptr) << c.what;
    // A short record is refused before a byte is taken, so the reader stays where it was. A full
    // one has to be read before its values can be judged, and its position is left unchecked.
    if (c.bytes.size() < RealmZoneOld::kRecordSize) {
      EXPECT_EQ(reader.Position(), 0u) << c.what;
    }
  }
}

TEST_F(RealmZoneOldTest, CornerValuesOfExactlyHalfAreSolid) {
  FieldZone* zone = MakeZone<FieldZone>();
  zone->field = [](double, double) { return 0.5; };
  zone->Setup({}, kRadius, 1);
  // Builds one layer directly rather than through the zone's Build. The last argument lets it mark
  // walkable cells, and 2.4 is the height that the vertices are compared with below.
  RealmZoneOld::Layer layer(*zone, 0.0, 2.4f, 2.4f, true);
  layer.Build(RealmZoneOld::kMaxLevel);
  ASSERT_EQ(layer.meshes().size(), 64u);
  // Every quadrant at the first deforming level is one flat top quad at the altitude.
  for (const auto& mesh : layer.meshes()) {
    // Sixteen quads of 4 vertices and 6 indices in each mesh. Sub-mesh 1, for walls and bevels,
    // stays empty because a field that is solid everywhere has no edge.
    EXPECT_EQ(mesh->vertices().size(), 16u * 4u);
    EXPECT_EQ(mesh->triangles(0).size(), 16u * 6u);
    EXPECT_TRUE(mesh->triangles(1).empty());
    for (const glm::vec3& v : mesh->vertices()) EXPECT_FLOAT_EQ(v.y, 2.4f);
  }
  // This layer does mark open ground, so the 0 shows that a value of 0.5 blocks walking as well.
  EXPECT_EQ(WalkableCount(*zone), 0);
  // Edge samples of exactly 0.5 fail neither test.
  EXPECT_TRUE(zone->IsAreaClear(0.0, 0.0, 4.0, 0.0, 3, false));
  // With false an edge fails on a sample below 0.5, with true on one above it, so exactly 0.5
  // passes both.
  EXPECT_TRUE(zone->IsAreaClear(0.0, 0.0, 4.0, 0.0, 3, true));
}

TEST_F(RealmZoneOldTest, AContourCellWhoseCrossingsMeetAtItsCornerStillFacesOutward) {
  FieldZone* zone = MakeZone<FieldZone>();
  // Setup comes ahead of the field here, because the field is made from innerRadius.
  zone->Setup({}, kRadius, 1);
  // Only the square's first corner is solid, at exactly 0.5: both crossings of its cell
  // lie on that corner.
  const double corner = -static_cast<double>(zone->innerRadius());
  // The exact comparison of doubles hits only if the layer samples its first corner at precisely
  // -innerRadius. If rounding moved that sample, nothing would be solid and the vertex count below
  // would fail.
  zone->field = [corner](double x, double z) { return x == corner && z == corner ? 0.5 : 0.0; };
  RealmZoneOld::Layer layer(*zone, 0.0, 2.4f, 2.4f, true);
  layer.Build(RealmZoneOld::kMaxLevel);
  const Mesh& first = *layer.meshes().front();
  // The top triangle, the wall and the bevel of the corner's cell.
  ASSERT_EQ(first.vertices().size(), 3u + 4u + 4u);
  for (const glm::vec3& n : first.normals()) {
    // With both crossings on one point the wall has no width. A normal taken from its edges would
    // have length 0, and normalising that gives NaN, so the generator needs another direction for
    // this case.
    EXPECT_TRUE(std::isfinite(n.x) && std::isfinite(n.y) && std::isfinite(n.z));
    EXPECT_NEAR(glm::length(n), 1.0f, 1e-5f);
  }
  // The wall faces into the square, away from the solid corner.
  EXPECT_GT(first.normals()[3].x, 0.5f);
  // Index 3 is the first vertex of the wall, as the top triangle takes 0 to 2.
  EXPECT_GT(first.normals()[3].z, 0.5f);
}

TEST_F(RealmZoneOldTest, OnlyALayerThatBlocksWalkabilityMarksWalkableCells) {
  FieldZone* zone = MakeZone<FieldZone>();
  zone->field = [](double, double) { return 0.0; };
  zone->Setup({}, kRadius, 1);
  RealmZoneOld::Layer terrace(*zone, 3.0, 3.6f, 1.2f, false);
  terrace.Build(RealmZoneOld::kMaxLevel);
  // Cells start out as not walkable. The terrace meets open field everywhere and, being built with
  // false, still leaves them so.
  EXPECT_EQ(WalkableCount(*zone), 0);
  for (const auto& mesh : terrace.meshes()) EXPECT_TRUE(mesh->vertices().empty());
  RealmZoneOld::Layer first(*zone, 0.0, 2.4f, 2.4f, true);
  first.Build(RealmZoneOld::kMaxLevel);
  EXPECT_EQ(WalkableCount(*zone), 128 * 128);
}

TEST_F(RealmZoneOldTest, AFieldOfSaddlesStopsAtTheDepthCap) {
  FieldZone* zone = MakeZone<FieldZone>();
  // Solid exactly on the diagonal x = z: every cell on it has c0 and c2 solid, c1 and c3
  // empty, at every level.
  zone->field = [](double x, double z) { return x == z ? 1.0 : 0.0; };
  zone->Setup({}, kRadius, 1);
  RealmZoneOld::Layer layer(*zone, 0.0, 2.4f, 2.4f, true);
  // In a saddle the corners do not say how the two solid ones are joined, so the layer divides the
  // cell further. This field has a saddle at every scale, so the division ends only at the depth
  // cap.
  layer.Build(RealmZoneOld::kMaxLevel);
  ASSERT_EQ(layer.meshes().size(), 64u);
  size_t vertices = 0;
  for (const auto& mesh : layer.meshes()) vertices += mesh->vertices().size();
  // Only the cells beside the diagonal at the maximum level and below make contour cells.
  EXPECT_GT(vertices, 0u);
  EXPECT_LT(vertices, 100000u);
}

TEST_F(RealmZoneOldTest, IsAreaClearSamplesPow2OfLevelsMinusOnePointsPerEdge) {
  FieldZone* zone = MakeZone<FieldZone>();
  zone->Setup({}, kRadius, 1);
  int samples = 0;
  for (const double value : {0.0, 1.0}) {
    // Refers to the loop's own value, so the field must be replaced before anything samples the
    // zone after the loop.
    zone->field = [&](double, double) {
      ++samples;
      return value;
    };
    const bool ground = value > 0.5;  // the mode the field fails
    struct Case {
      int32_t levels;
      bool clear;
      int samples;  // 4 edges x (Pow2(levels) - 1) until the first failing one
    };
    // Pow2 gives 0 for levels of 0 or less: a count of 0 samples nothing and is clear.
    for (const Case& c : {Case{-1, true, 0}, Case{0, true, 0}, Case{1, false, 1}, Case{2, false, 1}}) {
      samples = 0;
      // The check stops at the first failing sample, hence 1 at levels 1 and 2, where a passing
      // field would be sampled 4 and 12 times.
      EXPECT_EQ(zone->IsAreaClear(-2.0, -2.0, 4.0, 0.0, c.levels, ground), c.clear) << c.levels;
      EXPECT_EQ(samples, c.samples) << c.levels;
    }
  }
  // A field that passes samples every point: 3 per edge at levels 2.
  zone->field = [&](double, double) {
    ++samples;
    return 0.5;
  };
  samples = 0;
  EXPECT_TRUE(zone->IsAreaClear(-2.0, -2.0, 4.0, 0.0, 2, true));
  EXPECT_EQ(samples, 12);
}

// The entries share one parsed template and differ only in weight, and an empty list gives a
// collector with no entries. It is put together in memory, so no bundle is needed.
std::shared_ptr<RealmObjectCollector> TestCollector(std::vector<int32_t> weights) {
  auto collector = std::make_shared<RealmObjectCollector>("Test");
  auto templ = Template::Parse(R"({"name": "Marker", "children": [{"name": "Image"}]})", "Marker");
  for (int32_t w : weights) {
    RealmObjectCollector::ObjectInfo info;
    info.templateName = "Marker";
    info.templ = templ;
    info.weight = w;
    collector->objects.push_back(info);
  }
  return collector;
}

TEST_F(RealmZoneOldTest, ACellOnTheGridBorderPlantsWithItsInsideNeighboursOnly) {
  const auto collector = TestCollector({1});
  struct Case {
    const char* what;
    std::vector<RealmZoneOld::Rect> walkable;  // in cells
    int32_t planted;
  };
  // In the first row cells (0,0), (1,0) and (0,1) are open: the corner has both neighbours that
  // lie inside the grid and is planted, while the other two each lack one. The second row takes
  // (0,1) away. In the third, (5,4) has (4,4), (6,4) and (5,3) but lacks (5,5), so nothing is
  // planted.
  for (const Case& c : {Case{"corner cell with its two inside neighbours", {{0, 0, 2, 1}, {0, 1, 1, 1}}, 1},
                        Case{"corner cell missing a neighbour", {{0, 0, 2, 1}}, 0},
                        Case{"inner cell missing a neighbour", {{4, 4, 3, 1}, {5, 3, 1, 1}}, 0}}) {
    RealmZoneOld* zone = MakeZone(c.what);
    zone->Setup({}, kRadius, 1);
    const float s = zone->walkableGridSpace();
    const float inner = zone->innerRadius();
    // SetWalkable takes lengths relative to the zone, not cell numbers: cell x begins at -inner +
    // x * s.
    for (const RealmZoneOld::Rect& r : c.walkable)
      zone->SetWalkable({-inner + r.x * s, -inner + r.z * s, r.width * s, r.height * s}, true);
    zone->PlantObjects(*collector, 1, 0.0, AlwaysSampler(*zone));
    ASSERT_EQ(PlantedCount(*zone), c.planted) << c.what;
    if (c.planted == 1) {
      // The planted object is the newest child, as the zone's own parts were added during Setup.
      // The tolerance of a quarter cell leaves room for a shift from the grid point.
      const glm::vec3 p = zone->gameObject().GetChild(zone->gameObject().childCount() - 1)->transform().localPosition();
      EXPECT_NEAR(p.x, -inner, 0.25f * s) << c.what;
      EXPECT_NEAR(p.z, -inner, 0.25f * s) << c.what;
      EXPECT_EQ(p.y, 0.0f);
    }
  }
}

TEST_F(RealmZoneOldTest, ACollectorWhoseWeightsSumToZeroCreatesNothingAndDrawsNothing) {
  GameObject* parent = GameObject::Create("Parent");
  SeededRandom random(5);
  EXPECT_EQ(TestCollector({0, 0})->CreateOne(random, parent), nullptr);
  EXPECT_EQ(TestCollector({})->CreateOne(random, parent), nullptr);
  EXPECT_EQ(parent->childCount(), 0);
  // A new generator of the same seed gives the same next number only if the two empty picks took
  // nothing from the first one. A draw there would shift whatever is planted later.
  SeededRandom fresh(5);
  EXPECT_EQ(random.Next(), fresh.Next());
  // The pick walks the weights in order: with weight only on the second entry it is chosen.
  auto collector = TestCollector({0, 2});
  collector->imageRand = RealmObjectCollector::ImageRandomization::Flip;
  GameObject* made = collector->CreateOne(random, parent);
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->parent(), parent);
}

TEST_F(RealmZoneOldTest, TheSampleCollectorsLoadWithTheirTemplates) {
  LogCapture log;
  for (const char* name : {"ROC_TreeCollector", "ROC_GroundObjectCollector", "ROC_Architecture"}) {
    const auto collector = RealmObjectCollector::Load(name);
    ASSERT_NE(collector, nullptr) << name;
    // A collector with a total of 0 loads but creates nothing, which would leave a zone bare.
    EXPECT_GT(collector->totalWeight(), 0) << name;
    for (const auto& o : collector->objects) EXPECT_NE(o.templ, nullptr) << name << ": " << o.templateName;
  }
  for (const auto& entry : log.Entries()) EXPECT_LT(entry.level, LogLevel::Warning) << entry.message;
}

TEST_F(RealmZoneOldTest, BuildingTwiceAddsLayersKeepsWalkableCellsAndReplacesTheGround) {
  RealmZoneOld* zone = MakeZone();
  zone->Setup(kCenter, kRadius, 11);
  zone->Build();
  const int32_t walkable = WalkableCount(*zone);
  // Watches the mesh without keeping it alive; a shared pointer held here would itself make the
  // expiry check fail.
  const std::weak_ptr<Mesh> firstGround = zone->groundMesh();
  // Kept for comparison only, as the second Build replaces this object and the pointer must not be
  // followed afterwards.
  GameObject* ground = zone->ground();
  ASSERT_NE(ground, nullptr);
  // Tops draw with the bundle's ground material, walls and bevels with the resource's.
  const MeshRenderer* renderer = zone->layers()[0]->object()->GetChild(0)->GetComponent<MeshRenderer>();
  ASSERT_NE(renderer, nullptr);
  ASSERT_EQ(renderer->materials().size(), 2u);
  ASSERT_NE(renderer->materials()[0], nullptr);
  ASSERT_NE(renderer->materials()[1], nullptr);
  EXPECT_EQ(renderer->materials()[0]->name(), RealmZoneOld::kGroundMaterial);
  EXPECT_EQ(renderer->materials()[1]->name(), RealmZoneOld::kVerticalMaterial);
  EXPECT_EQ(zone->hexagon()->GetComponent<MeshRenderer>()->materials()[0]->shaderName(), RealmZoneOld::kShader);

  zone->Build();
  // Gives the engine a step to finish removing the old ground before its mesh is checked.
  mEngine.Step(1.0f / 60.0f);
  // Three layers from each Build. The same seed marks the same cells again, so the walkable count
  // neither grows nor falls.
  EXPECT_EQ(zone->layers().size(), 6u);
  EXPECT_EQ(WalkableCount(*zone), walkable);
  EXPECT_TRUE(firstGround.expired());
  EXPECT_NE(zone->ground(), ground);

  zone->SetHexagonVisible(false);
  EXPECT_FALSE(zone->hexagon()->activeSelf());
  zone->SetHexagonVisible(true);
  EXPECT_TRUE(zone->hexagon()->activeSelf());

  // Destroyed: the layers let their meshes go, and the slab and ground meshes with them.
  std::vector<std::weak_ptr<Mesh>> meshes = {zone->hexagonMesh(), zone->groundMesh()};
  // Collected as weak pointers while the zone still exists: six layers of 64 meshes and the two
  // above, 386 in all.
  for (const auto& layer : zone->layers())
    for (const auto& mesh : layer->meshes()) meshes.push_back(mesh);
  // From here on zone points to nothing, so the remaining checks use the weak pointers and the
  // static handle, which must have let go of the zone too.
  Object::DestroyImmediate(&zone->gameObject());
  mEngine.Step(1.0f / 60.0f);
  for (const auto& mesh : meshes) EXPECT_TRUE(mesh.expired());
  EXPECT_EQ(RealmZoneOld::mTestInstance.Get(), nullptr);
}

TEST_F(RealmZoneOldTest, SpreadObjectsScattersOverTheWholeGridWithinItsRanges) {
  const auto collector = TestCollector({1});
  RealmZoneOld* zone = MakeZone();
  zone->Setup({}, kRadius, 4);
  // Setup has already added children of its own, so the spread objects are those from this index
  // on.
  const int before = zone->gameObject().childCount();
  zone->SpreadObjects(*collector, 16, 0.5, {1.0f, 2.0f});
  const int spread = zone->gameObject().childCount() - before;
  // One draw per cell of an 8 x 8 stepping; about half pass the threshold.
  EXPECT_GT(spread, 10);
  // Of 64 draws at a threshold of 0.5 about 32 should pass. The bounds are wide enough not to
  // depend on the exact draws of seed 4.
  EXPECT_LT(spread, 54);
  // A quarter of the 16-cell step, that is 4 cells: how far an object may lie outside the square
  // on either side.
  const float d = 16.0f * zone->walkableGridSpace() * 0.25f;
  const float inner = zone->innerRadius();
  for (int i = before; i < zone->gameObject().childCount(); ++i) {
    const glm::vec3 p = zone->gameObject().GetChild(i)->transform().localPosition();
    EXPECT_GE(p.y, 1.0f);
    // The height range is half open: 1 can occur, 2 cannot.
    EXPECT_LT(p.y, 2.0f);
    EXPECT_GE(p.x, -inner - d);
    EXPECT_LT(p.x, inner + d);
  }
}

TEST_F(RealmZoneOldTest, AFaultyCollectorKeepsWhatLoadedAndLogsTheRest) {
  TempFolder folder("realm-collector");
  const std::filesystem::path root = std::filesystem::path(folder.path()) / "realm";
  std::filesystem::create_directories(root);
  // The stream is a temporary that closes at the end of the statement, so the text is on disk
  // before the bundle reads it.
  const auto write = [&](const char* file, const std::string& text) { std::ofstream(root / file) << text; };
  write("index.json", R"({"assets": [
      {"name": "Faulty", "type": "dataasset", "file": "Faulty.json"},
      {"name": "NotAnObject", "type": "dataasset", "file": "NotAnObject.json"},
      {"name": "Marker", "type": "template", "file": "Marker.template.json"}]})");
  write("Marker.template.json", R"({"name": "Marker", "children": [{"name": "Image"}]})");
  write("NotAnObject.json", "[1, 2]");
  // Two of the eight entries survive. Entries 0 to 2 have a weight that is negative, too large or
  // not whole, 3 and 4 a template that is a path or not a string, and 5 is no object. Entry 6
  // stays without its template, and 7 stays with its unusable optional values replaced.
  write("Faulty.json", R"({"type": "Sideways", "imageRand": 7, "objects": [
      {"template": "Marker", "weight": -1},
      {"template": "Marker", "weight": 2000000},
      {"template": "Marker", "weight": 1.5},
      {"template": "../Marker", "weight": 1},
      {"template": 3, "weight": 1},
      "Marker",
      {"template": "Missing", "weight": 4},
      {"template": "Marker", "weight": 2, "scaleRange": [1, "big"], "uniformRadius": "wide"}]})");
  const auto bundle = AssetBundle::LoadFromFile(root, "realm");
  ASSERT_NE(bundle, nullptr);
  LogCapture log;
  // Three ways to get null: a file whose top level is not an object, a name the index does not
  // have, and a name with a path in it.
  EXPECT_EQ(RealmObjectCollector::Read(*bundle, "NotAnObject"), nullptr);
  EXPECT_EQ(RealmObjectCollector::Read(*bundle, "Absent"), nullptr);
  EXPECT_EQ(RealmObjectCollector::Read(*bundle, "../Faulty"), nullptr);
  const auto collector = RealmObjectCollector::Read(*bundle, "Faulty");
  ASSERT_NE(collector, nullptr);
  // An unknown type and an image setting of the wrong kind are logged and replaced by these
  // values; neither makes the collector fail.
  EXPECT_EQ(collector->type, RealmObjectCollector::RealmObjectType::Obstacle);
  EXPECT_EQ(collector->imageRand, RealmObjectCollector::ImageRandomization::None);
  ASSERT_EQ(collector->objects.size(), 2u);
  EXPECT_EQ(collector->objects[0].templateName, "Missing");
  EXPECT_EQ(collector->objects[0].templ, nullptr);
  EXPECT_NE(collector->objects[1].templ, nullptr);
  EXPECT_EQ(collector->objects[1].scaleRange, glm::vec2(1.0f, 1.0f));
  // 4 + 2: dropped entries add nothing, while the one without a template still counts.
  EXPECT_EQ(collector->totalWeight(), 6);
  // Logged paths use the index in the file, not in the loaded list: "Missing" is reported as
  // /objects/6 although it ends up as objects[0].
  for (const char* path : {"Faulty/type", "Faulty/imageRand", "/objects/0/weight", "/objects/1/weight",
                           "/objects/2/weight", "/objects/3/template", "/objects/4/template", "/objects/5",
                           "/objects/6/template", "/objects/7/scaleRange", "/objects/7/uniformRadius"})
    EXPECT_TRUE(log.Contains(path)) << path;
  // The missing template keeps its share of the pick and makes nothing.
  GameObject* parent = GameObject::Create("Parent");
  SeededRandom random(2);
  int made = 0;
  // Only the entry of weight 2 out of 6 can make an object, so about a third of the 60 picks, some
  // 20, succeed. If the missing template gave up its share, all 60 would.
  for (int i = 0; i < 60; ++i) made += collector->CreateOne(random, parent) ? 1 : 0;
  // A pick that makes nothing must not leave an empty child under the parent either.
  EXPECT_EQ(parent->childCount(), made);
  EXPECT_GT(made, 5);
  EXPECT_LT(made, 40);
}

}  // namespace
