/*
 * Passes the scene's wind on to a cloth whenever RefreshWind is called, with no polling per frame.
 */
#include "render/WindControlledCloth.h"

#include "platform/Cloth.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "render/SceneWindInfo.h"

SceneWindInfo* WindControlledCloth::windInfo() const { return mWindInfo.Get(); }

Cloth* WindControlledCloth::cloth() const { return mCloth.Get(); }

void WindControlledCloth::Start() {
  Cloth* cloth = gameObject().GetComponent<Cloth>();
  if (!cloth) {
    Log::Warning("WindControlledCloth on {0}: no Cloth on the object, the wind is not applied", gameObject().name());
    return;
  }
  mCloth = Ref<Cloth>(cloth);
  SceneWindInfo* wind = SceneWindInfo::Find();
  mWindInfo = Ref<SceneWindInfo>(wind);
  // mCloth is set before subscribing, so a RefreshWind arriving from here on finds the cloth.
  if (wind) wind->SubscribeForChange(*this);
}

void WindControlledCloth::RefreshWind(const glm::vec3& direction, float intensity) {
  Cloth* cloth = mCloth.Get();
  if (!cloth) return;
  // Direction (1, 0, 0) at intensity 2 gives an external acceleration of (10, 0, 0) and a random
  // one of (10, 10, 10).
  cloth->externalAcceleration = direction * intensity * kAccelerationScale;
  cloth->randomAcceleration = glm::vec3(1.0f) * intensity * kAccelerationScale;
}

void WindControlledCloth::Register() { ComponentRegistry::Register<WindControlledCloth>("WindControlledCloth"); }
