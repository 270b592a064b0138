#include "platform/LayoutElement.h"

#include "platform/GameObject.h"

bool LayoutElement::Ignores(const GameObject& object) {
  for (LayoutElement* e : object.GetComponents<LayoutElement>())
    if (e->enabled() && e->ignoreLayout()) return true;
  return false;
}
