/*
 * Turns meshes, skinned meshes, particles, lines and trails into plain vertex and index lists. The
 * members that build a skinned mesh, a particle system or a strip replace the same two lists, so a
 * caller must use one result before asking for the next. Line and Trail first fill mPoints in
 * world space and leave the widening into a strip to Ribbon.
 */
#include "platform/render/SceneGeometry.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "platform/GameObject.h"
#include "platform/LineRenderer.h"
#include "platform/Mesh.h"
#include "platform/MeshRenderer.h"
#include "platform/ParticleSystem.h"
#include "platform/TrailRenderer.h"
#include "platform/Transform.h"

namespace render {

void SceneGeometry::FillVertices(const Mesh& mesh, std::vector<SceneVertex>& out) {
  const auto& v = mesh.vertices();
  out.resize(v.size());
  for (size_t i = 0; i < v.size(); ++i) {
    out[i].position = v[i];
    out[i].normal = i < mesh.normals().size() ? mesh.normals()[i] : glm::vec3(0.0f, 1.0f, 0.0f);
    out[i].uv = i < mesh.uv().size() ? mesh.uv()[i] : glm::vec2(0.0f);
    out[i].color = i < mesh.colors().size() ? mesh.colors()[i] : Color32{};
  }
}

void SceneGeometry::AppendValidTriangles(const std::vector<uint32_t>& t, size_t vertexCount,
                                         std::vector<uint32_t>& out) {
  // The i + 2 bound drops an incomplete triangle at the end: 7 indices give two triangles.
  for (size_t i = 0; i + 2 < t.size(); i += 3)
    if (t[i] < vertexCount && t[i + 1] < vertexCount && t[i + 2] < vertexCount)
      out.insert(out.end(), {t[i], t[i + 1], t[i + 2]});
}

void SceneGeometry::Skinned(const SkinnedMeshRenderer& renderer, const Mesh& mesh, int subMesh) {
  const glm::mat4 own = renderer.transform().localToWorldMatrix();
  // Bone i's matrix from mesh space to world; the renderer's own for a missing bone.
  mBones.assign(mesh.bindposes().size(), own);
  for (size_t i = 0; i < mBones.size() && i < renderer.bones().size(); ++i)
    if (const GameObject* bone = renderer.bones()[i].Get())
      mBones[i] = bone->transform().localToWorldMatrix() * mesh.bindposes()[i];
  FillVertices(mesh, mVertices);
  const bool skinned = mesh.isSkinned();
  for (size_t i = 0; i < mVertices.size(); ++i) {
    glm::mat4 m = own;
    if (skinned && i < mesh.boneWeights().size()) {
      const BoneWeight& w = mesh.boneWeights()[i];
      glm::mat4 sum(0.0f);
      float total = 0.0f;
      for (int k = 0; k < 4; ++k) {
        // The negated comparison also skips a NaN weight. A bone index past the bind poses is
        // skipped as well, before it is used on mBones.
        if (!(w.weight[k] > 0.0f) || w.index[k] >= mBones.size()) continue;
        sum += mBones[w.index[k]] * w.weight[k];
        total += w.weight[k];
      }
      // Dividing by the weights really used keeps the vertex from being pulled towards the origin:
      // weights 0.5 and 0.25 total 0.75, so the sum is scaled by 4/3.
      if (total > 0.0f) m = sum * (1.0f / total);
    }
    SceneVertex& out = mVertices[i];
    out.position = glm::vec3(m * glm::vec4(out.position, 1.0f));
    out.normal = glm::mat3(m) * out.normal;
  }
  mIndices.clear();
  AppendValidTriangles(mesh.triangles(subMesh), mVertices.size(), mIndices);
}

void SceneGeometry::Particles(const ParticleSystem& system, const glm::vec3& cameraRight, const glm::vec3& cameraUp) {
  mVertices.clear();
  mIndices.clear();
  const float size = system.startSize * (system.sizeOverLifetimeEnabled() ? system.sizeMultiplier() : 1.0f);
  const glm::vec3 right = cameraRight * (size * 0.5f);
  const glm::vec3 up = cameraUp * (size * 0.5f);
  // With right +X and up +Y this gives -Z, back towards a camera that looks along +Z.
  const glm::vec3 toCamera = glm::cross(cameraUp, cameraRight);
  for (const Particle& p : system.GetParticles()) {
    glm::vec4 c = system.startColor;
    // Alpha stays full until a fifth of the life is left: of 10 seconds, 4 remaining gives 2,
    // clamped to 1, and 1 remaining gives 0.5.
    if (p.startLifetime > 0.0f) c.w *= std::clamp(5.0f * p.remainingLifetime / p.startLifetime, 0.0f, 1.0f);
    const Color32 color = Color32::From(c);
    const auto base = static_cast<uint32_t>(mVertices.size());
    mVertices.push_back({p.position - right - up, toCamera, {0, 0}, color});
    mVertices.push_back({p.position + right - up, toCamera, {1, 0}, color});
    mVertices.push_back({p.position + right + up, toCamera, {1, 1}, color});
    mVertices.push_back({p.position - right + up, toCamera, {0, 1}, color});
    mIndices.insert(mIndices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
  }
}

void SceneGeometry::Line(const LineRenderer& line, const glm::vec3& cameraPosition, const glm::vec3& cameraUp) {
  mPoints = line.positions();
  if (!line.useWorldSpace) {
    const glm::mat4 m = line.transform().localToWorldMatrix();
    for (glm::vec3& p : mPoints) p = glm::vec3(m * glm::vec4(p, 1.0f));
  }
  // The first point is repeated so that Ribbon also draws the closing edge; two points have no
  // area to close.
  if (line.loop && mPoints.size() > 2) mPoints.push_back(mPoints.front());
  Ribbon(cameraPosition, cameraUp, line.startWidth, line.endWidth, line.startColor, line.endColor);
}

void SceneGeometry::Trail(const TrailRenderer& trail, const glm::vec3& cameraPosition, const glm::vec3& cameraUp) {
  // From the object back through the points, newest first.
  mPoints.clear();
  mPoints.push_back(trail.transform().position());
  // A point equal to the last one kept is dropped, as it would make a piece without length.
  for (auto it = trail.points().rbegin(); it != trail.points().rend(); ++it)
    if (it->position != mPoints.back()) mPoints.push_back(it->position);
  Ribbon(cameraPosition, cameraUp, trail.startWidth, trail.endWidth, trail.startColor, trail.endColor);
}

void SceneGeometry::Ribbon(const glm::vec3& cameraPosition, const glm::vec3& cameraUp, float startWidth, float endWidth,
                           const glm::vec4& startColor, const glm::vec4& endColor) {
  mVertices.clear();
  mIndices.clear();
  const size_t n = mPoints.size();
  // Both lists stay empty, and n - 1 below is never zero.
  if (n < 2) return;
  for (size_t i = 0; i < n; ++i) {
    const glm::vec3& p = mPoints[i];
    const float t = static_cast<float>(i) / static_cast<float>(n - 1);
    // Runs from the previous point to the next, held at both ends, so the two pieces that meet at
    // a point share one slanted edge and leave no gap.
    const glm::vec3 along = mPoints[std::min(i + 1, n - 1)] - mPoints[i > 0 ? i - 1 : 0];
    glm::vec3 side = glm::cross(along, cameraPosition - p);
    const float len = glm::length(side);
    // A strip running straight at the camera gives a cross product near zero, which cannot be
    // normalised.
    side = len > 1e-6f ? side / len : cameraUp;
    side *= 0.5f * (startWidth + (endWidth - startWidth) * t);
    const Color32 color = Color32::From(startColor + (endColor - startColor) * t);
    const glm::vec3 normal = glm::normalize(cameraPosition - p + glm::vec3(0.0f, 1e-6f, 0.0f));
    mVertices.push_back({p - side, normal, {t, 0.0f}, color});
    mVertices.push_back({p + side, normal, {t, 1.0f}, color});
    if (i + 1 < n) {
      // Point i owns vertices 2i and 2i + 1, so for i = 1 the triangles are 2, 3, 5 and 2, 5, 4.
      const auto b = static_cast<uint32_t>(2 * i);
      mIndices.insert(mIndices.end(), {b, b + 1, b + 3, b, b + 3, b + 2});
    }
  }
}

}  // namespace render
