#include "platform/Physics.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>

#if defined(__SSE__)
#include <xmmintrin.h>
#endif

#include <glm/geometric.hpp>

#include "platform/BoxCollider.h"
#include "platform/CapsuleGeometry.h"
#include "platform/CharacterController.h"
#include "platform/Contain.h"
#include "platform/GameObject.h"
#include "platform/LayerMask.h"
#include "platform/MeshCollider.h"
#include "platform/Ref.h"
#include "platform/Rigidbody.h"
#include "platform/SphereCollider.h"

namespace {

// A collider's pose in world space as of the last sync. What the trigger pass and the
// queries test first (the bounds, side by side, then the layer and flags, a sphere's
// pose, and the collider and wake order a touching pair takes) fills the record's
// first cache line.
struct alignas(64) Shape {
  glm::vec3 lo{0.0f}, hi{0.0f};  // world bounds
  int layer = 0;
  bool trigger = false;
  bool body = false;     // moves with a Rigidbody
  bool aligned = false;  // box axes are the world's
  bool sphere = false;   // a sphere, else a box or a mesh
  glm::vec3 center{0.0f};
  float radius = 0.0f;  // sphere
  Collider* collider = nullptr;
  uint64_t order = 0;
  glm::vec3 axis[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};  // box axes, unit length
  glm::vec3 half{0.0f};                                   // box half extents along them
  // A mesh collider's triangles in world space (never null for one); null for a box or
  // a sphere.
  std::shared_ptr<const MeshColliderShape> mesh;
  // A character controller's capsule: the centres of its end spheres (radius above).
  bool capsule = false;
  glm::vec3 bottom{0.0f}, top{0.0f};
};
static_assert(offsetof(Shape, hi) == offsetof(Shape, lo) + 3 * sizeof(float), "the bounds are six floats in a row");
static_assert(offsetof(Shape, order) + sizeof(uint64_t) <= 64, "the first tested fields share a cache line");
static_assert(offsetof(Shape, layer) == offsetof(Shape, lo) + 6 * sizeof(float),
              "four floats from hi.x end at the layer");

// Colliders in wake order; dead ones are dropped at the next sync.
std::vector<Ref<Collider>> gColliders;
uint64_t gNextOrder = 1;
bool gQueriesHitTriggers = true;
// Those moving with a Rigidbody, re-read every step: the transform and its version as
// last read, kept apart from the rest so that a step over bodies that did not move
// touches these records and the transforms alone.
struct Body {
  const Transform* transform = nullptr;  // the collider's
  uint64_t poseVersion = 0;
};
// A pair of shapes the trigger pass tests (a body and a trigger on layers that meet):
// the shape tested as the body and the other, as byte offsets into shapes' storage (an
// address is then one addition).
struct Candidate {
  uint32_t body = 0;
  uint32_t other = 0;
};
// A pair as a shape's list holds it: the pair itself (read without a look-up), and its
// place among the candidates.
struct Link {
  Candidate pair;
  uint32_t index = 0;
};
// A pair touching after a pass: its colliders, and their wake orders (the first woke
// first), which sort the pairs.
struct Pair {
  Ref<Collider> a, b;
  uint64_t oa = 0, ob = 0;
};
// A pair found touching by this pass, before it is matched with the last pass's.
struct Touch {
  uint64_t oa = 0, ob = 0;
  Collider* a = nullptr;
  Collider* b = nullptr;
  bool operator<(const Touch& o) const { return oa != o.oa ? oa < o.oa : ob < o.ob; }
};
// What the step reads every frame, on adjacent cache lines in the order it reads them.
struct alignas(64) StepState {
  bool dirty = true;
  // The candidate pairs are listed. Trigger and body flags, and the layers of shapes
  // without a body, change only with a full sync; a body's layer (read again once any
  // object's layer changed) and the layers that meet may change at any time. Each of
  // those clears it, and the next pass lists the pairs again.
  bool candidatesKnown = false;
  uint32_t bodyLayers = 0;    // the layers the bodies are on, as a mask
  uint64_t layerChanges = 0;  // GameObject::layerChanges() when their layers were read
  std::vector<Body> bodies;
  std::vector<Shape> shapes;         // the enabled colliders, in wake order
  std::vector<uint32_t> bodyShapes;  // per body, its shape
  // The shapes this step's sync placed anew, by index.
  std::vector<uint32_t> moved;
  // The candidate pairs, and whether each touched when last tested. A pair's answer
  // depends on its two shapes alone, so a pass tests again only the pairs of the shapes
  // placed anew; listing the pairs tests them all.
  std::vector<Candidate> candidates;
  std::vector<uint8_t> candidateTouches;
  // Per shape, the candidates it is a side of: those of shape i are
  // shapeCandidates[shapeCandidateStart[i]] up to shapeCandidates[shapeCandidateStart[i + 1]].
  std::vector<uint32_t> shapeCandidateStart;
  std::vector<Link> shapeCandidates;
  std::vector<Pair> pairs;  // pairs touching after the last pass, sorted
  // Kept lists that spare a step's allocations.
  std::vector<Touch> touching;
  std::vector<Pair> next, ended, began;
};
StepState gStep;
bool& gDirty = gStep.dirty;
bool& gCandidatesKnown = gStep.candidatesKnown;
uint32_t& gBodyLayers = gStep.bodyLayers;
uint64_t& gLayerChanges = gStep.layerChanges;
std::vector<Body>& gBodies = gStep.bodies;
std::vector<Shape>& gShapes = gStep.shapes;
std::vector<uint32_t>& gBodyShapes = gStep.bodyShapes;
std::vector<uint32_t>& gMoved = gStep.moved;
std::vector<Candidate>& gCandidates = gStep.candidates;
std::vector<uint8_t>& gCandidateTouches = gStep.candidateTouches;
std::vector<uint32_t>& gShapeCandidateStart = gStep.shapeCandidateStart;
std::vector<Link>& gShapeCandidates = gStep.shapeCandidates;
std::vector<Pair>& gPairs = gStep.pairs;
// Per layer, the layers its colliders meet in the trigger pass.
std::array<uint32_t, 32> gLayerMeets = [] {
  std::array<uint32_t, 32> all{};
  all.fill(~0u);
  return all;
}();

bool LayersMeet(int a, int b) {
  if (a < 0 || a >= 32 || b < 0 || b >= 32) return true;
  return (gLayerMeets[static_cast<size_t>(a)] >> b & 1u) != 0;
}

// What a ray straight up or down reads of one grid item, packed in one record: the
// layer as a bit (0 off the 32 layers), the trigger flag, and for a box with world
// axes its centre and half extents; other shapes take the general test.
struct Column {
  float cx = 0, cy = 0, cz = 0;
  float hx = 0, hy = 0, hz = 0;
  uint32_t layerBit = 0;
  uint32_t shape = 0;
  bool trigger = false;
  bool alignedBox = false;
};

// A uniform grid over the shapes' x-z footprints; each cell lists the shapes whose
// (padded) bounds reach it, in wake order.
struct Grid {
  float x0 = 0, z0 = 0, cell = 1, invCell = 1;
  int nx = 0, nz = 0;
  std::vector<uint32_t> start;  // nx * nz + 1 offsets into items
  std::vector<uint32_t> items;
  std::vector<Column> columns;  // parallel to items
};
Grid gGrid;
std::vector<uint32_t> gStamp;  // per shape: the last ray that tested it
uint32_t gRayId = 0;
std::vector<uint32_t> gProbeItems;  // RaycastDown's shared grid items, kept between calls
uint64_t gGridBuilds = 1;           // grids emptied so far: tells a stale GridChoice
// For one mask and trigger rule, which grid items pass over the whole grid: none, one
// shape (its first item), or more. Worked out again after a grid build.
struct GridChoice {
  uint64_t build = 0;
  uint32_t mask = 0;
  bool triggers = false;
  uint32_t shapes = 0;  // 0, 1, or 2 for more
  uint32_t item = 0;
};
GridChoice gDownChoice;
// Counts the full syncs and the changes of the global trigger rule: what a ray that
// sees no moving collider answers changes only with them.
uint64_t gStaticRayVersion = 1;

float MaxAbs(const glm::vec3& v) { return std::max({std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}); }

// Works out the world pose of s from the transform and the collider's centre and size
// or radius; s holds its shape kind. A collider keeps its kind, so the fields of the
// other kind keep the defaults they were made with.
void PlaceShape(Shape& s, const Collider& c, const Transform& t) {
  if (c.shape() == ColliderShape::Capsule) {
    static_cast<const CharacterController&>(c).WorldCapsule(s.bottom, s.top, s.radius);
    s.capsule = true;
    s.aligned = false;
    s.center = (s.bottom + s.top) * 0.5f;
    s.lo = glm::min(s.bottom, s.top) - glm::vec3(s.radius);
    s.hi = glm::max(s.bottom, s.top) + glm::vec3(s.radius);
  } else if (c.shape() == ColliderShape::Mesh) {
    s.mesh = static_cast<const MeshCollider&>(c).WorldShape(t.localToWorldMatrix());
    s.aligned = false;
    if (s.mesh->triangleCount() > 0) {
      s.lo = s.mesh->lo();
      s.hi = s.mesh->hi();
    } else {
      // Nothing to hit: bounds that are not finite keep it off the grid.
      s.lo = s.hi = glm::vec3(std::numeric_limits<float>::quiet_NaN());
    }
    s.center = (s.lo + s.hi) * 0.5f;
  } else if (!s.sphere) {
    const auto& box = static_cast<const BoxCollider&>(c);
    s.center = t.TransformPoint(box.center());
    const glm::quat q = t.rotation();
    const glm::vec3 scale = t.lossyScale();
    s.axis[0] = glm::normalize(q * glm::vec3(1, 0, 0));
    s.axis[1] = glm::normalize(q * glm::vec3(0, 1, 0));
    s.axis[2] = glm::normalize(q * glm::vec3(0, 0, 1));
    s.half = glm::abs(box.size() * scale) * 0.5f;
    s.aligned = s.axis[0] == glm::vec3(1, 0, 0) && s.axis[1] == glm::vec3(0, 1, 0) && s.axis[2] == glm::vec3(0, 0, 1);
    glm::vec3 extent(0.0f);
    for (int i = 0; i < 3; ++i) extent += glm::abs(s.axis[i]) * s.half[i];
    s.lo = s.center - extent;
    s.hi = s.center + extent;
  } else {
    const auto& sphere = static_cast<const SphereCollider&>(c);
    s.center = t.TransformPoint(sphere.center());
    s.radius = std::fabs(sphere.radius()) * MaxAbs(t.lossyScale());
    s.lo = s.center - glm::vec3(s.radius);
    s.hi = s.center + glm::vec3(s.radius);
  }
}

// Reads the collider's layer, trigger flag and pose into s.
void ReadPose(Shape& s, Collider& c) {
  s.layer = c.gameObject().layer();
  s.trigger = c.isTrigger();
  s.sphere = c.shape() == ColliderShape::Sphere;
  PlaceShape(s, c, c.gameObject().transform());
}

// The collider's pose now, with its wake order and whether it moves with a body.
Shape MakeShape(Collider& c) {
  Shape s;
  s.collider = &c;
  s.order = c.wakeOrder();
  // A character controller is a body of its own.
  s.body = c.shape() == ColliderShape::Capsule || c.attachedRigidbody() != nullptr;
  ReadPose(s, c);
  return s;
}

// Empties the grid; its lists keep their storage for the next build.
void ClearGrid() {
  ++gGridBuilds;
  gGrid.x0 = 0;
  gGrid.z0 = 0;
  gGrid.cell = 1;
  gGrid.invCell = 1;
  gGrid.nx = 0;
  gGrid.nz = 0;
  gGrid.start.clear();
  gGrid.items.clear();
  gGrid.columns.clear();
}

// Lists kept between grid builds so a rebuild allocates nothing once they have grown.
std::vector<uint32_t> gFixed;   // the shapes the grid lists
std::vector<uint32_t> gCursor;  // per cell (or shape, listing pairs): where its next item goes

void BuildGrid() {
  ClearGrid();
  gStamp.assign(gShapes.size(), 0);
  // Colliders without a body; one with a pose that is not finite is never hit.
  std::vector<uint32_t>& fixed = gFixed;
  fixed.clear();
  for (uint32_t i = 0; i < gShapes.size(); ++i) {
    const Shape& s = gShapes[i];
    const bool finite =
        std::isfinite(s.lo.x) && std::isfinite(s.lo.z) && std::isfinite(s.hi.x) && std::isfinite(s.hi.z);
    if (!s.body && finite) fixed.push_back(i);
  }
  if (fixed.empty()) return;
  float x0 = gShapes[fixed[0]].lo.x, x1 = gShapes[fixed[0]].hi.x, z0 = gShapes[fixed[0]].lo.z,
        z1 = gShapes[fixed[0]].hi.z;
  for (uint32_t i : fixed) {
    const Shape& s = gShapes[i];
    x0 = std::min(x0, s.lo.x);
    x1 = std::max(x1, s.hi.x);
    z0 = std::min(z0, s.lo.z);
    z1 = std::max(z1, s.hi.z);
  }
  if (!std::isfinite(x0) || !std::isfinite(x1) || !std::isfinite(z0) || !std::isfinite(z1)) return;
  // About two cells per shape, square cells, at most 64 a side.
  const float w = std::max(x1 - x0, 1e-3f), d = std::max(z1 - z0, 1e-3f);
  const float target = std::max(1.0f, 2.0f * static_cast<float>(fixed.size()));
  float cell = std::sqrt(w * d / target);
  cell = std::max({cell, w / 64.0f, d / 64.0f, 1e-3f});
  Grid& g = gGrid;
  g.cell = cell;
  g.invCell = 1.0f / cell;
  g.nx = std::clamp(static_cast<int>(std::ceil(w / cell)), 1, 64);
  g.nz = std::clamp(static_cast<int>(std::ceil(d / cell)), 1, 64);
  g.x0 = x0;
  g.z0 = z0;
  // Bounds are padded so a hit point that rounds across a cell border is still listed.
  const float pad = 1e-3f + 1e-5f * std::max({std::fabs(x0), std::fabs(x1), std::fabs(z0), std::fabs(z1)});
  auto cellRange = [&](const Shape& s, int& ix0, int& ix1, int& iz0, int& iz1) {
    ix0 = std::clamp(static_cast<int>(std::floor((s.lo.x - pad - g.x0) * g.invCell)), 0, g.nx - 1);
    ix1 = std::clamp(static_cast<int>(std::floor((s.hi.x + pad - g.x0) * g.invCell)), 0, g.nx - 1);
    iz0 = std::clamp(static_cast<int>(std::floor((s.lo.z - pad - g.z0) * g.invCell)), 0, g.nz - 1);
    iz1 = std::clamp(static_cast<int>(std::floor((s.hi.z + pad - g.z0) * g.invCell)), 0, g.nz - 1);
  };
  std::vector<uint32_t>& counts = g.start;
  counts.assign(static_cast<size_t>(g.nx * g.nz) + 1, 0);
  for (uint32_t i : fixed) {
    int ix0, ix1, iz0, iz1;
    cellRange(gShapes[i], ix0, ix1, iz0, iz1);
    for (int z = iz0; z <= iz1; ++z)
      for (int x = ix0; x <= ix1; ++x) ++counts[static_cast<size_t>(z * g.nx + x) + 1];
  }
  for (size_t i = 1; i < counts.size(); ++i) counts[i] += counts[i - 1];
  gCursor.assign(counts.begin(), counts.end());
  g.items.resize(counts.back());
  for (uint32_t i : fixed) {
    int ix0, ix1, iz0, iz1;
    cellRange(gShapes[i], ix0, ix1, iz0, iz1);
    for (int z = iz0; z <= iz1; ++z)
      for (int x = ix0; x <= ix1; ++x) g.items[gCursor[static_cast<size_t>(z * g.nx + x)]++] = i;
  }
  g.columns.resize(g.items.size());
  for (size_t k = 0; k < g.items.size(); ++k) {
    const Shape& s = gShapes[g.items[k]];
    Column& c = g.columns[k];
    c.cx = s.center.x;
    c.cy = s.center.y;
    c.cz = s.center.z;
    c.hx = s.half.x;
    c.hy = s.half.y;
    c.hz = s.half.z;
    c.layerBit = s.layer >= 0 && s.layer < 32 ? 1u << s.layer : 0u;
    c.shape = g.items[k];
    c.trigger = s.trigger;
    c.alignedBox = !s.sphere && s.aligned;
  }
}

void Sync() {
  std::erase_if(gColliders, [](const Ref<Collider>& r) { return !r; });
  gShapes.clear();
  gBodies.clear();
  gBodyShapes.clear();
  gBodyLayers = 0;
  gLayerChanges = GameObject::layerChanges();
  for (const Ref<Collider>& r : gColliders) {
    Collider* c = r.Get();
    if (!c->isActiveAndEnabled()) continue;
    const Transform& t = c->gameObject().transform();
    const uint64_t version = t.poseVersion();  // as of the pose read next
    const Shape s = MakeShape(*c);
    if (s.body) {
      gBodies.push_back(Body{&t, version});
      gBodyShapes.push_back(static_cast<uint32_t>(gShapes.size()));
      gBodyLayers |= 1u << s.layer;
    }
    gShapes.push_back(s);
  }
  gCandidatesKnown = false;
  BuildGrid();
  gDirty = false;
  ++gStaticRayVersion;
}

void SyncIfDirty() {
  if (gDirty) Sync();
}

// Re-reads the poses of the colliders that move with a body; the others stay as the
// last full sync read them. Their layers are read again only when some object's layer
// changed since the last read.
void SyncBodies() {
  gMoved.clear();
  if (gDirty) {
    Sync();
    return;
  }
  if (gLayerChanges != GameObject::layerChanges()) {
    gLayerChanges = GameObject::layerChanges();
    gBodyLayers = 0;
    for (size_t i = 0; i < gBodies.size(); ++i) {
      Shape& s = gShapes[gBodyShapes[i]];
      const int layer = gBodies[i].transform->gameObject().layer();
      if (s.layer != layer) {
        s.layer = layer;
        gCandidatesKnown = false;
      }
      gBodyLayers |= 1u << s.layer;
    }
  }
  // Placing a shape reads transforms and colliders only: the lists stay where they are.
  Shape* const shapes = gShapes.data();
  const uint32_t* const shapeOf = gBodyShapes.data();
  Body* const bodies = gBodies.data();
  const size_t count = gBodies.size();
  for (size_t i = 0; i < count; ++i) {
    // In place: the collider, its wake order and its body stay as the full sync found them.
    // A collider's own settings change only with a full sync, so a transform that has
    // not moved since the last read leaves its shape as it is.
    Body& b = bodies[i];
    const Transform& t = *b.transform;
    const uint64_t version = t.poseVersion();
    if (b.poseVersion == version) continue;
    // The collider's trigger flag and kind are as the full sync read them.
    Shape& s = shapes[shapeOf[i]];
    PlaceShape(s, *s.collider, t);
    b.poseVersion = version;
    gMoved.push_back(shapeOf[i]);
  }
}

bool HitsTriggers(QueryTriggerInteraction q) {
  return q == QueryTriggerInteraction::Collide || (q == QueryTriggerInteraction::UseGlobal && gQueriesHitTriggers);
}

bool Eligible(const Shape& s, int layerMask, bool triggers) {
  return LayerMask::Contains(layerMask, s.layer) && (triggers || !s.trigger);
}

// The ray (unit direction) against one shape: the entry distance in [0, maxDistance]
// and the surface normal there. A ray starting inside misses.
bool IntersectRay(const Shape& s, const glm::vec3& o, const glm::vec3& d, float maxDistance, float& t,
                  glm::vec3& normal) {
  if (s.capsule) return CapsuleGeometry::RayCapsule(o, d, s.bottom, s.top, s.radius, maxDistance, t, normal);
  if (s.sphere) {
    const glm::vec3 oc = o - s.center;
    const float c = glm::dot(oc, oc) - s.radius * s.radius;
    if (c < 0.0f) return false;
    const float b = glm::dot(oc, d);
    const float disc = b * b - c;
    if (!(disc >= 0.0f && b <= 0.0f)) return false;  // NaN poses never hit
    t = -b - std::sqrt(disc);
    if (t < 0.0f) t = 0.0f;
    if (!(t <= maxDistance)) return false;
    const glm::vec3 p = o + d * t;
    normal = s.radius > 0.0f ? (p - s.center) / s.radius : -d;
    return true;
  }
  if (s.mesh) return s.mesh->Raycast(o, d, maxDistance, t, normal);
  const glm::vec3 rel = o - s.center;
  float tNear = -std::numeric_limits<float>::infinity(), tFar = std::numeric_limits<float>::infinity();
  int nearAxis = -1;
  float nearSign = 0.0f;
  for (int i = 0; i < 3; ++i) {
    // Along world axes the projections are the coordinates themselves.
    const float oi = s.aligned ? rel[i] : glm::dot(rel, s.axis[i]);
    const float di = s.aligned ? d[i] : glm::dot(d, s.axis[i]);
    if (di == 0.0f) {
      if (oi < -s.half[i] || oi > s.half[i]) return false;
      continue;
    }
    const float inv = 1.0f / di;
    float t1 = (-s.half[i] - oi) * inv, t2 = (s.half[i] - oi) * inv;
    float sign = -1.0f;  // entering through the face facing -axis
    if (t1 > t2) {
      std::swap(t1, t2);
      sign = 1.0f;
    }
    if (t1 > tNear) {
      tNear = t1;
      nearAxis = i;
      nearSign = sign;
    }
    tFar = std::min(tFar, t2);
    if (tNear > tFar) return false;
  }
  if (nearAxis < 0 || !(tNear >= 0.0f && tNear <= maxDistance)) return false;  // inside, beyond, or NaN
  t = tNear;
  normal = s.axis[nearAxis] * nearSign;
  return true;
}

// IntersectRay's slab for a ray along a world axis and a box with world axes (the two
// zero-direction slabs reduce to their bounds checks): rel is the origin from the
// centre and dir the direction, both along the axis; the entry distance and the sign of
// the face entered, by the same operations.
bool AxisSlab(float rel, float half, float dir, float maxDistance, float& t, float& sign) {
  const float inv = 1.0f / dir;
  float t1 = (-half - rel) * inv, t2 = (half - rel) * inv;
  sign = -1.0f;
  if (t1 > t2) {
    std::swap(t1, t2);
    sign = 1.0f;
  }
  if (!(t1 > -std::numeric_limits<float>::infinity())) return false;  // no entry face
  if (t1 > std::min(std::numeric_limits<float>::infinity(), t2)) return false;
  if (!(t1 >= 0.0f && t1 <= maxDistance)) return false;  // inside, beyond, or NaN
  t = t1;
  return true;
}

// The nearest hit of one ray so far; equal distances keep the collider that woke first.
struct NearestHit {
  glm::vec3 o;
  glm::vec3 d;
  float maxDistance;
  bool found = false;
  float t = 0.0f;
  uint64_t order = 0;
  const Shape* shape = nullptr;
  glm::vec3 normal{0.0f};

  void Consider(const Shape& s) {
    float ts;
    glm::vec3 n;
    if (IntersectRay(s, o, d, maxDistance, ts, n)) Take(s, ts, n);
  }

  void Take(const Shape& s, float ts, const glm::vec3& n) {
    if (!found || ts < t || (ts == t && s.order < order)) {
      found = true;
      t = ts;
      order = s.order;
      shape = &s;
      normal = n;
    }
  }

  bool Finish(RaycastHit& hit) const {
    if (!found) return false;
    hit.point = o + d * t;
    hit.normal = normal;
    hit.distance = t;
    hit.collider = shape->collider;
    return true;
  }
};

bool UnitDirection(const glm::vec3& direction, glm::vec3& d) {
  // A unit step along one axis (the ground probes' straight down) is its own unit
  // vector: its length is exactly 1 and dividing by it changes nothing.
  const float ax = std::fabs(direction.x), ay = std::fabs(direction.y), az = std::fabs(direction.z);
  if ((ax == 1.0f && ay == 0.0f && az == 0.0f) || (ax == 0.0f && ay == 1.0f && az == 0.0f) ||
      (ax == 0.0f && ay == 0.0f && az == 1.0f)) {
    d = direction;
    return true;
  }
  const float len = glm::length(direction);
  if (!(len > 0.0f) || !std::isfinite(len)) return false;
  d = direction / len;
  return true;
}

// Slab test of the ray against the grid's x-z rectangle: the part [t0, t1] inside.
bool ClipToGrid(const glm::vec3& o, const glm::vec3& d, float maxDistance, float& t0, float& t1) {
  const float lo[2] = {gGrid.x0, gGrid.z0};
  const float hi[2] = {gGrid.x0 + gGrid.cell * static_cast<float>(gGrid.nx),
                       gGrid.z0 + gGrid.cell * static_cast<float>(gGrid.nz)};
  const float oo[2] = {o.x, o.z}, dd[2] = {d.x, d.z};
  t0 = 0.0f;
  t1 = maxDistance;
  for (int i = 0; i < 2; ++i) {
    if (dd[i] == 0.0f) {
      if (oo[i] < lo[i] || oo[i] > hi[i]) return false;
      continue;
    }
    float a = (lo[i] - oo[i]) / dd[i], b = (hi[i] - oo[i]) / dd[i];
    if (a > b) std::swap(a, b);
    t0 = std::max(t0, a);
    t1 = std::min(t1, b);
  }
  return t0 <= t1;
}

bool Selected(const Column& c, uint32_t layerMask, bool triggers) {
  return (c.layerBit & layerMask) != 0 && (triggers || !c.trigger);
}

// The general test, kept out of line so the short one below stays small.
[[gnu::noinline]] void ConsiderShape(NearestHit& nearest, const Shape& s) { nearest.Consider(s); }

// A ray straight up or down against one grid item: IntersectAxisRay along y on the
// packed record of a box with world axes, the general test for others.
inline void ConsiderAlignedColumn(NearestHit& nearest, const Column& c) {
  const glm::vec3& o = nearest.o;
  const float rx = o.x - c.cx, rz = o.z - c.cz;
  if (rx < -c.hx || rx > c.hx || rz < -c.hz || rz > c.hz) return;
  float t, sign;
  if (!AxisSlab(o.y - c.cy, c.hy, nearest.d.y, nearest.maxDistance, t, sign)) return;
  const Shape& s = gShapes[c.shape];
  nearest.Take(s, t, s.axis[1] * sign);
}
inline void ConsiderColumn(NearestHit& nearest, const Column& c) {
  if (c.alignedBox) return ConsiderAlignedColumn(nearest, c);
  ConsiderShape(nearest, gShapes[c.shape]);
}

// The GridChoice of the mask and trigger rule for the grid of now.
const GridChoice& ChooseOverGrid(uint32_t mask, bool triggers) {
  GridChoice& choice = gDownChoice;
  if (choice.build == gGridBuilds && choice.mask == mask && choice.triggers == triggers) return choice;
  choice = GridChoice{gGridBuilds, mask, triggers};
  const std::vector<Column>& columns = gGrid.columns;
  for (uint32_t k = 0; k < columns.size(); ++k) {
    if (!Selected(columns[k], mask, triggers)) continue;
    if (choice.shapes == 0) {
      choice.shapes = 1;
      choice.item = k;
    } else if (columns[k].shape != columns[choice.item].shape) {
      choice.shapes = 2;
      break;
    }
  }
  return choice;
}

// Rays straight down where the one shape they can hit is the box c with world axes:
// for each, OnGrid, ConsiderAlignedColumn and Finish by the same operations, on copies
// the compiler keeps in registers (the hits written could alias the globals). An origin
// off the grid misses, as the grid walk finds.
void CastDownOnBox(std::span<const glm::vec3> origins, std::span<RaycastHit> hits, float maxDistance, const Column& c) {
  const Grid& g = gGrid;
  const float x0 = g.x0, z0 = g.z0, invCell = g.invCell;
  const float nx = static_cast<float>(g.nx), nz = static_cast<float>(g.nz);
  const float cx = c.cx, cy = c.cy, cz = c.cz, hx = c.hx, hy = c.hy, hz = c.hz;
  const Shape& s = gShapes[c.shape];
  Collider* const collider = s.collider;
  const glm::vec3 down(0.0f, -1.0f, 0.0f);
  const glm::vec3 up = s.axis[1];
  const size_t count = std::min(origins.size(), hits.size());
  for (size_t i = 0; i < count; ++i) {
    const glm::vec3 o = origins[i];
    RaycastHit& hit = hits[i];
    const float gx = (o.x - x0) * invCell, gz = (o.z - z0) * invCell;
    const float rx = o.x - cx, rz = o.z - cz;
    float t, sign;
    if (!(gx >= 0.0f && gz >= 0.0f && gx <= nx && gz <= nz) || rx < -hx || rx > hx || rz < -hz || rz > hz ||
        !AxisSlab(o.y - cy, hy, down.y, maxDistance, t, sign)) {
      hit = RaycastHit{};
      continue;
    }
    hit.point = o + down * t;
    hit.normal = up * sign;
    hit.distance = t;
    hit.collider = collider;
  }
}

// Where a point lies on the (non-empty) grid in cells; false off it.
bool OnGrid(const glm::vec3& p, float& gx, float& gz) {
  const Grid& g = gGrid;
  gx = (p.x - g.x0) * g.invCell;
  gz = (p.z - g.z0) * g.invCell;
  return gx >= 0.0f && gz >= 0.0f && gx <= static_cast<float>(g.nx) && gz <= static_cast<float>(g.nz);
}
int CellX(float gx) { return std::min(static_cast<int>(gx), gGrid.nx - 1); }
int CellZ(float gz) { return std::min(static_cast<int>(gz), gGrid.nz - 1); }

// A new stamp for gStamp: shapes stamped with it were met by the current query.
uint32_t NextStamp() {
  if (++gRayId == 0) {
    std::fill(gStamp.begin(), gStamp.end(), 0);
    gRayId = 1;
  }
  return gRayId;
}

// A ray straight up or down stays in one cell: no walk, and no shape is met twice.
void WalkVertical(NearestHit& nearest, int layerMask, bool triggers) {
  const Grid& g = gGrid;
  float gx, gz;
  if (!OnGrid(nearest.o, gx, gz)) return;
  const size_t cellIndex = static_cast<size_t>(CellZ(gz) * g.nx + CellX(gx));
  const auto mask = static_cast<uint32_t>(layerMask);
  const Column* const columns = g.columns.data();
  for (uint32_t k = g.start[cellIndex], end = g.start[cellIndex + 1]; k < end; ++k)
    if (Selected(columns[k], mask, triggers)) ConsiderColumn(nearest, columns[k]);
}

// Walks the cells the ray crosses, nearest first, until a hit is nearer than the
// cells left.
void WalkGrid(NearestHit& nearest, int layerMask, bool triggers) {
  const Grid& g = gGrid;
  if (g.nx == 0) return;
  const glm::vec3& o = nearest.o;
  const glm::vec3& d = nearest.d;
  if (d.x == 0.0f && d.z == 0.0f) return WalkVertical(nearest, layerMask, triggers);
  float t0, t1;
  if (!ClipToGrid(o, d, nearest.maxDistance, t0, t1)) return;
  const uint32_t stamp = NextStamp();
  const glm::vec3 p = o + d * t0;
  int ix = std::clamp(static_cast<int>(std::floor((p.x - g.x0) * g.invCell)), 0, g.nx - 1);
  int iz = std::clamp(static_cast<int>(std::floor((p.z - g.z0) * g.invCell)), 0, g.nz - 1);
  const int stepX = d.x > 0.0f ? 1 : (d.x < 0.0f ? -1 : 0);
  const int stepZ = d.z > 0.0f ? 1 : (d.z < 0.0f ? -1 : 0);
  const float inf = std::numeric_limits<float>::infinity();
  // Ray distance at which the walk crosses into the next column or row.
  auto border = [&](float origin, float dir, float base, int index, int step) {
    if (step == 0) return inf;
    const float edge = base + g.cell * static_cast<float>(step > 0 ? index + 1 : index);
    return (edge - origin) / dir;
  };
  float nextX = border(o.x, d.x, g.x0, ix, stepX);
  float nextZ = border(o.z, d.z, g.z0, iz, stepZ);
  for (;;) {
    const size_t cellIndex = static_cast<size_t>(iz * g.nx + ix);
    for (uint32_t k = g.start[cellIndex]; k < g.start[cellIndex + 1]; ++k) {
      const uint32_t i = g.items[k];
      if (gStamp[i] == stamp) continue;
      gStamp[i] = stamp;
      const Shape& s = gShapes[i];
      if (Eligible(s, layerMask, triggers)) nearest.Consider(s);
    }
    const float exit = std::min({nextX, nextZ, t1});
    // Shapes not yet tested lie in cells the ray reaches beyond exit.
    if (nearest.found && nearest.t < exit) break;
    if (exit >= t1) break;
    if (nextX < nextZ) {
      ix += stepX;
      nextX += g.cell / std::fabs(d.x);
    } else {
      iz += stepZ;
      nextZ += g.cell / std::fabs(d.z);
    }
    if (ix < 0 || ix >= g.nx || iz < 0 || iz >= g.nz) break;
  }
}

// The moving colliders are outside the grid: each ray tests them all, unless the
// mask leaves out all their layers (a ground probe past the pawns).
bool MaskSeesBodies(int layerMask) { return (gBodyLayers & static_cast<uint32_t>(layerMask)) != 0; }
void ConsiderBodies(NearestHit& nearest, int layerMask, bool triggers) {
  for (const uint32_t shape : gBodyShapes)
    if (Eligible(gShapes[shape], layerMask, triggers)) nearest.Consider(gShapes[shape]);
}

bool RaycastGrid(const glm::vec3& o, const glm::vec3& d, float maxDistance, int layerMask, bool triggers,
                 RaycastHit& hit) {
  NearestHit nearest{o, d, maxDistance};
  WalkGrid(nearest, layerMask, triggers);
  if (MaskSeesBodies(layerMask)) ConsiderBodies(nearest, layerMask, triggers);
  return nearest.Finish(hit);
}

float Dot(const glm::vec3& a, const glm::vec3& b) { return glm::dot(a, b); }

// Separating-axis test of two oriented boxes; touching faces overlap.
bool BoxesOverlap(const Shape& a, const Shape& b) {
  float r[3][3], absR[3][3];
  const glm::vec3 t3 = b.center - a.center;
  const float t[3] = {Dot(t3, a.axis[0]), Dot(t3, a.axis[1]), Dot(t3, a.axis[2])};
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) {
      r[i][j] = Dot(a.axis[i], b.axis[j]);
      absR[i][j] = std::fabs(r[i][j]) + 1e-6f;  // near-parallel edges give no false separation
    }
  for (int i = 0; i < 3; ++i) {
    const float rb = b.half[0] * absR[i][0] + b.half[1] * absR[i][1] + b.half[2] * absR[i][2];
    if (std::fabs(t[i]) > a.half[i] + rb) return false;
  }
  for (int j = 0; j < 3; ++j) {
    const float ra = a.half[0] * absR[0][j] + a.half[1] * absR[1][j] + a.half[2] * absR[2][j];
    const float tj = t[0] * r[0][j] + t[1] * r[1][j] + t[2] * r[2][j];
    if (std::fabs(tj) > ra + b.half[j]) return false;
  }
  for (int i = 0; i < 3; ++i) {
    const int i1 = (i + 1) % 3, i2 = (i + 2) % 3;
    for (int j = 0; j < 3; ++j) {
      const int j1 = (j + 1) % 3, j2 = (j + 2) % 3;
      const float ra = a.half[i1] * absR[i2][j] + a.half[i2] * absR[i1][j];
      const float rb = b.half[j1] * absR[i][j2] + b.half[j2] * absR[i][j1];
      const float tl = t[i2] * r[i1][j] - t[i1] * r[i2][j];
      if (std::fabs(tl) > ra + rb) return false;
    }
  }
  return true;
}

bool SphereBoxOverlap(const Shape& sphere, const Shape& box) {
  const glm::vec3 rel = sphere.center - box.center;
  float dist2 = 0.0f;
  for (int i = 0; i < 3; ++i) {
    const float v = Dot(rel, box.axis[i]);
    const float excess = std::fabs(v) - box.half[i];
    if (excess > 0.0f) dist2 += excess * excess;
  }
  return dist2 <= sphere.radius * sphere.radius;
}

// A capsule against a sphere, a box or another capsule; touching counts.
bool CapsuleOverlap(const Shape& capsule, const Shape& other) {
  using namespace CapsuleGeometry;
  const glm::vec3 seg = capsule.top - capsule.bottom;
  if (other.capsule) {
    float s = 0.0f, t = 0.0f;
    ClosestSegmentSegment(capsule.bottom, capsule.top, other.bottom, other.top, s, t);
    const glm::vec3 d = capsule.bottom + seg * s - (other.bottom + (other.top - other.bottom) * t);
    const float r = capsule.radius + other.radius;
    return Dot(d, d) <= r * r;
  }
  if (other.sphere) {
    const glm::vec3 d =
        capsule.bottom + seg * ClosestOnSegment(capsule.bottom, capsule.top, other.center) - other.center;
    const float r = capsule.radius + other.radius;
    return Dot(d, d) <= r * r;
  }
  const glm::vec3 p =
      capsule.bottom + seg * ClosestOnSegmentToBox(capsule.bottom, capsule.top, other.center, other.axis, other.half);
  const glm::vec3 d = p - ClosestOnBox(p, other.center, other.axis, other.half);
  return Dot(d, d) <= capsule.radius * capsule.radius;
}

bool BoundsOverlap(const Shape& a, const Shape& b) {
  return a.lo.x <= b.hi.x && b.lo.x <= a.hi.x && a.lo.y <= b.hi.y && b.lo.y <= a.hi.y && a.lo.z <= b.hi.z &&
         b.lo.z <= a.hi.z;
}

// The exact test, for shapes whose bounds overlap. Meshes answer ray casts only.
bool ShapesOverlapWithinBounds(const Shape& a, const Shape& b) {
  if (a.mesh || b.mesh) return false;
  if (a.capsule || b.capsule) return CapsuleOverlap(a.capsule ? a : b, a.capsule ? b : a);
  if (a.sphere && b.sphere) {
    const glm::vec3 d = a.center - b.center;
    const float r = a.radius + b.radius;
    return Dot(d, d) <= r * r;
  }
  if (a.sphere) return SphereBoxOverlap(a, b);
  if (b.sphere) return SphereBoxOverlap(b, a);
  return BoxesOverlap(a, b);
}

bool ShapesOverlap(const Shape& a, const Shape& b) { return BoundsOverlap(a, b) && ShapesOverlapWithinBounds(a, b); }

std::vector<Collider*> Overlap(const Shape& probe, int layerMask, QueryTriggerInteraction q) {
  SyncIfDirty();
  const bool triggers = HitsTriggers(q);
  std::vector<Collider*> out;
  for (const Shape& s : gShapes)
    if (Eligible(s, layerMask, triggers) && ShapesOverlap(probe, s)) out.push_back(s.collider);
  return out;
}

// Four-lane vectors, and masks of them (all ones or 0 a lane, as comparisons give).
using F4 = float __attribute__((vector_size(16)));
using I4 = int32_t __attribute__((vector_size(16)));
constexpr float kInf = std::numeric_limits<float>::infinity();

// Four floats of a shape's record from the first-th of its bounds on (lo, then hi, then
// the layer's bits).
F4 BoundsFloats(const Shape& s, size_t first) {
  F4 v;
  std::memcpy(&v, reinterpret_cast<const char*>(&s) + offsetof(Shape, lo) + first * sizeof(float), sizeof v);
  return v;
}

// Whether the first three lanes of the mask are set.
bool FirstThreeLanes(I4 mask) {
#if defined(__SSE__)
  return (_mm_movemask_ps(reinterpret_cast<__m128>(mask)) & 0x7) == 0x7;
#else
  return (mask[0] & mask[1] & mask[2]) != 0;
#endif
}

// Whether the pair's shapes touch: BoundsOverlap(body, other) as one branch, then the
// exact test. The lows of each (with the high x) against the highs of the other (with
// the float after them) compare lane by lane; the fourth lanes are not looked at.
uint8_t CandidateTouches(const char* shapes, const Candidate& c) {
  const Shape& body = *reinterpret_cast<const Shape*>(shapes + c.body);
  const Shape& other = *reinterpret_cast<const Shape*>(shapes + c.other);
  const I4 lowsBelow =
      (BoundsFloats(other, 0) <= BoundsFloats(body, 3)) & (BoundsFloats(body, 0) <= BoundsFloats(other, 3));
  return FirstThreeLanes(lowsBelow) && ShapesOverlapWithinBounds(body, other);
}

// Lists the pairs of shapes that may report (gCandidates) and the pairs of each shape
// (gShapeCandidateStart, gShapeCandidates), and tests every pair. Of two bodies the one
// that woke first is tested as the body, of a body and a shape without one the body:
// the exact box test is not symmetric to the last bit, so the sides keep those roles.
void ListCandidates() {
  gCandidates.clear();
  const auto count = static_cast<uint32_t>(gShapes.size());
  for (uint32_t k = 0; k < count; ++k) {
    if (!gShapes[k].body) continue;
    for (uint32_t o = 0; o < count; ++o) {
      if (o == k) continue;
      const uint32_t i = std::min(k, o), j = std::max(k, o);
      const Shape& a = gShapes[i];
      const Shape& b = gShapes[j];
      if ((a.body ? i : j) != k) continue;  // the pair's body is the other one
      if ((a.trigger || b.trigger) && LayersMeet(a.layer, b.layer))
        gCandidates.push_back(
            Candidate{static_cast<uint32_t>(k * sizeof(Shape)), static_cast<uint32_t>(o * sizeof(Shape))});
    }
  }
  std::vector<uint32_t>& start = gShapeCandidateStart;
  start.assign(static_cast<size_t>(count) + 1, 0);
  for (const Candidate& c : gCandidates) {
    ++start[c.body / sizeof(Shape) + 1];
    ++start[c.other / sizeof(Shape) + 1];
  }
  for (size_t i = 1; i < start.size(); ++i) start[i] += start[i - 1];
  gCursor.assign(start.begin(), start.end() - 1);
  gShapeCandidates.resize(start.back());
  gCandidateTouches.resize(gCandidates.size());
  const char* const bytes = reinterpret_cast<const char*>(gShapes.data());
  for (uint32_t n = 0; n < gCandidates.size(); ++n) {
    const Candidate& c = gCandidates[n];
    gShapeCandidates[gCursor[c.body / sizeof(Shape)]++] = Link{c, n};
    gShapeCandidates[gCursor[c.other / sizeof(Shape)]++] = Link{c, n};
    gCandidateTouches[n] = CandidateTouches(bytes, c);
  }
  gCandidatesKnown = true;
}

// Tests again the pairs of the shapes this step placed anew (all of them when the pairs
// are listed anew); whether any pair's answer may have changed.
bool RetestCandidates() {
  if (!gCandidatesKnown) {
    ListCandidates();
    return true;
  }
  const char* const bytes = reinterpret_cast<const char*>(gShapes.data());
  const uint32_t* const start = gShapeCandidateStart.data();
  const Link* const links = gShapeCandidates.data();
  uint8_t* const touches = gCandidateTouches.data();
  uint8_t changed = 0;
  for (const uint32_t shape : gMoved)
    for (uint32_t k = start[shape], end = start[shape + 1]; k < end; ++k) {
      const Link& link = links[k];
      const uint8_t now = CandidateTouches(bytes, link.pair);
      changed |= now ^ touches[link.index];
      touches[link.index] = now;
    }
  return changed != 0;
}

// The touching pairs, each once, in candidate order, the shape that woke first as first.
void ListTouchingPairs(std::vector<Touch>& out) {
  const char* const bytes = reinterpret_cast<const char*>(gShapes.data());
  for (size_t n = 0; n < gCandidates.size(); ++n) {
    if (!gCandidateTouches[n]) continue;
    const Candidate& c = gCandidates[n];
    const bool bodyFirst = c.body < c.other;  // in wake order
    const Shape& one = *reinterpret_cast<const Shape*>(bytes + (bodyFirst ? c.body : c.other));
    const Shape& two = *reinterpret_cast<const Shape*>(bytes + (bodyFirst ? c.other : c.body));
    out.push_back(Touch{one.order, two.order, one.collider, two.collider});
  }
}

// Calls the hook on every component of the collider's object; the component list is
// read first so a handler adding components does not disturb the walk.
template <class Fn>
void Deliver(Collider& to, Collider& other, Fn&& fn) {
  const Ref<Collider> otherRef(&other);
  // The components of now, pushed on a buffer kept between calls (a handler's own
  // delivery stacks above them) and popped when done.
  static std::vector<Component*> receivers;
  const size_t base = receivers.size();
  struct Pop {
    size_t base;
    ~Pop() { receivers.resize(base); }
  } pop{base};
  to.gameObject().ForEachComponent([](Component* c) { receivers.push_back(c); });
  const size_t end = receivers.size();
  for (size_t i = base; i < end; ++i) {
    Ref<Component> ref(receivers[i]);
    if (!ref || !otherRef) continue;
    RunContained([&] { fn(*ref.Get(), *otherRef.Get()); },
                 [&] { return "trigger handler on " + ref->gameObject().Path(); });
  }
}

}  // namespace

bool Physics::Raycast(const glm::vec3& origin, const glm::vec3& direction, RaycastHit& hit, float maxDistance,
                      int layerMask, QueryTriggerInteraction triggers) {
  SyncIfDirty();
  // Straight down or up (the ground probes) is its own unit vector, as UnitDirection
  // finds; checked here first to spare the call.
  glm::vec3 d = direction;
  const bool vertical = direction.x == 0.0f && direction.z == 0.0f && std::fabs(direction.y) == 1.0f;
  if ((!vertical && !UnitDirection(direction, d)) || !(maxDistance >= 0.0f)) return false;
  return RaycastGrid(origin, d, maxDistance, layerMask, HitsTriggers(triggers), hit);
}

void Physics::RaycastDown(std::span<const glm::vec3> origins, std::span<RaycastHit> hits, float maxDistance,
                          int layerMask, QueryTriggerInteraction triggers) {
  const size_t count = std::min(origins.size(), hits.size());
  if (count == 0) return;  // no query, no sync: as no call to Raycast
  SyncIfDirty();
  const glm::vec3 down(0.0f, -1.0f, 0.0f);
  const bool withTriggers = HitsTriggers(triggers);
  const bool bodies = MaskSeesBodies(layerMask);
  const Grid& g = gGrid;
  // Over a grid where the mask and the trigger rule let through a single shape, a box
  // with world axes (the battle's floor), or none, with no moving collider on the
  // mask's layers: each ray tests just that box, as the block below would.
  if (!bodies && maxDistance >= 0.0f) {
    const GridChoice& choice = ChooseOverGrid(static_cast<uint32_t>(layerMask), withTriggers);
    if (choice.shapes == 0) {
      std::fill_n(hits.begin(), count, RaycastHit{});
      return;
    }
    if (choice.shapes == 1 && g.columns[choice.item].alignedBox) {
      CastDownOnBox(origins.first(count), hits, maxDistance, g.columns[choice.item]);
      return;
    }
  }
  // The cells under the origins on the grid make one block. Its items that the mask
  // and the trigger rule let through, each once, hold every shape a ray over the block
  // can hit (the grid gives the answer of the test of every shape), so each ray tests
  // just those. A block of more cells than rays is walked ray by ray instead.
  std::vector<uint32_t>& shared = gProbeItems;
  shared.clear();
  bool perRay = false, allOnGrid = true, allAligned = true;
  if (g.nx != 0) {
    float gx0 = kInfinity, gx1 = -kInfinity, gz0 = kInfinity, gz1 = -kInfinity;
    for (size_t i = 0; i < count; ++i) {
      float gx, gz;
      if (!OnGrid(origins[i], gx, gz)) {
        allOnGrid = false;
        continue;
      }
      gx0 = std::min(gx0, gx);
      gx1 = std::max(gx1, gx);
      gz0 = std::min(gz0, gz);
      gz1 = std::max(gz1, gz);
    }
    if (gx0 <= gx1) {
      const int ix0 = CellX(gx0), ix1 = CellX(gx1), iz0 = CellZ(gz0), iz1 = CellZ(gz1);
      perRay = static_cast<size_t>(ix1 - ix0 + 1) * static_cast<size_t>(iz1 - iz0 + 1) > count;
      if (!perRay) {
        const uint32_t stamp = NextStamp();
        const auto mask = static_cast<uint32_t>(layerMask);
        for (int z = iz0; z <= iz1; ++z)
          for (int x = ix0; x <= ix1; ++x) {
            const size_t cellIndex = static_cast<size_t>(z * g.nx + x);
            for (uint32_t k = g.start[cellIndex]; k < g.start[cellIndex + 1]; ++k) {
              const Column& c = g.columns[k];
              if (gStamp[c.shape] == stamp) continue;
              gStamp[c.shape] = stamp;
              if (!Selected(c, mask, withTriggers)) continue;
              shared.push_back(k);
              allAligned = allAligned && c.alignedBox;
            }
          }
      }
    }
  }
  // The common case (ground probes over boxes with world axes, the pawns' layers left
  // out): the short test alone, on values the compiler keeps in registers.
  if (!perRay && !bodies && allOnGrid && allAligned && maxDistance >= 0.0f) {
    for (size_t i = 0; i < count; ++i) {
      NearestHit nearest{origins[i], down, maxDistance};
      for (uint32_t k : shared) ConsiderAlignedColumn(nearest, g.columns[k]);
      hits[i] = RaycastHit{};
      nearest.Finish(hits[i]);
    }
    return;
  }
  for (size_t i = 0; i < count; ++i) {
    hits[i] = RaycastHit{};
    if (!(maxDistance >= 0.0f)) continue;
    // RaycastGrid's steps for a ray straight down.
    NearestHit nearest{origins[i], down, maxDistance};
    float gx, gz;
    if (perRay) {
      WalkVertical(nearest, layerMask, withTriggers);
    } else if (!shared.empty() && OnGrid(origins[i], gx, gz)) {
      for (uint32_t k : shared) ConsiderColumn(nearest, g.columns[k]);
    }
    if (bodies) ConsiderBodies(nearest, layerMask, withTriggers);
    nearest.Finish(hits[i]);
  }
}

uint64_t Physics::RayVersion(int layerMask) {
  SyncIfDirty();
  return MaskSeesBodies(layerMask) ? 0 : gStaticRayVersion;
}

bool Physics::RaycastUnaccelerated(const glm::vec3& origin, const glm::vec3& direction, RaycastHit& hit,
                                   float maxDistance, int layerMask, QueryTriggerInteraction triggers) {
  SyncIfDirty();
  glm::vec3 d;
  if (!UnitDirection(direction, d) || !(maxDistance >= 0.0f)) return false;
  const bool withTriggers = HitsTriggers(triggers);
  NearestHit nearest{origin, d, maxDistance};
  for (const Shape& s : gShapes)
    if (Eligible(s, layerMask, withTriggers)) nearest.Consider(s);
  return nearest.Finish(hit);
}

std::vector<RaycastHit> Physics::RaycastAll(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                                            int layerMask, QueryTriggerInteraction triggers) {
  SyncIfDirty();
  std::vector<RaycastHit> hits;
  glm::vec3 d;
  if (!UnitDirection(direction, d) || !(maxDistance >= 0.0f)) return hits;
  const bool withTriggers = HitsTriggers(triggers);
  for (const Shape& s : gShapes) {
    float t;
    glm::vec3 n;
    if (!Eligible(s, layerMask, withTriggers) || !IntersectRay(s, origin, d, maxDistance, t, n)) continue;
    hits.push_back(RaycastHit{origin + d * t, n, t, s.collider});
  }
  // Shapes are in wake order, so a stable sort keeps it for equal distances.
  std::stable_sort(hits.begin(), hits.end(),
                   [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
  return hits;
}

std::vector<Collider*> Physics::OverlapSphere(const glm::vec3& center, float radius, int layerMask,
                                              QueryTriggerInteraction triggers) {
  Shape probe;
  probe.sphere = true;
  probe.center = center;
  probe.radius = std::fabs(radius);
  probe.lo = center - glm::vec3(probe.radius);
  probe.hi = center + glm::vec3(probe.radius);
  return Overlap(probe, layerMask, triggers);
}

std::vector<Collider*> Physics::OverlapBox(const glm::vec3& center, const glm::vec3& halfExtents,
                                           const glm::quat& orientation, int layerMask,
                                           QueryTriggerInteraction triggers) {
  Shape probe;
  probe.center = center;
  probe.half = glm::abs(halfExtents);
  glm::vec3 extent(0.0f);
  for (int i = 0; i < 3; ++i) {
    glm::vec3 unit(0.0f);
    unit[i] = 1.0f;
    probe.axis[i] = glm::normalize(orientation * unit);
    extent += glm::abs(probe.axis[i]) * probe.half[i];
  }
  probe.lo = center - extent;
  probe.hi = center + extent;
  return Overlap(probe, layerMask, triggers);
}

bool Physics::queriesHitTriggers() { return gQueriesHitTriggers; }
void Physics::SetQueriesHitTriggers(bool hit) {
  if (hit != gQueriesHitTriggers) ++gStaticRayVersion;
  gQueriesHitTriggers = hit;
}

void Physics::IgnoreLayerCollision(int layer1, int layer2, bool ignore) {
  if (layer1 < 0 || layer1 >= 32 || layer2 < 0 || layer2 >= 32) return;
  auto set = [ignore](int a, int b) {
    uint32_t& meets = gLayerMeets[static_cast<size_t>(a)];
    meets = ignore ? meets & ~(1u << b) : meets | (1u << b);
  };
  gCandidatesKnown = false;
  set(layer1, layer2);
  set(layer2, layer1);
}

bool Physics::GetIgnoreLayerCollision(int layer1, int layer2) { return !LayersMeet(layer1, layer2); }

void Physics::SyncTransforms() { Sync(); }

void Physics::CapsuleContacts(const glm::vec3& bottom, const glm::vec3& top, float radius, float margin, int layer,
                              const GameObject* ignore, std::vector<CapsuleContact>& out) {
  using namespace CapsuleGeometry;
  SyncIfDirty();
  out.clear();
  const float reach = radius + std::max(margin, 0.0f);
  const glm::vec3 lo = glm::min(bottom, top) - glm::vec3(reach), hi = glm::max(bottom, top) + glm::vec3(reach);
  const glm::vec3 seg = top - bottom;
  constexpr float kTiny = 1e-6f;
  static std::vector<MeshColliderShape::Face> faces;
  auto add = [&](const glm::vec3& normal, float depth, Collider* collider) {
    if (depth >= -margin) out.push_back(CapsuleContact{normal, depth, collider});
  };
  for (const Shape& s : gShapes) {
    if (s.trigger || s.capsule || !LayersMeet(layer, s.layer)) continue;
    // Bounds that are not finite (a mesh with no triangles) fail the test.
    if (!(s.lo.x <= hi.x && lo.x <= s.hi.x && s.lo.y <= hi.y && lo.y <= s.hi.y && s.lo.z <= hi.z && lo.z <= s.hi.z))
      continue;
    if (ignore && s.collider->gameObject().IsChildOf(*ignore)) continue;
    if (s.mesh) {
      faces.clear();
      s.mesh->FacesNear(lo, hi, faces);
      for (const MeshColliderShape::Face& f : faces) {
        glm::vec3 onSegment, onFace;
        ClosestSegmentTriangle(bottom, top, f.a, f.b, f.c, onSegment, onFace);
        const glm::vec3 d = onSegment - onFace;
        const float dist = glm::length(d);
        if (dist > kTiny) {
          // Faces are one-sided: a capsule behind one passes.
          if (glm::dot(onSegment - f.a, f.normal) < 0.0f) continue;
          add(d / dist, radius - dist, s.collider);
        } else {
          const float behind = std::min(glm::dot(bottom - f.a, f.normal), glm::dot(top - f.a, f.normal));
          add(f.normal, radius + std::max(-behind, 0.0f), s.collider);
        }
      }
    } else if (s.sphere) {
      const glm::vec3 d = bottom + seg * ClosestOnSegment(bottom, top, s.center) - s.center;
      const float dist = glm::length(d);
      add(dist > kTiny ? d / dist : glm::vec3(0.0f, 1.0f, 0.0f), radius + s.radius - dist, s.collider);
    } else {
      const glm::vec3 q = bottom + seg * ClosestOnSegmentToBox(bottom, top, s.center, s.axis, s.half);
      const glm::vec3 d = q - ClosestOnBox(q, s.center, s.axis, s.half);
      const float dist = glm::length(d);
      if (dist > kTiny) {
        add(d / dist, radius - dist, s.collider);
        continue;
      }
      // Inside: out through the nearest face.
      const glm::vec3 rel = q - s.center;
      int axis = 0;
      float exit = 0.0f, sign = 1.0f;
      for (int i = 0; i < 3; ++i) {
        const float l = glm::dot(rel, s.axis[i]);
        const float e = s.half[i] - std::fabs(l);
        if (i == 0 || e < exit) {
          axis = i;
          exit = e;
          sign = l >= 0.0f ? 1.0f : -1.0f;
        }
      }
      add(s.axis[axis] * sign, radius + exit, s.collider);
    }
  }
}

// Out of line: most steps change no pair and skip it.
[[gnu::noinline]] void Physics::ReportPairs() {
  std::vector<Touch>& now = gStep.touching;
  std::vector<Pair>& next = gStep.next;
  std::vector<Pair>& ended = gStep.ended;
  std::vector<Pair>& began = gStep.began;
  now.clear();
  next.clear();
  ended.clear();
  began.clear();
  ListTouchingPairs(now);
  std::sort(now.begin(), now.end());
  // Pairs of the last pass that still touch keep their handles; those that stopped
  // touching end, and those found now begin with handles taken now.
  auto old = gPairs.begin();
  for (const Touch& t : now) {
    for (; old != gPairs.end() && (old->oa != t.oa ? old->oa < t.oa : old->ob < t.ob); ++old) ended.push_back(*old);
    if (old != gPairs.end() && old->oa == t.oa && old->ob == t.ob) {
      next.push_back(*old++);
    } else {
      began.push_back(Pair{Ref<Collider>(t.a), Ref<Collider>(t.b), t.oa, t.ob});
      next.push_back(began.back());
    }
  }
  ended.insert(ended.end(), old, gPairs.end());
  gPairs.swap(next);

  auto live = [](const Ref<Collider>& r) { return r && r->isActiveAndEnabled(); };
  for (const Pair& p : ended) {
    // A side that was switched off or destroyed ends the pair silently.
    if (!live(p.a) || !live(p.b)) continue;
    Deliver(*p.a, *p.b, [](Component& c, Collider& o) { c.OnTriggerExit(o); });
    if (live(p.a) && live(p.b)) Deliver(*p.b, *p.a, [](Component& c, Collider& o) { c.OnTriggerExit(o); });
  }
  for (const Pair& p : began) {
    if (!live(p.a) || !live(p.b)) continue;
    Deliver(*p.a, *p.b, [](Component& c, Collider& o) { c.OnTriggerEnter(o); });
    if (live(p.a) && live(p.b)) Deliver(*p.b, *p.a, [](Component& c, Collider& o) { c.OnTriggerEnter(o); });
  }
}

void Physics::Simulate() {
  SyncBodies();
  // With every pair's answer as the last pass found it, the pairs touching are the last
  // pass's: nothing ends or begins.
  if (RetestCandidates()) ReportPairs();
}

void Physics::Reset() {
  gColliders.clear();
  gShapes.clear();
  gBodies.clear();
  gBodyShapes.clear();
  gMoved.clear();
  gCandidates.clear();
  gCandidateTouches.clear();
  gShapeCandidateStart.clear();
  gShapeCandidates.clear();
  gCandidatesKnown = false;
  gBodyLayers = 0;
  gPairs.clear();
  ClearGrid();
  gStamp.clear();
  gFixed.clear();
  gProbeItems.clear();
  gRayId = 0;
  gNextOrder = 1;
  gDirty = true;
  gQueriesHitTriggers = true;
  ++gStaticRayVersion;
}

void Physics::Add(Collider& collider) {
  collider.mOrder = gNextOrder++;
  gColliders.emplace_back(&collider);
  gDirty = true;
}

void Physics::MarkDirty() { gDirty = true; }
