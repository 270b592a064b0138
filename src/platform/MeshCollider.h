#pragma once
// A collider made of a mesh's triangles (every sub-mesh), placed, turned and scaled with
// its object: the ground and walls of generated terrain. Ray casts hit the front faces
// only (cross(b - a, c - a) points out, as Mesh winds them); a ray from behind a face or
// along it passes. It takes no part in overlap queries or the trigger pass; character
// controllers slide along its front faces. Navigation
// bakes take its triangles as a mesh source (NavMeshBuilder::CollectSources).
// The mesh is shared and read when physics syncs: after changing the mesh in place, set
// it again (or call Physics::SyncTransforms) so that queries see the change.

#include <cstdint>
#include <memory>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include "platform/Collider.h"

class Mesh;

// A mesh collider's triangles in world space with a grid over their x-z footprints,
// cooked once per mesh version and pose.
class MeshColliderShape {
 public:
  MeshColliderShape() = default;  // no triangles
  MeshColliderShape(const Mesh& mesh, const glm::mat4& localToWorld);

  const glm::vec3& lo() const { return mLo; }
  const glm::vec3& hi() const { return mHi; }
  size_t triangleCount() const { return mTriangles.size(); }
  // The nearest front face the ray (unit direction) meets within maxDistance: its
  // distance and unit normal.
  bool Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance, float& distance,
               glm::vec3& normal) const;

  // A triangle: its corners and its unit normal out of the front face.
  struct Face {
    glm::vec3 a, b, c, normal;
  };
  // The triangles whose bounds meet the box [lo, hi], each once, in mesh order (appended
  // to out).
  void FacesNear(const glm::vec3& lo, const glm::vec3& hi, std::vector<Face>& out) const;

  // What it was cooked from.
  uint64_t meshId = 0;
  uint64_t meshVersion = 0;
  glm::mat4 matrix{1.0f};

 private:
  struct Triangle {
    glm::vec3 a, e1, e2;  // a corner and the edges from it to the other two
    glm::vec3 normal;     // unit, out of the front face
  };
  void Test(uint32_t cell, const glm::vec3& o, const glm::vec3& d, float maxDistance, bool& found, float& t,
            glm::vec3& n) const;

  std::vector<Triangle> mTriangles;  // degenerate ones left out
  glm::vec3 mLo{0.0f}, mHi{0.0f};
  float mX0 = 0.0f, mZ0 = 0.0f, mCell = 1.0f;
  int mNx = 0, mNz = 0;
  std::vector<uint32_t> mStart;         // per cell, offsets into mItems (mNx * mNz + 1)
  std::vector<uint32_t> mItems;         // triangle indices
  mutable std::vector<uint32_t> mNear;  // FacesNear's scratch list
};

class MeshCollider final : public Collider {
 public:
  MeshCollider() : Collider(ColliderShape::Mesh) {}

  const std::shared_ptr<Mesh>& sharedMesh() const { return mMesh; }
  void SetSharedMesh(std::shared_ptr<Mesh> mesh);

  // The triangles placed by the matrix, cooked again only when the mesh or the matrix
  // changed since the last call; without a mesh, a shape with no triangles.
  std::shared_ptr<const MeshColliderShape> WorldShape(const glm::mat4& localToWorld) const;

  static void Register();

 private:
  std::shared_ptr<Mesh> mMesh;
  mutable std::shared_ptr<const MeshColliderShape> mCooked;
};
