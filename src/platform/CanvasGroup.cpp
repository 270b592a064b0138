#include "platform/CanvasGroup.h"

#include "platform/GameObject.h"

namespace {

// Visits the enabled groups that apply to an object, nearest first; stops after a
// group that ignores its parents, or when fn returns false.
template <class Fn>
void ForGroups(const GameObject& object, Fn&& fn) {
  // Without a list of each object's groups: the renderer asks this of every graphic
  // every frame.
  bool stop = false;
  for (const GameObject* o = &object; o && !stop; o = o->parent()) {
    o->ForEachComponent([&](Component* c) {
      auto* g = stop ? nullptr : dynamic_cast<CanvasGroup*>(c);
      if (!g || !g->enabled()) return;
      if (!fn(*g) || g->ignoreParentGroups()) stop = true;
    });
  }
}

}  // namespace

float CanvasGroup::GroupAlpha(const GameObject& object) {
  float alpha = 1.0f;
  ForGroups(object, [&](CanvasGroup& g) {
    alpha *= g.alpha();
    return true;
  });
  return alpha;
}

bool CanvasGroup::GroupsAllowInteraction(const GameObject& object) {
  bool allow = true;
  ForGroups(object, [&](CanvasGroup& g) { return allow = g.interactable(); });
  return allow;
}

bool CanvasGroup::GroupsAllowRaycasts(const GameObject& object) {
  bool allow = true;
  ForGroups(object, [&](CanvasGroup& g) { return allow = g.blocksRaycasts(); });
  return allow;
}
