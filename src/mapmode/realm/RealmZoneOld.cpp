/*
 * Generates a terraced zone from a centre, a radius and a seed. Setup stores these, makes the
 * hexagonal base and clears the walkable grid; Build, which needs Setup first, shuffles the noise
 * and lets three Layers turn slices of it into meshes by quadtree subdivision. The first layer
 * also marks open floor in the grid, which PlantObjects then reads to place objects. Colour,
 * shuffles and placement draw from one seeded stream, so the order of the draws is part of the
 * result.
 */
#include "mapmode/realm/RealmZoneOld.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include <fmt/format.h>
#include <glm/geometric.hpp>

#include "core/ABM.h"
#include "core/MathU.h"
#include "core/PerlinNoise.h"
#include "mapmode/realm/RealmObjectCollector.h"
#include "net/NetReader.h"
#include "platform/AssetBundle.h"
#include "platform/Color32.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Material.h"
#include "platform/Mesh.h"
#include "platform/MeshCollider.h"
#include "platform/MeshFilter.h"
#include "platform/MeshRenderer.h"
#include "platform/Object.h"
#include "platform/SeededRandom.h"

namespace {

constexpr glm::vec3 kUp{0.0f, 1.0f, 0.0f};
constexpr double kPi = 3.14159265358979323846;

// Hue, saturation and value in 0..1 to RGB.
glm::vec3 HsvToRgb(float h, float s, float v) {
  h = h - std::floor(h);
  const float scaled = h * 6.0f;
  const int sector = std::min(static_cast<int>(scaled), 5);
  const float f = scaled - static_cast<float>(sector);
  const float p = v * (1.0f - s);
  const float q = v * (1.0f - s * f);
  const float t = v * (1.0f - s * (1.0f - f));
  switch (sector) {
    case 0:
      return {v, t, p};
    case 1:
      return {q, v, p};
    case 2:
      return {p, v, t};
    case 3:
      return {p, q, v};
    case 4:
      return {t, p, v};
    default:
      return {v, p, q};
  }
}

glm::vec3 RgbToHsv(const glm::vec3& c) {
  const float maxC = std::max({c.x, c.y, c.z});
  const float minC = std::min({c.x, c.y, c.z});
  const float delta = maxC - minC;
  float h = 0.0f;
  if (delta > 0.0f) {
    if (maxC == c.x) h = (c.y - c.z) / delta;
    else if (maxC == c.y) h = 2.0f + (c.z - c.x) / delta;
    else h = 4.0f + (c.x - c.y) / delta;
    h /= 6.0f;
    // Red with more blue than green gives a negative hue: (1, 0, 0.5) yields -0.5 / 6, about
    // -0.083, wrapped to 0.917.
    if (h < 0.0f) h += 1.0f;
  }
  const float s = maxC > 0.0f ? delta / maxC : 0.0f;
  return {h, s, maxC};
}

// The uv of a top vertex: the higher the surface, the larger its pattern.
glm::vec2 WorldPosToUV(const glm::vec3& p) {
  const float k = 0.05f * p.y + RealmZoneOld::groundUVScale;
  return {p.x * k, p.z * k};
}

void AppendIndices(std::vector<uint32_t>& indices, uint32_t base, std::initializer_list<uint32_t> local) {
  for (uint32_t i : local) indices.push_back(base + i);
}

GameObject* MakeChild(GameObject& parent, const std::string& name, int layer) {
  GameObject* child = GameObject::Create(name, &parent);
  child->SetLayer(layer);
  return child;
}

float Lerp(float a, float b, double t) { return a + (b - a) * static_cast<float>(t); }

}  // namespace

Ref<RealmZoneOld> RealmZoneOld::mTestInstance;

// ---- Layer ---------------------------------------------------------------------------------

RealmZoneOld::Layer::Layer(RealmZoneOld& owner, double sampleY, float altitude, float thickness, bool blockWalkable)
    : mOwner(&owner), mSampleY(sampleY), mAltitude(altitude), mThickness(thickness), mBlockWalkable(blockWalkable) {}

RealmZoneOld::Layer::~Layer() = default;

void RealmZoneOld::Layer::Build(int32_t maxLevel) {
  GameObject& zone = mOwner->gameObject();
  mObject = MakeChild(zone, "_Layer", zone.layer());
  const float inner = mOwner->innerRadius();
  Divide({-inner, -inner, 2.0f * inner, 2.0f * inner}, 0, maxLevel, nullptr);
}

void RealmZoneOld::Layer::DestroyMeshes() { mMeshes.clear(); }

// Splits rect into four and decides for each quadrant whether to fill, skip, contour or split
// again. Until createMeshLoD is reached there is no list to write to, so everything is split; at
// that level one Lists is opened, the deeper calls add to it, and it becomes one mesh when they
// return.
void RealmZoneOld::Layer::Divide(const Rect& rect, int32_t level, int32_t maxLevel, Lists* lists) {
  Lists own;
  if (level == createMeshLoD) lists = &own;
  const float halfW = rect.width * 0.5f;
  const float halfH = rect.height * 0.5f;
  const std::array<Rect, 4> quadrants = {{
      {rect.x, rect.z, halfW, halfH},
      {rect.x, rect.z + halfH, halfW, halfH},
      {rect.x + halfW, rect.z, halfW, halfH},
      {rect.x + halfW, rect.z + halfH, halfW, halfH},
  }};
  // Saddles alone subdivide past the maximum level; the last level a Divide may run at.
  const int32_t deepest = maxLevel + kSaddleDepthMargin;
  for (const Rect& q : quadrants) {
    bool subdivide = false;
    // Cells this coarse are split without sampling: the tests below look just at corners and
    // edges, and would miss an island lying wholly inside a large cell.
    if (level <= minDeformLoD || !lists) {
      subdivide = true;
    } else {
      const float x0 = q.x, z0 = q.z, x1 = q.x + q.width, z1 = q.z + q.height;
      const std::array<glm::vec3, 4> corners = {{
          {x0, mAltitude, z0},
          {x0, mAltitude, z1},
          {x1, mAltitude, z1},
          {x1, mAltitude, z0},
      }};
      std::array<double, 4> values{};
      int32_t solid = 0;
      for (int i = 0; i < 4; ++i) {
        values[static_cast<size_t>(i)] =
            mOwner->Sample(corners[static_cast<size_t>(i)].x, mSampleY, corners[static_cast<size_t>(i)].z);
        // Bit i stands for corner i, going round the cell. Solid corners 0 and 1 give 3; the
        // diagonal pairs give 5 and 10, the two saddles.
        if (values[static_cast<size_t>(i)] >= mOwner->threshold()) solid |= 1 << i;
      }
      // With maxLevel 6 a level 3 cell gets 2, hence three points per edge. From maxLevel - 1 on
      // it is 0 or less and IsAreaClear passes at once, which keeps cases 0 and 15 from splitting
      // past maxLevel.
      const int32_t edgeLevels = maxLevel - level - 1;
      switch (solid) {
        case 0:
          if (mOwner->IsAreaClear(q.x, q.z, q.width, mSampleY, edgeLevels, true)) {
            // An empty cell has no geometry; in the layer that blocks walking it is open floor.
            // Openings found only at levels finer than walkableFillInLoD are not marked here.
            if (mBlockWalkable && level <= walkableFillInLoD) mOwner->SetWalkable(q, true);
          } else {
            subdivide = true;
          }
          break;
        case 15:
          if (mOwner->IsAreaClear(q.x, q.z, q.width, mSampleY, edgeLevels, false)) AddTopQuad(corners, *lists);
          else subdivide = true;
          break;
        case 5:
        case 10:
          // Solid corners on a diagonal form two separate runs, which AddContourCell cannot draw,
          // so the cell is split further.
          subdivide = true;
          break;
        default:
          // The outline is drawn no coarser than maxLevel, so every contour cell above that is
          // split first.
          if (level < maxLevel) subdivide = true;
          else AddContourCell(corners, values, solid, *lists);
          break;
      }
    }
    // At the depth cap a saddle cell is left empty.
    if (subdivide && level < deepest) Divide(q, level + 1, maxLevel, lists);
  }
  if (level == createMeshLoD) MakeMesh(own);
}

void RealmZoneOld::Layer::AddTopQuad(const std::array<glm::vec3, 4>& corners, Lists& lists) const {
  const auto base = static_cast<uint32_t>(lists.vertices.size());
  for (const glm::vec3& c : corners) {
    lists.vertices.push_back(c);
    lists.normals.push_back(kUp);
    lists.uvs.push_back(WorldPosToUV(c));
  }
  AppendIndices(lists.top, base, {0, 1, 2, 0, 2, 3});
}

// Draws a cell the outline passes through: a top polygon over the solid part, a wall down to the
// layer's foot and a bevel between them. The solid corners must form one unbroken run of one to
// three; with 0 or 15 the search for its start would never end.
void RealmZoneOld::Layer::AddContourCell(const std::array<glm::vec3, 4>& corners, const std::array<double, 4>& values,
                                         int32_t solid, Lists& lists) const {
  const auto isSolid = [solid](int i) { return (solid & (1 << ((i + 4) % 4))) != 0; };
  // The solid run in cyclic order c0 -> c1 -> c2 -> c3, from the solid corner after an empty one.
  int first = 0;
  while (!(isSolid(first) && !isSolid(first - 1))) ++first;
  // Indices wrap past corner 3. For solid 9 (corners 0 and 3) first is 3 and run is {3, 0}; Ea
  // then lies on the edge from 0 to 1 and Eb on the edge from 3 to 2.
  std::vector<int> run;
  for (int i = first; isSolid(i) && run.size() < 4; ++i) run.push_back(i % 4);
  const int last = run.back();
  // The crossing on the edge from solid corner s to empty corner e, and the unit edge direction.
  struct Crossing {
    glm::vec3 point;
    glm::vec3 direction;
  };
  const auto crossing = [&](int s, int e) {
    const glm::vec3& from = corners[static_cast<size_t>(s)];
    const glm::vec3& to = corners[static_cast<size_t>(e)];
    const double vs = values[static_cast<size_t>(s)];
    const double ve = values[static_cast<size_t>(e)];
    // Linear interpolation to the value 0.5: with 0.8 at the solid corner and 0.3 at the empty
    // one, t is 0.3 / 0.5 = 0.6, so the crossing lies 60 percent of the way out.
    double t = (vs - 0.5) / (vs - ve);
    if (!(t >= 0.0)) t = 0.0;  // also NaN
    t = std::min(t, 1.0);
    const glm::vec3 edge = to - from;
    const float length = glm::length(edge);
    return Crossing{from + edge * static_cast<float>(t), length > 0.0f ? edge / length : glm::vec3(0.0f)};
  };
  const Crossing ea = crossing(last, (last + 1) % 4);
  const Crossing eb = crossing(first % 4, (first + 3) % 4);

  // The wall faces away from the solid corners, across the segment from Ea to Eb.
  glm::vec3 solidMean(0.0f);
  for (int i : run) solidMean += corners[static_cast<size_t>(i)];
  solidMean /= static_cast<float>(run.size());
  const glm::vec3 segment = eb.point - ea.point;
  glm::vec3 n(segment.z, 0.0f, -segment.x);
  if (glm::length(n) > 1e-6f) {
    n = glm::normalize(n);
    // Of the two perpendiculars, keep the one pointing away from the solid corners. With corners 0
    // and 1 solid and a straight outline, n starts as (-1, 0, 0) and flips to (1, 0, 0), towards
    // corners 2 and 3.
    if (glm::dot(n, ea.point - solidMean) < 0.0f) n = -n;
  } else {
    // Ea and Eb met at a corner (values of exactly 0.5): face from the solid corners to the cell's middle.
    const glm::vec3 middle = (corners[0] + corners[2]) * 0.5f;
    n = glm::vec3(middle.x - solidMean.x, 0.0f, middle.z - solidMean.z);
    n = glm::length(n) > 1e-6f ? glm::normalize(n) : glm::vec3(1.0f, 0.0f, 0.0f);
  }
  const glm::vec3 down(0.0f, -chamferSize, 0.0f);
  const glm::vec3 eaC = ea.point + ea.direction * chamferSize + down;
  const glm::vec3 ebC = eb.point + eb.direction * chamferSize + down;
  glm::vec3 eaW = ea.point + ea.direction * chamferSize;
  glm::vec3 ebW = eb.point + eb.direction * chamferSize;
  // With Build's settings the foot meets the layer beneath: the second layer's 3.6 - 1.2 = 2.4 is
  // the first layer's altitude.
  eaW.y = ebW.y = mAltitude - mThickness;

  // 1. The top polygon, as a fan from its first vertex.
  auto base = static_cast<uint32_t>(lists.vertices.size());
  // The corner run, then Ea, then Eb goes once round a convex outline, as a fan needs. Three solid
  // corners give five vertices and three triangles.
  std::vector<glm::vec3> top;
  for (int i : run) top.push_back(corners[static_cast<size_t>(i)]);
  top.push_back(ea.point);
  top.push_back(eb.point);
  for (const glm::vec3& p : top) {
    lists.vertices.push_back(p);
    lists.normals.push_back(kUp);
    lists.uvs.push_back(WorldPosToUV(p));
  }
  for (uint32_t i = 1; i + 1 < top.size(); ++i) AppendIndices(lists.top, base, {0, i, i + 1});

  // 2. The wall and 3. the bevel above it.
  const auto addQuad = [&](const std::array<glm::vec3, 4>& points, const glm::vec3& normal,
                           const std::array<glm::vec2, 4>& uvs) {
    const auto at = static_cast<uint32_t>(lists.vertices.size());
    for (size_t i = 0; i < 4; ++i) {
      lists.vertices.push_back(points[i]);
      lists.normals.push_back(normal);
      lists.uvs.push_back(uvs[i]);
    }
    AppendIndices(lists.vertical, at, {0, 1, 2, 0, 2, 3});
  };
  addQuad({eaC, eaW, ebW, ebC}, n, {{{0.0f, chamferUVSplit}, {0.0f, 0.0f}, {1.0f, 0.0f}, {1.0f, chamferUVSplit}}});
  addQuad({ea.point, eaC, ebC, eb.point}, glm::normalize(kUp + n),
          {{{0.0f, 1.0f}, {0.0f, chamferUVSplit}, {1.0f, chamferUVSplit}, {1.0f, 1.0f}}});
}

void RealmZoneOld::Layer::MakeMesh(Lists& lists) {
  glm::vec3 hsv = RgbToHsv(glm::vec3(mOwner->mMainColor));
  // Higher terraces are darker: at altitude 2.4 the value drops by 0.24, at 4.8 by 0.48, while hue
  // and saturation stay.
  hsv.z = std::max(0.0f, hsv.z - mAltitude / 10.0f);
  const Color32 color = Color32::From(glm::vec4(HsvToRgb(hsv.x, hsv.y, hsv.z), mOwner->mMainColor.w));
  auto mesh = std::make_shared<Mesh>(fmt::format("_Mesh_{0}", mMeshes.size()));
  const size_t count = lists.vertices.size();
  mesh->SetVertices(std::move(lists.vertices));
  mesh->SetNormals(std::move(lists.normals));
  mesh->SetUv(std::move(lists.uvs));
  mesh->SetColors(std::vector<Color32>(count, color));
  mesh->SetSubMeshCount(2);
  // Submesh 0 holds the tops and 1 the walls and bevels, the same order as the ground and vertical
  // materials below.
  mesh->SetTriangles(std::move(lists.top), 0);
  mesh->SetTriangles(std::move(lists.vertical), 1);

  GameObject* parent = mObject.Get();
  if (!parent) parent = &mOwner->gameObject();
  GameObject* object = MakeChild(*parent, mesh->name(), mOwner->gameObject().layer());
  object->AddComponent<MeshFilter>()->SetSharedMesh(mesh);
  object->AddComponent<MeshRenderer>()->SetMaterials({mOwner->mGroundMaterial, mOwner->mVerticalMaterial});
  if (mBlockWalkable) object->AddComponent<MeshCollider>()->SetSharedMesh(mesh);
  mMeshes.push_back(std::move(mesh));
}

// ---- Samplers ------------------------------------------------------------------------------

double RealmZoneOld::Sampler::Sample(double, double, double, SeededRandom&) const { return 0.0; }

// The scale maps -innerRadius()..innerRadius() to -frequency..frequency. It is fixed here, so the
// owner needs its radius before a sampler is made; an inner radius of 0 gives scale 0 instead of a
// division by zero.
RealmZoneOld::PerlinSampler::PerlinSampler(RealmZoneOld& owner, int32_t frequency, int32_t channel,
                                           glm::vec2 addonRandomRange)
    : Sampler(owner),
      mFreqency(frequency),
      mChannel(channel),
      mAddonRandomRange(addonRandomRange),
      mSampleScale(owner.innerRadius() > 0.0f ? frequency / static_cast<double>(owner.innerRadius()) : 0.0) {}

// Adds a uniform draw from the addon range, so the noise shifts the odds rather than deciding
// alone. For trees the range is -1..0.3 and the threshold 0.1: noise of 0.4 passes in about 46
// percent of draws, noise of -0.2 or less never.
double RealmZoneOld::PerlinSampler::Sample(double x, double, double z, SeededRandom& random) const {
  const double noise = PerlinNoise::Sample(x * mSampleScale, 0.0, z * mSampleScale, mFreqency, mChannel);
  return noise + mAddonRandomRange.x + (mAddonRandomRange.y - mAddonRandomRange.x) * random.NextDouble();
}

double RealmZoneOld::SimpleRandomSampler::Sample(double, double, double, SeededRandom& random) const {
  return mRange.x + (mRange.y - mRange.x) * random.NextDouble();
}

// ---- Zone ----------------------------------------------------------------------------------

RealmZoneOld::RealmZoneOld() = default;
RealmZoneOld::~RealmZoneOld() = default;

void RealmZoneOld::Register() { ComponentRegistry::Register<RealmZoneOld>("RealmZoneOld"); }

// Leaves the zone ready for Build, with no grid cell walkable yet. The radius and colour must be
// set before CreateHexagon, which bakes both into the mesh.
void RealmZoneOld::Setup(const glm::vec3& center, float radius, int32_t seed) {
  mCenter = center;
  mRadius = radius;
  mSeed = seed;
  gameObject().transform().SetPosition(center);
  mRandom = std::make_shared<SeededRandom>(seed);
  PickColor();
  CreateHexagon();
  mWalkableGridPerSide = MathU::Pow2(kWalkableGridLevel);
  mWalkable.assign(static_cast<size_t>(mWalkableGridPerSide) * static_cast<size_t>(mWalkableGridPerSide), false);
  // The grid covers the same square as the layers' quadtree, and its side is a power of two, so
  // quadrants down to cell size line up with whole cells.
  mWalkableGridSpace = 2.0f * innerRadius() / static_cast<float>(mWalkableGridPerSide);
}

// Takes exactly three draws; one more here would shift everything Build draws after it.
void RealmZoneOld::PickColor() {
  const double h = mRandom->NextDouble();
  const double s = mRandom->NextDouble();
  const double v = mRandom->NextDouble();
  mMainColor = glm::vec4(HsvToRgb(static_cast<float>(h), Lerp(0.2f, 0.3f, s), Lerp(0.8f, 1.0f, v)), 1.0f);
}

void RealmZoneOld::CreateHexagon() {
  if (GameObject* old = mHexagon.Get()) Object::DestroyImmediate(old);
  mHexagon = nullptr;
  std::vector<glm::vec3> vertices;
  std::vector<glm::vec3> normals;
  for (int i = 0; i < 6; ++i) {
    const double a = i * 2.0 * kPi / 6.0;
    const glm::vec3 d(static_cast<float>(std::sin(a)), 0.0f, static_cast<float>(std::cos(a)));
    const glm::vec3 top = d * mRadius * hexagonScale;
    vertices.push_back(top);
    normals.push_back(kUp);
    vertices.push_back(top - glm::vec3(0.0f, hexagonThickness * mRadius, 0.0f));
    normals.push_back(d);
  }
  std::vector<uint32_t> indices;
  for (uint32_t i = 0; i < 6; ++i) {
    // Even vertices are top corners, odd ones the bottom corners below them. The last side wraps
    // round: i 5 uses vertices 10, 11, 1 and 0.
    const uint32_t j = i == 5 ? 0 : 2 * (i + 1);
    indices.insert(indices.end(), {2 * i, 2 * i + 1, j + 1, 2 * i, j + 1, j});
  }
  indices.insert(indices.end(), {0, 2, 4, 0, 4, 6, 0, 6, 8, 0, 8, 10});
  mHexagonMesh = std::make_shared<Mesh>("_Hexagon");
  mHexagonMesh->SetVertices(std::move(vertices));
  mHexagonMesh->SetNormals(std::move(normals));
  mHexagonMesh->SetColors(std::vector<Color32>(12, Color32::From(mMainColor)));
  mHexagonMesh->SetTriangles(std::move(indices));
  mHexagonMat = std::make_shared<Material>("_Hexagon", kShader);
  GameObject* hexagon = MakeChild(gameObject(), "_Hexagon", gameObject().layer());
  hexagon->AddComponent<MeshFilter>()->SetSharedMesh(mHexagonMesh);
  hexagon->AddComponent<MeshRenderer>()->SetMaterials({mHexagonMat});
  hexagon->AddComponent<MeshCollider>()->SetSharedMesh(mHexagonMesh);
  mHexagon = hexagon;
}

void RealmZoneOld::LoadMaterials() {
  if (!mGroundMaterial) {
    if (AssetBundle* bundle = ABM::Open(kBundle)) mGroundMaterial = bundle->TryLoadAsset<Material>(kGroundMaterial);
    if (!mGroundMaterial)
      Log::Warning("RealmZoneOld: no material \"{0}\" in the bundle \"{1}\"; the ground is drawn plain",
                   kGroundMaterial, kBundle);
  }
  if (!mVerticalMaterial) mVerticalMaterial = Material::Load(kVerticalMaterial);  // warns when missing
}

void RealmZoneOld::Build() {
  // Setup fills the grid, so an empty one means there is no radius or seed to build from.
  if (mWalkable.empty()) {
    Log::Warning("RealmZoneOld: {0} is built before Setup; nothing is made", gameObject().name());
    return;
  }
  mTestInstance = Ref<RealmZoneOld>(this);
  // Restarting the stream makes the result independent of draws taken since Setup; PickColor then
  // repeats Setup's colour and leaves the stream at the same place each time.
  mRandom = std::make_shared<SeededRandom>(mSeed);
  PickColor();
  LoadMaterials();
  // The layers sample channel 0, so it must be shuffled before they are built. PerlinNoise is
  // given the zone's stream just for the shuffle.
  PerlinNoise::SetRandom(mRandom);
  PerlinNoise::Shuffle(0);
  PerlinNoise::SetRandom(nullptr);
  struct LayerSettings {
    double sampleY;
    float altitude;
    float thickness;
    bool blockWalkable;
  };
  // The first layer's walls reach the ground; the other two stack terraces on top.
  for (const LayerSettings& s : {LayerSettings{0.0, 2.4f, 2.4f, true}, LayerSettings{3.0, 3.6f, 1.2f, false},
                                 LayerSettings{6.0, 4.8f, 1.2f, false}}) {
    // Only the first layer marks floor and gets colliders. A higher sampleY takes another noise
    // slice at a lower density, with height factors of 1, 0.85 and 0.7, so upper terraces tend to
    // cover less.
    auto layer = std::make_unique<Layer>(*this, s.sampleY, s.altitude, s.thickness, s.blockWalkable);
    layer->Build(kMaxLevel);
    mLayers.push_back(std::move(layer));
  }
  PerlinNoise::SetRandom(mRandom);
  PerlinNoise::Shuffle(1);
  PerlinNoise::SetRandom(nullptr);
  AddFlatGround();
  const auto trees = RealmObjectCollector::Load("ROC_TreeCollector");
  // Planting must follow the layers because it reads the walkable grid they filled. The three
  // passes share mRandom, so a collector that fails to load can change where the later ones put
  // things.
  if (trees) PlantObjects(*trees, 1, 0.1, PerlinSampler(*this, 16, 1, {-1.0f, 0.3f}));
  const auto groundObjects = RealmObjectCollector::Load("ROC_GroundObjectCollector");
  if (groundObjects) PlantObjects(*groundObjects, 2, 0.0, PerlinSampler(*this, 16, 1, {-0.8f, 0.0f}));
  const auto architecture = RealmObjectCollector::Load("ROC_Architecture");
  if (architecture) PlantObjects(*architecture, 4, 0.0, SimpleRandomSampler(*this, {-1.0f, 0.1f}));
}

// Writes centre, radius and seed as five 4-byte values, lowest byte first, 20 bytes in all; Load
// reads them in the same order.
void RealmZoneOld::Save(std::vector<uint8_t>& writer) const {
  const auto put = [&writer](auto value) {
    uint32_t bits = 0;
    static_assert(sizeof(value) == 4);
    std::memcpy(&bits, &value, 4);
    for (int i = 0; i < 4; ++i) writer.push_back(static_cast<uint8_t>(bits >> (8 * i)));
  };
  put(mCenter.x);
  put(mCenter.y);
  put(mCenter.z);
  put(mRadius);
  put(mSeed);
}

// Restores by running Setup on the saved inputs; terrain and objects appear only once Build runs.
// A short record is refused before anything is read, a damaged one after reading, and either way
// the zone is unchanged.
bool RealmZoneOld::Load(NetReader& reader) {
  if (reader.Remaining() < kRecordSize) {
    Log::Error("RealmZoneOld: a saved zone holds {0} bytes, {1} expected; it is not loaded", reader.Remaining(),
               kRecordSize);
    return false;
  }
  const size_t start = reader.Position();
  glm::vec3 center;
  center.x = reader.ReadF32();
  center.y = reader.ReadF32();
  center.z = reader.ReadF32();
  const float radius = reader.ReadF32();
  const int32_t seed = reader.ReadI32();
  const bool finite = std::isfinite(center.x) && std::isfinite(center.y) && std::isfinite(center.z);
  // The negated range also refuses a NaN radius, which fails both comparisons.
  if (!finite || !(radius > 0.0f && radius <= kMaxRadius)) {
    Log::Error(
        "RealmZoneOld: the saved zone at byte {0} is damaged (centre {1}, {2}, {3}, radius {4}); it is not loaded",
        start, center.x, center.y, center.z, radius);
    return false;
  }
  Setup(center, radius, seed);
  return true;
}

void RealmZoneOld::SetHexagonVisible(bool visible) {
  if (GameObject* h = mHexagon.Get()) h->SetActive(visible);
}

// Ignores height. A position outside the grid is answered by the nearest border cell, because the
// conversion clamps.
bool RealmZoneOld::IsWorldPositionWalkable(const glm::vec3& position) const {
  if (mWalkable.empty()) return false;
  const glm::vec3 local = position - mCenter;
  const glm::ivec2 cell = LocalPositionToGridPosition(local.x, local.z);
  return walkable(cell.x, cell.y);
}

// The result's y is the z cell. With an inner radius of 8 and cells of 0.5 there are 32 per side:
// 0 falls in cell 16, and 8 gives 32, clamped to 31.
glm::ivec2 RealmZoneOld::LocalPositionToGridPosition(float x, float z) const {
  const float inner = innerRadius();
  const auto cell = [&](float v) {
    const float f = mWalkableGridSpace > 0.0f ? std::floor((inner + v) / mWalkableGridSpace) : 0.0f;
    // Not-finite positions land in cell 0.
    if (!(f >= 0.0f)) return 0;
    return static_cast<int32_t>(std::min(f, static_cast<float>(std::max(mWalkableGridPerSide - 1, 0))));
  };
  return {cell(x), cell(z)};
}

bool RealmZoneOld::walkable(int32_t x, int32_t z) const {
  if (x < 0 || z < 0 || x >= mWalkableGridPerSide || z >= mWalkableGridPerSide) return false;
  return mWalkable[static_cast<size_t>(x) * static_cast<size_t>(mWalkableGridPerSide) + static_cast<size_t>(z)];
}

void RealmZoneOld::SetWalkable(const Rect& rect, bool value) {
  if (mWalkable.empty()) return;
  // The ends are pulled in by half a cell. With cells of 1 and an inner radius of 8, a rect from
  // -8 to -6 covers cells 0 and 1; unshifted, its far edge would reach cell 2.
  const float half = mWalkableGridSpace * 0.5f;
  const glm::ivec2 first = LocalPositionToGridPosition(rect.x + half, rect.z + half);
  const glm::ivec2 last = LocalPositionToGridPosition(rect.x + rect.width - half, rect.z + rect.height - half);
  if (last.x < first.x) return;
  for (int32_t x = first.x; x <= last.x; ++x)
    for (int32_t z = first.y; z <= last.y; ++z)
      mWalkable[static_cast<size_t>(x) * static_cast<size_t>(mWalkableGridPerSide) + static_cast<size_t>(z)] = value;
}

// Two octaves of noise, moved from around 0 to around 0.5, times the density. With both octaves at
// 0 and y 0, the centre gives 0.45.
double RealmZoneOld::Sample(double x, double y, double z) const {
  const double a = innerRadius();
  if (!(a > 0.0)) return 0.0;
  const double p = PerlinNoise::Sample(x * 2.0 / a, y * 2.0 / a, z * 2.0 / a, 2, 0);
  const double q = PerlinNoise::Sample(x * 4.0 / a, y * 4.0 / a, z * 4.0 / a, 4, 0);
  return (p + 0.6 * q + 1.0) * 0.5 * GetDensity(x, y, z);
}

// Raises solidity towards the rim and lowers it with height. At y 0 the factor is 0.9 in the
// centre, 1.4 at half the radius and 2.9 at the full radius, which tends to keep the middle open
// and wall in the outside.
double RealmZoneOld::GetDensity(double x, double y, double z) const {
  const double r = mRadius;
  const double rim = r > 0.0 ? 2.0 * ((x / r) * (x / r) + (z / r) * (z / r)) + 0.9 : 0.9;
  return rim * std::clamp(1.0 - 0.05 * y, 0.1, 1.0);
}

// Samples the inner points of the four edges; the caller has already sampled the corners. Levels
// of 2 gives count 4, so points at 1/4, 1/2 and 3/4 of each edge. The first point on the wrong
// side ends the test.
bool RealmZoneOld::IsAreaClear(double xMin, double zMin, double size, double y, int32_t levels, bool ground) const {
  const int32_t count = levels > 0 ? MathU::Pow2(levels) : 0;
  for (int32_t i = 1; i < count; ++i) {
    const double offset = i * size / count;
    const std::array<std::array<double, 2>, 4> points = {{
        {xMin + offset, zMin},
        {xMin + offset, zMin + size},
        {xMin, zMin + offset},
        {xMin + size, zMin + offset},
    }};
    for (const auto& p : points) {
      const double v = Sample(p[0], y, p[1]);
      if (ground ? v > threshold() : v < threshold()) return false;
    }
  }
  return true;
}

double RealmZoneOld::RangedRandom(double min, double max) { return min + (max - min) * mRandom->NextDouble(); }

// Tries every step-th cell, walkable or not; given draws in 0..1, an object appears with a chance
// of 1 - threshold.
void RealmZoneOld::SpreadObjects(const RealmObjectCollector& collector, int32_t step, double threshold,
                                 glm::vec2 heightRange) {
  if (!mRandom || step <= 0) return;
  const float inner = innerRadius();
  const double d = step * mWalkableGridSpace * 0.25;
  for (int32_t x = 0; x < mWalkableGridPerSide; x += step) {
    for (int32_t z = 0; z < mWalkableGridPerSide; z += step) {
      if (!(threshold < mRandom->NextDouble())) continue;
      GameObject* object = collector.CreateOne(*mRandom, &gameObject());
      if (!object) continue;
      const double px = x * mWalkableGridSpace - inner + RangedRandom(-d, d);
      const double py = RangedRandom(heightRange.x, heightRange.y);
      const double pz = z * mWalkableGridSpace - inner + RangedRandom(-d, d);
      object->transform().SetLocalPosition({static_cast<float>(px), static_cast<float>(py), static_cast<float>(pz)});
    }
  }
}

void RealmZoneOld::PlantObjects(const RealmObjectCollector& collector, int32_t step, double threshold,
                                const Sampler& sampler) {
  if (!mRandom || step <= 0) return;
  const float inner = innerRadius();
  const int32_t n = mWalkableGridPerSide;
  for (int32_t x = 0; x < n; x += step) {
    for (int32_t z = 0; z < n; z += step) {
      // The cell and its neighbours inside the grid must all be walkable.
      if (!walkable(x, z)) continue;
      if ((x > 0 && !walkable(x - 1, z)) || (x + 1 < n && !walkable(x + 1, z)) || (z > 0 && !walkable(x, z - 1)) ||
          (z + 1 < n && !walkable(x, z + 1)))
        continue;
      const double px = x * mWalkableGridSpace - inner;
      const double pz = z * mWalkableGridSpace - inner;
      // Unwalkable cells were skipped before this, so they take no draw from the stream.
      if (!(threshold < sampler.Sample(px, 0.0, pz, *mRandom))) continue;
      GameObject* object = collector.CreateOne(*mRandom, &gameObject());
      if (!object) continue;
      // Up to a quarter of a cell either way, whatever the step. As px and pz are the cell's low
      // corner, not its centre, a negative shift can cross into a lower neighbour.
      const double jx = (-0.25 + 0.5 * mRandom->NextDouble()) * mWalkableGridSpace;
      const double jz = (-0.25 + 0.5 * mRandom->NextDouble()) * mWalkableGridSpace;
      object->transform().SetLocalPosition({static_cast<float>(px + jx), 0.0f, static_cast<float>(pz + jz)});
    }
  }
}

// Lays one square at height 0 as the floor between the terraces, in the undimmed main colour. It
// has no collider; the hexagon, whose top is at the same height, has one.
void RealmZoneOld::AddFlatGround() {
  if (GameObject* old = mGround.Get()) Object::DestroyImmediate(old);
  mGround = nullptr;
  const float a = innerRadius();
  const float u = a * groundUVScale;
  mGroundMesh = std::make_shared<Mesh>("_Ground");
  mGroundMesh->SetVertices({{-a, 0.0f, -a}, {-a, 0.0f, a}, {a, 0.0f, a}, {a, 0.0f, -a}});
  mGroundMesh->SetNormals(std::vector<glm::vec3>(4, kUp));
  mGroundMesh->SetColors(std::vector<Color32>(4, Color32::From(mMainColor)));
  mGroundMesh->SetUv({{-u, -u}, {-u, u}, {u, u}, {u, -u}});
  mGroundMesh->SetTriangles({0, 1, 2, 0, 2, 3});
  GameObject* ground = MakeChild(gameObject(), "_Ground", gameObject().layer());
  ground->AddComponent<MeshFilter>()->SetSharedMesh(mGroundMesh);
  ground->AddComponent<MeshRenderer>()->SetMaterials({mGroundMaterial});
  mGround = ground;
}

// Drops the zone's own references to its meshes and hexagon material. mTestInstance is cleared
// only if it still names this zone, since another zone's Build may have taken it over.
void RealmZoneOld::OnDestroy() {
  for (auto& layer : mLayers) layer->DestroyMeshes();
  mHexagonMesh.reset();
  mHexagonMat.reset();
  mGroundMesh.reset();
  if (mTestInstance.Get() == this) mTestInstance = nullptr;
}
