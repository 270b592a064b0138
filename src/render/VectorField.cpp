#include "render/VectorField.h"

#include "render/SpriteQuads.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <string>
#include <utility>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>
#include <nlohmann/json.hpp>

#include "platform/Camera.h"
#include "platform/Clock.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/Graphics.h"
#include "platform/Log.h"
#include "platform/Material.h"
#include "platform/Mesh.h"
#include "platform/RenderWorker.h"
#include "platform/SeededRandom.h"
#include "platform/Time.h"
#include "platform/Transform.h"
#include "render/VectorFieldParticleEmitterInfo.h"

namespace {

constexpr float kPi = 3.14159265358979f;
// Drag beyond this many per second would reverse a particle's velocity in one step and
// let it grow without bound; at it, a step stops the particle.
constexpr float kMaxDrag = 30.0f;

// d normalised, or zero when d is too short (or not finite) to normalise.
glm::vec3 Unit(const glm::vec3& d) {
  const float length = glm::length(d);
  if (!(length > 1e-6f) || !std::isfinite(length)) return glm::vec3(0.0f);
  return d / length;
}

bool Finite(const glm::vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// A quad's up axis when the chosen one is degenerate (no velocity, or moving straight
// along the view): the world's up laid flat across the view, else its forward.
glm::vec3 FallbackUp(const glm::vec3& view) {
  for (const glm::vec3 axis : {glm::vec3(0.0f, 1.0f, 0.0f), glm::vec3(0.0f, 0.0f, 1.0f)}) {
    const glm::vec3 up = Unit(axis - view * glm::dot(axis, view));
    if (up != glm::vec3(0.0f)) return up;
  }
  return {0.0f, 1.0f, 0.0f};
}

// A seed from the clock service in interactive runs (threaded workers). Fixed-step runs
// take a fixed seed: the frame a scene loads at moves with the network's timing, so a
// seed from any clock would make their pictures differ from run to run.
int32_t ClockSeed(int32_t salt) {
  if (RenderWorker::mode() != RenderWorker::Mode::Threaded) return 1 ^ salt;
  const int64_t ticks = Clock::UtcNowTicks();
  return static_cast<int32_t>((ticks ^ (ticks >> 32)) & 0x7fffffff) ^ salt;
}

uint8_t LerpChannel(uint8_t a, uint8_t b, double t) {
  return static_cast<uint8_t>(std::clamp(a + (b - a) * t, 0.0, 255.0));
}

}  // namespace

VectorField::VectorField() : mRandom(std::make_unique<SeededRandom>(ClockSeed(0))) {}

VectorField::~VectorField() {
  // The workers read this component: they end, joined, before any member goes.
  mWorkHasEnded.store(true, std::memory_order_release);
  mWorkHasEnded.notify_all();
  mParticleWorkerThread.reset();
  mVectorSetupThread.reset();
}

std::array<int32_t, 3> VectorField::DimensionsFor(const glm::vec3& e) {
  std::array<int32_t, 3> d{};
  for (int i = 0; i < 3; ++i) {
    const float cells = std::floor(e[i] * cellSizeInv);
    // Not finite, negative or huge extents give no grid at all (refused by the caller).
    d[static_cast<size_t>(i)] =
        cells >= 0.0f && cells <= static_cast<float>(kMaxCells) ? static_cast<int32_t>(cells) : 0;
  }
  return d;
}

glm::vec3 VectorField::CellIndexToPosition(int32_t x, int32_t y, int32_t z) const {
  return {static_cast<float>(x - mDimensions[0] / 2) * cellSize, static_cast<float>(y - mDimensions[1] / 2) * cellSize,
          static_cast<float>(z - mDimensions[2] / 2) * cellSize};
}

const glm::vec3& VectorField::cellForce(int32_t x, int32_t y, int32_t z) const {
  return mField[(static_cast<size_t>(x) * static_cast<size_t>(mDimensions[1]) + static_cast<size_t>(y)) *
                    static_cast<size_t>(mDimensions[2]) +
                static_cast<size_t>(z)];
}

void VectorField::AddModifier(VectorFieldModifier& modifier) {
  for (ModifierInstance& slot : mVectorFieldModifiers) {
    if (slot.mActive) continue;
    slot.mActive = true;
    slot.mModifier = Ref<VectorFieldModifier>(&modifier);
    slot.mInfo = modifier.info;
    return;
  }
}

void VectorField::RemoveModifier(VectorFieldModifier& modifier) {
  for (ModifierInstance& slot : mVectorFieldModifiers) {
    if (slot.mModifier.Get() != &modifier) continue;
    slot = ModifierInstance{};
    return;
  }
}

VectorFieldModifier* VectorField::registeredModifier(int slot) const {
  if (slot < 0 || slot >= maxModifier) return nullptr;
  const ModifierInstance& s = mVectorFieldModifiers[static_cast<size_t>(slot)];
  return s.mActive ? s.mModifier.Get() : nullptr;
}

void VectorField::Awake() {
  // The noise permutations are shuffled, when a channel has none yet, from a generator
  // of the field's own, seeded from the clock service (fixed in test and picture runs).
  mNoiseRandom = std::make_shared<SeededRandom>(ClockSeed(0x5eed));
}

void VectorField::FindCamera() {
  Camera* camera = refCamera.Get();
  if (!camera) camera = Camera::main();
  if (!camera) {
    // Any camera: of those drawing the field's layer, the one drawing the fewest other
    // layers (a stage camera kept to its overlay layer before a catch-all one), ties by
    // depth; a camera that cannot show the particles is no place to give birth to them.
    Camera::GetAllCameras(mCameras);
    const int bit = 1 << gameObject().layer();
    int fewest = 33;
    for (Camera* candidate : mCameras) {
      if ((candidate->cullingMask() & bit) == 0) continue;
      const int layers = std::popcount(static_cast<uint32_t>(candidate->cullingMask()));
      if (layers < fewest) {
        fewest = layers;
        camera = candidate;
      }
    }
  }
  mCamera = Ref<Camera>(camera);
}

void VectorField::Start() {
  FindCamera();
  mCenter = transform().position();
  mHalfExtents = extents * 0.5f;
  mStepCenter = mCenter;
  mFrustumLocalRayTR = mFrustumLocalRayBL = {0.0f, 0.0f, 1.0f};

  mDimensions = DimensionsFor(extents);
  const int64_t cells = int64_t{mDimensions[0]} * mDimensions[1] * mDimensions[2];
  if (cells <= 0 || cells > kMaxCells) {
    Log::Warning(
        "VectorField {0}: extents ({1}, {2}, {3}) give a grid of {4} x {5} x {6} cells; the field exerts no force",
        gameObject().name(), extents.x, extents.y, extents.z, mDimensions[0], mDimensions[1], mDimensions[2]);
    mFieldRefused = true;
    mDimensions = {0, 0, 0};
  } else {
    mField.assign(static_cast<size_t>(cells), glm::vec3(0.0f));
    mOctaves = octaves;
    // The worker samples copies: the map modes reshuffle the shared channels meanwhile.
    if (!mOctaves.empty())
      for (int32_t c = 0; c < 3; ++c)
        mNoise[static_cast<size_t>(c)] = PerlinNoise::CopyPermutation(c, mNoiseRandom.get());
  }
  PublishFrame();
  mStarted = true;
  mVectorSetupThread = std::make_unique<RenderWorker>("VectorFieldSetup", [this] { SetupVectorField(); });
}

void VectorField::SetupVectorField() {
  if (mSetupRan) return;
  mSetupRan = true;
  const auto ended = [this] { return mWorkHasEnded.load(std::memory_order_acquire); };
  if (!mFieldRefused && !mOctaves.empty()) {
    const int32_t dimX = mDimensions[0];
    const int32_t dimY = mDimensions[1];
    const int32_t dimZ = mDimensions[2];
    std::vector<double> frequencies;
    for (const Octave& o : mOctaves) frequencies.push_back(static_cast<double>(o.frequency) / dimZ);
    size_t cell = 0;
    for (int32_t x = 0; x < dimX && !ended(); ++x) {
      for (int32_t y = 0; y < dimY && !ended(); ++y) {
        for (int32_t z = 0; z < dimZ && !ended(); ++z, ++cell) {
          const double u = x - dimX / 2;
          const double v = y - dimY / 2;
          const double w = z - dimZ / 2;
          glm::vec3 force(0.0f);
          for (size_t j = 0; j < mOctaves.size(); ++j) {
            const double f = frequencies[j];
            const int32_t period = mOctaves[j].frequency;
            for (int c = 0; c < 3; ++c)
              force[c] += mOctaves[j].amplitude * static_cast<float>(PerlinNoise::Sample(
                                                      *mNoise[static_cast<size_t>(c)], u * f, v * f, w * f, period));
          }
          mField[cell] = force;
        }
      }
    }
  }
  mVectorFieldSetupComplete.store(true, std::memory_order_release);
  if (workerObserver) workerObserver(WorkerEvent::FieldBuilt);
}

glm::vec3 VectorField::SampleForce(const glm::vec3& worldPos) const {
  if (mFieldRefused || mField.empty()) return glm::vec3(0.0f);
  const glm::vec3 g = (worldPos - mStepCenter + mHalfExtents) * cellSizeInv;
  if (!Finite(g)) return glm::vec3(0.0f);
  std::array<int32_t, 3> i0{};
  std::array<int32_t, 3> i1{};
  glm::vec3 t(0.0f);
  for (int a = 0; a < 3; ++a) {
    const auto dim = static_cast<float>(mDimensions[static_cast<size_t>(a)]);
    // The grid repeats in every direction: wrap into [0, dim) in one step.
    float w = std::fmod(g[a], dim);
    if (w < 0.0f) w += dim;
    if (w >= dim) w = 0.0f;  // a tiny negative value rounded up to dim
    const auto lower = static_cast<int32_t>(std::floor(w));
    t[a] = w - static_cast<float>(lower);
    // The upper neighbour of the last cell is that cell itself, not the first.
    const int32_t last = mDimensions[static_cast<size_t>(a)] - 1;
    i0[static_cast<size_t>(a)] = std::clamp(lower, 0, last);
    i1[static_cast<size_t>(a)] = std::clamp(lower + 1, 0, last);
  }
  const auto F = [&](int32_t x, int32_t y, int32_t z) -> const glm::vec3& { return cellForce(x, y, z); };
  const auto lerp = [](const glm::vec3& p, const glm::vec3& q, float s) { return p + (q - p) * s; };
  const glm::vec3 a = lerp(F(i0[0], i0[1], i0[2]), F(i1[0], i0[1], i0[2]), t.x);
  const glm::vec3 b = lerp(F(i0[0], i1[1], i0[2]), F(i1[0], i1[1], i0[2]), t.x);
  const glm::vec3 c = lerp(F(i0[0], i0[1], i1[2]), F(i1[0], i0[1], i1[2]), t.x);
  const glm::vec3 d = lerp(F(i0[0], i1[1], i1[2]), F(i1[0], i1[1], i1[2]), t.x);
  return lerp(lerp(a, b, t.y), lerp(c, d, t.y), t.z);
}

void VectorField::SetupParticles() {
  for (const auto& emitter : emitters) {
    if (!emitter) continue;
    auto psi = std::make_unique<ParticleSystemInstance>();
    psi->mEmitter = emitter;
    const auto count = static_cast<size_t>(std::max(emitter->maxParticles, 0));
    psi->mParticleWorker.assign(count, Particle{});
    psi->mParticleBuffer.assign(count, Particle{});
    SpriteQuads::Build(count, psi->mVertices, psi->mColors, psi->mUV, psi->mTriangles);
    psi->mMesh = std::make_shared<Mesh>(gameObject().name() + " particles");
    psi->mMesh->MarkDynamic();
    std::vector<glm::vec3> vertices = psi->mVertices;
    std::vector<glm::vec2> uv = psi->mUV;
    std::vector<Color32> colors = psi->mColors;
    std::vector<uint32_t> triangles = psi->mTriangles;
    psi->mMesh->SwapGeometry(vertices, uv, colors, triangles, SpriteQuads::NeverCulled());
    mParticleSystems.push_back(std::move(psi));
  }
  mParticleSetupComplete = true;
  Log::Info("VectorField {0}: {1} particle systems over a grid of {2} x {3} x {4}", gameObject().name(),
            mParticleSystems.size(), mDimensions[0], mDimensions[1], mDimensions[2]);
}

void VectorField::Update() {
  if (!mStarted) return;
  if (!mParticleSetupComplete) {
    if (!mVectorFieldSetupComplete.load(std::memory_order_acquire)) return;
    mVectorSetupThread.reset();  // its one job is done: the thread ends
    SetupParticles();
    mParticleWorkerThread = std::make_unique<RenderWorker>("VectorFieldParticles", [this] { ParticleThread(); });
    mParticleClock.store(mParticleWorkerThread.get(), std::memory_order_release);
  }

  mCenter += vectorFieldMoveSpeed * Time::deltaTime();
  if (!mParticleSystems.empty()) {
    {
      std::lock_guard lock(mParticleLock);
      for (auto& psi : mParticleSystems) TickParticleMesh(*psi, Time::deltaTime());
    }
    for (auto& psi : mParticleSystems)
      Graphics::DrawMesh(psi->mMesh, glm::mat4(1.0f), psi->mEmitter->particleMaterial.get(), gameObject().layer());
  }
  TickFrustum();
  PublishFrame();
  CopyModifiers();
}

void VectorField::TickFrustum() {
  // Without a set camera the choice is made again each frame: the cameras that come and
  // go with additive scenes (a stage drawn into a screen's picture) are followed.
  if (!refCamera || !mCamera) FindCamera();
  const Camera* camera = mCamera.Get();
  if (!camera) return;
  const Transform& node = camera->transform();
  mFrustumToWorld = node.localToWorldMatrix();
  mViewDirection = node.forward();
  mFrustumLocalRayTR = Unit(node.InverseTransformPoint(camera->ViewportToWorldPoint({1.0f, 1.0f, 1.0f})));
  mFrustumLocalRayBL = Unit(node.InverseTransformPoint(camera->ViewportToWorldPoint({0.0f, 0.0f, 1.0f})));
}

void VectorField::PublishFrame() {
  FrameState frame;
  frame.hasCamera = mCamera.Get() != nullptr;
  frame.frustumToWorld = mFrustumToWorld;
  frame.rayTR = mFrustumLocalRayTR;
  frame.rayBL = mFrustumLocalRayBL;
  frame.viewDirection = mViewDirection;
  frame.center = mCenter;
  frame.origin = transform().position();
  std::lock_guard lock(mFrameLock);
  mFrame = frame;
}

void VectorField::CopyModifiers() {
  std::lock_guard lock(mModifierLock);
  for (size_t i = 0; i < mVectorFieldModifiers.size(); ++i) {
    const ModifierInstance& slot = mVectorFieldModifiers[i];
    ModifierInstanceInternal& copy = mVectorFieldModifierInternal[i];
    const VectorFieldModifier* modifier = slot.mModifier.Get();
    copy.mInfo = slot.mInfo;
    copy.mActive = slot.mActive && modifier && slot.mInfo;
    if (copy.mActive) copy.mPosition = modifier->transform().position();
  }
}

void VectorField::ParticleThread() {
  if (mWorkHasEnded.load(std::memory_order_acquire)) return;
  const RenderWorker* clock = mParticleClock.load(std::memory_order_acquire);
  if (!clock) return;  // the main thread has not finished making the worker yet
  const double now = clock->Now();
  if (!mClockStarted) {
    mClockStarted = true;
    mLastStep = now;
    return;
  }
  // One step when more than a step's time has gone by; a late one is not made up.
  if (now - mLastStep > kStepGap) {
    StepParticles();
    mLastStep = now;
  }
}

void VectorField::ApplyModifiers(glm::vec3& p, glm::vec3& force) const {
  for (const ModifierInstanceInternal& slot : mStepModifiers) {
    if (!slot.mActive) continue;
    const glm::vec3 d = slot.mPosition - p;
    const float q = glm::dot(d, d);
    const float range = slot.mInfo->range;
    if (!(q < range * range)) continue;
    if (slot.mInfo->style == VectorFieldModifier::Style::ZoneOut) {
      const glm::vec3 surface = slot.mPosition - Unit(d) * range;
      p += (surface - p) * (1.0f / 3.0f);
    } else {
      force += Unit(d) * slot.mInfo->value / std::max(q, 1.0f);
    }
  }
}

void VectorField::StepParticles() {
  {
    std::lock_guard lock(mModifierLock);
    mStepModifiers = mVectorFieldModifierInternal;
  }
  {
    std::lock_guard lock(mFrameLock);
    mStepFrame = mFrame;
  }
  mStepCenter = mStepFrame.center;
  const glm::vec3 view = mStepFrame.viewDirection;
  const glm::vec3 fallbackUp = FallbackUp(view);
  const glm::vec3 worldUp(0.0f, 1.0f, 0.0f);
  for (auto& system : mParticleSystems) {
    ParticleSystemInstance& psi = *system;
    const VectorFieldParticleEmitterInfo& e = *psi.mEmitter;
    psi.mBirths = psi.mDeaths = psi.mDropped = 0;
    psi.mEmitCounter += e.emitRate / 30.0f;
    const float owed = std::floor(psi.mEmitCounter);
    psi.mEmitCounter -= owed;
    // Births beyond the pool are lost anyway: never loop more often than it has slots.
    const auto births = static_cast<int32_t>(std::min(owed, static_cast<float>(e.maxParticles)));
    psi.mDropped = static_cast<int32_t>(owed) - births;
    psi.mFreeSearch = 0;
    for (int32_t n = 0; n < births; ++n) EmitParticle(psi, mStepFrame);
    const float drag = std::clamp(e.drag, 0.0f, kMaxDrag);
    for (Particle& particle : psi.mParticleWorker) {
      if (!particle.mActive) continue;
      particle.mAge -= kStep;
      if (particle.mAge < 0.0f) {
        particle.mActive = false;
        ++psi.mDeaths;
        continue;
      }
      const float tau = 1.0f - particle.mAge / particle.mLifetime;
      glm::vec3 force = SampleForce(particle.mPosition) * particle.mMassInv + e.externalForce;
      ApplyModifiers(particle.mPosition, force);
      const glm::vec3 a = force - particle.mVelocity * drag;
      particle.mPosition += particle.mVelocity * kStep + a * (0.5f * kStep * kStep);
      particle.mVelocity += a * kStep;
      if (!Finite(particle.mPosition) || !Finite(particle.mVelocity)) {
        // Forces out of all proportion (data): the particle goes rather than a NaN quad.
        particle.mActive = false;
        ++psi.mDeaths;
        continue;
      }
      particle.mRotation = std::fmod(particle.mRotation + particle.mAngularSpeed * kStep, 360.0f);
      glm::vec3 up;
      if (e.rotateAlongMovement) {
        up = glm::cross(particle.mVelocity, -view);
      } else {
        const glm::quat spin = glm::angleAxis(glm::radians(particle.mRotation), worldUp);
        up = glm::cross(spin * glm::vec3(0.0f, 0.0f, 1.0f), -view);
      }
      particle.mSpriteUp = Unit(up);
      if (particle.mSpriteUp == glm::vec3(0.0f)) particle.mSpriteUp = fallbackUp;
      particle.mSpriteRight = glm::cross(particle.mSpriteUp, view);
      const glm::vec4 over = e.colorOverTime.Evaluate(tau);
      particle.mColor = Color32::From(over * particle.mStartColor.ToVec4());
    }
  }
  if (workerObserver) workerObserver(WorkerEvent::ParticlesMoved);
  {
    std::lock_guard lock(mParticleLock);
    for (auto& psi : mParticleSystems)
      std::copy(psi->mParticleWorker.begin(), psi->mParticleWorker.end(), psi->mParticleBuffer.begin());
  }
  mStepCount.fetch_add(1, std::memory_order_relaxed);
}

void VectorField::EmitParticle(ParticleSystemInstance& psi, const FrameState& frame) {
  const VectorFieldParticleEmitterInfo& e = *psi.mEmitter;
  // Without a camera the frustum has no place in the world: nothing is born there.
  if (e.method == ParticleEmitMethod::FrustumBound && !frame.hasCamera) {
    ++psi.mDropped;
    return;
  }
  // The first free slot. Births only fill slots, so within a step's births the search
  // goes on from where the last one ended: a full pool costs one pass, not one a birth.
  auto slot = std::find_if(psi.mParticleWorker.begin() + static_cast<std::ptrdiff_t>(psi.mFreeSearch),
                           psi.mParticleWorker.end(), [](const Particle& p) { return !p.mActive; });
  psi.mFreeSearch = static_cast<size_t>(slot - psi.mParticleWorker.begin());
  if (slot == psi.mParticleWorker.end()) {
    ++psi.mDropped;
    return;
  }
  Particle& p = *slot;
  p.mActive = true;
  p.mLifetime = p.mAge = Rand(e.lifetime);
  if (e.method == ParticleEmitMethod::FrustumBound) {
    const glm::vec3& tr = frame.rayTR;
    const glm::vec3& bl = frame.rayBL;
    // One draw per statement: the order of draws must not depend on the compiler.
    const float dx = Rand(bl.x, tr.x) * frustumEmitSizeScale;
    const float dy = Rand(bl.y, tr.y) * frustumEmitSizeScale;
    const float dz = Rand(bl.z, tr.z);
    const float depth = Rand(e.frustumMinDepth, e.frustumMaxDepth);
    const glm::vec3 local = Unit(glm::vec3(dx, dy, dz)) * depth;
    p.mPosition = glm::vec3(frame.frustumToWorld * glm::vec4(local, 1.0f));
  } else {
    p.mPosition = frame.origin;
  }
  const glm::vec3 direction = RandomDirection();
  p.mVelocity = direction * Rand(e.startSpeed);
  p.mMassInv = Rand(e.acceleration);
  p.mHalfSize = Rand(e.startSize) * 0.5f;
  const double t = U();
  p.mStartColor = {LerpChannel(e.color0.r, e.color1.r, t), LerpChannel(e.color0.g, e.color1.g, t),
                   LerpChannel(e.color0.b, e.color1.b, t), LerpChannel(e.color0.a, e.color1.a, t)};
  p.mRotation = Rand(e.startRotation);
  p.mAngularSpeed = Rand(e.startAngularSpeed);
  if (e.negateAngularSpeedRandomly && U() > 0.5) p.mAngularSpeed = -p.mAngularSpeed;
  p.mSheetIndex = Rand(e.tileX * e.tileY);
  ++psi.mBirths;
}

void VectorField::TickParticleMesh(ParticleSystemInstance& psi, float /*deltaTime*/) {
  const VectorFieldParticleEmitterInfo& e = *psi.mEmitter;
  const float w = 1.0f / static_cast<float>(e.tileX);
  const float h = 1.0f / static_cast<float>(e.tileY);
  for (size_t k = 0; k < psi.mParticleBuffer.size(); ++k) {
    const Particle& p = psi.mParticleBuffer[k];
    glm::vec3* v = &psi.mVertices[4 * k];
    Color32* c = &psi.mColors[4 * k];
    if (!p.mActive) {
      v[0] = v[1] = v[2] = v[3] = glm::vec3(0.0f);
      c[0] = c[1] = c[2] = c[3] = Color32{};
      continue;
    }
    const glm::vec3 r = p.mSpriteRight * p.mHalfSize;
    const glm::vec3 u = p.mSpriteUp * p.mHalfSize;
    c[0] = c[1] = c[2] = c[3] = p.mColor;
    const int32_t column = p.mSheetIndex % e.tileX;
    const int32_t row = p.mSheetIndex / e.tileX;
    const float u0 = static_cast<float>(column) * w;
    const float v0 = static_cast<float>(row) * h;
    SpriteQuads::Put(v, &psi.mUV[4 * k], p.mPosition, r, u, u0, v0, w, h);
  }
  // The mesh takes the lists and hands back its previous ones, whose storage the next
  // frame fills; the texture coordinates are carried over, as inactive quads keep theirs.
  psi.mMesh->SwapGeometry(psi.mVertices, psi.mUV, psi.mColors, psi.mTriangles, SpriteQuads::NeverCulled());
  psi.mUV = psi.mMesh->uv();
}

double VectorField::U() { return mRandom->NextDouble(); }

float VectorField::Rand(float lowBound, float highBound) {
  return lowBound + (highBound - lowBound) * static_cast<float>(U());
}

int32_t VectorField::Rand(int32_t max) { return max > 0 ? mRandom->Next() % max : 0; }

glm::vec3 VectorField::RandomDirection() {
  const double yaw = U() * 2.0 * kPi;
  const double pitch = U() * kPi - kPi / 2.0;
  return {static_cast<float>(std::cos(yaw) * std::cos(pitch)), static_cast<float>(std::sin(pitch)),
          static_cast<float>(std::sin(yaw) * std::cos(pitch))};
}

void VectorField::OnDestroy() {
  mWorkHasEnded.store(true, std::memory_order_release);
  mWorkHasEnded.notify_all();
  // Joined, not waited on for a while: a worker still running would write into freed memory.
  mParticleClock.store(nullptr, std::memory_order_release);
  mParticleWorkerThread.reset();
  mVectorSetupThread.reset();
  for (auto& psi : mParticleSystems) psi->mMesh.reset();
}

void VectorField::Register() {
  ComponentRegistry::Register<VectorField>("VectorField")
      .Property("extents", &VectorField::extents)
      .Property("vectorFieldMoveSpeed", &VectorField::vectorFieldMoveSpeed)
      .Property<Ref<Camera>>(
          "refCamera", [](VectorField& f, Ref<Camera> c) { f.refCamera = c; },
          [](const VectorField& f) { return f.refCamera; })
      .Property<nlohmann::ordered_json>(
          "octaves",
          [](VectorField& f, const nlohmann::ordered_json& list) {
            f.octaves.clear();
            if (!list.is_array()) {
              Log::Warning("VectorField {0}: octaves is not a list", f.gameObject().name());
              return;
            }
            for (const auto& entry : list) {
              Octave o;
              std::string error;
              if (!entry.is_object() || !entry.contains("frequency") ||
                  !ReadPropertyValue(entry["frequency"], o.frequency, error) || !entry.contains("amplitude") ||
                  !ReadPropertyValue(entry["amplitude"], o.amplitude, error) || !std::isfinite(o.amplitude)) {
                Log::Warning("VectorField {0}: octave {1} is not {{\"frequency\", \"amplitude\"}}",
                             f.gameObject().name(), entry.dump());
                continue;
              }
              f.octaves.push_back(o);
            }
          },
          [](const VectorField& f) {
            nlohmann::ordered_json list = nlohmann::ordered_json::array();
            for (const Octave& o : f.octaves) list.push_back({{"frequency", o.frequency}, {"amplitude", o.amplitude}});
            return list;
          })
      .Property<nlohmann::ordered_json>(
          "emitters",
          [](VectorField& f, const nlohmann::ordered_json& list) {
            f.emitters.clear();
            if (!list.is_array()) {
              Log::Warning("VectorField {0}: emitters is not a list", f.gameObject().name());
              return;
            }
            for (const auto& entry : list) {
              if (!entry.is_string()) {
                Log::Warning("VectorField {0}: emitter {1} is not a resource path", f.gameObject().name(),
                             entry.dump());
                continue;
              }
              if (auto info = VectorFieldParticleEmitterInfo::Load(entry.get<std::string>()))
                f.emitters.push_back(std::move(info));
            }
          },
          [](const VectorField& f) {
            nlohmann::ordered_json list = nlohmann::ordered_json::array();
            for (const auto& e : f.emitters) list.push_back(e ? e->name() : std::string());
            return list;
          })
      .CopiedByState()
      .CopiesState([](const VectorField& from, VectorField& to, const auto&) { to.emitters = from.emitters; });
}
