#pragma once
// UIParticleSimple: a particle emitter made of ordinary canvas pictures, so sparkles
// and motes sort with the interface. Its child "Template" is copied once per pool slot
// (the template itself stays hidden); particles are born in a box around `center`,
// move at a constant velocity, and take a start colour, size and lifetime from the
// ranges, their colour multiplied by `colorOverLifetime` as they age. On its first
// frame the emitter is prewarmed with as many particles, at random ages, as it keeps
// alive on average. Emits `emitSpeed` particles per second of game time; with the pool
// full, emissions are dropped. Randomness is the platform's unseeded generator. After
// set-up nothing is created or destroyed.

#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "platform/Component.h"
#include "platform/Gradient.h"
#include "platform/Ref.h"

class Graphic;
class GameObject;

class UIParticleSimple : public Component {
 public:
  struct Particle {
    bool mActive = false;
    float mLifetime = 1.0f;
    float mUniformAge = 0.0f;  // 0 at birth, 1 at death
    glm::vec4 mStartColor{1.0f};
    float mStartSize = 1.0f;
    glm::vec3 mPosition{0.0f};
    glm::vec3 mVelocity{0.0f};
    Ref<GameObject> mTransform;  // the particle's object, placed through its transform
    Ref<Graphic> mImage;
  };

  int numParticles = 20;
  float emitSpeed = 5.0f;
  glm::vec3 center{0.0f};
  glm::vec3 extent{100.0f};
  glm::vec2 lifetime{1.0f, 2.0f};
  glm::vec2 startSize{1.0f, 1.0f};
  Gradient startColor;
  Gradient colorOverLifetime;
  glm::vec3 startVelocityMin{0.0f};
  glm::vec3 startVelocityMax{0.0f};

  const std::vector<Particle>& particles() const { return mParticles; }
  int activeCount() const;

  static void Register();

 protected:
  void Start() override { Initialize(); }
  void Update() override;

 private:
  void Initialize();
  void Emit(int count);
  void ResetParticle(Particle& p);
  void ApplyVisuals(Particle& p);

  std::vector<Particle> mParticles;
  float mEmitCounter = 0.0f;
};
