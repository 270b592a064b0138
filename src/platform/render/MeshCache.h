#pragma once
// The GPU copies of the meshes the scene pass draws, keyed by Mesh::id(): uploaded on
// first use and again when the mesh's version changes, freed once the mesh is gone or
// unseen for kReleaseAfterFrames frames. Triangles naming missing vertices are left
// out. Needs its GL context current.

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "platform/render/SceneGeometry.h"

class Mesh;

namespace render {

// Points the bound vertex array's attributes 0-3 at SceneVertex fields of the bound
// array buffer: position, normal, UV, colour.
void SetSceneVertexLayout();

class MeshCache {
 public:
  static constexpr int64_t kReleaseAfterFrames = 600;

  struct Range {
    uint32_t first = 0, count = 0;  // indices
  };
  struct Entry {
    std::weak_ptr<Mesh> mesh;
    uint64_t version = 0;
    int64_t lastUsed = 0;
    unsigned vertexArray = 0, vertexBuffer = 0, indexBuffer = 0;
    std::vector<Range> subMeshes;
  };

  MeshCache() = default;
  ~MeshCache();
  MeshCache(const MeshCache&) = delete;
  MeshCache& operator=(const MeshCache&) = delete;

  // The mesh's copy, up to date, for drawing in `frame`.
  const Entry& Resolve(const std::shared_ptr<Mesh>& mesh, int64_t frame);
  void ReleaseUnused(int64_t frame);

 private:
  static void Free(Entry& e);

  std::map<uint64_t, Entry> mEntries;
  std::vector<SceneVertex> mVertices;  // upload staging
  std::vector<uint32_t> mIndices;
};

}  // namespace render
