/*
 * Stores a mesh's streams and builds the stock shapes. The stream setters replace a whole list and
 * bump the version, which is how a holder of derived data notices a change. New positions also
 * refresh the bounds, while the other streams are stored without checking their length against the
 * vertices. The shape builders generate positions and normals, let one helper settle each
 * triangle's winding, and then go through the same setters. Lookup by name tries those builders
 * first and a process-wide loader second.
 */
#include "platform/Mesh.h"

#include <algorithm>
#include <atomic>
#include <cmath>

#include <glm/geometric.hpp>

#include "platform/Log.h"

namespace {

// Atomic, so meshes made on different threads still get distinct ids. Counting starts at 1, which
// leaves 0 free to mean no mesh, as in a default MeshColliderShape.
std::atomic<uint64_t> gNextMeshId{1};

// A function-local static is built on first use, so a loader can be installed before this file's
// own globals are initialised. Access to the loader itself takes no lock.
Mesh::Loader& InstalledMeshLoader() {
  static Mesh::Loader loader;
  return loader;
}

// Appends the triangle so that it faces `outward`: front faces wind clockwise seen
// from outside, which is cross(b - a, c - a) pointing out. Degenerate ones are left out.
void AddFacing(std::vector<uint32_t>& out, const std::vector<glm::vec3>& v, uint32_t a, uint32_t b, uint32_t c,
               const glm::vec3& outward) {
  // Twice the triangle's area in length. Only its sign against `outward` matters below, so
  // `outward` needs neither unit length nor an exact direction.
  const glm::vec3 n = glm::cross(v[b] - v[a], v[c] - v[a]);
  if (glm::dot(n, n) <= 0.0f) return;
  if (glm::dot(n, outward) >= 0.0f) out.insert(out.end(), {a, b, c});
  else out.insert(out.end(), {a, c, b});
}

// A white mesh of one sub-mesh from its streams.
std::shared_ptr<Mesh> MakeProcedural(const char* name, std::vector<glm::vec3> positions, std::vector<glm::vec3> normals,
                                     std::vector<glm::vec2> uv, std::vector<uint32_t> indices) {
  auto mesh = std::make_shared<Mesh>(name);
  mesh->SetVertices(std::move(positions));
  mesh->SetNormals(std::move(normals));
  mesh->SetUv(std::move(uv));
  // Must follow SetVertices: the colour list is sized from the vertices held at that moment.
  mesh->SetColor(Color32{});
  mesh->SetTriangles(std::move(indices));
  return mesh;
}

}  // namespace

Mesh::Mesh(std::string name) : Asset(std::move(name)), mId(gNextMeshId.fetch_add(1)) {}

void Mesh::SetVertices(std::vector<glm::vec3> vertices) {
  mVertices = std::move(vertices);
  // Bumps the version too, so one call here raises it by two. Compare versions for inequality and
  // don't count edits by them.
  RecalculateBounds();
  Changed();
}

void Mesh::SetNormals(std::vector<glm::vec3> normals) {
  mNormals = std::move(normals);
  Changed();
}

void Mesh::SetUv(std::vector<glm::vec2> uv) {
  mUv = std::move(uv);
  Changed();
}

void Mesh::SetUv2(std::vector<glm::vec2> uv) {
  mUv2 = std::move(uv);
  Changed();
}

void Mesh::SetColors(std::vector<Color32> colors) {
  mColors = std::move(colors);
  Changed();
}

// Covers the vertices present now; vertices set later don't extend the list.
void Mesh::SetColor(Color32 c) { SetColors(std::vector<Color32>(mVertices.size(), c)); }

void Mesh::SetBoneWeights(std::vector<BoneWeight> weights) {
  mBoneWeights = std::move(weights);
  Changed();
}

void Mesh::SetBindposes(std::vector<glm::mat4> bindposes) {
  mBindposes = std::move(bindposes);
  Changed();
}

void Mesh::SetSubMeshCount(int count) {
  mSubMeshes.resize(static_cast<size_t>(std::clamp(count, 0, kSubMeshLimit)));
  Changed();
}

const std::vector<uint32_t>& Mesh::triangles(int subMesh) const {
  // Static because the method returns a reference, which has to outlive the call.
  static const std::vector<uint32_t> kNone;
  if (subMesh < 0 || subMesh >= subMeshCount()) return kNone;
  return mSubMeshes[static_cast<size_t>(subMesh)];
}

void Mesh::SetTriangles(std::vector<uint32_t> indices, int subMesh) {
  // Checked before the resize below, so a stray index can't grow the list; valid indices are 0 to
  // 255.
  if (subMesh < 0 || subMesh >= kSubMeshLimit) {
    Log::Warning("Mesh {0}: sub-mesh {1} is out of range", name(), subMesh);
    return;
  }
  // With 8 indices, 8 % 3 is 2 and the list is cut to 6, two whole triangles.
  indices.resize(indices.size() - indices.size() % 3);
  if (subMesh >= subMeshCount()) mSubMeshes.resize(static_cast<size_t>(subMesh) + 1);
  mSubMeshes[static_cast<size_t>(subMesh)] = std::move(indices);
  Changed();
}

void Mesh::SwapGeometry(std::vector<glm::vec3>& vertices, std::vector<glm::vec2>& uv, std::vector<Color32>& colors,
                        std::vector<uint32_t>& triangles) {
  // The swap comes first because RecalculateBounds reads mVertices. Normals, the second UV set and
  // bone weights are left as they were, so a caller that changes the vertex count has to update
  // them itself.
  mVertices.swap(vertices);
  RecalculateBounds();
  SwapRest(uv, colors, triangles);
}

void Mesh::SwapGeometry(std::vector<glm::vec3>& vertices, std::vector<glm::vec2>& uv, std::vector<Color32>& colors,
                        std::vector<uint32_t>& triangles, const MeshBounds& bounds) {
  mVertices.swap(vertices);
  // Bounds that don't enclose the new vertices stay wrong until the next recalculation, since
  // nothing here compares the two.
  mBounds = bounds;
  SwapRest(uv, colors, triangles);
}

void Mesh::SwapRest(std::vector<glm::vec2>& uv, std::vector<Color32>& colors, std::vector<uint32_t>& triangles) {
  mUv.swap(uv);
  mColors.swap(colors);
  // A new mesh has no sub-meshes, and the reference below needs the first to exist. Later
  // sub-meshes keep their triangles.
  if (mSubMeshes.empty()) mSubMeshes.resize(1);
  std::vector<uint32_t>& kept = mSubMeshes[0];
  kept.swap(triangles);
  // A trailing incomplete triangle is dropped (erase, never a growing resize).
  kept.erase(kept.end() - static_cast<std::ptrdiff_t>(kept.size() % 3), kept.end());
  Changed();
}

size_t Mesh::triangleCount() const {
  size_t n = 0;
  for (const auto& s : mSubMeshes) n += s.size() / 3;
  return n;
}

void Mesh::RecalculateBounds() {
  MeshBounds b;
  if (!mVertices.empty()) {
    // Starting from a real vertex keeps the origin out of the box when the mesh lies away from it.
    // With no vertices the result is a zero-size box at the origin.
    b.min = b.max = mVertices.front();
    for (const glm::vec3& p : mVertices) {
      b.min = glm::min(b.min, p);
      b.max = glm::max(b.max, p);
    }
  }
  mBounds = b;
  Changed();
}

void Mesh::RecalculateNormals() {
  std::vector<glm::vec3> normals(mVertices.size(), glm::vec3(0.0f));
  const size_t n = mVertices.size();
  for (const auto& sub : mSubMeshes) {
    // Written as i + 2 < size because size() - 2 would wrap round to a huge value on an empty
    // list.
    for (size_t i = 0; i + 2 < sub.size(); i += 3) {
      const uint32_t a = sub[i], b = sub[i + 1], c = sub[i + 2];
      if (a >= n || b >= n || c >= n) continue;
      // Unnormalised: its length is twice the area, which weights the sum.
      const glm::vec3 face = glm::cross(mVertices[b] - mVertices[a], mVertices[c] - mVertices[a]);
      // Triangles that share an index blend into one smooth normal. A hard edge needs separate
      // vertices at the same place, as Cube has.
      normals[a] += face;
      normals[b] += face;
      normals[c] += face;
    }
  }
  for (glm::vec3& v : normals) {
    const float len = glm::length(v);
    // The sum is zero for a vertex no triangle uses or whose faces cancel out; +Y stands in and
    // avoids a division by zero.
    v = len > 0.0f ? v / len : glm::vec3(0.0f, 1.0f, 0.0f);
  }
  SetNormals(std::move(normals));
}

std::shared_ptr<Mesh> Mesh::Cube(float size) {
  const float h = size * 0.5f;
  std::vector<glm::vec3> positions, normals;
  std::vector<glm::vec2> uv;
  std::vector<uint32_t> indices;
  const glm::vec3 axes[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
  for (int axis = 0; axis < 3; ++axis) {
    for (float sign : {1.0f, -1.0f}) {
      // Each face has four vertices of its own, 24 in all, so its normal stays flat. For axis 0,
      // sign +1 and size 1, the centre is (0.5, 0, 0) and the first corner (0.5, -0.5, -0.5). On
      // the negative side u and v don't flip, so the corners run the other way round and AddFacing
      // swaps them.
      const glm::vec3 n = axes[axis] * sign;
      const glm::vec3 u = axes[(axis + 1) % 3] * h;
      const glm::vec3 v = axes[(axis + 2) % 3] * h;
      const glm::vec3 c = n * h;
      const auto base = static_cast<uint32_t>(positions.size());
      positions.insert(positions.end(), {c - u - v, c + u - v, c + u + v, c - u + v});
      normals.insert(normals.end(), 4, n);
      uv.insert(uv.end(), {{0, 0}, {1, 0}, {1, 1}, {0, 1}});
      AddFacing(indices, positions, base, base + 1, base + 2, n);
      AddFacing(indices, positions, base, base + 2, base + 3, n);
    }
  }
  return MakeProcedural("Cube", std::move(positions), std::move(normals), std::move(uv), std::move(indices));
}

std::shared_ptr<Mesh> Mesh::Plane(float size, int cells) {
  cells = std::clamp(cells, 1, 256);
  // A row has one more vertex than cells: 2 cells give rows of 3, and cell (1, 1) starts at vertex
  // 4. At 256 cells there are 66049 vertices, more than 16-bit indices could address.
  const auto row = static_cast<uint32_t>(cells + 1);
  std::vector<glm::vec3> positions, normals;
  std::vector<glm::vec2> uv;
  std::vector<uint32_t> indices;
  for (int z = 0; z <= cells; ++z) {
    for (int x = 0; x <= cells; ++x) {
      const float fx = static_cast<float>(x) / static_cast<float>(cells);
      const float fz = static_cast<float>(z) / static_cast<float>(cells);
      positions.emplace_back((fx - 0.5f) * size, 0.0f, (fz - 0.5f) * size);
      normals.emplace_back(0.0f, 1.0f, 0.0f);
      uv.emplace_back(fx, fz);
    }
  }
  const glm::vec3 up(0.0f, 1.0f, 0.0f);
  for (uint32_t z = 0; z < static_cast<uint32_t>(cells); ++z) {
    for (uint32_t x = 0; x < static_cast<uint32_t>(cells); ++x) {
      const uint32_t i = z * row + x;
      // Both triangles of the square share the diagonal from i + 1 to i + row, so they leave no
      // gap or overlap.
      AddFacing(indices, positions, i, i + row, i + 1, up);
      AddFacing(indices, positions, i + 1, i + row, i + row + 1, up);
    }
  }
  return MakeProcedural("Plane", std::move(positions), std::move(normals), std::move(uv), std::move(indices));
}

std::shared_ptr<Mesh> Mesh::Sphere(float radius, int segments, int rings) {
  // Three segments and two rings are the fewest that still enclose a volume.
  segments = std::clamp(segments, 3, 256);
  rings = std::clamp(rings, 2, 256);
  const float pi = 3.14159265358979f;
  std::vector<glm::vec3> positions, normals;
  std::vector<glm::vec2> uv;
  std::vector<uint32_t> indices;
  for (int r = 0; r <= rings; ++r) {
    const float theta = pi * static_cast<float>(r) / static_cast<float>(rings);
    // The last column repeats the first one's place with u = 1 instead of 0, so the texture
    // doesn't run backwards across the seam. The default 24 by 12 sphere has 25 * 13 = 325
    // vertices and 528 triangles.
    for (int s = 0; s <= segments; ++s) {
      const float phi = 2.0f * pi * static_cast<float>(s) / static_cast<float>(segments);
      const glm::vec3 n(std::sin(theta) * std::cos(phi), std::cos(theta), std::sin(theta) * std::sin(phi));
      positions.push_back(n * radius);
      normals.push_back(n);
      uv.emplace_back(static_cast<float>(s) / static_cast<float>(segments),
                      1.0f - static_cast<float>(r) / static_cast<float>(rings));
    }
  }
  const auto row = static_cast<uint32_t>(segments + 1);
  for (uint32_t r = 0; r < static_cast<uint32_t>(rings); ++r) {
    for (uint32_t s = 0; s < static_cast<uint32_t>(segments); ++s) {
      const uint32_t i = r * row + s;
      // The normals at two opposite corners of the quad add up to a direction pointing roughly out
      // of it, enough for AddFacing to choose the winding.
      const glm::vec3 out = normals[i] + normals[i + row + 1];
      // The rows at the poles are fans: one triangle per quad.
      if (r != 0) AddFacing(indices, positions, i, i + 1, i + row + 1, out);
      // At the bottom pole the float sine need not come out exactly zero, so AddFacing's zero-area
      // test could let slivers through. The row is therefore left out by its number.
      if (r + 1 != static_cast<uint32_t>(rings)) AddFacing(indices, positions, i, i + row + 1, i + row, out);
    }
  }
  return MakeProcedural("Sphere", std::move(positions), std::move(normals), std::move(uv), std::move(indices));
}

std::shared_ptr<Mesh> Mesh::Load(std::string_view name) {
  // Built-in names win over the loader, and each call builds a separate mesh with its own id.
  // Callers that want to share one must keep the pointer.
  if (name == "Cube") return Cube();
  if (name == "Plane") return Plane();
  if (name == "Sphere") return Sphere();
  if (const Loader& loader = InstalledMeshLoader()) {
    if (auto mesh = loader(name)) return mesh;
  }
  Log::Warning("mesh {0} is not known", std::string(name));
  return nullptr;
}

void Mesh::InstallLoader(Loader loader) { InstalledMeshLoader() = std::move(loader); }
