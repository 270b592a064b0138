/*
 * Tells whether an object is left out of layout; a disabled element does not count.
 */
#include "platform/LayoutElement.h"

#include "platform/GameObject.h"

bool LayoutElement::Ignores(const GameObject& object) {
  const LayoutElement* element = object.GetComponent<LayoutElement>();
  return element && element->enabled() && element->ignoreLayout;
}
