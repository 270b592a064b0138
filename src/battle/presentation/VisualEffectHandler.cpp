/*
 * Wraps a particle effect in an object that can play, pause, scale and dispose of it. The Create
 * overloads make or reuse the owning object, and Setup attaches a pooled or fresh copy of the
 * template and collects its particle systems, on which nearly all later calls work. Dispose queues
 * the destruction of the owner; when reuse is on, Update hands the copy back to EffectPool in the
 * due frame, before the owner goes. Two resources are recycled separately: the effect copy through
 * the pool, and the list of system references through the spare lists.
 */
#include "battle/presentation/VisualEffectHandler.h"

#include <algorithm>

#include "battle/presentation/EffectPool.h"
#include "core/ABM.h"
#include "platform/ComponentRegistry.h"
#include "platform/ParticleSystem.h"
#include "platform/Routine.h"
#include "platform/Template.h"
#include "platform/TemplateAsset.h"
#include "platform/Time.h"
#include "platform/Transform.h"
#include "platform/VectorRecycler.h"
#include "ui/framework/BounceGeneric.h"
#include "ui/framework/BounceScale.h"

namespace {

// The system lists of destroyed handlers, for the handlers made after them.
using SystemLists = LockedVectorRecycler<Ref<ParticleSystem>, 64, 256>;
constexpr size_t kSystemsRoom = 16;

SystemLists& SpareLists() {
  // Never freed: handlers of objects kept until exit may be destroyed after statics.
  static auto* spares = new SystemLists();
  return *spares;
}

// The life is waited out first and only then does the disposal delay begin: life 2 and delay 1
// stop the emission after about 2 s and destroy the object about 1 s later.
Routine PauseDisposeAfter(VisualEffectHandler* handler, float life, float delay) {
  co_await WaitSeconds(life);
  // The routine ends with its owner, so the handler is alive here.
  handler->PauseDispose(delay);
}

}  // namespace

VisualEffectHandler* VisualEffectHandler::MakeHandler(const std::string& effectName, const glm::vec3& localPosition,
                                                      const glm::quat& localRotation, GameObject* parent) {
  // The name is put together in a kept buffer: the object copies it into storage of its own.
  thread_local std::string name;
  // Assigning keeps the buffer's capacity, so repeated calls on a thread seldom allocate for the
  // name.
  name.assign("_VisualEffect_");
  name.append(effectName);
  GameObject* object = GameObject::Create(name);
  if (parent) object->SetParent(parent, false);
  object->transform().SetLocalPosition(localPosition);
  object->transform().SetLocalRotation(localRotation);
  return object->AddComponent<VisualEffectHandler>();
}

VisualEffectHandler* VisualEffectHandler::Create(const std::string& bundle, const std::string& asset,
                                                 GameObject* parent, bool activated) {
  return Create(bundle, asset, glm::vec3(0.0f), glm::quat(1.0f, 0.0f, 0.0f, 0.0f), parent, activated);
}

VisualEffectHandler* VisualEffectHandler::Create(const std::string& bundle, const std::string& asset,
                                                 const glm::vec3& localPosition, const glm::quat& localRotation,
                                                 GameObject* parent, bool activated) {
  VisualEffectHandler* handler = MakeHandler(asset, localPosition, localRotation, parent);
  if (handler) handler->Setup(bundle, asset, activated);
  return handler;
}

VisualEffectHandler* VisualEffectHandler::Create(const EffectTemplate& effect, GameObject* parent, bool activated) {
  return Create(effect, glm::vec3(0.0f), glm::quat(1.0f, 0.0f, 0.0f, 0.0f), parent, activated);
}

VisualEffectHandler* VisualEffectHandler::Create(const EffectTemplate& effect, const glm::vec3& localPosition,
                                                 const glm::quat& localRotation, GameObject* parent, bool activated) {
  // A null template still yields a handler, on an object without an effect name; Setup returns
  // early and the calls on its systems then find nothing to do.
  VisualEffectHandler* handler =
      MakeHandler(effect ? effect->name() : std::string(), localPosition, localRotation, parent);
  if (handler) handler->Setup(effect, activated);
  return handler;
}

// Wraps an object that already carries its effect. A second call reuses the handler and collects
// the systems anew. mInstance is not set on this path, so Dispose does not arm a return to the
// pool for it.
VisualEffectHandler* VisualEffectHandler::Create(GameObject* existing) {
  if (!existing) return nullptr;
  VisualEffectHandler* handler = existing->GetOrAddComponent<VisualEffectHandler>();
  if (handler) handler->Setup(*existing);
  return handler;
}

void VisualEffectHandler::Setup(const std::string& bundle, const std::string& asset, bool activated) {
  auto loaded = ABM::Load<TemplateAsset>(bundle, asset);
  Setup(loaded ? loaded->get() : nullptr, activated);
}

void VisualEffectHandler::Setup(const EffectTemplate& effect, bool activated) {
  if (!effect) return;
  // The pool is asked first; only a newly instantiated copy is reported to it through Built.
  GameObject* instance = EffectPool::Take(effect, &gameObject());
  if (!instance) {
    instance = Instantiate(*effect, &gameObject(), false);
    if (!instance) return;
    EffectPool::Built(effect, *instance);
  }
  // Update needs the template to give the copy back to the pool under the same source.
  mSource = effect;
  mInstance = instance;
  // A reused copy may still carry a changed pose, so it is put back to the origin of this object
  // without rotation.
  instance->transform().SetLocalPosition(glm::vec3(0.0f));
  instance->transform().SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
  Collect(*instance);
  instance->SetActive(activated);
}

void VisualEffectHandler::Setup(GameObject& existing) { Collect(existing); }

// Hands the list on to later handlers, so its storage is not lost with this one.
VisualEffectHandler::~VisualEffectHandler() { SpareLists().Give(mParticleSystems); }

void VisualEffectHandler::Collect(GameObject& effect) {
  mEffectRoot = &effect;
  // Drops the references of an earlier Setup before a spare list is asked for.
  mParticleSystems.clear();
  SpareLists().Take(mParticleSystems);
  // Lists handed on from handler to handler all get room for a whole effect's systems,
  // so a list taken for a larger effect than its last does not grow.
  if (mParticleSystems.capacity() < kSystemsRoom) mParticleSystems.reserve(kSystemsRoom);
  ParticleSystem::VisitSubtree(effect, [this](ParticleSystem& system) {
    mParticleSystems.emplace_back(&system);
    // True lets the walk go on to the next system.
    return true;
  });
}

template <class Fn>
void VisualEffectHandler::ForEachLiveSystem(Fn&& fn) const {
  // Systems can be destroyed while the handler lives; their references then read null and are
  // skipped.
  for (const Ref<ParticleSystem>& system : mParticleSystems)
    if (ParticleSystem* s = system.Get()) fn(*s);
}

std::vector<ParticleSystem*> VisualEffectHandler::particleSystems() const {
  std::vector<ParticleSystem*> live;
  ForEachLiveSystem([&live](ParticleSystem& system) { live.push_back(&system); });
  return live;
}

void VisualEffectHandler::ActivateRoot() {
  if (GameObject* effect = root(); effect && !effect->activeSelf()) effect->SetActive(true);
}

void VisualEffectHandler::Play() {
  ActivateRoot();
  // The list already covers the whole subtree, so each system is started one by one.
  ForEachLiveSystem([](ParticleSystem& system) { system.Play(false); });
}

void VisualEffectHandler::BurstEmit(int32_t count) {
  ForEachLiveSystem([count](ParticleSystem& system) { system.Emit(count); });
}

void VisualEffectHandler::PauseEmission() {
  // The flag makes repeated calls harmless and lets Resume act only after a pause.
  if (mEmissionPaused) return;
  ForEachLiveSystem([](ParticleSystem& system) { system.SetEmissionEnabled(false); });
  mEmissionPaused = true;
}

void VisualEffectHandler::Resume() {
  if (!mEmissionPaused) return;
  ForEachLiveSystem([](ParticleSystem& system) { system.SetEmissionEnabled(true); });
  mEmissionPaused = false;
}

void VisualEffectHandler::Dispose(float delay) {
  // An object already on its way out is not queued for destruction again.
  if (!gameObject().IsAlive()) return;
  Object::Destroy(&gameObject(), delay);
  if (!mKeepForReuse || !mInstance) return;
  // The same due time as the destruction just queued (the earliest one asked wins).
  const double due = Time::timeAsDouble() + (delay > 0.0f ? delay : 0.0f);
  // If the return is due at 10 and a later call asks for 12, 10 stays; a call asking for 8 moves
  // it forward. A negative delay counts as 0.
  mReturnDue = mReturnArmed ? std::min(mReturnDue, due) : due;
  mReturnArmed = true;
  // Wakes Update, also when it sleeps until an older, later due time.
  SetUpdateSuspended(false);
}

void VisualEffectHandler::Update() {
  // The engine destroys this object at the end of the frame its disposal is due in;
  // the copy leaves for the pool first, the object goes as it would.
  if (!mReturnArmed) return;
  // Out of the walk until the frame the disposal is due in.
  if (Time::timeAsDouble() < mReturnDue) {
    SuspendUpdateUntil(mReturnDue);
    return;
  }
  // Disarmed and suspended before the hand-over, so it is tried only once, whether or not the pool
  // accepts.
  mReturnArmed = false;
  SetUpdateSuspended(true);
  GameObject* instance = mInstance.Get();
  // A copy that was destroyed or moved to another parent is not given back. If the pool refuses
  // it, it stays a child and goes with this object.
  if (!instance || instance->parent() != &gameObject() || !EffectPool::Give(mSource, *instance)) return;
  // The copy belongs to the pool now. Dropping all references keeps late calls on this handler
  // from touching an effect that may already serve another one. Clearing the list keeps its
  // capacity for the destructor to pass on.
  mInstance = nullptr;
  mEffectRoot = nullptr;
  mParticleSystems.clear();
}

void VisualEffectHandler::PauseDispose(float delay) {
  // Emission stops at once, which leaves particles already in the air the delay to fade out.
  PauseEmission();
  Dispose(delay);
}

void VisualEffectHandler::DelayedPauseDispose(float life, float delay) {
  StartRoutine(PauseDisposeAfter(this, life, delay));
}

void VisualEffectHandler::TransitionIn(TransitionStyle style) {
  ActivateRoot();
  // The entrance starts from zero size: GroupScale shrinks this object's transform, the other
  // style the size multiplier of each system.
  if (style == TransitionStyle::GroupScale) transform().SetLocalScale(glm::vec3(0.0f));
  else ApplyIndividualScale(glm::vec3(0.0f));
  StartSpring(style, glm::vec3(1.0f));
}

// Sets no starting scale, so it can take over from an entrance that is still running. It does not
// dispose of the effect.
void VisualEffectHandler::TransitionOut(TransitionStyle style) { StartSpring(style, glm::vec3(0.0f)); }

// Both styles share this path; they differ in what the spring drives and in their strength and
// tightness. The individual spring reads and writes through callbacks that hold this handler.
void VisualEffectHandler::StartSpring(TransitionStyle style, const glm::vec3& target) {
  const bool group = style == TransitionStyle::GroupScale;
  Bouncer* spring = nullptr;
  if (group) spring = BounceScale::Begin(gameObject(), target, glm::vec3(0.0f));
  else
    spring = BounceGeneric::Begin(
        gameObject(), target, glm::vec3(0.0f), [this](const glm::vec3& v) { ApplyIndividualScale(v); },
        [this] { return ObtainIndividualScale(); });
  spring->SetStrength(group ? groupScaleStrength : individualScaleStrength);
  spring->SetTightness(group ? groupScaleTightness : individualScaleTightness);
}

void VisualEffectHandler::ApplyIndividualScale(const glm::vec3& scale) {
  ForEachLiveSystem([&scale](ParticleSystem& system) {
    if (!system.sizeOverLifetimeEnabled()) system.SetSizeOverLifetimeEnabled(true);  // a constant curve of 1
    // Only x counts; the vector form is there because the spring works on three components.
    system.SetSizeMultiplier(scale.x);
  });
}

glm::vec3 VisualEffectHandler::ObtainIndividualScale() const {
  // The first live system speaks for all, as ApplyIndividualScale gives each the same multiplier.
  // With none left the scale reads as zero.
  for (const Ref<ParticleSystem>& system : mParticleSystems)
    if (const ParticleSystem* s = system.Get()) return glm::vec3(s->sizeMultiplier(), 0.0f, 0.0f);
  return glm::vec3(0.0f);
}

void VisualEffectHandler::Register() {
  using V = VisualEffectHandler;
  // Only the spring settings are exposed as properties; the effect itself comes in through Create
  // or Setup.
  ComponentRegistry::Register<V>("VisualEffectHandler")
      .Property("groupScaleStrength", &V::groupScaleStrength)
      .Property("groupScaleTightness", &V::groupScaleTightness)
      .Property("individualScaleStrength", &V::individualScaleStrength)
      .Property("individualScaleTightness", &V::individualScaleTightness);
}
