/*
 * Marks Physics dirty each time the body is enabled or disabled, and registers the component with
 * its isKinematic property.
 */
#include "platform/Rigidbody.h"

#include "platform/ComponentRegistry.h"
#include "platform/Physics.h"

void Rigidbody::OnEnable() { Physics::MarkDirty(); }
void Rigidbody::OnDisable() { Physics::MarkDirty(); }

void Rigidbody::Register() {
  ComponentRegistry::Register<Rigidbody>("Rigidbody")
      .Property<bool>("isKinematic", &Rigidbody::SetIsKinematic, &Rigidbody::isKinematic);
}
