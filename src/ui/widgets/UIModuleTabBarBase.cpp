/*
 * Holds the tab bar steps that need no tab type, called from the class template
 * UIModuleTabBarBase. Find comes first, during Init; Clone and PlaceHighlight then work with what
 * it found, and both accept null.
 */
#include "ui/widgets/UIModuleTabBarBase.h"

#include "core/ExtensionFunctions.h"
#include "platform/LayoutGroup.h"
#include "platform/RectTransform.h"
#include "platform/Template.h"

namespace TabBarParts {

void Find(GameObject& bar, Ref<GameObject>& tabTemplate, Ref<RectTransform>& highlight) {
  if (GameObject* t = ExtensionFunctions::FindInChildren(&bar, "Template")) {
    tabTemplate = Ref<GameObject>(t);
    t->SetActive(false);
  }
  if (GameObject* h = ExtensionFunctions::FindInChildren(&bar, "Highlight")) {
    highlight = Ref<RectTransform>(h->GetComponent<RectTransform>());
    h->SetActive(false);
  }
}

GameObject* Clone(GameObject* tabTemplate, GameObject& bar) {
  GameObject* clone = tabTemplate ? Instantiate(*tabTemplate, &bar, false) : nullptr;
  // The template is inactive and its clone copies that state, so the clone has to be switched on.
  if (clone) clone->SetActive(true);
  return clone;
}

void RebuildLayout(GameObject& bar) {
  for (LayoutGroup* group : bar.GetComponents<LayoutGroup>()) group->Rebuild();
}

void PlaceHighlight(RectTransform* highlight, RectTransform* tab) {
  if (!highlight) return;
  // With no tab the highlight keeps its last position and is just hidden.
  if (tab) highlight->SetAnchoredPosition(tab->anchoredPosition());
  highlight->gameObject().SetActive(tab != nullptr);
}

}  // namespace TabBarParts
