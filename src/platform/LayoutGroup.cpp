#include "platform/LayoutGroup.h"

#include "platform/GameObject.h"
#include "platform/LayoutElement.h"
#include "platform/RectTransform.h"

std::vector<RectTransform*> LayoutGroup::ActiveChildren() const {
  std::vector<RectTransform*> out;
  GameObject& self = gameObject();
  for (int i = 0; i < self.childCount(); ++i) {
    GameObject* child = self.GetChild(i);
    if (!child || !child->IsAlive() || !child->activeSelf() || LayoutElement::Ignores(*child)) continue;
    if (auto* rect = child->GetComponent<RectTransform>()) out.push_back(rect);
  }
  return out;
}

glm::vec2 LayoutGroup::AlignmentFraction() const {
  const int a = static_cast<int>(mChildAlignment);
  return {static_cast<float>(a % 3) * 0.5f, static_cast<float>(a / 3) * 0.5f};
}

void LayoutGroup::Place(RectTransform& child, float x, float y, glm::vec2 size) const {
  child.SetAnchorMin({0.0f, 1.0f});
  child.SetAnchorMax({0.0f, 1.0f});
  child.SetSizeDelta(size);
  const glm::vec2 pivot = child.pivot();
  child.SetAnchoredPosition({mPadding.x + x + pivot.x * size.x, -(mPadding.z + y + (1.0f - pivot.y) * size.y)});
}

void LayoutGroup::Rebuild() {
  mDirty = false;
  auto* own = gameObject().GetComponent<RectTransform>();
  if (!own) return;
  const glm::vec2 size = own->rect().size();
  Arrange(ActiveChildren(), {size.x - mPadding.x - mPadding.y, size.y - mPadding.z - mPadding.w});
  mSignature = Signature();
}

std::vector<LayoutGroup::Part> LayoutGroup::Signature() const {
  std::vector<Part> s;
  auto* own = gameObject().GetComponent<RectTransform>();
  s.push_back({0, 0, own ? own->rect().size() : glm::vec2(0.0f)});
  for (RectTransform* child : ActiveChildren())
    s.push_back({child->gameObject().InstanceSlot(), child->gameObject().InstanceGeneration(), child->sizeDelta()});
  return s;
}

void LayoutGroup::LateUpdate() {
  if (mDirty || Signature() != mSignature) Rebuild();
}
