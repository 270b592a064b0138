#include "platform/NavMeshAgent.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <vector>

#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>
#include <DetourPathCorridor.h>

#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/NavMeshData.h"
#include "platform/Ref.h"
#include "platform/Transform.h"
#include "platform/VectorMath.h"

namespace {

constexpr int kFirstCrowdCapacity = 32;
constexpr int kMaxAgentsPerCrowd = 256;
constexpr int kMaxPathPolys = 256;
constexpr int kMaxCorners = 64;
constexpr int kMaxVisited = 16;
constexpr int kSearchNodes = 2048;
constexpr float kArrivalTolerance = 0.05f;
constexpr float kMinRadius = 0.01f;
// Steering (who is near, which way round) is decided ten times a second and applied to
// the desired velocity of every frame in between.
constexpr float kSteerInterval = 0.1f;
// A neighbour is avoided when it could be touched within this time.
constexpr float kAvoidHorizon = 1.5f;
constexpr int kMaxNeighbours = 4;
constexpr int kSeparationPasses = 4;
// Off the line to its next corner by more than this, an agent plans its corners again.
constexpr float kLineTolerance = 0.25f;
// No progress of kProgress along the path within kStallTime: the agent re-plans.
constexpr float kStallTime = 1.0f;
constexpr float kProgress = 0.1f;
constexpr float kInfinity = std::numeric_limits<float>::infinity();

struct QueryDeleter {
  void operator()(dtNavMeshQuery* q) const { dtFreeNavMeshQuery(q); }
};

}  // namespace

// The agents of one agent type on its mesh, and the query they plan and move with.
struct NavMeshCrowd {
  struct Slot {
    NavMeshAgent* agent = nullptr;  // null while free
    int order = 0;                   // wake order within the step
    uint64_t step = 0;               // the last step it took part in
    // Parameters, handed over by the agent before each step.
    float radius = 0.5f, speed = 0.0f, acceleration = 0.0f, stoppingDistance = 0.0f;
    int priority = 50;
    bool walking = false;  // has a path, neither stopped nor arrived

    dtPolyRef ref = 0;  // the polygon under pos
    glm::vec3 pos{0.0f}, vel{0.0f}, desired{0.0f}, next{0.0f};
    glm::vec2 push{0.0f};

    // Path: a request waiting for the step, then the corridor of polygons to target.
    bool requested = false;
    dtPolyRef targetRef = 0;
    glm::vec3 targetPos{0.0f};
    glm::vec3 target{0.0f};  // the corridor's end: targetPos, or the nearest point reached
    dtPolyRef path[kMaxPathPolys];
    int pathCount = 0;

    // The straight path through the corridor from lineStart: corners, each with the
    // length of the path beyond it.
    glm::vec3 corners[kMaxCorners];
    float beyond[kMaxCorners];
    int cornerCount = 0, corner = 0;
    bool cornersReachEnd = false, cornersDirty = false;
    glm::vec3 lineStart{0.0f};
    float remaining = kInfinity;

    // Progress watch.
    float bestRemaining = kInfinity, stalled = 0.0f;

    // The polygon under pos, for moves that stay inside it.
    dtPolyRef cachedRef = 0;
    int cachedVerts = 0;
    float polyX[DT_VERTS_PER_POLYGON], polyZ[DT_VERTS_PER_POLYGON];
    bool flat = false;
    float flatY = 0.0f;

    // Steering chosen at the last steering step: a turn and a scale of the desired velocity.
    float steerCos = 1.0f, steerSin = 0.0f, steerScale = 1.0f;
    float steerClock = kSteerInterval;  // time since its last steering; it steers at its first step
    bool steerDue = false;
    int steerSide = 0;  // the side it passes its neighbours on, while it does
    int steerTurn = 0;  // the turn chosen, in steps of 22.5 degrees
    Slot* neighbours[kMaxNeighbours];
    int neighbourCount = 0;
  };

  int agentTypeID = 0;
  std::shared_ptr<NavMeshData> data;  // keeps the mesh alive while the crowd walks it
  std::unique_ptr<dtNavMeshQuery, QueryDeleter> query;
  dtQueryFilter filter;
  dtQueryFilter blockedFilter;       // filter, less the polygons flagged blockedFlag
  unsigned short blockedFlag = 0;    // a flag no polygon of the mesh carries; 0 if none is free
  float halfExtents[3] = {0, 0, 0};  // how far from the mesh an agent or target may be
  std::vector<std::unique_ptr<Slot>> slots;
  std::vector<Slot*> active;  // the slots of the step running, wake order (storage kept)
  std::vector<Slot*> sorted;  // the same, by x (storage kept)
};

namespace {

std::vector<Ref<NavMeshAgent>> gAgents;                // wake order
std::vector<std::unique_ptr<NavMeshCrowd>> gCrowds;  // ascending agent type
std::vector<NavMeshAgent*> gStepAgents;              // the agents of the step running (storage kept)
uint64_t gCrowdGeneration = 0;                         // the mesh generation the crowds were made for
uint64_t gStepCount = 0;

using CrowdSlot = NavMeshCrowd::Slot;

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

NavMeshCrowd* CrowdOf(int agentTypeID, bool create) {
  auto it = std::lower_bound(gCrowds.begin(), gCrowds.end(), agentTypeID,
                             [](const std::unique_ptr<NavMeshCrowd>& c, int id) { return c->agentTypeID < id; });
  if (it != gCrowds.end() && (*it)->agentTypeID == agentTypeID) return it->get();
  if (!create) return nullptr;
  auto meshes = NavMesh::MeshesOf(agentTypeID);
  if (meshes.empty()) return nullptr;
  auto c = std::make_unique<NavMeshCrowd>();
  c->agentTypeID = agentTypeID;
  c->data = meshes.front();
  c->query.reset(dtAllocNavMeshQuery());
  if (!c->query || dtStatusFailed(c->query->init(&c->data->mesh(), kSearchNodes))) return nullptr;
  c->blockedFlag = FreeFlag(c->data->mesh());
  c->blockedFilter.setExcludeFlags(c->blockedFlag);
  const float reach = std::max(2.5f, c->data->settings().agentRadius * 1.5f);
  c->halfExtents[0] = c->halfExtents[2] = reach * 2.0f;
  c->halfExtents[1] = reach * 1.5f;
  c->slots.reserve(kFirstCrowdCapacity);
  c->active.reserve(kFirstCrowdCapacity);
  c->sorted.reserve(kFirstCrowdCapacity);
  return gCrowds.insert(it, std::move(c))->get();
}

bool Nearest(const NavMeshCrowd& c, const glm::vec3& p, dtPolyRef& ref, glm::vec3& out) {
  if (!VectorMath::IsFinite(p)) return false;
  float nearest[3];
  ref = 0;
  const float pos[3] = {p.x, p.y, p.z};
  if (dtStatusFailed(c.query->findNearestPoly(pos, c.halfExtents, &c.filter, &ref, nearest)) || ref == 0)
    return false;
  out = glm::vec3(nearest[0], nearest[1], nearest[2]);
  return true;
}

bool SameBits(const glm::vec3& a, const glm::vec3& b) { return std::memcmp(&a, &b, sizeof a) == 0; }

float Flat(const glm::vec3& v) { return std::sqrt(v.x * v.x + v.z * v.z); }

// Caches the outline and flatness of the polygon under the slot.
void CachePolygon(const NavMeshCrowd& c, CrowdSlot& s) {
  s.cachedRef = s.ref;
  s.cachedVerts = 0;
  const dtMeshTile* tile = nullptr;
  const dtPoly* poly = nullptr;
  if (dtStatusFailed(c.data->mesh().getTileAndPolyByRef(s.ref, &tile, &poly)) ||
      poly->getType() != DT_POLYTYPE_GROUND)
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

// Strictly inside the cached polygon (xz), so a move there needs no mesh query.
bool InsideCachedPolygon(const CrowdSlot& s, float x, float z) {
  if (s.cachedRef != s.ref || s.cachedVerts < 3) return false;
  float sign = 0.0f;
  for (int i = 0, j = s.cachedVerts - 1; i < s.cachedVerts; j = i++) {
    const float cross = (s.polyX[i] - s.polyX[j]) * (z - s.polyZ[j]) - (s.polyZ[i] - s.polyZ[j]) * (x - s.polyX[j]);
    if (cross == 0.0f || (sign != 0.0f && (cross > 0.0f) != (sign > 0.0f))) return false;
    sign = cross;
  }
  return true;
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
  if (dtStatusFailed(c.query->findStraightPath(start, end, s.path, s.pathCount, verts, flags, nullptr, &count,
                                               kMaxCorners)) ||
      count == 0) {
    s.cornerCount = 1;
    s.corners[0] = s.target;
    s.cornersReachEnd = true;
  } else {
    // The first vertex is the start itself.
    s.cornerCount = 0;
    for (int i = count > 1 ? 1 : 0; i < count; ++i)
      s.corners[s.cornerCount++] = glm::vec3(verts[i * 3], verts[i * 3 + 1], verts[i * 3 + 2]);
    s.cornersReachEnd = (flags[count - 1] & DT_STRAIGHTPATH_END) != 0;
  }
  s.beyond[s.cornerCount - 1] = 0.0f;
  for (int i = s.cornerCount - 2; i >= 0; --i)
    s.beyond[i] = s.beyond[i + 1] + glm::length(s.corners[i + 1] - s.corners[i]);
}

float RemainingOf(const CrowdSlot& s) {
  if (s.pathCount == 0 || s.cornerCount == 0) return kInfinity;
  return glm::length(s.corners[s.corner] - s.pos) + s.beyond[s.corner];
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
    const glm::vec3 d = s.corners[s.corner] - s.pos;
    if (d.x * d.x + d.z * d.z > pass * pass) break;
    s.lineStart = s.corners[s.corner];
    ++s.corner;
  }
  float speed = s.speed;
  if (s.cornersReachEnd)
    speed = std::min(speed, std::sqrt(s.acceleration * std::max(RemainingOf(s) - s.stoppingDistance, 0.0f)));
  glm::vec3 d = s.corners[s.corner] - s.pos;
  d.y = 0.0f;
  const float length = Flat(d);
  if (length > 1e-4f) s.desired = d * (speed / length);
}

// What the contact test needs of one neighbour, the same for every velocity tried.
struct Approach {
  glm::vec2 p;   // from the agent to the neighbour
  glm::vec2 ov;  // the neighbour's velocity
  float c;       // |p|^2 - reach^2: negative while they overlap
  bool shared;   // an equal walking neighbour steers too and takes half the way round
};

// The part of a velocity's penalty that comes from how soon it runs into someone.
float ContactPenalty(float ttc) { return 3.0f * (kAvoidHorizon - ttc) / kAvoidHorizon; }

// The earliest time within the horizon at which velocity v (current velocity sv) runs
// into a neighbour; the horizon when it runs into none. Stops as soon as penalty plus
// the contact penalty reaches best (the velocity cannot win; the time returned is then
// early enough to show it, not necessarily the earliest).
float TimeToContact(const Approach* near, int count, const glm::vec2& v, const glm::vec2& sv, float penalty,
                    float best) {
  float earliest = kAvoidHorizon;
  for (int k = 0; k < count; ++k) {
    const Approach& n = near[k];
    const glm::vec2 w = n.shared ? 2.0f * v - sv - n.ov : v - n.ov;
    const float b = glm::dot(n.p, w);
    float t;
    if (n.c < 0.0f) {
      if (b <= 0.0f) continue;
      t = 0.0f;
    } else {
      const float a = glm::dot(w, w);
      if (a < 1e-8f || b <= 0.0f) continue;
      const float disc = b * b - a * n.c;
      if (disc < 0.0f) continue;
      t = std::min((b - std::sqrt(disc)) / a, kAvoidHorizon);
    }
    if (t < earliest) {
      earliest = t;
      if (earliest == 0.0f || penalty + ContactPenalty(earliest) >= best) break;
    }
  }
  return earliest;
}

// Picks the turn and scale of the desired velocity that keeps clear of the neighbours
// longest while staying close to the desired and the current velocity.
void Avoid(CrowdSlot& s) {
  const glm::vec2 desired(s.desired.x, s.desired.z);
  const float speed = glm::length(desired);
  const glm::vec2 current(s.vel.x, s.vel.z);
  Approach near[kMaxNeighbours];
  const int count = speed > 0.0f ? s.neighbourCount : 0;
  for (int k = 0; k < count; ++k) {
    const CrowdSlot& o = *s.neighbours[k];
    const float reach = s.radius + o.radius;
    near[k].p = glm::vec2(o.pos.x - s.pos.x, o.pos.z - s.pos.z);
    near[k].ov = glm::vec2(o.vel.x, o.vel.z);
    near[k].c = glm::dot(near[k].p, near[k].p) - reach * reach;
    near[k].shared = o.priority == s.priority && o.walking;
  }
  // Keeping to the desired velocity is the first choice tried; its contact time also
  // tells whether there is anything to avoid.
  const float straight = TimeToContact(near, count, desired, current, 0.0f, kInfinity);
  if (straight >= kAvoidHorizon) {
    s.steerCos = 1.0f;
    s.steerSin = 0.0f;
    s.steerScale = 1.0f;
    s.steerSide = 0;
    s.steerTurn = 0;
    return;
  }
  // cos and sin of 0, 22.5, 45, 67.5 and 90 degrees.
  static constexpr float kCos[] = {1.0f, 0.9238795f, 0.7071068f, 0.3826834f, 0.0f};
  static constexpr float kSin[] = {0.0f, 0.3826834f, 0.7071068f, 0.9238795f, 1.0f};
  float best = kInfinity;
  int chosenTurn = 0;
  for (float scale : {1.0f, 0.5f, 0.0f}) {
    for (int k = 0; k < 5; ++k) {
      for (int side : {1, -1}) {
        if ((k == 0 || scale == 0.0f) && side < 0) continue;
        const float sn = kSin[k] * static_cast<float>(side);
        const glm::vec2 v = glm::vec2(desired.x * kCos[k] - desired.y * sn, desired.x * sn + desired.y * kCos[k]) * scale;
        float penalty = glm::length(v - desired) / speed + 0.5f * glm::length(v - current) / speed;
        // Both of two agents meeting head-on turn the same way round (to the right of
        // their heading, -y turn), so they pass instead of mirroring one another; an
        // agent keeps the side it took while it is passing.
        if (k > 0 && scale > 0.0f) penalty += (s.steerSide != 0 ? side != s.steerSide : side > 0) ? 0.3f : 0.0f;
        // Small changes of the last choice are preferred, so the agent does not weave.
        const int turn = scale > 0.0f ? k * side : 0;
        penalty += 0.1f * static_cast<float>(std::abs(turn - s.steerTurn));
        if (penalty >= best) continue;  // worse however long it keeps clear
        // Keeping to the desired velocity was tested already.
        const float ttc =
            scale == 1.0f && k == 0 ? straight : TimeToContact(near, count, v, current, penalty, best);
        penalty += ContactPenalty(ttc);
        if (penalty < best) {
          best = penalty;
          s.steerCos = kCos[k];
          s.steerSin = sn;
          s.steerScale = scale;
          chosenTurn = turn;
        }
      }
      if (scale == 0.0f) break;
    }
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

// Pushes overlapping slots (at their next positions) apart.
void Separate(NavMeshCrowd& c) {
  float maxRadius = 0.0f;
  for (CrowdSlot* s : c.active) maxRadius = std::max(maxRadius, s->radius);
  for (int pass = 0; pass < kSeparationPasses; ++pass) {
    SortByX(c);
    bool any = false;
    for (size_t i = 0; i < c.sorted.size(); ++i) {
      CrowdSlot& a = *c.sorted[i];
      for (size_t j = i + 1; j < c.sorted.size() && c.sorted[j]->next.x - a.next.x < 2.0f * maxRadius; ++j) {
        CrowdSlot& b = *c.sorted[j];
        const float reach = a.radius + b.radius;
        glm::vec2 d(a.next.x - b.next.x, a.next.z - b.next.z);
        const float distSq = glm::dot(d, d);
        if (distSq >= reach * reach) continue;
        const float dist = std::sqrt(distSq);
        // Exactly on top of one another: apart along x, the earlier awake one to -x.
        d = dist > 1e-4f ? d / dist : glm::vec2(a.order < b.order ? -1.0f : 1.0f, 0.0f);
        float wa, wb;
        Shares(a, b, wa, wb);
        const float depth = reach - dist + 1e-4f;
        a.push += d * (depth * wa);
        b.push -= d * (depth * wb);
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

// Moves the slot to next along the mesh surface, keeping its corridor starting under it.
void Move(NavMeshCrowd& c, CrowdSlot& s) {
  if (s.next.x == s.pos.x && s.next.z == s.pos.z) return;
  if (s.cachedRef != s.ref) CachePolygon(c, s);
  if (InsideCachedPolygon(s, s.next.x, s.next.z)) {
    s.pos = glm::vec3(s.next.x, s.pos.y, s.next.z);
    s.pos.y = HeightAt(c, s, s.pos);
    return;
  }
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
    const glm::vec2 a(s.lineStart.x, s.lineStart.z), b(s.corners[s.corner].x, s.corners[s.corner].z);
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

// Asks for a path to target (on polygon ref), planned at the next step.
void Request(CrowdSlot& s, dtPolyRef ref, const glm::vec3& target) {
  s.requested = true;
  s.targetRef = ref;
  s.targetPos = target;
  s.remaining = kInfinity;
}

void StepCrowd(NavMeshCrowd& c, float deltaTime) {
  bool steer = false;
  for (CrowdSlot* s : c.active) {
    if (s->requested) Plan(c, *s, false);
    Desire(*s, deltaTime);
    // Each agent steers on its own clock from when it joined, so a battle's agents
    // steer alike whatever ran before it.
    s->steerClock += deltaTime;
    s->steerDue = s->steerClock >= kSteerInterval;
    if (s->steerDue) s->steerClock = std::min(s->steerClock - kSteerInterval, kSteerInterval);
    steer = steer || s->steerDue;
  }
  if (steer) {
    FindNeighbours(c);
    for (CrowdSlot* s : c.active)
      if (s->steerDue) Avoid(*s);
  }
  for (CrowdSlot* s : c.active) {
    const glm::vec2 d(s->desired.x, s->desired.z);
    const glm::vec3 want = glm::vec3(d.x * s->steerCos - d.y * s->steerSin, 0.0f, d.x * s->steerSin + d.y * s->steerCos) *
                           s->steerScale;
    if (s->acceleration > 0.0f) {
      const glm::vec3 change = want - s->vel;
      const float length = glm::length(change);
      const float most = s->acceleration * deltaTime;
      s->vel = length > most ? s->vel + change * (most / length) : want;
    }
    s->next = s->pos + s->vel * deltaTime;
    s->push = glm::vec2(0.0f);
  }
  Separate(c);
  for (CrowdSlot* s : c.active) Move(c, *s);
  for (CrowdSlot* s : c.active) Review(c, *s, deltaTime);
}

}  // namespace

void NavMeshAgent::CheckGeneration() {
  if (gCrowdGeneration == NavMesh::generation()) return;
  gCrowdGeneration = NavMesh::generation();
  gCrowds.clear();
  for (const Ref<NavMeshAgent>& r : gAgents)
    if (NavMeshAgent* a = r.Get()) a->ForgetSlot();
}

void NavMeshAgent::ForgetSlot() {
  mCrowdIndex = -1;
  mCrowd = nullptr;
}

void NavMeshAgent::Awake() { gAgents.emplace_back(this); }

void NavMeshAgent::OnEnable() {
  CheckGeneration();
  Attach();
}

void NavMeshAgent::OnDisable() { Detach(); }
void NavMeshAgent::OnDestroy() { Detach(); }

bool NavMeshAgent::Attach() {
  CheckGeneration();
  if (mCrowdIndex >= 0) return true;
  NavMeshCrowd* c = CrowdOf(mAgentTypeID, true);
  if (!c) return false;
  dtPolyRef ref;
  glm::vec3 onMesh;
  if (!Nearest(*c, transform().position(), ref, onMesh)) return false;
  int index = 0;
  while (index < static_cast<int>(c->slots.size()) && c->slots[static_cast<size_t>(index)]->agent) ++index;
  if (index == kMaxAgentsPerCrowd) {
    Log::Warning("navigation crowd full: \"{0}\" not placed", gameObject().Path());
    return false;
  }
  if (index == static_cast<int>(c->slots.size())) c->slots.push_back(std::make_unique<CrowdSlot>());
  CrowdSlot& s = *c->slots[static_cast<size_t>(index)];
  s = CrowdSlot{};
  s.agent = this;
  s.ref = ref;
  s.pos = onMesh;
  mCrowdIndex = index;
  mCrowd = c;
  transform().SetPosition(onMesh);
  mLastPosition = transform().position();
  mVelocity = mDesiredVelocity = glm::vec3(0.0f);
  if (mHasPath) RequestTarget();
  return true;
}

void NavMeshAgent::Detach() {
  CheckGeneration();
  if (mCrowd) mCrowd->slots[static_cast<size_t>(mCrowdIndex)]->agent = nullptr;
  ForgetSlot();
  mVelocity = mDesiredVelocity = glm::vec3(0.0f);
}

void NavMeshAgent::ApplyParameters() {
  CrowdSlot& s = *mCrowd->slots[static_cast<size_t>(mCrowdIndex)];
  s.radius = std::max(mRadius, kMinRadius);
  s.speed = std::max(mSpeed, 0.0f);
  s.acceleration = std::max(mAcceleration, 0.0f);
  s.stoppingDistance = std::max(mStoppingDistance, 0.0f);
  s.priority = std::clamp(mAvoidancePriority, 0, 99);
  s.walking = mHasPath && !mIsStopped && !mArrived;
  s.order = static_cast<int>(mCrowd->active.size());
  s.step = gStepCount;
  mCrowd->active.push_back(&s);
}

bool NavMeshAgent::RequestTarget() {
  if (!mCrowd) return false;
  dtPolyRef ref;
  glm::vec3 onMesh;
  if (!Nearest(*mCrowd, mDestination, ref, onMesh)) return false;
  Request(*mCrowd->slots[static_cast<size_t>(mCrowdIndex)], ref, onMesh);
  return true;
}

void NavMeshAgent::SetAgentTypeID(int agentTypeID) {
  if (agentTypeID == mAgentTypeID) return;
  const bool attached = mCrowdIndex >= 0;
  Detach();
  mAgentTypeID = agentTypeID;
  if (attached) Attach();
}

bool NavMeshAgent::SetDestination(const glm::vec3& target) {
  if (!isActiveAndEnabled() || !Attach()) return false;
  dtPolyRef ref;
  glm::vec3 onMesh;
  if (!Nearest(*mCrowd, target, ref, onMesh)) return false;
  // The AI re-sends its destination often; an unchanged one needs no new plan.
  const CrowdSlot& s = *mCrowd->slots[static_cast<size_t>(mCrowdIndex)];
  if (mHasPath && !mArrived && onMesh == mDestination && (s.requested || s.pathCount > 0)) return true;
  mDestination = onMesh;
  mHasPath = true;
  mArrived = false;
  Request(*mCrowd->slots[static_cast<size_t>(mCrowdIndex)], ref, onMesh);
  return true;
}

void NavMeshAgent::ResetPath() {
  mHasPath = false;
  mArrived = false;
  CheckGeneration();
  if (!mCrowd) return;
  CrowdSlot& s = *mCrowd->slots[static_cast<size_t>(mCrowdIndex)];
  s.requested = false;
  s.pathCount = 0;
  s.cornerCount = 0;
  s.remaining = kInfinity;
}

bool NavMeshAgent::Warp(const glm::vec3& position) {
  if (!isActiveAndEnabled()) return false;
  Detach();
  transform().SetPosition(position);
  return Attach();
}

bool NavMeshAgent::pathPending() const {
  if (!mHasPath || !mCrowd || gCrowdGeneration != NavMesh::generation()) return false;
  return mCrowd->slots[static_cast<size_t>(mCrowdIndex)]->requested;
}

float NavMeshAgent::remainingDistance() const {
  if (!mHasPath) return 0.0f;
  if (!mCrowd || gCrowdGeneration != NavMesh::generation()) return kInfinity;
  const CrowdSlot& s = *mCrowd->slots[static_cast<size_t>(mCrowdIndex)];
  return s.requested ? kInfinity : s.remaining;
}

void NavMeshAgent::PrepareStep() {
  if (mCrowdIndex < 0 && !Attach()) return;
  const glm::vec3 here = transform().position();
  if (here != mLastPosition) Warp(here);
}

void NavMeshAgent::FinishStep(float deltaTime) {
  if (!mCrowd) return;
  const CrowdSlot& s = *mCrowd->slots[static_cast<size_t>(mCrowdIndex)];
  // A root agent the step left where it stood keeps its transform untouched, and with it
  // the cached matrices of its whole subtree.
  Transform& t = transform();
  if (t.parent() || !SameBits(t.localPosition(), s.pos)) t.SetPosition(s.pos);
  mLastPosition = t.position();
  mVelocity = s.vel;
  mDesiredVelocity = s.desired;
  if (mHasPath && !mArrived && !s.requested && s.pathCount > 0 && s.cornersReachEnd &&
      s.remaining <= std::max(mStoppingDistance, kArrivalTolerance))
    mArrived = true;
  if (mUpdateRotation && mAngularSpeed > 0.0f && (mVelocity.x * mVelocity.x + mVelocity.z * mVelocity.z) > 1e-6f) {
    // A root whose rotation is still the one the last step set faces the yaw set then;
    // otherwise the yaw is read off its facing.
    const bool root = !t.parent();
    const bool known = root && mYawKnown && std::memcmp(&t.localRotation(), mYawRotation, sizeof mYawRotation) == 0;
    float current = mYaw;
    if (!known) {
      const glm::vec3 f = t.forward();
      current = std::atan2(f.x, f.z) * 57.29578f;
    }
    const float wanted = std::atan2(mVelocity.x, mVelocity.z) * 57.29578f;
    float delta = std::fmod(wanted - current + 540.0f, 360.0f) - 180.0f;
    if (delta == 0.0f && known) return;  // already facing its way
    const float step = mAngularSpeed * deltaTime;
    delta = std::clamp(delta, -step, step);
    float yaw = current + delta;
    if (yaw > 180.0f) yaw -= 360.0f;
    else if (yaw < -180.0f) yaw += 360.0f;
    t.SetRotation(Transform::EulerToQuat(glm::vec3(0.0f, yaw, 0.0f)));
    mYaw = yaw;
    static_assert(sizeof(glm::quat) == sizeof mYawRotation);
    std::memcpy(mYawRotation, &t.localRotation(), sizeof mYawRotation);
    mYawKnown = root;
  }
}

void NavMeshAgent::UpdateAll(float deltaTime) {
  CheckGeneration();
  std::erase_if(gAgents, [](const Ref<NavMeshAgent>& r) { return !r; });
  if (!(deltaTime > 0.0f)) return;
  // The agents active as the step starts, in wake order; no game code runs during the
  // step, so none wakes, sleeps or goes away before it ends.
  std::vector<NavMeshAgent*>& agents = gStepAgents;
  agents.clear();
  for (const Ref<NavMeshAgent>& r : gAgents)
    if (NavMeshAgent* a = r.Get(); a && a->isActiveAndEnabled()) agents.push_back(a);
  for (NavMeshAgent* a : agents) a->PrepareStep();
  ++gStepCount;
  for (auto& c : gCrowds) c->active.clear();
  for (NavMeshAgent* a : agents)
    if (a->mCrowd) a->ApplyParameters();
  for (auto& c : gCrowds) {
    // The x order of the last step is kept while the same agents take part.
    bool same = c->sorted.size() == c->active.size();
    for (size_t i = 0; same && i < c->sorted.size(); ++i) same = c->sorted[i]->step == gStepCount;
    if (!same) c->sorted = c->active;
    StepCrowd(*c, deltaTime);
  }
  for (NavMeshAgent* a : agents) a->FinishStep(deltaTime);
}

void NavMeshAgent::Reset() {
  // Agents that outlive the reset must not keep a slot of a crowd freed here.
  for (const Ref<NavMeshAgent>& r : gAgents)
    if (NavMeshAgent* a = r.Get()) a->ForgetSlot();
  gAgents.clear();
  gCrowds.clear();
  gCrowdGeneration = 0;
}

void NavMeshAgent::Register() {
  ComponentRegistry::Register<NavMeshAgent>("NavMeshAgent")
      .Property<float>("speed", &NavMeshAgent::SetSpeed, &NavMeshAgent::speed)
      .Property<float>("angularSpeed", &NavMeshAgent::SetAngularSpeed, &NavMeshAgent::angularSpeed)
      .Property<float>("acceleration", &NavMeshAgent::SetAcceleration, &NavMeshAgent::acceleration)
      .Property<float>("stoppingDistance", &NavMeshAgent::SetStoppingDistance, &NavMeshAgent::stoppingDistance)
      .Property<float>("radius", &NavMeshAgent::SetRadius, &NavMeshAgent::radius)
      .Property<float>("height", &NavMeshAgent::SetHeight, &NavMeshAgent::height)
      .Property<int>("avoidancePriority", &NavMeshAgent::SetAvoidancePriority, &NavMeshAgent::avoidancePriority)
      .Property<int>("agentTypeID", &NavMeshAgent::SetAgentTypeID, &NavMeshAgent::agentTypeID)
      .Property<bool>("updateRotation", &NavMeshAgent::SetUpdateRotation, &NavMeshAgent::updateRotation);
}
