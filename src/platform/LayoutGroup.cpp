/*
 * Collects the children that take part, lets the subclass's Arrange position them, then records a
 * signature of what the layout depended on. LateUpdate compares that signature with the present
 * state and lays out again only on a difference or a dirty flag.
 */
#include "platform/LayoutGroup.h"

#include "platform/GameObject.h"
#include "platform/LayoutElement.h"
#include "platform/RectTransform.h"

std::vector<RectTransform*> LayoutGroup::ActiveChildren() const {
  std::vector<RectTransform*> out;
  CollectActiveChildren(out);
  return out;
}

void LayoutGroup::CollectActiveChildren(std::vector<RectTransform*>& out) const {
  out.clear();
  GameObject& self = gameObject();
  for (int i = 0; i < self.childCount(); ++i) {
    GameObject* child = self.GetChild(i);
    // SignatureMatches repeats this filter and must stay in step with it, or the two would
    // disagree on the children and relayout every frame.
    if (!child || !child->IsAlive() || !child->activeSelf() || LayoutElement::Ignores(*child)) continue;
    if (auto* rect = child->GetComponent<RectTransform>()) out.push_back(rect);
  }
}

glm::vec2 LayoutGroup::AlignmentFraction() const {
  const int a = static_cast<int>(mChildAlignment);
  // The value counts row by row, three to a row: 5 gives column 2 and row 1, hence (1, 0.5).
  return {static_cast<float>(a % 3) * 0.5f, static_cast<float>(a / 3) * 0.5f};
}

void LayoutGroup::Place(RectTransform& child, float x, float y, glm::vec2 size) const {
  child.SetAnchorMin({0.0f, 1.0f});
  child.SetAnchorMax({0.0f, 1.0f});
  child.SetSizeDelta(size);
  const glm::vec2 pivot = child.pivot();
  // The anchored position locates the pivot, and y grows upward. With left padding 10, top padding
  // 5, x and y 0, size 100 x 40 and a centred pivot, it is (60, -25).
  child.SetAnchoredPosition({mPadding.x + x + pivot.x * size.x, -(mPadding.z + y + (1.0f - pivot.y) * size.y)});
}

void LayoutGroup::Rebuild() {
  mDirty = false;
  auto* own = gameObject().GetComponent<RectTransform>();
  if (!own) return;
  const glm::vec2 size = own->rect().size();
  // The lists are members so that a relayout reuses their room.
  CollectActiveChildren(mChildren);
  Arrange(mChildren, {size.x - mPadding.x - mPadding.y, size.y - mPadding.z - mPadding.w});
  // Recorded after Arrange because Place changes sizeDelta; sizes taken earlier would differ at
  // the next check and force another layout.
  mSignature.clear();
  mSignature.push_back({0, 0, size});
  for (RectTransform* child : mChildren)
    mSignature.push_back(
        {child->gameObject().InstanceSlot(), child->gameObject().InstanceGeneration(), child->sizeDelta()});
}

bool LayoutGroup::SignatureMatches() const {
  // Walks the children as Rebuild records them, without building a list: the check runs every
  // frame for every group and must not allocate.
  auto* own = gameObject().GetComponent<RectTransform>();
  const glm::vec2 ownSize = own ? own->rect().size() : glm::vec2(0.0f);
  if (mSignature.empty() || !(mSignature[0] == Part{0, 0, ownSize})) return false;
  // Entry 0 is the group's own size, so children start at 1.
  std::size_t k = 1;
  GameObject& self = gameObject();
  for (int i = 0; i < self.childCount(); ++i) {
    GameObject* child = self.GetChild(i);
    if (!child || !child->IsAlive() || !child->activeSelf() || LayoutElement::Ignores(*child)) continue;
    auto* rect = child->GetComponent<RectTransform>();
    if (!rect) continue;
    if (k >= mSignature.size() ||
        !(mSignature[k] == Part{child->InstanceSlot(), child->InstanceGeneration(), rect->sizeDelta()}))
      return false;
    ++k;
  }
  // Catches children gone from the end: three recorded children make four entries, and with the
  // last one inactive k stops at 3.
  return k == mSignature.size();
}

void LayoutGroup::LateUpdate() {
  if (mDirty || !SignatureMatches()) Rebuild();
}
