/*
 * Turns the layout grid into triangle lists for collision and for water. Both builders emit their
 * faces through AddQuadToMesh, so the order of the four corners alone decides which way a face
 * points. CellCenter holds the flip between grid y, which grows south, and world z, which grows
 * north.
 */
#include "mapmode/ZoneGeometry.h"

#include "mapmode/ZoneLayout.h"

namespace ZoneGeometry {

// For a 4 by 4 grid with blockLength 2, cell (0, 0) lands at ((0.5 - 2) * 2, 0, (2 - 0.5) * 2) =
// (-3, 0, 3), the north-west corner.
glm::vec3 CellCenter(Int2 size, float blockLength, int32_t x, int32_t y) {
  return glm::vec3(static_cast<float>(x) + 0.5f - static_cast<float>(size.x) * 0.5f, 0.0f,
                   static_cast<float>(size.y) * 0.5f - (static_cast<float>(y) + 0.5f)) *
         blockLength;
}

void AddQuadToMesh(const glm::vec3& p0, const glm::vec3& p1, const glm::vec3& p2, const glm::vec3& p3,
                   std::vector<glm::vec3>& vertices, std::vector<uint32_t>& indices) {
  const auto n = static_cast<uint32_t>(vertices.size());
  vertices.insert(vertices.end(), {p0, p1, p2, p3});
  indices.insert(indices.end(), {n, n + 1, n + 2, n, n + 2, n + 3});
}

ZoneMeshData Collider(const ZoneLayout& layout, float blockLength, float blockHeight) {
  ZoneMeshData out;
  std::vector<glm::vec3>& v = out.vertices;
  std::vector<uint32_t>& i = out.indices;
  const Int2 size = layout.size();
  const float L = blockLength;
  const float H = kWallHeightInBlocks * blockHeight;
  const float X = static_cast<float>(size.x) * L * 0.5f;
  const float Z = static_cast<float>(size.y) * L * 0.5f;
  // The outer walls: west, east, north, south.
  AddQuadToMesh({-X, 0, Z}, {-X, 0, -Z}, {-X, H, -Z}, {-X, H, Z}, v, i);
  AddQuadToMesh({X, 0, -Z}, {X, 0, Z}, {X, H, Z}, {X, H, -Z}, v, i);
  AddQuadToMesh({X, 0, Z}, {-X, 0, Z}, {-X, H, Z}, {X, H, Z}, v, i);
  AddQuadToMesh({-X, 0, -Z}, {X, 0, -Z}, {X, H, -Z}, {-X, H, -Z}, v, i);
  const glm::vec3 up(0.0f, H, 0.0f);
  const float h = L * 0.5f;
  for (int32_t x = 0; x < size.x; ++x) {
    for (int32_t y = 0; y < size.y; ++y) {
      const glm::vec3 c = CellCenter(size, L, x, y);
      const glm::vec3 nw = c + glm::vec3(-h, 0, h), sw = c + glm::vec3(-h, 0, -h);
      const glm::vec3 se = c + glm::vec3(h, 0, -h), ne = c + glm::vec3(h, 0, h);
      if (layout.IsWalkable(x, y)) {
        // From se, the edges to sw and nw are (-L, 0, 0) and (-L, 0, L); their cross product is
        // (0, L * L, 0), so the floor faces up.
        AddQuadToMesh(se, sw, nw, ne, v, i);
        continue;
      }
      // Walls come from the blocked cell only, so an edge between two blocked or two walkable
      // cells gets none. Neighbours past the border need no test of their own, as they never count
      // as walkable.
      if (layout.IsWalkable(x - 1, y)) AddQuadToMesh(sw, nw, nw + up, sw + up, v, i);
      if (layout.IsWalkable(x + 1, y)) AddQuadToMesh(ne, se, se + up, ne + up, v, i);
      if (layout.IsWalkable(x, y - 1)) AddQuadToMesh(nw, ne, ne + up, nw + up, v, i);
      if (layout.IsWalkable(x, y + 1)) AddQuadToMesh(se, sw, sw + up, se + up, v, i);
    }
  }
  return out;
}

ZoneMeshData Water(Int2 size, int32_t waterDepth, float blockLength, float blockHeight, bool surroundings) {
  ZoneMeshData out;
  float X = static_cast<float>(size.x) * blockLength * 0.5f;
  float Z = static_cast<float>(size.y) * blockLength * 0.5f;
  if (!surroundings) {
    X *= 2.0f;
    Z *= 2.0f;
  }
  auto quad = [&out](float y, glm::vec2 a, glm::vec2 b, glm::vec2 c, glm::vec2 d, glm::vec2 uv) {
    AddQuadToMesh({a.x, y, a.y}, {b.x, y, b.y}, {c.x, y, c.y}, {d.x, y, d.y}, out.vertices, out.indices);
    // One copy for each corner keeps uv as long as vertices.
    out.uv.insert(out.uv.end(), 4, uv);
  };
  if (waterDepth > 0) {
    // A depth of 2 with blocks 1 high puts the plane at -2 - 0.4 = -2.4.
    const float y = -static_cast<float>(waterDepth) * blockHeight - kWaterLevelOffset;
    quad(y, {-X, -Z}, {-X, Z}, {X, Z}, {X, -Z}, kSunkenWaterCoordinate);
  }
  if (surroundings) {
    const float y = -kWaterLevelOffset - blockHeight;
    const float W = kWaterStripWidth;
    // Each strip takes one corner square and stops where the next begins, so the four neither
    // overlap nor leave a gap: west covers the south-west corner, south the south-east, east the
    // north-east and north the north-west.
    quad(y, {-W - X, -W - Z}, {-W - X, Z}, {-X, Z}, {-X, -W - Z}, kWestEastStripCoordinate);    // west
    quad(y, {-X, -W - Z}, {-X, -Z}, {X + W, -Z}, {X + W, -W - Z}, kSouthNorthStripCoordinate);  // south
    quad(y, {X, -Z}, {X, Z + W}, {X + W, Z + W}, {X + W, -Z}, kWestEastStripCoordinate);        // east
    quad(y, {-W - X, Z}, {-W - X, Z + W}, {X, Z + W}, {X, Z}, kSouthNorthStripCoordinate);      // north
  }
  return out;
}

}  // namespace ZoneGeometry
