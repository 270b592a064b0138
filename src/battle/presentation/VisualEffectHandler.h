#pragma once
// Wraps one instance of a particle effect so that callers start, pause, burst, scale
// in or out and dispose of it without knowing its inner structure. The handler lives
// on an object of its own ("_VisualEffect_<effect name>") that holds the effect as a
// child and owns it; destroying the handler object destroys the effect. Disposal is
// timed on scaled game time through the engine's delayed destruction, so abilities can
// wait on it: Dispose(2) removes the object once 2 scaled seconds have passed. A handler
// asked to KeepEffectForReuse hands its template copy to the effect pool instead, in
// the frame its disposal is due (when it updates in that frame), for the next handler
// of the same template; handlers take a kept copy whenever one waits.
// Users: battle/abilities, battle/ultras (hit, aura and projectile effects), the pawn
// visual director, ui/framework (bokeh background).

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "platform/BlockRecycler.h"
#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Ref.h"

class ParticleSystem;
class Template;

class VisualEffectHandler : public Component {
 public:
  // Made and destroyed many times a battle: its memory is recycled.
  static void* operator new(std::size_t size) { return SharedBlockRecycler().Take(size); }
  static void operator delete(void* block, std::size_t size) noexcept { SharedBlockRecycler().Give(block, size); }

  enum class TransitionStyle : int32_t { GroupScale = 0, IndividualScale = 1 };

  float groupScaleStrength = 350.0f;
  float groupScaleTightness = 18.0f;
  float individualScaleStrength = 350.0f;
  float individualScaleTightness = 18.0f;

  using EffectTemplate = std::shared_ptr<const Template>;

  // A new handler object parented under `parent` (none: a root) at local zero, or at
  // the given local pose, then Setup. An asset the bundle lacks leaves a handler
  // without an effect.
  static VisualEffectHandler* Create(const std::string& bundle, const std::string& asset, GameObject* parent,
                                     bool activated);
  static VisualEffectHandler* Create(const std::string& bundle, const std::string& asset,
                                     const glm::vec3& localPosition, const glm::quat& localRotation, GameObject* parent,
                                     bool activated);
  static VisualEffectHandler* Create(const EffectTemplate& effect, GameObject* parent, bool activated);
  static VisualEffectHandler* Create(const EffectTemplate& effect, const glm::vec3& localPosition,
                                     const glm::quat& localRotation, GameObject* parent, bool activated);
  // Around an existing object: adds a handler to it unless it has one. Null for null.
  static VisualEffectHandler* Create(GameObject* existing);

  void Setup(const std::string& bundle, const std::string& asset, bool activated);
  void Setup(const EffectTemplate& effect, bool activated);
  void Setup(GameObject& existing);

  GameObject* root() const { return mEffectRoot.Get(); }
  bool emissionPaused() const { return mEmissionPaused; }
  // The live particle systems of the effect, depth-first, parents before children.
  std::vector<ParticleSystem*> particleSystems() const;

  void Play();
  void BurstEmit(int32_t count);
  void PauseEmission();
  void Resume();
  // Destroys the handler object after delay scaled seconds; cannot be cancelled.
  void Dispose(float delay);
  void PauseDispose(float delay);
  // Waits `life` scaled seconds, then PauseDispose(delay); nothing once the object is gone.
  void DelayedPauseDispose(float life, float delay);
  // Once disposed, the template copy this handler made goes to the effect pool rather
  // than with the handler object. For effects nothing else holds on to.
  void KeepEffectForReuse() { mKeepForReuse = true; }

  void TransitionIn(TransitionStyle style);
  void TransitionOut(TransitionStyle style);
  void ApplyIndividualScale(const glm::vec3& scale);
  glm::vec3 ObtainIndividualScale() const;

  // Its Update has work only once a disposal is armed: it sits out the frame loop until then.
  VisualEffectHandler() { SetUpdateSuspended(true); }
  ~VisualEffectHandler() override;

 protected:
  void Update() override;

 public:
  static void Register();

 private:
  friend class EffectPoolWalk;

  static VisualEffectHandler* MakeHandler(const std::string& effectName, const glm::vec3& localPosition,
                                          const glm::quat& localRotation, GameObject* parent);
  void StartSpring(TransitionStyle style, const glm::vec3& target);
  void Collect(GameObject& effect);
  // fn(ParticleSystem&) for each collected system still alive, in collection order.
  template <class Fn>
  void ForEachLiveSystem(Fn&& fn) const;
  void ActivateRoot();

  Ref<GameObject> mEffectRoot;
  std::vector<Ref<ParticleSystem>> mParticleSystems;
  bool mEmissionPaused = false;
  // The template copy this handler made, for the pool once the handler is disposed.
  EffectTemplate mSource;
  Ref<GameObject> mInstance;
  bool mKeepForReuse = false;
  bool mReturnArmed = false;
  double mReturnDue = 0.0;  // scaled time the disposal is due
};
