/*
 * Draws a zone's frame as four to eight quads, one per closed side and two per connected side. The
 * setters store the texture name and connection bits and count a mesh revision; OnPopulateMesh
 * later reads these fields with the current rectangle and colour and builds the quads from
 * scratch.
 */
#include "mapmode/RealmMapCell.h"

#include "mapmode/RealmZoneInfo.h"
#include "platform/Color32.h"
#include "platform/ComponentRegistry.h"
#include "platform/GraphicProperties.h"
#include "platform/Material.h"
#include "platform/RectTransform.h"
#include "platform/Sprite.h"
#include "platform/Texture2D.h"
#include "platform/VertexHelper.h"

namespace {

// One quad over [x0, x1] x [y0, y1]: corners lower-left, upper-left, upper-right,
// lower-right with uvs (0,0), (0,1), (1,1), (1,0), triangles (0,1,2) and (2,3,0).
void AddFrameQuad(VertexHelper& vh, float x0, float x1, float y0, float y1, Color32 color) {
  vh.AddQuad({x0, y0}, {x1, y1}, {0.0f, 0.0f}, {1.0f, 1.0f}, color);
}

}  // namespace

void RealmMapCell::SetTexture(const std::string& name) {
  if (name == m_Texture) return;
  m_Texture = name;
  ++mMeshRevision;  // vertices and material both change
}

void RealmMapCell::SetConnections(int32_t bits) {
  // Counts a revision even when the bits are unchanged, unlike SetTexture.
  mConnections = bits;
  ++mMeshRevision;
}

const Texture2D* RealmMapCell::mainTexture() const {
  // A set name that is not found does not fall back to the material's texture.
  if (!m_Texture.empty()) return SpriteAtlas::FindTextureOrLogMissing(m_Texture);
  return material()->GetTexture("_MainTex").get();
}

void RealmMapCell::OnPopulateMesh(VertexHelper& vh) const {
  // Cleared before the rectangle is checked, so a cell without one yields an empty mesh and not
  // old quads.
  vh.Clear(mainTexture());
  const RectTransform* rt = rectTransform();
  if (!rt) return;
  const UIRect r = rt->rect();
  const float xMin = r.x, yMin = r.y, xMax = r.x + r.width, yMax = r.y + r.height;
  const glm::vec2 c = r.center();
  // Half sizes, as lines and gaps are centred. With width 4, opening 40 and a rectangle from -50
  // to 50, h is 2 and g is 20: a connected west side gets x -52 to -48 with y 20 to 52 and y -52
  // to -20. The pieces keep their corner order while opening is at most the side plus width.
  const float h = width * 0.5f;
  const float g = opening * 0.5f;
  const Color32 color = Color32::From(this->color());

  if (mConnections & ZoneConnection::kWest) {
    AddFrameQuad(vh, xMin - h, xMin + h, c.y + g, yMax + h, color);
    AddFrameQuad(vh, xMin - h, xMin + h, yMin - h, c.y - g, color);
  } else {
    AddFrameQuad(vh, xMin - h, xMin + h, yMin - h, yMax + h, color);
  }
  if (mConnections & ZoneConnection::kEast) {
    AddFrameQuad(vh, xMax - h, xMax + h, c.y + g, yMax + h, color);
    AddFrameQuad(vh, xMax - h, xMax + h, yMin - h, c.y - g, color);
  } else {
    AddFrameQuad(vh, xMax - h, xMax + h, yMin - h, yMax + h, color);
  }
  if (mConnections & ZoneConnection::kSouth) {
    AddFrameQuad(vh, xMin - h, c.x - g, yMin - h, yMin + h, color);
    AddFrameQuad(vh, c.x + g, xMax + h, yMin - h, yMin + h, color);
  } else {
    AddFrameQuad(vh, xMin - h, xMax + h, yMin - h, yMin + h, color);
  }
  if (mConnections & ZoneConnection::kNorth) {
    AddFrameQuad(vh, xMin - h, c.x - g, yMax - h, yMax + h, color);
    AddFrameQuad(vh, c.x + g, xMax + h, yMax - h, yMax + h, color);
  } else {
    AddFrameQuad(vh, xMin - h, xMax + h, yMax - h, yMax + h, color);
  }
}

void RealmMapCell::Register() {
  using C = RealmMapCell;
  auto registration = ComponentRegistry::Register<C>("RealmMapCell");
  // Width and opening are bound as plain fields, so setting them does not raise the mesh revision;
  // texture and connections go through their setters.
  GraphicProperties(registration)
      .Property("width", &C::width)
      .Property("opening", &C::opening)
      .Property<std::string>("texture", &C::SetTexture, &C::texture)
      .Property<int32_t>("connections", &C::SetConnections, &C::connections);
}
