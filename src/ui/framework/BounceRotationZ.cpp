/*
 * Maps one angle to the spring's x; writing it sets the local X and Y angles to zero.
 */
#include "ui/framework/BounceRotationZ.h"

#include "platform/Transform.h"

glm::vec3 BounceRotationZ::CurrentValue() { return glm::vec3(transform().localEulerAngles().z, 0.0f, 0.0f); }

void BounceRotationZ::Apply(const glm::vec3& value) {
  transform().SetLocalRotation(Transform::EulerToQuat(glm::vec3(0.0f, 0.0f, value.x)));
}
