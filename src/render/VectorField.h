#pragma once
// VectorField: ambient sprite particles drifting through a box of turbulent force around
// the camera (dust motes, petals, embers).
//
// The field is a grid of force vectors, one per cell of 1.25 units, built once from
// layered gradient noise (octaves) on a set-up worker; it repeats endlessly in every
// direction and drifts at vectorFieldMoveSpeed. Up to 8 VectorFieldModifier components
// add a pull (Magnet) or a keep-out zone (ZoneOut). Each emitter asset runs one
// particle system: a particle worker steps every system by 1/30 s whenever more than
// 1/30 s has passed on its clock (RenderWorker::Now), births particles in the camera's
// view frustum widened threefold, and moves them by the sampled force; the main thread
// turns the latest step into one camera-facing quad per particle and draws each system
// as one mesh in world space, on the component's layer, with its emitter's material.
//
// Threads (RenderWorker: real threads interactively, once per frame at the step's end
// in headless runs and tests). The set-up worker writes the grid and then a completion
// flag; nothing reads the grid before the main thread has seen that flag. The particle
// worker owns the particles it steps and trades with the main thread by copies only:
// the camera and field centre (mFrameLock), the modifier records (mModifierLock) and
// the stepped particles (mParticleLock), each lock taken alone. Destruction tells both
// workers to end and joins them before anything they read is freed.
//
// Data faults are answered without a crash: extents that give no grid cell on an axis
// (below 1.25), or a grid above kMaxCells cells, are refused once with a warning and the
// field exerts no force (its particles still move by their other forces); a point
// that is not finite samples zero. Without a camera no particle is born in the frustum.
// The camera is refCamera, else the main camera, else the camera drawing the field's
// layer with the fewest other layers; without refCamera it is looked for every frame.
// FixedLocation emitters give birth at the component's own position. The generators are
// seeded from the clock: the clock service's in interactive runs, the engine's in
// fixed-step runs, whose pictures thus repeat.
// Template: {"type": "VectorField", "properties": {"extents": [24, 10, 24],
//   "octaves": [{"frequency": 2, "amplitude": 1.5}], "vectorFieldMoveSpeed": [0.2, 0, 0],
//   "emitters": ["Particles/CastleMotes"], "refCamera": "../Camera"}}, the object
// tagged "VectorField" so that modifiers find it.
// Users: scenes (the castle hub's motes).

#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "core/PerlinNoise.h"
#include "platform/Color32.h"
#include "platform/Component.h"
#include "platform/Ref.h"
#include "render/VectorFieldModifier.h"

class Camera;
class Mesh;
class RenderWorker;
class SeededRandom;
class VectorFieldParticleEmitterInfo;

class VectorField : public Component {
 public:
  static constexpr int maxModifier = 8;
  static constexpr float cellSize = 1.25f;
  static constexpr float cellSizeInv = 0.8f;
  static constexpr float frustumEmitSizeScale = 3.0f;
  // The simulation's fixed step, and the wall-clock gap after which the next one runs.
  static constexpr float kStep = 1.0f / 30.0f;
  static constexpr double kStepGap = 0.0333333;
  // Above this many cells the grid is refused (about 50 MB of forces).
  static constexpr int64_t kMaxCells = int64_t{1} << 22;

  struct Octave {
    int32_t frequency = 0;
    float amplitude = 0.0f;
  };

  struct Particle {
    bool mActive = false;
    float mLifetime = 0.0f;
    float mAge = 0.0f;
    float mHalfSize = 0.0f;
    glm::vec3 mPosition{0.0f};
    float mRotation = 0.0f;
    glm::vec3 mVelocity{0.0f};
    float mAngularSpeed = 0.0f;
    Color32 mStartColor;
    Color32 mColor;
    float mMassInv = 0.0f;
    glm::vec3 mSpriteUp{0.0f, 1.0f, 0.0f};
    glm::vec3 mSpriteRight{1.0f, 0.0f, 0.0f};
    int32_t mSheetIndex = 0;
  };

  struct ParticleSystemInstance {
    std::shared_ptr<const VectorFieldParticleEmitterInfo> mEmitter;
    float mEmitCounter = 0.0f;
    size_t mFreeSearch = 0;                 // where the next birth's search for a free slot starts
    std::vector<Particle> mParticleWorker;  // the particle worker's own
    std::vector<Particle> mParticleBuffer;  // its copy for the main thread, under mParticleLock
    std::shared_ptr<Mesh> mMesh;
    std::vector<glm::vec3> mVertices;
    std::vector<Color32> mColors;
    std::vector<glm::vec2> mUV;
    std::vector<uint32_t> mTriangles;
    // What the last step did, for the tests and the benchmark.
    int32_t mBirths = 0;
    int32_t mDeaths = 0;
    int32_t mDropped = 0;
  };

  // Settings, saved with the scene.
  glm::vec3 extents{10.0f, 10.0f, 10.0f};
  std::vector<Octave> octaves;
  glm::vec3 vectorFieldMoveSpeed{0.0f};
  Ref<Camera> refCamera;
  std::vector<std::shared_ptr<const VectorFieldParticleEmitterInfo>> emitters;

  VectorField();
  ~VectorField() override;

  // Modifier slots (main thread): the first free slot takes the modifier; none free,
  // nothing happens. RemoveModifier frees the first slot holding it.
  void AddModifier(VectorFieldModifier& modifier);
  void RemoveModifier(VectorFieldModifier& modifier);

  // The grid size for extents: floor(extents x 0.8) per axis.
  static std::array<int32_t, 3> DimensionsFor(const glm::vec3& extents);
  // The force at a world position. Particle worker (or, once set up, any one thread).
  glm::vec3 SampleForce(const glm::vec3& worldPos) const;
  // A cell's offset from the box centre, world units.
  glm::vec3 CellIndexToPosition(int32_t x, int32_t y, int32_t z) const;

  // Read back by tests and the benchmark.
  const std::array<int32_t, 3>& dimensions() const { return mDimensions; }
  bool fieldRefused() const { return mFieldRefused; }
  bool vectorFieldSetupComplete() const { return mVectorFieldSetupComplete.load(std::memory_order_acquire); }
  bool particleSetupComplete() const { return mParticleSetupComplete; }
  const glm::vec3& center() const { return mCenter; }
  const glm::vec3& cellForce(int32_t x, int32_t y, int32_t z) const;
  // The systems, once set up. Their worker arrays belong to the particle worker: read
  // them only Inline, between steps.
  const std::vector<std::unique_ptr<ParticleSystemInstance>>& particleSystems() const { return mParticleSystems; }
  int64_t stepCount() const { return mStepCount.load(std::memory_order_relaxed); }
  bool hasCamera() const { return mCamera.Get() != nullptr; }
  // One simulation step now, on the calling thread: what the particle worker does
  // every 1/30 s. For the benchmark and tests of a stepped simulation; never while the
  // worker runs threaded.
  void StepParticlesNow() { StepParticles(); }
  // Tests watching the workers: called on the set-up worker once the grid is built, and
  // on the particle worker in every step once the particles have moved, before they are
  // handed over. Set before the component starts; it must not touch the component
  // beyond the calls below.
  enum class WorkerEvent { FieldBuilt, ParticlesMoved };
  std::function<void(WorkerEvent)> workerObserver;
  bool workHasEnded() const { return mWorkHasEnded.load(std::memory_order_acquire); }
  // Blocks the calling worker until destruction has begun (a test holding a step open).
  void WaitUntilWorkHasEnded() const { mWorkHasEnded.wait(false, std::memory_order_acquire); }
  // The modifier registered in a slot, or null.
  VectorFieldModifier* registeredModifier(int slot) const;

  static void Register();

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  struct ModifierInstance {
    Ref<VectorFieldModifier> mModifier;  // its node is read through it
    std::shared_ptr<const VectorFieldModifier::Info> mInfo;
    bool mActive = false;
  };
  struct ModifierInstanceInternal {
    std::shared_ptr<const VectorFieldModifier::Info> mInfo;
    bool mActive = false;
    glm::vec3 mPosition{0.0f};
  };
  // What the particle worker needs of the main thread's frame: handed over under
  // mFrameLock, the main thread writing one each frame, the step copying it whole.
  struct FrameState {
    bool hasCamera = false;
    glm::mat4 frustumToWorld{1.0f};
    glm::vec3 rayTR{0.0f, 0.0f, 1.0f};
    glm::vec3 rayBL{0.0f, 0.0f, 1.0f};
    glm::vec3 viewDirection{0.0f, 0.0f, 1.0f};
    glm::vec3 center{0.0f};
    glm::vec3 origin{0.0f};  // the component's position: FixedLocation births
  };

  void FindCamera();
  void SetupVectorField();
  void SetupParticles();
  void ParticleThread();
  void StepParticles();
  void EmitParticle(ParticleSystemInstance& psi, const FrameState& frame);
  void TickParticleMesh(ParticleSystemInstance& psi, float deltaTime);
  void TickFrustum();
  void PublishFrame();
  void CopyModifiers();
  void ApplyModifiers(glm::vec3& position, glm::vec3& force) const;
  float Rand(float lowBound, float highBound);
  float Rand(const glm::vec2& range) { return Rand(range.x, range.y); }
  int32_t Rand(int32_t max);
  glm::vec3 RandomDirection();
  double U();

  // Grid, written by the set-up worker before mVectorFieldSetupComplete, then read only.
  std::array<int32_t, 3> mDimensions{0, 0, 0};
  std::vector<glm::vec3> mField;
  std::vector<Octave> mOctaves;  // the octaves the grid is built from, copied at start
  std::array<std::shared_ptr<const PerlinNoise::Permutation>, 3> mNoise;  // one per force axis
  bool mFieldRefused = false;
  glm::vec3 mCenter{0.0f};  // main thread; the worker reads mFrame.center
  glm::vec3 mHalfExtents{5.0f};
  glm::vec3 mStepCenter{0.0f};  // the centre the current step samples around
  std::atomic<bool> mVectorFieldSetupComplete{false};
  std::atomic<bool> mWorkHasEnded{false};
  bool mParticleSetupComplete = false;
  bool mStarted = false;

  std::array<ModifierInstance, maxModifier> mVectorFieldModifiers;
  std::array<ModifierInstanceInternal, maxModifier> mVectorFieldModifierInternal;
  std::array<ModifierInstanceInternal, maxModifier> mStepModifiers;  // the worker's copy
  std::mutex mModifierLock;

  std::vector<std::unique_ptr<ParticleSystemInstance>> mParticleSystems;
  std::mutex mParticleLock;
  FrameState mFrame;      // main thread writes, under mFrameLock
  FrameState mStepFrame;  // the worker's copy
  std::mutex mFrameLock;

  std::unique_ptr<SeededRandom> mRandom;
  std::shared_ptr<SeededRandom> mNoiseRandom;
  double mLastStep = 0.0;
  bool mClockStarted = false;
  bool mSetupRan = false;                              // the set-up worker's own
  std::atomic<RenderWorker*> mParticleClock{nullptr};  // the worker, once made
  std::atomic<int64_t> mStepCount{0};

  Ref<Camera> mCamera;            // its node is read through it
  std::vector<Camera*> mCameras;  // the camera search's list, kept from frame to frame
  glm::mat4 mFrustumToWorld{1.0f};
  glm::vec3 mFrustumLocalRayTR{0.0f, 0.0f, 1.0f};
  glm::vec3 mFrustumLocalRayBL{0.0f, 0.0f, 1.0f};
  glm::vec3 mViewDirection{0.0f, 0.0f, 1.0f};

  std::unique_ptr<RenderWorker> mVectorSetupThread;
  std::unique_ptr<RenderWorker> mParticleWorkerThread;
};
