/*
 * Keeps a box's local centre and size; scene data goes through the same setters as code, so each
 * write is followed by Changed(), even when the value is equal.
 */
#include "platform/BoxCollider.h"

#include "platform/ComponentRegistry.h"

void BoxCollider::SetCenter(const glm::vec3& center) {
  mCenter = center;
  Changed();
}

void BoxCollider::SetSize(const glm::vec3& size) {
  mSize = size;
  Changed();
}

void BoxCollider::Register() {
  ComponentRegistry::Register<BoxCollider>("BoxCollider")
      .Property<glm::vec3>("center", &BoxCollider::SetCenter, &BoxCollider::center)
      .Property<glm::vec3>("size", &BoxCollider::SetSize, &BoxCollider::size)
      .Property<bool>("isTrigger", &BoxCollider::SetIsTrigger, &BoxCollider::isTrigger);
}
