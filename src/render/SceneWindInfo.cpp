/*
 * Publishes one node's wind to shaders as global values and to cloth through a list of weak
 * subscribers. Refresh does both, while SubscribeForChange serves a newcomer alone.
 */
#include "render/SceneWindInfo.h"

#include <glm/geometric.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec4.hpp>

#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/Graphics.h"
#include "platform/Transform.h"
#include "render/WindControlledCloth.h"

// Start runs this once; SetIntensity only stores its value, so shaders see a new one at the next
// call.
void SceneWindInfo::Refresh() {
  Graphics::SetGlobalMatrix("_WorldToWind", transform().worldToLocalMatrix());
  Graphics::SetGlobalFloat("_WindIntensity", mWindIntensity);
  Graphics::SetGlobalVector("_WindVec", glm::vec4(transform().forward(), 0.0f));
  RefreshCloth();
}

glm::vec3 SceneWindInfo::ClothDirection() const {
  // With w = 0 the matrix's translation drops out but its scale stays: a node scaled by 2 along z
  // gives a vector of length 2.
  return glm::vec3(transform().localToWorldMatrix() * glm::vec4(0.0f, 0.0f, 1.0f, 0.0f));
}

void SceneWindInfo::RefreshCloth() {
  const glm::vec3 direction = ClothDirection();
  // Destroyed cloth stays in the list as a null entry and is skipped.
  for (const Ref<WindControlledCloth>& cloth : mControlledCloth)
    if (WindControlledCloth* c = cloth.Get()) c->RefreshWind(direction, mWindIntensity);
}

void SceneWindInfo::SubscribeForChange(WindControlledCloth& cloth) {
  mControlledCloth.emplace_back(&cloth);
  cloth.RefreshWind(ClothDirection(), mWindIntensity);
}

SceneWindInfo* SceneWindInfo::Find() {
  SceneWindInfo* found = nullptr;
  GameObject::ForEachSceneRoot([&](GameObject& root) {
    root.ForEachComponentInChildren<SceneWindInfo>(false, [&](SceneWindInfo& wind) {
      // This visitor returns nothing and cannot end its walk, so the test on found keeps the first
      // match.
      if (!found && wind.enabled()) found = &wind;
    });
    return found == nullptr;
  });
  return found;
}

void SceneWindInfo::Register() {
  ComponentRegistry::Register<SceneWindInfo>("SceneWindInfo")
      .Property<float>("intensity", &SceneWindInfo::SetIntensity, &SceneWindInfo::intensity);
}
