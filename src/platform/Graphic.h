#pragma once
// Base of the drawn widgets (image, raw image, text): a colour and whether it takes
// pointer hits. Nothing is drawn; the event system hit-tests graphics against their
// rectangles and a screen dump asks whether they show. A graphic also carries the
// material it would be drawn with: its own when one was set, else its default.

#include <memory>

#include <glm/vec4.hpp>

#include "platform/Component.h"

class Canvas;
class Material;
class RectTransform;
class Texture2D;
class VertexHelper;

class Graphic : public Component {
 public:
  const glm::vec4& color() const { return mColor; }
  void SetColor(const glm::vec4& c) { mColor = c; }
  bool raycastTarget() const { return mRaycastTarget; }
  void SetRaycastTarget(bool value) { mRaycastTarget = value; }

  // The material set on the graphic, else its default; never null.
  const std::shared_ptr<Material>& material() const;
  // Null (or the default itself) returns the graphic to its default material.
  void SetMaterial(std::shared_ptr<Material> material);
  // Whether a material other than the default is set.
  bool hasCustomMaterial() const { return mMaterial != nullptr; }
  // The material a graphic draws with when none is set: one shared "Default UI
  // Material" for every graphic.
  virtual const std::shared_ptr<Material>& defaultMaterial() const;

  // The nearest canvas above or on this object, enabled or not; null when none.
  Canvas* canvas() const;
  RectTransform* rectTransform() const;
  // Whether it would show: active and enabled, under an enabled canvas, with colour
  // alpha times the groups' alpha above zero.
  bool IsDrawn() const;

  // The texture the mesh's first section samples; null draws the plain vertex colour.
  virtual const Texture2D* mainTexture() const { return nullptr; }
  // Fills the mesh in the rectangle's own space (pivot at (0, 0)) with the graphic's
  // colour; the vertex helper is cleared first with mainTexture(). The default is the
  // rectangle as one quad.
  virtual void OnPopulateMesh(VertexHelper& vh) const;
  // The mesh as drawn: OnPopulateMesh, then each active and enabled IMeshModifier on the
  // same object, in component order; without modifiers it keeps the helper's visible area.
  void BuildMesh(VertexHelper& vh) const;

 private:
  glm::vec4 mColor{1.0f, 1.0f, 1.0f, 1.0f};
  bool mRaycastTarget = true;
  std::shared_ptr<Material> mMaterial;  // null: the default material
};
