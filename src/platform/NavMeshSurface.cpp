/*
 * Collects sources under the object, bakes them and holds at most one registration of the result.
 * Start bakes only if no mesh exists yet; enabling and disabling add and remove the registration.
 * AddToWorld and RemoveFromWorld both test mInstance, so repeated calls do no harm.
 */
#include "platform/NavMeshSurface.h"

#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/NavMeshBuilder.h"
#include "platform/NavMeshData.h"

void NavMeshSurface::Register() {
  ComponentRegistry::Register<NavMeshSurface>("NavMeshSurface")
      .Property("agentTypeID", &NavMeshSurface::agentTypeID)
      .Property("layerMask", &NavMeshSurface::layerMask)
      .Property("defaultArea", &NavMeshSurface::defaultArea);
}

bool NavMeshSurface::BuildNavMesh() {
  const auto sources = NavMeshBuilder::CollectSources(gameObject(), layerMask, defaultArea);
  auto data = NavMeshBuilder::BuildNavMeshData(NavMesh::GetSettingsByID(agentTypeID), sources);
  if (!data) return false;
  // The old instance must go first: AddToWorld skips a surface whose instance is still valid, so
  // the new mesh would not be registered.
  RemoveFromWorld();
  mData = std::move(data);
  if (isActiveAndEnabled()) AddToWorld();
  return true;
}

bool NavMeshSurface::UpdateNavMesh() {
  if (!mData) return BuildNavMesh();
  const auto sources = NavMeshBuilder::CollectSources(gameObject(), layerMask, defaultArea);
  return NavMeshBuilder::UpdateNavMeshData(*mData, NavMesh::GetSettingsByID(agentTypeID), sources);
}

void NavMeshSurface::Start() {
  if (!mData) BuildNavMesh();
}

void NavMeshSurface::OnEnable() {
  // Before the first bake there is nothing to add; BuildNavMesh adds the mesh itself.
  if (mData) AddToWorld();
}

void NavMeshSurface::OnDisable() { RemoveFromWorld(); }

void NavMeshSurface::OnDestroy() {
  RemoveFromWorld();
  mData.reset();
}

void NavMeshSurface::AddToWorld() {
  if (!mInstance.valid() && mData) mInstance = NavMesh::AddNavMeshData(mData);
}

void NavMeshSurface::RemoveFromWorld() {
  if (mInstance.valid()) NavMesh::RemoveNavMeshData(mInstance);
  mInstance = {};
}
