/*
 * Keeps GPU copies of meshes, one entry per mesh id. Resolve uploads a mesh on first use or when
 * its version has changed and stamps the entry with the frame; ReleaseUnused drops entries by that
 * stamp or when the mesh is gone. The GL calls, the destructor's included, need the owning context
 * current.
 */
#include "platform/render/MeshCache.h"

#include <cstddef>

#include <epoxy/gl.h>

#include "platform/Mesh.h"

namespace render {

// Records into the vertex array and vertex buffer bound by the caller; the locations 0 to 3 must
// match the shaders' inputs.
void SetSceneVertexLayout() {
  const auto stride = static_cast<GLsizei>(sizeof(SceneVertex));
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(SceneVertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(SceneVertex, normal)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(SceneVertex, uv)));
  glEnableVertexAttribArray(3);
  glVertexAttribPointer(3, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, reinterpret_cast<void*>(offsetof(SceneVertex, color)));
}

MeshCache::~MeshCache() {
  for (auto& [id, e] : mEntries) Free(e);
}

// Leaves the names in the entry, so the entry must go right after.
void MeshCache::Free(Entry& e) {
  glDeleteVertexArrays(1, &e.vertexArray);
  glDeleteBuffers(1, &e.vertexBuffer);
  glDeleteBuffers(1, &e.indexBuffer);
}

// The reference points at the cache's own entry, so it should not be kept across ReleaseUnused.
const MeshCache::Entry& MeshCache::Resolve(const std::shared_ptr<Mesh>& mesh, int64_t frame) {
  Entry& e = mEntries[mesh->id()];
  e.lastUsed = frame;
  if (e.vertexArray && e.version == mesh->version()) return e;
  if (!e.vertexArray) {
    glGenVertexArrays(1, &e.vertexArray);
    glGenBuffers(1, &e.vertexBuffer);
    glGenBuffers(1, &e.indexBuffer);
    glBindVertexArray(e.vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, e.vertexBuffer);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, e.indexBuffer);
    SetSceneVertexLayout();
  }
  e.mesh = mesh;
  e.version = mesh->version();
  // The vertices come first, because their number is passed on when the triangles are checked.
  SceneGeometry::FillVertices(*mesh, mVertices);
  mIndices.clear();
  e.subMeshes.clear();
  for (int s = 0; s < mesh->subMeshCount(); ++s) {
    // Sub-meshes share one index buffer: 6 and then 3 accepted indices give the ranges {0, 6} and
    // {6, 3}.
    Range range{static_cast<uint32_t>(mIndices.size()), 0};
    SceneGeometry::AppendValidTriangles(mesh->triangles(s), mVertices.size(), mIndices);
    range.count = static_cast<uint32_t>(mIndices.size()) - range.first;
    e.subMeshes.push_back(range);
  }
  // Binding the vertex array also brings back its index buffer, so that one is not bound again.
  glBindVertexArray(e.vertexArray);
  glBindBuffer(GL_ARRAY_BUFFER, e.vertexBuffer);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mVertices.size() * sizeof(SceneVertex)), mVertices.data(),
               GL_STATIC_DRAW);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mIndices.size() * sizeof(uint32_t)), mIndices.data(),
               GL_STATIC_DRAW);
  return e;
}

void MeshCache::ReleaseUnused(int64_t frame) {
  for (auto it = mEntries.begin(); it != mEntries.end();) {
    // The cache does not keep a mesh alive. An entry idle for exactly kReleaseAfterFrames frames
    // still stays.
    if (it->second.mesh.expired() || frame - it->second.lastUsed > kReleaseAfterFrames) {
      Free(it->second);
      it = mEntries.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace render
