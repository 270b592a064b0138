/*
 * Runs a fixed pool of particle slots. Initialize builds the slots and starts some of them; each
 * Update then ages, moves or retires the active ones before it emits, so a slot freed in a frame
 * can be reused in the same frame. A birth goes through ResetParticle, which draws the random
 * values, and then ApplyVisuals, which writes them to the object. The age must be set before
 * ApplyVisuals, because the colour depends on it.
 */
#include "ui/framework/UIParticleSimple.h"

#include <algorithm>
#include <cmath>

#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/Graphic.h"
#include "platform/Random.h"
#include "platform/RectTransform.h"
#include "platform/Template.h"
#include "platform/Time.h"
#include "platform/Transform.h"

void UIParticleSimple::Register() {
  (void)ComponentRegistry::Register<UIParticleSimple>("UIParticleSimple")
      .Property("numParticles", &UIParticleSimple::numParticles)
      .Property("emitSpeed", &UIParticleSimple::emitSpeed)
      .Property("center", &UIParticleSimple::center)
      .Property("extent", &UIParticleSimple::extent)
      .Property("lifetime", &UIParticleSimple::lifetime)
      .Property("startSize", &UIParticleSimple::startSize)
      .Property("startVelocityMin", &UIParticleSimple::startVelocityMin)
      .Property("startVelocityMax", &UIParticleSimple::startVelocityMax);
}

int UIParticleSimple::activeCount() const {
  return static_cast<int>(
      std::count_if(mParticles.begin(), mParticles.end(), [](const Particle& p) { return p.mActive; }));
}

void UIParticleSimple::Initialize() {
  GameObject* source = gameObject().Find("Template");
  if (source) source->SetActive(false);
  const int pool = std::max(numParticles, 0);
  mParticles.assign(static_cast<size_t>(pool), Particle{});
  if (!source) return;  // nothing to copy: the emitter stays empty
  const float average = emitSpeed * (lifetime.x + lifetime.y) / 2.0f;
  // With the defaults, 5 per second times a mean life of 1.5 s gives 7.5, which the default
  // rounding mode turns into 8 of the 20 slots. An infinite or NaN average counts as 0, since
  // converting it to int is undefined.
  const int prewarm = std::clamp(static_cast<int>(std::nearbyint(std::isfinite(average) ? average : 0.0f)), 0, pool);
  for (int i = 0; i < pool; ++i) {
    Particle& p = mParticles[static_cast<size_t>(i)];
    GameObject* copy = Instantiate(*source, &gameObject());
    copy->SetActive(true);
    p.mTransform = copy;
    p.mImage = copy->GetComponent<Graphic>();
    if (i < prewarm) {
      // ResetParticle leaves the age alone, so this random age survives it and the first particles
      // do not all start at birth.
      p.mUniformAge = Random::Value();
      ResetParticle(p);
      ApplyVisuals(p);
      p.mActive = true;
    } else if (Graphic* image = p.mImage.Get()) {
      // A waiting slot keeps its object active and only its graphic is off, which is all that Emit
      // has to switch back on.
      image->SetEnabled(false);
    }
  }
}

void UIParticleSimple::ResetParticle(Particle& p) {
  p.mLifetime = Random::Range(lifetime.x, lifetime.y);
  // The extent is the full size of the box: centre 0 and extent 100 give -50 to 50 on an axis.
  const glm::vec3 half = extent / 2.0f;
  p.mPosition = {Random::Range(center.x - half.x, center.x + half.x),
                 Random::Range(center.y - half.y, center.y + half.y),
                 Random::Range(center.z - half.z, center.z + half.z)};
  p.mStartColor = startColor.Evaluate(Random::Value());
  p.mStartSize = Random::Range(startSize.x, startSize.y);
  p.mVelocity = {Random::Range(startVelocityMin.x, startVelocityMax.x),
                 Random::Range(startVelocityMin.y, startVelocityMax.y),
                 Random::Range(startVelocityMin.z, startVelocityMax.z)};
}

void UIParticleSimple::ApplyVisuals(Particle& p) {
  if (Graphic* image = p.mImage.Get()) image->SetColor(p.mStartColor * colorOverLifetime.Evaluate(p.mUniformAge));
  if (GameObject* o = p.mTransform.Get()) {
    // A picture on a canvas is placed by its rectangle; depth stays on the transform.
    if (auto* rect = o->GetComponent<RectTransform>()) rect->SetAnchoredPosition(glm::vec2(p.mPosition));
    // Read after the anchored position is set, so that writing the depth puts back the new x and y
    // and not the old ones.
    const glm::vec3 local = o->transform().localPosition();
    o->transform().SetLocalPosition({local.x, local.y, p.mPosition.z});
    if (!o->GetComponent<RectTransform>()) o->transform().SetLocalPosition(p.mPosition);
    o->transform().SetLocalScale(glm::vec3(p.mStartSize));
  }
}

void UIParticleSimple::Emit(int count) {
  for (int n = 0; n < count; ++n) {
    auto it = std::find_if(mParticles.begin(), mParticles.end(), [](const Particle& p) { return !p.mActive; });
    if (it == mParticles.end()) return;  // the pool is full: the rest are dropped
    if (Graphic* image = it->mImage.Get()) image->SetEnabled(true);
    it->mActive = true;
    it->mUniformAge = 0.0f;
    ResetParticle(*it);
    ApplyVisuals(*it);
  }
}

void UIParticleSimple::Update() {
  const float dt = Time::deltaTime();
  for (Particle& p : mParticles) {
    if (!p.mActive) continue;
    // A zero lifetime dies at once.
    p.mUniformAge += p.mLifetime > 0.0f ? dt / p.mLifetime : 2.0f;
    // Age is a fraction of the lifetime: a frame of 0.5 s adds 0.25 to a particle that lives 2 s.
    if (p.mUniformAge > 1.0f) {
      p.mActive = false;
      if (Graphic* image = p.mImage.Get()) image->SetEnabled(false);
    } else {
      p.mPosition += p.mVelocity * dt;
      ApplyVisuals(p);
    }
  }
  mEmitCounter += dt * emitSpeed;
  // Without this reset a NaN would stay in the counter and stop emission for good.
  if (!std::isfinite(mEmitCounter)) mEmitCounter = 0.0f;
  const float n = std::floor(mEmitCounter);
  if (n >= 1.0f) {
    // The fraction waits for later frames: 0.25 s at 5 per second gives 1.25, so one particle is
    // born and 0.25 is kept.
    mEmitCounter -= n;
    Emit(static_cast<int>(std::min(n, static_cast<float>(mParticles.size()))));
  }
}
