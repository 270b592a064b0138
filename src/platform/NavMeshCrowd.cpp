#include "platform/NavMeshCrowd.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>

#if defined(__SSE__)
#include <xmmintrin.h>
#endif

#include <DetourPathCorridor.h>
#include <glm/geometric.hpp>

#include "platform/NavMeshData.h"
#include "platform/VectorMath.h"

using namespace NavCrowd;

namespace {

using CrowdSlot = NavMeshCrowd::Slot;
static_assert(offsetof(CrowdSlot, flatY) + sizeof(float) <= 192, "a standing slot's fields fill three cache lines");
static_assert(offsetof(CrowdSlot, agent) <= 256, "a step's fields of a slot fill four cache lines at most");

unsigned short FreeFlag(const dtNavMesh& mesh) {
  unsigned used = 0;
  for (int i = 0; i < mesh.getMaxTiles(); ++i) {
    const dtMeshTile* tile = mesh.getTile(i);
    if (!tile || !tile->header) continue;
    for (int p = 0; p < tile->header->polyCount; ++p) used |= tile->polys[p].flags;
  }
  for (unsigned bit = 0x8000; bit; bit >>= 1)
    if (!(used & bit)) return static_cast<unsigned short>(bit);
  return 0;
}

// The square root as std::sqrt gives it, without the library call std::sqrt keeps for
// errno on a negative argument (the instruction's result is the same).
float Sqrt(float x) {
#if defined(__SSE__)
  return _mm_cvtss_f32(_mm_sqrt_ss(_mm_set_ss(x)));
#else
  return std::sqrt(x);
#endif
}
// glm::length, through Sqrt.
template <class V>
float Length(const V& v) {
  return Sqrt(glm::dot(v, v));
}
float Flat(const glm::vec3& v) { return Sqrt(v.x * v.x + v.z * v.z); }

// Four-lane vectors, and masks of them (all ones or 0 a lane, as comparisons give).
using F4 = float __attribute__((vector_size(16)));
using I4 = int32_t __attribute__((vector_size(16)));
using I8x4 = int8_t __attribute__((vector_size(4)));

F4 Splat(float x) { return F4{x, x, x, x}; }
F4 Load(const float* p) {
  F4 v;
  std::memcpy(&v, p, sizeof v);
  return v;
}
F4 Select(I4 mask, F4 yes, F4 no) { return mask ? yes : no; }
bool AnyLane(I4 mask) {
#if defined(__SSE__)
  return _mm_movemask_ps(reinterpret_cast<__m128>(mask)) != 0;
#else
  return (mask[0] | mask[1] | mask[2] | mask[3]) != 0;
#endif
}
F4 Sqrt(F4 x) {
#if defined(__SSE__)
  return _mm_sqrt_ps(x);
#else
  return F4{std::sqrt(x[0]), std::sqrt(x[1]), std::sqrt(x[2]), std::sqrt(x[3])};
#endif
}

// Caches the outline and flatness of the polygon under the slot.
void CachePolygon(const NavMeshCrowd& c, CrowdSlot& s) {
  s.cachedRef = s.ref;
  s.cachedVerts = 0;
  const dtMeshTile* tile = nullptr;
  const dtPoly* poly = nullptr;
  if (dtStatusFailed(c.data->mesh().getTileAndPolyByRef(s.ref, &tile, &poly)) || poly->getType() != DT_POLYTYPE_GROUND)
    return;
  s.cachedVerts = poly->vertCount;
  const float y = tile->verts[poly->verts[0] * 3 + 1];
  bool flat = true;
  for (int i = 0; i < poly->vertCount; ++i) {
    const float* v = &tile->verts[poly->verts[i] * 3];
    s.polyX[i] = v[0];
    s.polyZ[i] = v[2];
    flat = flat && v[1] == y;
  }
  // The detail mesh's own vertices follow the ground inside the polygon.
  const dtPolyDetail& detail = tile->detailMeshes[poly - tile->polys];
  for (unsigned i = 0; i < detail.vertCount; ++i) flat = flat && tile->detailVerts[(detail.vertBase + i) * 3 + 1] == y;
  s.flat = flat;
  s.flatY = y;
}

// Strictly inside the cached polygon (xz), so a move there needs no mesh query: the
// cross products of all its edges with the point are non-zero and of one sign. Up to six
// edges in two four-lane passes, over vertices 0-3 and 2-5.
static_assert(DT_VERTS_PER_POLYGON == 6, "a polygon's edges fill the lanes of two passes");
bool InsideCachedPolygon(const CrowdSlot& s, float x, float z) {
  if (s.cachedRef != s.ref || s.cachedVerts < 3) return false;
  const int n = s.cachedVerts;
  const F4 x0 = Load(&s.polyX[0]), z0 = Load(&s.polyZ[0]);
  F4 px0 = __builtin_shufflevector(x0, x0, 0, 0, 1, 2), pz0 = __builtin_shufflevector(z0, z0, 0, 0, 1, 2);
  px0[0] = s.polyX[n - 1];
  pz0[0] = s.polyZ[n - 1];
  const F4 x1 = Load(&s.polyX[2]), z1 = Load(&s.polyZ[2]);
  const F4 px1 = Load(&s.polyX[1]), pz1 = Load(&s.polyZ[1]);
  const F4 c0 = (x0 - px0) * (z - pz0) - (z0 - pz0) * (x - px0);
  const F4 c1 = (x1 - px1) * (z - pz1) - (z1 - pz1) * (x - px1);
  const I4 in0 = I4{0, 1, 2, 3} < n, in1 = I4{2, 3, 4, 5} < n;
  const I4 zero = ((c0 == 0.0f) & in0) | ((c1 == 0.0f) & in1);
  const I4 above = ((c0 > 0.0f) & in0) | ((c1 > 0.0f) & in1);
  const I4 notAbove = (~(c0 > 0.0f) & in0) | (~(c1 > 0.0f) & in1);
  return !AnyLane(zero) && !(AnyLane(above) && AnyLane(notAbove));
}

float HeightAt(const NavMeshCrowd& c, const CrowdSlot& s, const glm::vec3& p) {
  if (s.cachedRef == s.ref && s.cachedVerts > 0 && s.flat) return s.flatY;
  float h = p.y;
  const float pos[3] = {p.x, p.y, p.z};
  if (dtStatusFailed(c.query->getPolyHeight(s.ref, pos, &h))) return p.y;
  return h;
}

void RefreshCorners(const NavMeshCrowd& c, CrowdSlot& s) {
  float verts[kMaxCorners * 3];
  unsigned char flags[kMaxCorners];
  int count = 0;
  const float start[3] = {s.pos.x, s.pos.y, s.pos.z};
  const float end[3] = {s.target.x, s.target.y, s.target.z};
  s.cornersDirty = false;
  s.corner = 0;
  s.lineStart = s.pos;
  if (dtStatusFailed(
          c.query->findStraightPath(start, end, s.path, s.pathCount, verts, flags, nullptr, &count, kMaxCorners)) ||
      count == 0) {
    s.cornerCount = 1;
    s.corners[0].pos = s.target;
    s.cornersReachEnd = true;
  } else {
    // The first vertex is the start itself.
    s.cornerCount = 0;
    for (int i = count > 1 ? 1 : 0; i < count; ++i)
      s.corners[s.cornerCount++].pos = glm::vec3(verts[i * 3], verts[i * 3 + 1], verts[i * 3 + 2]);
    s.cornersReachEnd = (flags[count - 1] & DT_STRAIGHTPATH_END) != 0;
  }
  s.corners[s.cornerCount - 1].beyond = 0.0f;
  for (int i = s.cornerCount - 2; i >= 0; --i)
    s.corners[i].beyond = s.corners[i + 1].beyond + Length(s.corners[i + 1].pos - s.corners[i].pos);
  s.nextCorner = s.corners[0];
}

float RemainingOf(const CrowdSlot& s) {
  if (s.pathCount == 0 || s.cornerCount == 0) return kInfinity;
  return Length(s.nextCorner.pos - s.pos) + s.nextCorner.beyond;
}

// Flags the polygons of the agents standing round s (not its own, nor its target's)
// as blocked; returns how many were flagged, their refs and old flags in refs/old.
int FlagBlockers(NavMeshCrowd& c, const CrowdSlot& s, dtPolyRef* refs, unsigned short* old, int max) {
  int n = 0;
  dtNavMesh& mesh = c.data->mesh();
  for (const CrowdSlot* o : c.active) {
    if (o == &s || o->walking || o->ref == s.ref || o->ref == s.targetRef || n == max) continue;
    const float reach = s.radius + o->radius + 0.5f;
    const glm::vec2 d(o->pos.x - s.pos.x, o->pos.z - s.pos.z);
    if (glm::dot(d, d) > reach * reach || std::find(refs, refs + n, o->ref) != refs + n) continue;
    if (dtStatusFailed(mesh.getPolyFlags(o->ref, &old[n]))) continue;
    refs[n] = o->ref;
    mesh.setPolyFlags(o->ref, old[n] | c.blockedFlag);
    ++n;
  }
  return n;
}

// Plans the slot's corridor from where it stands to its target; round the polygons of
// the agents standing next to it when it is blocked.
void Plan(NavMeshCrowd& c, CrowdSlot& s, bool blocked) {
  s.requested = false;
  s.pathCount = 0;
  s.cornerCount = 0;
  s.remaining = kInfinity;
  s.stalled = 0.0f;
  if (!s.targetRef || !s.ref) return;
  const float start[3] = {s.pos.x, s.pos.y, s.pos.z};
  const float end[3] = {s.targetPos.x, s.targetPos.y, s.targetPos.z};
  int count = 0;
  bool planned = false;
  if (blocked && c.blockedFlag) {
    dtPolyRef refs[kMaxNeighbours];
    unsigned short old[kMaxNeighbours];
    const int flagged = FlagBlockers(c, s, refs, old, kMaxNeighbours);
    if (flagged > 0) {
      const dtStatus status =
          c.query->findPath(s.ref, s.targetRef, start, end, &c.blockedFilter, s.path, &count, kMaxPathPolys);
      planned = dtStatusSucceed(status) && count > 0 && s.path[count - 1] == s.targetRef;
      for (int i = flagged - 1; i >= 0; --i) c.data->mesh().setPolyFlags(refs[i], old[i]);
    }
  }
  if (!planned) {
    count = 0;
    if (dtStatusFailed(c.query->findPath(s.ref, s.targetRef, start, end, &c.filter, s.path, &count, kMaxPathPolys)) ||
        count == 0)
      return;
  }
  s.pathCount = count;
  s.target = s.targetPos;
  if (s.path[count - 1] != s.targetRef) {
    // Partial: the corridor ends at the point nearest the target it reaches.
    float nearest[3];
    if (dtStatusSucceed(c.query->closestPointOnPoly(s.path[count - 1], end, nearest, nullptr)))
      s.target = glm::vec3(nearest[0], nearest[1], nearest[2]);
  }
  RefreshCorners(c, s);
  s.remaining = RemainingOf(s);
  s.bestRemaining = s.remaining;
}

// The velocity the slot wants this frame: towards its next corner, braking to stop at
// its stopping distance short of the end.
void Desire(CrowdSlot& s, float deltaTime) {
  s.desired = glm::vec3(0.0f);
  if (!s.walking || s.pathCount == 0 || s.cornerCount == 0 || s.speed <= 0.0f) return;
  const float pass = std::max(kArrivalTolerance, s.speed * deltaTime);
  while (s.corner + 1 < s.cornerCount) {
    const glm::vec3 d = s.nextCorner.pos - s.pos;
    if (d.x * d.x + d.z * d.z > pass * pass) break;
    s.lineStart = s.nextCorner.pos;
    ++s.corner;
    s.nextCorner = s.corners[s.corner];
  }
  float speed = s.speed;
  if (s.cornersReachEnd)
    speed = std::min(speed, Sqrt(s.acceleration * std::max(RemainingOf(s) - s.stoppingDistance, 0.0f)));
  glm::vec3 d = s.nextCorner.pos - s.pos;
  d.y = 0.0f;
  const float length = Flat(d);
  if (length > 1e-4f) s.desired = d * (speed / length);
}

// What the contact test needs of the neighbours, the same for every velocity tried, a
// lane each.
static_assert(kMaxNeighbours == 4, "the contact test takes one lane per neighbour");
struct Approaches {
  F4 px, py;    // from the agent to the neighbour
  F4 ovx, ovy;  // the neighbour's velocity
  F4 c;         // |p|^2 - reach^2: negative while they overlap
  I4 shared;    // an equal walking neighbour steers too and takes half the way round
  I4 live;      // the lane holds a neighbour
};

// The part of a velocity's penalty that comes from how soon it runs into someone.
float ContactPenalty(float ttc) { return 3.0f * (kAvoidHorizon - ttc) / kAvoidHorizon; }

// The earliest of the lanes' times, taken in lane order; it stays at the first 0 it meets.
[[gnu::noinline, gnu::cold]] float EarliestInOrder(F4 t) {
  float earliest = kAvoidHorizon;
  for (int k = 0; k < kMaxNeighbours; ++k)
    if (earliest != 0.0f && t[k] < earliest) earliest = t[k];
  return earliest;
}

// The earliest time within the horizon at which velocity v (current velocity sv) runs
// into a neighbour; the horizon when it runs into none. All neighbours are tested at
// once; the earliest is taken in neighbour order and stays at the first 0 found.
float TimeToContact(const Approaches& n, const glm::vec2& v, const glm::vec2& sv) {
  const F4 wx = Select(n.shared, Splat(2.0f * v.x - sv.x), Splat(v.x)) - n.ovx;
  const F4 wy = Select(n.shared, Splat(2.0f * v.y - sv.y), Splat(v.y)) - n.ovy;
  const F4 b = n.px * wx + n.py * wy;
  const F4 a = wx * wx + wy * wy;
  const F4 disc = b * b - a * n.c;
  const F4 horizon = Splat(kAvoidHorizon);
  const F4 q = (b - Sqrt(disc)) / a;
  const I4 overlap = n.c < 0.0f;
  const I4 valid = n.live & ~(b <= 0.0f) & (overlap | (~(a < 1e-8f) & ~(disc < 0.0f)));
  const F4 limited = Select(horizon < q, horizon, q);
  F4 t = Select(valid, Select(overlap, Splat(0.0f), limited), horizon);
  if (AnyLane(t < 0.0f)) [[unlikely]]
    return EarliestInOrder(t);
  // No time below 0: the earliest in order is the least, and a NaN is never earlier.
  t = Select(t < horizon, t, horizon);
  t = Select(t < __builtin_shufflevector(t, t, 2, 3, 0, 1), t, __builtin_shufflevector(t, t, 2, 3, 0, 1));
  t = Select(t < __builtin_shufflevector(t, t, 1, 0, 3, 2), t, __builtin_shufflevector(t, t, 1, 0, 3, 2));
  return t[0];
}

// The velocities an agent chooses from when it steers, in the order tried: the desired
// velocity turned by 0, +-22.5, +-45, +-67.5 and +-90 degrees at full and at half its
// length, and standing still. Four to a vector; the last lane is never tried.
constexpr int kChoiceCount = 19;
constexpr int kChoiceVectors = 5;
constexpr int kFullChoices = 9;  // then as many at half the length, then standing still
// The scale of the desired velocity of choice i.
constexpr float ChoiceScale(int i) { return i < kFullChoices ? 1.0f : i < 2 * kFullChoices ? 0.5f : 0.0f; }
// Side by side in three cache lines, as every steering that avoids reads them all.
struct alignas(64) Choices {
  float cos[4 * kChoiceVectors], sin[4 * kChoiceVectors];
  int8_t turn[4 * kChoiceVectors];  // in steps of 22.5 degrees, to the side it turns to
};
constexpr Choices MakeChoices() {
  // cos and sin of 0, 22.5, 45, 67.5 and 90 degrees.
  constexpr float kCos[] = {1.0f, 0.9238795f, 0.7071068f, 0.3826834f, 0.0f};
  constexpr float kSin[] = {0.0f, 0.3826834f, 0.7071068f, 0.9238795f, 1.0f};
  Choices c{};
  int i = 0;
  auto add = [&](float cs, float sn, int turn) {
    c.cos[i] = cs;
    c.sin[i] = sn;
    c.turn[i] = static_cast<int8_t>(turn);
    ++i;
  };
  for (int half = 0; half < 2; ++half) {
    add(1.0f, 0.0f, 0);
    for (int k = 1; k < 5; ++k)
      for (int side : {1, -1}) add(kCos[k], kSin[k] * static_cast<float>(side), k * side);
  }
  add(1.0f, 0.0f, 0);
  add(1.0f, 0.0f, 0);  // the unused lane
  return c;
}
constexpr Choices kChoices = MakeChoices();

// Picks the turn and scale of the desired velocity that keeps clear of the neighbours
// longest while staying close to the desired and the current velocity.
void Avoid(CrowdSlot& s) {
  const glm::vec2 desired(s.desired.x, s.desired.z);
  const float speed = Length(desired);
  const glm::vec2 current(s.vel.x, s.vel.z);
  Approaches near;
  const int count = speed > 0.0f ? s.neighbourCount : 0;
  for (int k = 0; k < kMaxNeighbours; ++k) {
    if (k >= count) {
      near.px[k] = near.py[k] = near.ovx[k] = near.ovy[k] = near.c[k] = 0.0f;
      near.shared[k] = near.live[k] = 0;
      continue;
    }
    const CrowdSlot& o = *s.neighbours[k];
    const float reach = s.radius + o.radius;
    const glm::vec2 p(o.pos.x - s.pos.x, o.pos.z - s.pos.z);
    near.px[k] = p.x;
    near.py[k] = p.y;
    near.ovx[k] = o.vel.x;
    near.ovy[k] = o.vel.z;
    near.c[k] = glm::dot(p, p) - reach * reach;
    near.shared[k] = o.priority == s.priority && o.walking ? -1 : 0;
    near.live[k] = -1;
  }
  // Keeping to the desired velocity is the first choice tried; its contact time also
  // tells whether there is anything to avoid.
  const float straight = count > 0 ? TimeToContact(near, desired, current) : kAvoidHorizon;
  if (straight >= kAvoidHorizon) {
    s.steerCos = 1.0f;
    s.steerSin = 0.0f;
    s.steerScale = 1.0f;
    s.steerSide = 0;
    s.steerTurn = 0;
    return;
  }
  // Every penalty but the contact one, of all choices at once.
  F4 vx[kChoiceVectors], vy[kChoiceVectors], penalty[kChoiceVectors];
  const int sideToAvoid = s.steerSide != 0 ? -s.steerSide : 1;
  for (int j = 0; j < kChoiceVectors; ++j) {
    const F4 cs = Load(&kChoices.cos[4 * j]), sn = Load(&kChoices.sin[4 * j]);
    const I4 index = 4 * j + I4{0, 1, 2, 3};
    const F4 scale =
        Select(index < kFullChoices, Splat(1.0f), Select(index < 2 * kFullChoices, Splat(0.5f), Splat(0.0f)));
    I8x4 turn8;
    std::memcpy(&turn8, &kChoices.turn[4 * j], sizeof turn8);
    const I4 turn = __builtin_convertvector(turn8, I4);
    vx[j] = (desired.x * cs - desired.y * sn) * scale;
    vy[j] = (desired.x * sn + desired.y * cs) * scale;
    const F4 ax = vx[j] - desired.x, ay = vy[j] - desired.y;
    const F4 cx = vx[j] - current.x, cy = vy[j] - current.y;
    // Every term is at least 0, so the penalty never falls under its first.
    const F4 away = Sqrt(ax * ax + ay * ay) / speed;
    F4 p = away + 0.5f * Sqrt(cx * cx + cy * cy) / speed;
    // Both of two agents meeting head-on turn the same way round (to the right of
    // their heading, -y turn), so they pass instead of mirroring one another; an
    // agent keeps the side it took while it is passing.
    p += Select(turn * sideToAvoid > 0, Splat(0.3f), Splat(0.0f));
    // Small changes of the last choice are preferred, so the agent does not weave.
    const I4 change = turn - s.steerTurn;
    p += 0.1f * __builtin_convertvector(change < 0 ? -change : change, F4);
    penalty[j] = p;
  }
  float best = kInfinity;
  int chosen = -1;
  for (int i = 0; i < kChoiceCount; ++i) {
    const int j = i / 4, lane = i % 4;
    float p = penalty[j][lane];
    if (p >= best) continue;  // worse however long it keeps clear
    // Keeping to the desired velocity (the first choice) was tested already.
    const float ttc = i == 0 ? straight : TimeToContact(near, glm::vec2(vx[j][lane], vy[j][lane]), current);
    p += ContactPenalty(ttc);
    if (p < best) {
      best = p;
      chosen = i;
    }
  }
  int chosenTurn = 0;
  if (chosen >= 0) {
    s.steerCos = kChoices.cos[chosen];
    s.steerSin = kChoices.sin[chosen];
    s.steerScale = ChoiceScale(chosen);
    chosenTurn = kChoices.turn[chosen];
  }
  s.steerTurn = chosenTurn;
  if (s.steerSin != 0.0f) s.steerSide = s.steerSin > 0.0f ? 1 : -1;
}

// Sorts the step's slots by x of next (insertion sort: the order barely changes
// between passes), ties in wake order.
void SortByX(NavMeshCrowd& c) {
  std::vector<CrowdSlot*>& v = c.sorted;
  for (size_t i = 1; i < v.size(); ++i) {
    CrowdSlot* s = v[i];
    size_t j = i;
    while (j > 0 && (v[j - 1]->next.x > s->next.x || (v[j - 1]->next.x == s->next.x && v[j - 1]->order > s->order))) {
      v[j] = v[j - 1];
      --j;
    }
    v[j] = s;
  }
}

// Each walking slot's nearest neighbours it must not run into: within reach in the
// horizon, and not less important than it.
void FindNeighbours(NavMeshCrowd& c) {
  float maxRadius = 0.0f, maxSpeed = 0.0f;
  for (CrowdSlot* s : c.active) {
    s->next = s->pos;
    s->neighbourCount = 0;
    maxRadius = std::max(maxRadius, s->radius);
    maxSpeed = std::max(maxSpeed, std::max(s->speed, Flat(s->vel)));
  }
  SortByX(c);
  const float sweep = 2.0f * (maxRadius + maxSpeed * kAvoidHorizon);
  float nearest[kMaxNeighbours];
  for (size_t i = 0; i < c.sorted.size(); ++i) {
    CrowdSlot& s = *c.sorted[i];
    if (!s.walking || !s.steerDue) continue;
    const float reachBase = s.radius + std::max(s.speed, Flat(s.vel)) * kAvoidHorizon;
    auto consider = [&](CrowdSlot& o) {
      if (o.priority > s.priority) return;
      const float reach = reachBase + o.radius + Flat(o.vel) * kAvoidHorizon;
      const float dx = o.pos.x - s.pos.x, dz = o.pos.z - s.pos.z;
      const float d = dx * dx + dz * dz;
      if (d > reach * reach) return;
      int k = s.neighbourCount;
      if (k == kMaxNeighbours && d >= nearest[k - 1]) return;
      if (k < kMaxNeighbours) ++s.neighbourCount;
      else --k;
      for (; k > 0 && nearest[k - 1] > d; --k) {
        nearest[k] = nearest[k - 1];
        s.neighbours[k] = s.neighbours[k - 1];
      }
      nearest[k] = d;
      s.neighbours[k] = &o;
    };
    for (size_t j = i; j-- > 0 && s.pos.x - c.sorted[j]->pos.x <= sweep;) consider(*c.sorted[j]);
    for (size_t j = i + 1; j < c.sorted.size() && c.sorted[j]->pos.x - s.pos.x <= sweep; ++j) consider(*c.sorted[j]);
  }
}

// How much of pushing a pair apart each takes: the less important one all of it; of
// equals, the walking one; else half each.
void Shares(const CrowdSlot& a, const CrowdSlot& b, float& wa, float& wb) {
  if (a.priority != b.priority) {
    wa = a.priority > b.priority ? 1.0f : 0.0f;
  } else if (a.walking != b.walking) {
    wa = a.walking ? 1.0f : 0.0f;
  } else {
    wa = 0.5f;
  }
  wb = 1.0f - wa;
}

// Adds to the pushes of a and b what parts the overlapping pair (d = a.next - b.next, in
// x-z, distSq its squared length, under reach). Out of line and cold: few pairs of a pass
// overlap, and the separation loop stays short without it.
[[gnu::noinline, gnu::cold]] void PushApart(CrowdSlot& a, CrowdSlot& b, float reach, glm::vec2 d, float distSq) {
  const float dist = Sqrt(distSq);
  // Exactly on top of one another: apart along x, the earlier awake one to -x.
  d = dist > 1e-4f ? d / dist : glm::vec2(a.order < b.order ? -1.0f : 1.0f, 0.0f);
  float wa, wb;
  Shares(a, b, wa, wb);
  const float depth = reach - dist + 1e-4f;
  a.push += d * (depth * wa);
  b.push -= d * (depth * wb);
}

// Pushes overlapping slots (at their next positions) apart; maxRadius is the largest
// radius of the step's slots.
void Separate(NavMeshCrowd& c, float maxRadius) {
  for (int pass = 0; pass < kSeparationPasses; ++pass) {
    SortByX(c);
    bool any = false;
    for (size_t i = 0; i < c.sorted.size(); ++i) {
      CrowdSlot& a = *c.sorted[i];
      for (size_t j = i + 1; j < c.sorted.size() && c.sorted[j]->next.x - a.next.x < 2.0f * maxRadius; ++j) {
        CrowdSlot& b = *c.sorted[j];
        const float reach = a.radius + b.radius;
        const glm::vec2 d(a.next.x - b.next.x, a.next.z - b.next.z);
        const float distSq = glm::dot(d, d);
        if (distSq >= reach * reach) continue;
        PushApart(a, b, reach, d, distSq);
        any = true;
      }
    }
    if (!any) break;
    for (CrowdSlot* s : c.active) {
      s->next.x += s->push.x;
      s->next.z += s->push.y;
      s->push = glm::vec2(0.0f);
    }
  }
}

// Moves the slot to next along the mesh surface, keeping its corridor starting under it;
// out of line, as few moves leave the polygon they start on.
[[gnu::noinline]] void MoveAlongSurface(NavMeshCrowd& c, CrowdSlot& s) {
  const float start[3] = {s.pos.x, s.pos.y, s.pos.z};
  const float end[3] = {s.next.x, s.pos.y, s.next.z};
  float result[3];
  dtPolyRef visited[kMaxVisited];
  int count = 0;
  if (dtStatusFailed(c.query->moveAlongSurface(s.ref, start, end, &c.filter, result, visited, &count, kMaxVisited)) ||
      count == 0)
    return;
  const dtPolyRef now = visited[count - 1];
  s.pos = glm::vec3(result[0], result[1], result[2]);
  if (now != s.ref && s.pathCount > 0) {
    const dtPolyRef* found = std::find(s.path, s.path + s.pathCount, now);
    if (found != s.path + s.pathCount) {
      // Walked on along the corridor: drop the polygons behind.
      const int drop = static_cast<int>(found - s.path);
      std::memmove(s.path, found, sizeof(dtPolyRef) * static_cast<size_t>(s.pathCount - drop));
      s.pathCount -= drop;
    } else {
      s.pathCount = dtMergeCorridorStartMoved(s.path, s.pathCount, kMaxPathPolys, visited, count);
      s.cornersDirty = true;
    }
  }
  s.ref = now;
  CachePolygon(c, s);
  s.pos.y = HeightAt(c, s, s.pos);
  if (s.pathCount > 0 && s.path[0] != s.ref) s.requested = true;  // the corridor lost it: plan again
}

// Moves the slot to next: inside the polygon under it with no mesh query, else along the
// mesh surface.
void Move(NavMeshCrowd& c, CrowdSlot& s) {
  // One branch for both coordinates: which agents stand still varies from step to step.
  if ((s.next.x == s.pos.x) & (s.next.z == s.pos.z)) return;
  if (s.cachedRef != s.ref) CachePolygon(c, s);
  if (!InsideCachedPolygon(s, s.next.x, s.next.z)) [[unlikely]] {
    MoveAlongSurface(c, s);
    return;
  }
  s.pos = glm::vec3(s.next.x, s.pos.y, s.next.z);
  s.pos.y = HeightAt(c, s, s.pos);
}

// After the move: the corners when the slot left its line, the remaining distance,
// and the progress watch.
void Review(NavMeshCrowd& c, CrowdSlot& s, float deltaTime) {
  if (s.requested) Plan(c, s, false);
  if (s.pathCount == 0) {
    s.remaining = kInfinity;
    return;
  }
  if (!s.cornersDirty && s.walking) {
    // Distance of pos from the line between lineStart and the next corner.
    const glm::vec2 a(s.lineStart.x, s.lineStart.z), b(s.nextCorner.pos.x, s.nextCorner.pos.z);
    const glm::vec2 p(s.pos.x, s.pos.z), ab = b - a;
    const float lengthSq = glm::dot(ab, ab);
    const float t = lengthSq > 1e-8f ? std::clamp(glm::dot(p - a, ab) / lengthSq, 0.0f, 1.0f) : 0.0f;
    const glm::vec2 off = p - (a + ab * t);
    s.cornersDirty = glm::dot(off, off) > kLineTolerance * kLineTolerance;
  }
  if (s.cornersDirty) RefreshCorners(c, s);
  s.remaining = RemainingOf(s);
  if (!s.walking) {
    s.stalled = 0.0f;
    s.bestRemaining = s.remaining;
    return;
  }
  if (s.remaining < s.bestRemaining - kProgress) {
    s.bestRemaining = s.remaining;
    s.stalled = 0.0f;
  } else if ((s.stalled += deltaTime) >= kStallTime) {
    Plan(c, s, true);
  }
}

}  // namespace

std::unique_ptr<NavMeshCrowd> NavMeshCrowd::Create(int agentTypeID, std::shared_ptr<NavMeshData> data) {
  auto c = std::make_unique<NavMeshCrowd>();
  c->agentTypeID = agentTypeID;
  c->data = std::move(data);
  c->query.reset(dtAllocNavMeshQuery());
  if (!c->query || dtStatusFailed(c->query->init(&c->data->mesh(), kSearchNodes))) return nullptr;
  c->blockedFlag = FreeFlag(c->data->mesh());
  c->singleTile = c->data->mesh().getParams()->maxTiles == 1;
  c->blockedFilter.setExcludeFlags(c->blockedFlag);
  const float reach = std::max(2.5f, c->data->settings().agentRadius * 1.5f);
  c->halfExtents[0] = c->halfExtents[2] = reach * 2.0f;
  c->halfExtents[1] = reach * 1.5f;
  c->slots.reserve(kFirstCrowdCapacity);
  c->active.reserve(kFirstCrowdCapacity);
  c->sorted.reserve(kFirstCrowdCapacity);
  return c;
}

bool NavMeshCrowd::Nearest(const glm::vec3& p, dtPolyRef& ref, glm::vec3& out) const {
  const NavMeshCrowd& c = *this;
  if (!VectorMath::IsFinite(p)) return false;
  float nearest[3];
  ref = 0;
  const float pos[3] = {p.x, p.y, p.z};
  // Detour's answer is the first polygon (in its visiting order) of least distance, and
  // a point straight above or below a polygon within the climb is at distance 0. Such a
  // polygon's bounds hold the point's x-z, so on one tile a thin column of the box's
  // height through the point visits every polygon at distance 0, in the same order: a
  // 0 found there is the whole box's answer, for a fraction of the polygons tested.
  if (c.singleTile) {
    const dtMeshTile* tile = nullptr;
    const dtPoly* poly = nullptr;
    // On a flat stretch the sample grid names the one polygon the point lies over: within
    // the climb of its height that is the polygon of distance 0, the point straight above
    // or below the answer, with no query at all (the filter tested as Detour tests it).
    uint32_t under = 0;
    float height = 0.0f;
    if (c.data->grid()->FlatPolygonUnder(p, under, height) &&
        dtStatusSucceed(c.data->mesh().getTileAndPolyByRef(under, &tile, &poly)) &&
        (poly->flags & c.filter.getIncludeFlags()) != 0 && (poly->flags & c.filter.getExcludeFlags()) == 0 &&
        !(std::fabs(pos[1] - height) - tile->header->walkableClimb > 0.0f)) {
      ref = under;
      out = glm::vec3(p.x, height, p.z);
      return true;
    }
    const float column[3] = {kColumnHalfWidth, c.halfExtents[1], kColumnHalfWidth};
    bool over = false;
    if (dtStatusSucceed(c.query->findNearestPoly(pos, column, &c.filter, &ref, nearest, &over)) && ref && over &&
        dtStatusSucceed(c.data->mesh().getTileAndPolyByRef(ref, &tile, &poly)) &&
        !(std::fabs(pos[1] - nearest[1]) - tile->header->walkableClimb > 0.0f)) {
      out = glm::vec3(nearest[0], nearest[1], nearest[2]);
      return true;
    }
    ref = 0;
  }
  if (dtStatusFailed(c.query->findNearestPoly(pos, c.halfExtents, &c.filter, &ref, nearest)) || ref == 0) return false;
  out = glm::vec3(nearest[0], nearest[1], nearest[2]);
  return true;
}

void NavMeshCrowd::Request(Slot& s, dtPolyRef ref, const glm::vec3& target) {
  s.requested = true;
  s.targetRef = ref;
  s.targetPos = target;
  s.remaining = kInfinity;
}

void NavMeshCrowd::Step(float deltaTime) {
  NavMeshCrowd& c = *this;
  bool steer = false;
  for (CrowdSlot* s : c.active) {
    if (s->requested) Plan(c, *s, false);
    Desire(*s, deltaTime);
    // Each agent steers on its own clock from when it joined, so a battle's agents
    // steer alike whatever ran before it.
    s->steerClock += deltaTime;
    // Chosen without a branch: the agents' clocks come due in no order a guess would keep.
    const bool due = s->steerClock >= kSteerInterval;
    const float wrapped = std::min(s->steerClock - kSteerInterval, kSteerInterval);
    s->steerDue = due;
    s->steerClock = due ? wrapped : s->steerClock;
    steer |= due;
  }
  if (steer) {
    FindNeighbours(c);
    for (CrowdSlot* s : c.active)
      if (s->steerDue) Avoid(*s);
  }
  float maxRadius = 0.0f;
  for (CrowdSlot* s : c.active) {
    const glm::vec2 d(s->desired.x, s->desired.z);
    const glm::vec3 want =
        glm::vec3(d.x * s->steerCos - d.y * s->steerSin, 0.0f, d.x * s->steerSin + d.y * s->steerCos) * s->steerScale;
    if (s->acceleration > 0.0f) {
      const glm::vec3 change = want - s->vel;
      const float length = Length(change);
      const float most = s->acceleration * deltaTime;
      s->vel = length > most ? s->vel + change * (most / length) : want;
    }
    s->next = s->pos + s->vel * deltaTime;
    s->push = glm::vec2(0.0f);
    maxRadius = std::max(maxRadius, s->radius);
  }
  Separate(c, maxRadius);
  for (CrowdSlot* s : c.active) Move(c, *s);
  for (CrowdSlot* s : c.active) Review(c, *s, deltaTime);
}
