#pragma once
// A mesh asset: vertex streams (positions, normals, one UV set, Color32 colours,
// optional bone weights with their bind poses for skinning), sub-meshes as lists of
// triangle indices, and bounds. Meshes are shared: filters and skinned renderers hold a
// shared_ptr, and copies of an object share its mesh.
//
// Every change bumps version(), so a renderer keeps its uploaded copy until the mesh
// changes; id() tells meshes apart for as long as the process runs. Streams need not
// agree in length: a reader pads a short stream with defaults (normal +Y, UV 0, white)
// and ignores triangles whose indices reach past the vertices, so bad data draws less,
// never crashes. Front faces wind clockwise seen from outside (the world is
// left-handed: +X right, +Y up, +Z forward), so cross(b - a, c - a) points out.
// Users: render (drawing), models (glTF loading), platform (skinned renderers).

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "platform/Asset.h"
#include "platform/Color32.h"

// An axis-aligned box; empty (min > max) until a point is added.
struct MeshBounds {
  glm::vec3 min{0.0f};
  glm::vec3 max{0.0f};
  glm::vec3 center() const { return (min + max) * 0.5f; }
  glm::vec3 extents() const { return (max - min) * 0.5f; }
  friend bool operator==(const MeshBounds&, const MeshBounds&) = default;
};

// Up to four bones moving one vertex: indices into the renderer's bone list and their
// weights (a reader normalises them; all zero leaves the vertex at its bind pose).
struct BoneWeight {
  uint16_t index[4] = {0, 0, 0, 0};
  float weight[4] = {0.0f, 0.0f, 0.0f, 0.0f};
};

class Mesh : public Asset {
 public:
  explicit Mesh(std::string name = {});

  uint64_t id() const { return mId; }
  uint64_t version() const { return mVersion; }

  const std::vector<glm::vec3>& vertices() const { return mVertices; }
  // Also recomputes the bounds.
  void SetVertices(std::vector<glm::vec3> vertices);
  const std::vector<glm::vec3>& normals() const { return mNormals; }
  void SetNormals(std::vector<glm::vec3> normals);
  const std::vector<glm::vec2>& uv() const { return mUv; }
  void SetUv(std::vector<glm::vec2> uv);
  // A second UV set (effects that need two coordinates per vertex); empty unless set.
  const std::vector<glm::vec2>& uv2() const { return mUv2; }
  void SetUv2(std::vector<glm::vec2> uv);
  // Marks a mesh whose vertices are rewritten every frame (a hint for the renderer).
  bool dynamic() const { return mDynamic; }
  void MarkDynamic() { mDynamic = true; }
  const std::vector<Color32>& colors() const { return mColors; }
  void SetColors(std::vector<Color32> colors);

  // Skinning: a weight per vertex and, per bone, the matrix from the mesh's space to
  // the bone's space at bind time (the inverse of the bone's bind pose).
  const std::vector<BoneWeight>& boneWeights() const { return mBoneWeights; }
  void SetBoneWeights(std::vector<BoneWeight> weights);
  const std::vector<glm::mat4>& bindposes() const { return mBindposes; }
  void SetBindposes(std::vector<glm::mat4> bindposes);
  bool isSkinned() const { return !mBoneWeights.empty() && !mBindposes.empty(); }

  int subMeshCount() const { return static_cast<int>(mSubMeshes.size()); }
  // Growing adds empty sub-meshes, shrinking drops the last ones; clamped to 0..kSubMeshLimit.
  void SetSubMeshCount(int count);
  static constexpr int kSubMeshLimit = 256;
  // A sub-mesh's indices, three per triangle; empty for an index out of range.
  const std::vector<uint32_t>& triangles(int subMesh = 0) const;
  // Sets a sub-mesh's triangles, adding sub-meshes up to it (an index past
  // kSubMeshLimit is ignored); a trailing partial triangle is dropped.
  void SetTriangles(std::vector<uint32_t> indices, int subMesh = 0);
  // Triangles over every sub-mesh.
  size_t triangleCount() const;
  // Takes the lists as the vertices, uv, colours and first sub-mesh's triangles, as the
  // four setters do, and hands back the lists the mesh held: a mesh rebuilt often builds
  // into those, reusing their storage.
  void SwapGeometry(std::vector<glm::vec3>& vertices, std::vector<glm::vec2>& uv, std::vector<Color32>& colors,
                    std::vector<uint32_t>& triangles);
  // The same for a caller that has the new vertices' bounds already (they are taken as
  // given, not worked out again).
  void SwapGeometry(std::vector<glm::vec3>& vertices, std::vector<glm::vec2>& uv, std::vector<Color32>& colors,
                    std::vector<uint32_t>& triangles, const MeshBounds& bounds);

  const MeshBounds& bounds() const { return mBounds; }
  void RecalculateBounds();
  // Smooth normals from the triangles (area-weighted, per shared vertex).
  void RecalculateNormals();
  // Every vertex coloured c.
  void SetColor(Color32 c);

  // Procedural meshes, centred on the origin, normals out, UVs 0..1 per face, white.
  // A cube of edge `size`; a plane in XZ facing +Y of side `size` cut into cells x cells
  // squares; a UV sphere of the radius with `segments` around and `rings` from pole to pole.
  static std::shared_ptr<Mesh> Cube(float size = 1.0f);
  static std::shared_ptr<Mesh> Plane(float size = 10.0f, int cells = 1);
  static std::shared_ptr<Mesh> Sphere(float radius = 0.5f, int segments = 24, int rings = 12);

  // The mesh a template names: "Cube", "Plane" or "Sphere" (a new procedural mesh),
  // else what the installed loader answers (model files); null, with a warning, when
  // neither knows the name.
  static std::shared_ptr<Mesh> Load(std::string_view name);
  using Loader = std::function<std::shared_ptr<Mesh>(std::string_view name)>;
  // Installs the loader Load asks for names it does not build itself; an empty one
  // removes it. Main thread.
  static void InstallLoader(Loader loader);

 private:
  // The uv, colours and triangles of SwapGeometry, the vertices and bounds being set.
  void SwapRest(std::vector<glm::vec2>& uv, std::vector<Color32>& colors, std::vector<uint32_t>& triangles);
  void Changed() { ++mVersion; }

  uint64_t mId;
  uint64_t mVersion = 1;
  std::vector<glm::vec3> mVertices;
  std::vector<glm::vec3> mNormals;
  std::vector<glm::vec2> mUv;
  std::vector<glm::vec2> mUv2;
  bool mDynamic = false;
  std::vector<Color32> mColors;
  std::vector<BoneWeight> mBoneWeights;
  std::vector<glm::mat4> mBindposes;
  std::vector<std::vector<uint32_t>> mSubMeshes;
  MeshBounds mBounds;
};
