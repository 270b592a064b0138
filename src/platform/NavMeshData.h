#pragma once
// One baked navigation mesh: Detour's mesh and query object, its agent settings, and
// the polygon grid that answers nearest-point queries on flat stretches. Made by
// NavMeshBuilder; shared by the world (NavMesh) and the crowd on it.

#include <cstdint>
#include <memory>
#include <span>

#include <glm/vec3.hpp>

#include "platform/NavMesh.h"
#include "platform/NavMeshSampleGrid.h"

class dtNavMesh;
class dtNavMeshQuery;

class NavMeshData {
 public:
  // Takes the mesh. grid: the grid of a mesh of the same bytes, shared (null: one is built).
  NavMeshData(const NavMeshBuildSettings& settings, dtNavMesh* mesh,
              std::shared_ptr<const NavMeshSampleGrid> grid = nullptr);
  ~NavMeshData();
  NavMeshData(const NavMeshData&) = delete;
  NavMeshData& operator=(const NavMeshData&) = delete;

  const NavMeshBuildSettings& settings() const { return mSettings; }
  int polygonCount() const;
  // Share of the mesh's grid cells the fast path serves, 0..1.
  float flatCellShare() const;

  // Nearest point within maxDistance (see NavMesh::SamplePosition): the grid's answer
  // where it has one (a filter passing every polygon's flags), else Detour's.
  bool SamplePosition(const glm::vec3& position, float maxDistance, int areaMask, NavMeshHit& hit) const {
    if (GridServes(areaMask)) {
      const auto answer = mGrid->Sample(position, maxDistance, hit);
      if (answer != NavMeshSampleGrid::Answer::Unknown) return answer == NavMeshSampleGrid::Answer::Hit;
    }
    return SamplePositionUnaccelerated(position, maxDistance, areaMask, hit);
  }
  bool SamplePositionUnaccelerated(const glm::vec3& position, float maxDistance, int areaMask, NavMeshHit& hit) const;
  // SamplePosition for each point into hits[k], made empty first (as many as hits has room for).
  void SamplePositions(std::span<const glm::vec3> points, std::span<NavMeshHit> hits, float maxDistance,
                       int areaMask) const;
  // Whether the grid answers this probe by itself (for tests and the benchmark).
  bool GridAnswers(const glm::vec3& position, float maxDistance) const;
  bool CalculatePath(const glm::vec3& source, const glm::vec3& target, int areaMask, NavMeshPath& path) const;

  const std::shared_ptr<const NavMeshSampleGrid>& grid() const { return mGrid; }
  dtNavMesh& mesh() const { return *mMesh; }
  dtNavMeshQuery& query() const { return *mQuery; }
  // Swaps in a rebuilt mesh (NavMeshBuilder::UpdateNavMeshData), taking it, and moves the
  // navigation generation on, so that agents and crowds on the old mesh re-attach.
  void Replace(const NavMeshBuildSettings& settings, dtNavMesh* mesh,
               std::shared_ptr<const NavMeshSampleGrid> grid = nullptr);

 private:
  // The grid answers for a filter that passes every polygon's flags.
  bool GridServes(int areaMask) const {
    const unsigned flags = mGrid->allFlags();
    return (static_cast<unsigned>(areaMask) & flags) == flags;
  }
  void Init(dtNavMesh* mesh, std::shared_ptr<const NavMeshSampleGrid> grid);
  void Release();

  NavMeshBuildSettings mSettings;
  dtNavMesh* mMesh = nullptr;
  dtNavMeshQuery* mQuery = nullptr;
  std::shared_ptr<const NavMeshSampleGrid> mGrid;  // read only, so meshes of the same bytes share one
};
