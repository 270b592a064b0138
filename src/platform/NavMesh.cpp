/*
 * Holds the world's meshes in one list and answers queries by walking the entries whose agent type
 * matches the filter. Sampling keeps the nearest point among them, while a path comes from the
 * first mesh that gives one. Adding, removing or rebuilding a mesh moves a generation counter,
 * which agents compare with the one they last saw to drop their crowds and slots. The build
 * settings are a separate list that no query here reads.
 */
#include "platform/NavMesh.h"

#include <algorithm>

#include "platform/NavMeshData.h"

namespace {

struct Instance {
  int id = 0;
  std::shared_ptr<NavMeshData> data;
};

std::vector<Instance> gInstances;  // in the order added
// Ids are not reused, so the handle of a removed mesh can't match a later one, and 0 stays free
// for "none".
int gNextId = 1;
uint64_t gGeneration = 1;

std::vector<NavMeshBuildSettings> DefaultSettings() { return {NavMesh::kOrdinaryWalker, NavMesh::kLargeWalker}; }

std::vector<NavMeshBuildSettings>& Settings() {
  static std::vector<NavMeshBuildSettings> settings = DefaultSettings();
  return settings;
}

// The query over every mesh of the filter's type: the nearest answer, the mesh added
// first on a tie.
template <class Query>
bool SampleOver(const glm::vec3& p, NavMeshHit& hit, float maxDistance, const NavMeshQueryFilter& filter,
                Query&& query) {
  hit = NavMeshHit{};
  bool found = false;
  for (const Instance& i : gInstances) {
    if (i.data->settings().agentTypeID != filter.agentTypeID) continue;
    // Until one mesh answers, the result goes straight into hit; later ones must be strictly
    // nearer. With distances 0.8, 0.5 and 0.5 the second replaces the first and the third changes
    // nothing.
    if (!found) {
      found = query(*i.data, p, maxDistance, filter.areaMask, hit);
      continue;
    }
    NavMeshHit h;
    if (query(*i.data, p, maxDistance, filter.areaMask, h) && h.distance < hit.distance) hit = h;
  }
  return found;
}

}  // namespace

bool NavMeshDataInstance::valid() const {
  return std::any_of(gInstances.begin(), gInstances.end(), [this](const Instance& i) { return i.id == id; });
}

NavMeshDataInstance NavMesh::AddNavMeshData(std::shared_ptr<NavMeshData> data) {
  if (!data) return {};
  gInstances.push_back(Instance{gNextId, std::move(data)});
  ++gGeneration;
  return NavMeshDataInstance{gNextId++};
}

void NavMesh::RemoveNavMeshData(NavMeshDataInstance instance) {
  // A handle that matches nothing leaves the generation alone, so agents aren't made to re-attach
  // for no change.
  if (std::erase_if(gInstances, [&](const Instance& i) { return i.id == instance.id; }) > 0) ++gGeneration;
}

void NavMesh::RemoveAllNavMeshData() {
  gInstances.clear();
  ++gGeneration;
}

std::vector<std::shared_ptr<NavMeshData>> NavMesh::MeshesOf(int agentTypeID) {
  std::vector<std::shared_ptr<NavMeshData>> out;
  for (const Instance& i : gInstances)
    if (i.data->settings().agentTypeID == agentTypeID) out.push_back(i.data);
  return out;
}

uint64_t NavMesh::generation() { return gGeneration; }
// An in-place change leaves the list as it was, so the counter has to be moved by this call.
void NavMesh::NotifyRebuilt() { ++gGeneration; }

bool NavMesh::SamplePosition(const glm::vec3& sourcePosition, NavMeshHit& hit, float maxDistance, int areaMask) {
  return SamplePosition(sourcePosition, hit, maxDistance, NavMeshQueryFilter{0, areaMask});
}

bool NavMesh::SamplePosition(const glm::vec3& sourcePosition, NavMeshHit& hit, float maxDistance,
                             const NavMeshQueryFilter& filter) {
  return SampleOver(sourcePosition, hit, maxDistance, filter,
                    [](const NavMeshData& d, const glm::vec3& p, float r, int mask, NavMeshHit& h) {
                      return d.SamplePosition(p, r, mask, h);
                    });
}

void NavMesh::SamplePositions(std::span<const glm::vec3> points, std::span<NavMeshHit> hits, float maxDistance,
                              int areaMask) {
  const size_t count = std::min(points.size(), hits.size());
  const NavMeshQueryFilter filter{0, areaMask};
  // One mesh of the type (the battle's case) answers every point itself; with more,
  // each point takes the nearest of them.
  const NavMeshData* only = nullptr;
  int meshes = 0;
  // Counts the meshes of the type and keeps the first. With 1 the batch goes to it whole; with
  // none the loop below still runs and resets each hit to a miss.
  for (const Instance& i : gInstances)
    if (i.data->settings().agentTypeID == filter.agentTypeID && ++meshes == 1) only = i.data.get();
  if (meshes == 1) {
    only->SamplePositions(points.first(count), hits, maxDistance, areaMask);
    return;
  }
  for (size_t k = 0; k < count; ++k) SamplePosition(points[k], hits[k], maxDistance, filter);
}

bool NavMesh::SamplePositionUnaccelerated(const glm::vec3& sourcePosition, NavMeshHit& hit, float maxDistance,
                                          const NavMeshQueryFilter& filter) {
  return SampleOver(sourcePosition, hit, maxDistance, filter,
                    [](const NavMeshData& d, const glm::vec3& p, float r, int mask, NavMeshHit& h) {
                      return d.SamplePositionUnaccelerated(p, r, mask, h);
                    });
}

bool NavMesh::CalculatePath(const glm::vec3& source, const glm::vec3& target, int areaMask, NavMeshPath& path) {
  return CalculatePath(source, target, NavMeshQueryFilter{0, areaMask}, path);
}

bool NavMesh::CalculatePath(const glm::vec3& source, const glm::vec3& target, const NavMeshQueryFilter& filter,
                            NavMeshPath& path) {
  path.ClearCorners();
  // The first mesh to return true ends the search, so the order added decides between meshes, not
  // path length, and a path doesn't cross from one mesh to another.
  for (const Instance& i : gInstances)
    if (i.data->settings().agentTypeID == filter.agentTypeID &&
        i.data->CalculatePath(source, target, filter.areaMask, path))
      return true;
  return false;
}

int NavMesh::GetSettingsCount() { return static_cast<int>(Settings().size()); }

NavMeshBuildSettings NavMesh::GetSettingsByIndex(int index) {
  const auto& all = Settings();
  if (index < 0 || index >= static_cast<int>(all.size())) return all.empty() ? NavMeshBuildSettings{} : all[0];
  return all[static_cast<size_t>(index)];
}

// An unknown type gets the first entry, so the agentTypeID returned can differ from the one asked:
// with the defaults, 7 gives type 0.
NavMeshBuildSettings NavMesh::GetSettingsByID(int agentTypeID) {
  for (const NavMeshBuildSettings& s : Settings())
    if (s.agentTypeID == agentTypeID) return s;
  return GetSettingsByIndex(0);
}

void NavMesh::SetSettings(std::vector<NavMeshBuildSettings> settings) {
  // An empty list brings back the defaults, so the list isn't left empty. Meshes already added
  // keep their own settings.
  Settings() = settings.empty() ? DefaultSettings() : std::move(settings);
}

void NavMesh::ResetSettings() { Settings() = DefaultSettings(); }
