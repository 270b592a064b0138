#pragma once
// The mesh a widget builds to be drawn: vertices, triangles and the texture each run of
// triangles samples. A graphic fills it in OnPopulateMesh, mesh modifiers on the same
// object rewrite it, and the renderer draws it. Its lists keep their storage across
// Clear, so rebuilding a mesh every frame allocates nothing once it has grown.

#include <cstdint>
#include <vector>

#include "platform/UIVertex.h"

class Texture2D;

class VertexHelper {
 public:
  // A run of triangles drawn with one texture (null: plain white, so the vertex colour
  // shows as is).
  struct Section {
    const Texture2D* texture = nullptr;
    uint32_t firstIndex = 0;
    uint32_t indexCount = 0;
  };

  // Empties the mesh; the texture of the first section becomes `texture`. The visible
  // area stays.
  void Clear(const Texture2D* texture = nullptr);

  // Where the mesh can be seen, in the graphic's own space (the drawer's clip rectangle
  // brought back there), or none: all of it may show. A graphic may leave out what lies
  // wholly outside (Text does, glyph by glyph), so a long text in a scroll view builds
  // only what its viewport shows. Graphic::BuildMesh sets none for a graphic with mesh
  // modifiers, which see the mesh whole.
  struct Area {
    glm::vec2 min{0.0f}, max{0.0f};
    // Whether the box from lo to hi (any lean included) reaches into the area.
    bool Overlaps(glm::vec2 lo, glm::vec2 hi) const {
      return lo.x <= max.x && hi.x >= min.x && lo.y <= max.y && hi.y >= min.y;
    }
  };
  void SetVisibleArea(const Area& area) {
    mVisibleArea = area;
    mHasVisibleArea = true;
  }
  void ClearVisibleArea() { mHasVisibleArea = false; }
  // Null when all of the mesh may show.
  const Area* visibleArea() const { return mHasVisibleArea ? &mVisibleArea : nullptr; }

  int currentVertCount() const { return static_cast<int>(mVertices.size()); }
  int currentIndexCount() const { return static_cast<int>(mIndices.size()); }

  void AddVert(const UIVertex& v) { mVertices.push_back(v); }
  void AddVert(glm::vec3 position, Color32 color, glm::vec2 uv0);
  // Indices into the vertices added so far; out-of-range triangles are dropped.
  void AddTriangle(int a, int b, int c);
  // Four vertices (lower-left, upper-left, upper-right, lower-right) and their two
  // triangles.
  void AddQuad(const UIVertex& ll, const UIVertex& ul, const UIVertex& ur, const UIVertex& lr);
  // An axis-aligned quad from its lower-left and upper-right corners and their uvs, in
  // one colour.
  void AddQuad(glm::vec2 min, glm::vec2 max, glm::vec2 uvMin, glm::vec2 uvMax, Color32 color);
  // The triangles added from now on sample `texture`.
  void SetTexture(const Texture2D* texture);

  UIVertex& vertex(int i) { return mVertices[static_cast<size_t>(i)]; }
  const std::vector<UIVertex>& vertices() const { return mVertices; }
  std::vector<UIVertex>& vertices() { return mVertices; }
  const std::vector<uint32_t>& indices() const { return mIndices; }
  // The sections in drawing order (a section may be empty: skip it).
  const std::vector<Section>& sections() const { return mSections; }

 private:
  std::vector<UIVertex> mVertices;
  std::vector<uint32_t> mIndices;
  std::vector<Section> mSections;
  Area mVisibleArea;
  bool mHasVisibleArea = false;
};
