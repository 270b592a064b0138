/*
 * Keeps the shared list through which shadow renderers find their lights, and answers which way a
 * light's rays run at a given point. OnEnable adds the marker and looks up its Light, OnDisable
 * takes it out.
 */
#include "render/ShadowLight.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/Light.h"
#include "platform/Transform.h"

namespace {

// Compared with a squared distance, so it stands for 0.000001 units.
constexpr float kShadowLightNear = 1e-12f;

}  // namespace

void ShadowLight::OnEnable() {
  mLight = gameObject().GetComponent<Light>();
  const Ref<ShadowLight> self(this);
  // The search keeps a marker from being listed, and so served, twice.
  if (std::find(mInstances.begin(), mInstances.end(), self) == mInstances.end()) mInstances.push_back(self);
}

void ShadowLight::OnDisable() {
  const Ref<ShadowLight> self(this);
  // Dead entries go too: a list of lights never grows with the scenes it outlived.
  std::erase_if(mInstances, [&](const Ref<ShadowLight>& l) { return l == self || !l; });
}

Light* ShadowLight::refLight() const { return mLight.Get(); }

bool ShadowLight::casting() const {
  const Light* light = mLight.Get();
  return light && light->isActiveAndEnabled();
}

glm::vec3 ShadowLight::GetLightDir(const glm::vec3& worldPosition) const {
  const Transform& t = transform();
  const glm::vec3 forward = t.forward();
  const Light* light = mLight.Get();
  // A missing Light is treated like a directional one, so callers always get a direction.
  if (!light || light->type() == LightType::Directional) return forward;
  const glm::vec3 d = worldPosition - t.position();
  const float lengthSquared = glm::dot(d, d);
  return lengthSquared > kShadowLightNear ? d / std::sqrt(lengthSquared) : forward;
}

void ShadowLight::Register() { ComponentRegistry::Register<ShadowLight>("ShadowLight"); }
