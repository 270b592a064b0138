#pragma once
// Builders shared by the canvas tests: rectangles and images on an overlay canvas.

#include <string>

#include <glm/vec2.hpp>

#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/RectTransform.h"

namespace CanvasTestKit {

// On a 1920 x 1080 screen and an overlay canvas at scale 1, canvas point (x, y) is the
// screen point (x + 960, y + 540).
inline glm::vec2 Screen(glm::vec2 canvasPoint) { return canvasPoint + glm::vec2(960.0f, 540.0f); }

inline RectTransform* Rect(GameObject* o, glm::vec2 pos, glm::vec2 size) {
  auto* rt = o->GetOrAddComponent<RectTransform>();
  rt->SetAnchoredPosition(pos);
  rt->SetSizeDelta(size);
  return rt;
}

// An image covering the given rectangle of its parent, e.g. a full-screen blocker.
inline GameObject* MakeImage(const std::string& name, GameObject* parent, glm::vec2 pos, glm::vec2 size) {
  GameObject* o = GameObject::Create(name, parent);
  Rect(o, pos, size);
  (void)o->AddComponent<Image>();
  return o;
}

}  // namespace CanvasTestKit
