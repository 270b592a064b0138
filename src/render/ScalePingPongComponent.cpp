/*
 * Start sets the pulse at fromScale, heading for toScale, and PingPong then carries it on once a
 * frame from the state it left in currentScale, targetScale and direct.
 */
#include "render/ScalePingPongComponent.h"

#include <algorithm>
#include <cmath>

#include <glm/vec3.hpp>

#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/Time.h"
#include "platform/Transform.h"

void ScalePingPongComponent::Start() {
  currentScale = fromScale;
  targetScale = toScale;
  direct = 1;
}

void ScalePingPongComponent::PingPong() {
  // The clamp stops a long frame from overshooting: at speed 4, a 0.5 s frame gives 2, cut to 1,
  // which lands exactly on the target.
  const float f = std::clamp(scaleSpeed * Time::deltaTime(), 0.0f, 1.0f);
  currentScale += (targetScale - currentScale) * f;
  transform().SetLocalScale(glm::vec3(currentScale));
  // Easing covers only a share of the gap, so arrival is judged by a tolerance.
  if (std::fabs(currentScale - targetScale) < 0.01f) {
    targetScale = direct == 1 ? fromScale : toScale;
    direct = -direct;
  }
}

void ScalePingPongComponent::Register() {
  ComponentRegistry::Register<ScalePingPongComponent>("ScalePingPongComponent")
      .Property("fromScale", &ScalePingPongComponent::fromScale)
      .Property("toScale", &ScalePingPongComponent::toScale)
      .Property("scaleSpeed", &ScalePingPongComponent::scaleSpeed);
}
