#pragma once
// Triangles the scene pass builds on the CPU: a mesh's streams padded for upload, and
// each frame's skinned meshes, camera-facing particle quads and line and trail ribbons,
// in world space. No GL: the scene renderer uploads what it builds. Its lists keep their
// storage, so a steady frame allocates nothing.

#include <cstdint>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "platform/Color32.h"

class LineRenderer;
class Mesh;
class ParticleSystem;
class SkinnedMeshRenderer;
class TrailRenderer;

namespace render {

struct SceneVertex {
  glm::vec3 position;
  glm::vec3 normal;
  glm::vec2 uv;
  Color32 color;
};

class SceneGeometry {
 public:
  // The mesh's vertices with its streams, a short stream padded (normal +Y, UV 0, white).
  static void FillVertices(const Mesh& mesh, std::vector<SceneVertex>& out);
  // Appends the triangles whose three indices lie below vertexCount.
  static void AppendValidTriangles(const std::vector<uint32_t>& triangles, size_t vertexCount,
                                   std::vector<uint32_t>& out);

  // A sub-mesh skinned by the renderer's bones: vertex = sum of weight * bone world
  // matrix * bind pose * position (weights normalised); the renderer's own matrix for
  // an unweighted vertex or a missing bone.
  void Skinned(const SkinnedMeshRenderer& renderer, const Mesh& mesh, int subMesh);
  // One quad per live particle, facing the camera, startSize across (times the size
  // multiplier when that module is on), in startColor fading out over the last fifth
  // of its life.
  void Particles(const ParticleSystem& system, const glm::vec3& cameraRight, const glm::vec3& cameraUp);
  // A strip through the line's points turned towards the camera, widths and colours
  // from start to end.
  void Line(const LineRenderer& line, const glm::vec3& cameraPosition, const glm::vec3& cameraUp);
  // The same from the trail's object back through its points.
  void Trail(const TrailRenderer& trail, const glm::vec3& cameraPosition, const glm::vec3& cameraUp);

  const std::vector<SceneVertex>& vertices() const { return mVertices; }
  const std::vector<uint32_t>& indices() const { return mIndices; }

 private:
  void Ribbon(const glm::vec3& cameraPosition, const glm::vec3& cameraUp, float startWidth, float endWidth,
              const glm::vec4& startColor, const glm::vec4& endColor);

  std::vector<SceneVertex> mVertices;
  std::vector<uint32_t> mIndices;
  std::vector<glm::mat4> mBones;
  std::vector<glm::vec3> mPoints;
};

}  // namespace render
