#pragma once
// An emitter that holds its particles' state (the renderer draws the live buffer as
// camera-facing quads; nothing is drawn headless). Particles are born at
// the emitter's world position (velocity along its forward axis times the start speed)
// and age on scaled time in the component's Update: each loses the frame's delta from
// its remaining lifetime and moves by its velocity, and leaves once its lifetime is
// spent. While playing, the emitter runs its clock, emits its burst when the clock
// starts and `rateOverTime` particles per second while emission is on, and stops
// emitting at the end of its duration unless it loops. A play-on-awake emitter plays
// whenever it is enabled, so its burst replays on reactivation; a disabled emitter
// stops and drops its particles.
// Users: battle/presentation (visual effect handler), battle/abilities, battle/ultras,
// render (particle rewriters).

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "platform/BlockRecycler.h"
#include "platform/Component.h"

struct Particle {
  glm::vec3 position{0.0f};  // world space
  glm::vec3 velocity{0.0f};
  glm::vec3 rotation{0.0f};  // Euler degrees
  float startLifetime = 0.0f;
  float remainingLifetime = 0.0f;
};

class GameObject;
class Material;

enum class ParticleSystemStopBehavior { StopEmittingAndClear, StopEmitting };

class ParticleSystem final : public Component {
 public:
  // Made and destroyed with every effect copy: its memory is recycled.
  static void* operator new(std::size_t size) { return SharedBlockRecycler().Take(size); }
  static void operator delete(void* block, std::size_t size) noexcept { SharedBlockRecycler().Give(block, size); }

  // No emitter holds more, whatever maxParticles a template asks for.
  static constexpr int kParticleLimit = 100000;

  // The state and the settings each frame's update reads come first, together, right
  // after the component's own; what emitting, reading and drawing use comes after.
 private:
  bool mPaused = false;
  bool mPlaying = false;
  bool mEmitting = false;
  bool mEmissionEnabled = true;
  // While mAged, the particles held are still ones emitted with their start lifetime
  // (one for them all) and aged by mAgedSteps steps of mAgedDt (none before the first):
  // each one's remaining lifetime field holds the step count it was born at instead,
  // and its lifetime is its start lifetime less mAgedDt once for every step since. The
  // oldest leave first: the first mDead of the buffer are spent, and mSharedLifetime is
  // the first live one's lifetime. A read writes the lifetimes back and drops the spent
  // ones.
  mutable bool mAged = false;
  bool mStill = true;  // every particle held stays put as it ages (StaysPut)
  // Every particle held has the remaining lifetime mSharedLifetime, bit for bit (born
  // together, with one start lifetime): a still set ages as one value.
  mutable bool mUniform = true;
  // Every particle held equals the first, bit for bit (one emission's): the first ages
  // for them all. Implies mUniform.
  mutable bool mClones = true;
  // While mLifetimesLag, every particle's remaining lifetime is mSharedLifetime, not
  // the one it holds; while mClonesLag, every particle is a copy of the first, not what
  // it holds (GetParticles writes them back first).
  mutable bool mLifetimesLag : 1 = false;
  mutable bool mClonesLag : 1 = false;
  bool mSizeOverLifetimeEnabled = false;

 public:
  // Authored settings.
  bool looping = true;
  bool playOnAwake = true;

 private:
  float mSharedLifetime = 0.0f;
  float mAgedDt = 0.0f;
  uint32_t mAgedSteps = 0;
  double mTime = 0.0;
  double mEmitCarry = 0.0;  // fractional particles owed by the rate

 public:
  float duration = 5.0f;       // seconds of one cycle
  float rateOverTime = 10.0f;  // particles per second while emitting
  int burstCount = 0;          // emitted when a cycle starts
  float startLifetime = 1.0f;
  float startSpeed = 0.0f;
  int maxParticles = 1000;  // capped at kParticleLimit
  int sortingOrder = 0;
  float startSize = 1.0f;  // world units across, times the size multiplier when that module is on

 private:
  float mSizeMultiplier = 1.0f;
  mutable uint32_t mDead = 0;
  mutable std::vector<Particle> mParticles;
  std::shared_ptr<Material> mMaterialInstance;

 public:
  glm::vec4 startColor{1.0f};  // drawn as it is, faded out over the last fifth of each particle's life
  std::string material;        // resource path or a shader name of the set (Shader::Find)

  // A material of this emitter's own, drawn in place of the named one: a private copy
  // one effect changes without touching the shared material. Null draws `material`;
  // Reset drops it.
  const std::shared_ptr<Material>& materialInstance() const { return mMaterialInstance; }
  void SetMaterialInstance(std::shared_ptr<Material> instance) { mMaterialInstance = std::move(instance); }

  bool isPlaying() const { return mPlaying; }
  bool isPaused() const { return mPaused; }
  // Playing with emission on and the cycle not over.
  bool isEmitting() const { return mPlaying && mEmitting && mEmissionEnabled; }
  bool isStopped() const { return !mPlaying && held() == 0; }
  float time() const { return static_cast<float>(mTime); }
  int particleCount() const { return static_cast<int>(held()); }

  // The emission module's switch; off keeps live particles going.
  bool emissionEnabled() const { return mEmissionEnabled; }
  void SetEmissionEnabled(bool enabled) { mEmissionEnabled = enabled; }
  // The size-over-lifetime module: a switch and a size multiplier (a constant curve).
  bool sizeOverLifetimeEnabled() const { return mSizeOverLifetimeEnabled; }
  void SetSizeOverLifetimeEnabled(bool enabled) { mSizeOverLifetimeEnabled = enabled; }
  float sizeMultiplier() const { return mSizeMultiplier; }
  void SetSizeMultiplier(float value) { mSizeMultiplier = value; }

  // withChildren also reaches every particle system below this object, depth-first.
  void Play(bool withChildren = true);
  void Pause(bool withChildren = true);
  void Stop(bool withChildren = true, ParticleSystemStopBehavior behavior = ParticleSystemStopBehavior::StopEmitting);
  void Clear(bool withChildren = true);
  // Emits count particles now, playing or not (capped at maxParticles).
  void Emit(int count);
  // Emitting or holding live particles (here or, withChildren, below). Not Object's
  // IsAlive, which tells whether the component itself still exists.
  bool isAlive(bool withChildren = true) const;

  // The live buffer, read and written (a shorter list drops the rest).
  const std::vector<Particle>& GetParticles() const {
    if (mLifetimesLag || mClonesLag || mAged) WriteBack();
    return mParticles;
  }
  void SetParticles(std::vector<Particle> particles);

  // The authored settings and module switches, to put an emitter back as it was built.
  struct Settings {
    float duration = 0.0f;
    bool looping = false;
    bool playOnAwake = false;
    float startLifetime = 0.0f;
    float startSpeed = 0.0f;
    float rateOverTime = 0.0f;
    int burstCount = 0;
    int maxParticles = 0;
    int sortingOrder = 0;
    float startSize = 1.0f;
    glm::vec4 startColor{1.0f};
    std::string material;
    bool emissionEnabled = true;
    bool sizeOverLifetimeEnabled = false;
    float sizeMultiplier = 1.0f;
  };
  Settings settings() const;
  // The settings applied and the state of a new emitter: no particles, not playing,
  // not paused, the cycle at its start. For an emitter that is not enabled and active.
  void Reset(const Settings& settings);

  // Whether component is an emitter. The class is final, and its type information is
  // emitted once, with its destructor: its address alone tells, no names compared.
  static bool Is(const Component& component) { return &typeid(component) == &typeid(ParticleSystem); }

  // Calls visit(system) for each live particle system of root's subtree, inactive
  // objects included, depth-first, an object's own systems before its children's,
  // without gathering them first; a false return stops the walk (the result is false
  // then). visit must not add or remove components or objects.
  template <class Visit>
  static bool VisitSubtree(const GameObject& root, Visit&& visit) {
    using V = std::remove_reference_t<Visit>;
    return VisitSubtree(
        root, [](ParticleSystem& system, void* context) { return (*static_cast<V*>(context))(system); },
        const_cast<void*>(static_cast<const void*>(&visit)));
  }

  // A new emitter neither plays nor holds particles: its Update sits out the frame loop.
  ParticleSystem() { SetUpdateSuspended(true); }
  ~ParticleSystem() override;

  static void Register();

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  template <class Fn>
  void ForEach(bool withChildren, Fn&& fn);
  int capacity() const;
  void PlaySelf();
  void WriteBack() const;
  // Makes room for count more particles (at most the capacity less those held): the
  // spent ones of an aged set leave, or the buffer grows. Out of the emitting path.
  [[gnu::noinline]] void MakeRoom(size_t count);
  // Notes a particle about to join a buffer not aged as a set (still: it StaysPut) in
  // the flags of the sets.
  void AddToSets(const Particle& p, bool still);
  // The live particles (the buffer less the spent ones at its front).
  size_t held() const { return mParticles.size() - mDead; }
  void DropAll() {
    mParticles.clear();
    mAged = false;
    mDead = 0;
  }
  // Ages the particles of an aged set by one step of dt, of the size of the steps before.
  void AgeStep(float dt);
  // The same for the set's first step, which sets the size; false for a step of
  // another size or one not positive and finite (the lifetimes are written back then).
  bool AgeFirstStep(float dt);
  // Drops the spent particles at the front of an aged set.
  void SpendOldest();
  // Update has work only while not paused and playing or holding particles: otherwise
  // it sits out the frame loop. Called after every change of that state.
  void NoteWork() { SetUpdateSuspended(mPaused || (!mPlaying && held() == 0)); }
  static bool VisitSubtree(const GameObject& root, bool (*visit)(ParticleSystem&, void*), void* context);
};
