#pragma once
// NavMeshCrowd: the agents of one agent type on its navigation mesh and the query they
// plan and move with. Internal to the platform layer: NavMeshAgent keeps one crowd per
// agent type, hands each slot its agent's parameters before a step and reads the
// results after it (NavMeshAgent.h tells what a step does).

#include <cstdint>
#include <limits>
#include <memory>
#include <vector>

#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

class NavMeshAgent;
class NavMeshData;

namespace NavCrowd {
constexpr int kFirstCrowdCapacity = 32;
constexpr int kMaxAgentsPerCrowd = 256;
constexpr int kMaxPathPolys = 256;
constexpr int kMaxCorners = 64;
constexpr int kMaxVisited = 16;
constexpr int kSearchNodes = 2048;
constexpr float kArrivalTolerance = 0.05f;
constexpr float kMinRadius = 0.01f;
// Half the x-z width of the column Nearest searches first.
constexpr float kColumnHalfWidth = 0.01f;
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
}  // namespace NavCrowd

// A corner of the straight path and the length of the path beyond it, side by side:
// each frame reads both of the next corner.
struct NavMeshCrowdCorner {
  glm::vec3 pos{0.0f};
  float beyond = 0.0f;
};
// An agent's place in a crowd (NavMeshCrowd::Slot), declared outside it so that the
// agent can keep a pointer to it. What every step reads and writes of a slot holding
// a path fills its first three cache lines, so a slot that stands still touches no
// more; the polygon outline a move reads and the neighbours a steering reads come
// next, then the corridor and the corners, of which a step reads one or two.
struct alignas(64) NavMeshCrowdSlot {
  int order = 0;  // wake order within the step
  // Parameters, handed over by the agent before each step.
  float radius = 0.5f, speed = 0.0f, acceleration = 0.0f, stoppingDistance = 0.0f;
  int priority = 50;
  bool walking = false;    // has a path, neither stopped nor arrived
  bool requested = false;  // a path request waits for the step
  bool cornersReachEnd = false, cornersDirty = false;
  bool flat = false;  // the cached polygon is flat, at flatY
  bool steerDue = false;

  dtPolyRef ref = 0;        // the polygon under pos
  dtPolyRef cachedRef = 0;  // the polygon whose outline is cached below
  glm::vec3 pos{0.0f}, vel{0.0f};

  glm::vec3 desired{0.0f}, next{0.0f};
  glm::vec2 push{0.0f};
  int pathCount = 0;
  // The straight path through the corridor from lineStart (corners below).
  int cornerCount = 0;
  float remaining = NavCrowd::kInfinity;
  // Steering chosen at the last steering step: a turn and a scale of the desired velocity.
  float steerCos = 1.0f, steerSin = 0.0f, steerScale = 1.0f;
  float steerClock = NavCrowd::kSteerInterval;  // time since its last steering; it steers at its first step
  int8_t steerSide = 0;                         // the side it passes its neighbours on, while it does
  int8_t steerTurn = 0;                         // the turn chosen, in steps of 22.5 degrees
  int8_t neighbourCount = 0;

  // A copy of corners[corner], which every step reads.
  NavMeshCrowdCorner nextCorner;
  int corner = 0;
  glm::vec3 lineStart{0.0f};
  // Progress watch.
  float bestRemaining = NavCrowd::kInfinity, stalled = 0.0f;
  // The polygon under pos, for moves that stay inside it.
  int cachedVerts = 0;
  float flatY = 0.0f;

  float polyX[DT_VERTS_PER_POLYGON], polyZ[DT_VERTS_PER_POLYGON];
  NavMeshCrowdSlot* neighbours[NavCrowd::kMaxNeighbours];

  NavMeshAgent* agent = nullptr;  // null while free
  // Path: the request's target, then the corridor of polygons to it.
  dtPolyRef targetRef = 0;
  glm::vec3 targetPos{0.0f};
  glm::vec3 target{0.0f};  // the corridor's end: targetPos, or the nearest point reached
  dtPolyRef path[NavCrowd::kMaxPathPolys];
  NavMeshCrowdCorner corners[NavCrowd::kMaxCorners];
};

// The agents of one agent type on its mesh, and the query they plan and move with.
struct NavMeshCrowd {
  struct QueryDeleter {
    void operator()(dtNavMeshQuery* q) const { dtFreeNavMeshQuery(q); }
  };
  using Corner = NavMeshCrowdCorner;
  using Slot = NavMeshCrowdSlot;

  int agentTypeID = 0;
  std::shared_ptr<NavMeshData> data;  // keeps the mesh alive while the crowd walks it
  std::unique_ptr<dtNavMeshQuery, QueryDeleter> query;
  dtQueryFilter filter;
  dtQueryFilter blockedFilter;       // filter, less the polygons flagged blockedFlag
  unsigned short blockedFlag = 0;    // a flag no polygon of the mesh carries; 0 if none is free
  float halfExtents[3] = {0, 0, 0};  // how far from the mesh an agent or target may be
  bool singleTile = false;           // the mesh is one tile (Nearest's column search holds)
  std::vector<std::unique_ptr<Slot>> slots;
  std::vector<Slot*> active;   // the slots of the step running, wake order (storage kept)
  std::vector<Slot*> sorted;   // the same, by x (storage kept)
  int taken = 0;               // slots held by an agent
  uint64_t members = 0;        // bumped whenever a slot is taken or freed
  uint64_t sortedMembers = 0;  // members when sorted was last filled from active

  // A crowd of the agent type on the mesh data; null when its query cannot be made.
  static std::unique_ptr<NavMeshCrowd> Create(int agentTypeID, std::shared_ptr<NavMeshData> data);
  // The mesh point nearest p within halfExtents and its polygon; false when none is near.
  bool Nearest(const glm::vec3& p, dtPolyRef& ref, glm::vec3& out) const;
  // Asks for a path for the slot to target (on polygon ref), planned at the next step.
  static void Request(Slot& s, dtPolyRef ref, const glm::vec3& target);
  // Plans the paths asked for, steers, separates and moves the active slots.
  void Step(float deltaTime);
};
