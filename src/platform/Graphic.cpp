/*
 * Decides whether a graphic shows, which material it uses and how its mesh is built. BuildMesh
 * clears the helper, has the virtual OnPopulateMesh fill it and lets the mesh modifiers on the
 * same object rework the result in turn. Canvas and rectangle are looked up at each call, not
 * cached.
 */
#include "platform/Graphic.h"

#include "platform/Canvas.h"
#include "platform/CanvasGroup.h"
#include "platform/GameObject.h"
#include "platform/Material.h"
#include "platform/MeshModifier.h"
#include "platform/RectTransform.h"
#include "platform/VertexHelper.h"

Canvas* Graphic::canvas() const { return gameObject().GetComponentInParent<Canvas>(); }

RectTransform* Graphic::rectTransform() const { return gameObject().GetComponent<RectTransform>(); }

bool Graphic::IsDrawn() const {
  if (!isActiveAndEnabled()) return false;
  Canvas* c = canvas();
  if (!c || !c->isActiveAndEnabled()) return false;
  return mColor.w * CanvasGroup::GroupAlpha(gameObject()) > 0.0f;
}

const std::shared_ptr<Material>& Graphic::defaultMaterial() const {
  static const std::shared_ptr<Material> fallback = std::make_shared<Material>("Default UI Material", "UI/Default");
  return fallback;
}

const std::shared_ptr<Material>& Graphic::material() const { return mMaterial ? mMaterial : defaultMaterial(); }

void Graphic::SetMaterial(std::shared_ptr<Material> material) {
  // Stored as null so that hasCustomMaterial() stays false; defaultMaterial() is virtual, so a
  // subclass's own default is recognised too.
  if (material == defaultMaterial()) material = nullptr;
  mMaterial = std::move(material);
}

void Graphic::OnPopulateMesh(VertexHelper& vh) const {
  const RectTransform* rt = rectTransform();
  // Without a rectangle the mesh gets no quad.
  if (!rt) return;
  const UIRect r = rt->rect();
  vh.AddQuad(r.min(), r.max(), {0.0f, 0.0f}, {1.0f, 1.0f}, Color32::From(color()));
}

void Graphic::BuildMesh(VertexHelper& vh) const {
  vh.Clear(mainTexture());
  const auto active = [](Component* c) { return c->isActiveAndEnabled() ? dynamic_cast<IMeshModifier*>(c) : nullptr; };
  bool modified = false;
  gameObject().ForEachComponent([&](Component* c) { modified = modified || active(c) != nullptr; });
  if (!modified) {
    OnPopulateMesh(vh);
    return;
  }
  // A modifier may depend on the whole mesh (a gradient spans its bounds): nothing is
  // left out for it.
  const bool culled = vh.visibleArea() != nullptr;
  // Copied before the clear, since visibleArea() only gives a pointer and the area is put back for
  // the caller at the end.
  const VertexHelper::Area kept = culled ? *vh.visibleArea() : VertexHelper::Area{};
  vh.ClearVisibleArea();
  OnPopulateMesh(vh);
  gameObject().ForEachComponent([&](Component* c) {
    if (IMeshModifier* modifier = active(c)) modifier->ModifyMesh(vh);
  });
  if (culled) vh.SetVisibleArea(kept);
}
