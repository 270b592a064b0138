#pragma once
// The shapes of a zone's body as plain lists built from its layout: the collider the
// walkers stand on and bump against, and the water around and under the zone. Zone space
// is MapZone's: the grid's centre at the origin, +x east, +z north, walkable ground at 0;
// cell (x, y) has its centre at ((x + 0.5) - width / 2, 0, height / 2 - (y + 0.5)) cells
// of blockLength.
//
// Collider: the four walls round the grid (facing in), a floor quad under every walkable
// cell (facing up), and a wall on each side of a blocked cell that touches a walkable
// one (facing it); walls stand 3 block heights tall. Cells outside the grid never count
// as walkable. Vertices: 4 x (4 + floors + walls); indices: 1.5 times as many.
// Water: a sunken plane under the zone when the descriptor gives a depth, and with
// surroundings a pinwheel of four strips 30 wide round the zone, just under the blocks'
// top; without surroundings the plane spans twice the zone each way. Each quad carries
// one texture coordinate on its four corners, which the water shader reads.

#include <cstdint>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "mapmode/Int2.h"

class ZoneLayout;

struct ZoneMeshData {
  std::vector<glm::vec3> vertices;
  std::vector<glm::vec2> uv;  // the water's texture coordinates; empty for the collider
  std::vector<uint32_t> indices;
};

namespace ZoneGeometry {

// Walls stand this many block heights tall.
constexpr float kWallHeightInBlocks = 3.0f;
// The water lies this far below the level it is drawn at.
constexpr float kWaterLevelOffset = 0.4f;
constexpr float kWaterStripWidth = 30.0f;
constexpr glm::vec2 kSunkenWaterCoordinate{0.70710677f, 0.70710677f};
constexpr glm::vec2 kWestEastStripCoordinate{0.0f, 1.0f};
constexpr glm::vec2 kSouthNorthStripCoordinate{1.0f, 0.0f};

// The centre of cell (x, y) of a grid of the size in zone space.
glm::vec3 CellCenter(Int2 size, float blockLength, int32_t x, int32_t y);

// Appends the corners and the two triangles (n, n + 1, n + 2) and (n, n + 2, n + 3),
// n being the vertex count before: the quad's front faces the side from which p0, p1,
// p2 turn clockwise (cross(p1 - p0, p2 - p0) points out).
void AddQuadToMesh(const glm::vec3& p0, const glm::vec3& p1, const glm::vec3& p2, const glm::vec3& p3,
                   std::vector<glm::vec3>& vertices, std::vector<uint32_t>& indices);

ZoneMeshData Collider(const ZoneLayout& layout, float blockLength, float blockHeight);

// waterDepth in block heights; 0 or less gives no sunken plane.
ZoneMeshData Water(Int2 size, int32_t waterDepth, float blockLength, float blockHeight, bool surroundings);

}  // namespace ZoneGeometry
