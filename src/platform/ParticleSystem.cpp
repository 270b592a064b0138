#include "platform/ParticleSystem.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <typeinfo>

#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/Time.h"
#include "platform/Transform.h"
#include "platform/VectorRecycler.h"

namespace {

// Particle buffers of destroyed emitters, taken by new emitters at their first
// emission, so effects made again and again through a battle reuse their storage.
using ParticleBuffers = LockedVectorRecycler<Particle, 512, 4096>;
constexpr size_t kFirstRoom = 64;

ParticleBuffers& SpareBuffers() {
  // Never freed: emitters of objects kept until exit may be destroyed after statics.
  static auto* spares = new ParticleBuffers();
  return *spares;
}

// Whether aging leaves the particle where it is: with no velocity each step adds a zero
// to every coordinate, which changes none of them but a -0 (to +0) or a NaN (quieted).
static_assert(sizeof(Particle) == 11 * sizeof(float), "particles compare as bytes");

// The step size of an aged set before its first step: a signalling NaN, which no
// arithmetic yields, so no frame's step equals it.
constexpr uint32_t kNoStep = 0x7fa00001u;

// Read from the bits, the three coordinates at once and with no constant to load: a
// velocity other than a zero (a bit other than the sign), or a position that is a NaN
// or a -0 (only the sign bit), moves. Each four lanes read take the three and the
// field after them.
bool StaysPut(const Particle& p) {
  using I4 = int32_t __attribute__((vector_size(16)));
  using F4 = float __attribute__((vector_size(16)));
  static_assert(offsetof(Particle, velocity) == offsetof(Particle, position) + 12 &&
                offsetof(Particle, rotation) == offsetof(Particle, velocity) + 12);
  I4 x, v;
  F4 xf;
  std::memcpy(&x, &p.position, sizeof x);
  std::memcpy(&xf, &p.position, sizeof xf);
  std::memcpy(&v, &p.velocity, sizeof v);
  const I4 moves = ((v << 1) != 0) | (xf != xf) | (((x << 1) == 0) & (x < 0));
  return (moves[0] | moves[1] | moves[2]) == 0;
}

}  // namespace

ParticleSystem::~ParticleSystem() { SpareBuffers().Give(mParticles); }

bool ParticleSystem::VisitSubtree(const GameObject& root, bool (*visit)(ParticleSystem&, void*), void* context) {
  bool go = true;
  root.ForEachComponent([&](Component* component) {
    if (!go) return;
    if (Is(*component)) go = visit(*static_cast<ParticleSystem*>(component), context);
  });
  for (int i = 0; go && i < root.childCount(); ++i) {
    const GameObject* child = root.GetChild(i);
    if (child->IsAlive()) go = VisitSubtree(*child, visit, context);
  }
  return go;
}

template <class Fn>
void ParticleSystem::ForEach(bool withChildren, Fn&& fn) {
  if (!withChildren) {
    fn(*this);
    return;
  }
  VisitSubtree(gameObject(), [&fn](ParticleSystem& system) {
    fn(system);
    return true;
  });
}

void ParticleSystem::PlaySelf() {
  if (mPaused) {
    mPaused = false;
    NoteWork();
    return;
  }
  if (mPlaying) return;
  mPlaying = true;
  mEmitting = true;
  mTime = 0.0;
  mEmitCarry = 0.0;
  NoteWork();
  if (mEmissionEnabled && burstCount > 0) Emit(burstCount);
}

void ParticleSystem::Play(bool withChildren) {
  ForEach(withChildren, [](ParticleSystem& s) { s.PlaySelf(); });
}

void ParticleSystem::Pause(bool withChildren) {
  ForEach(withChildren, [](ParticleSystem& s) {
    if (s.mPlaying) s.mPaused = true;
    s.NoteWork();
  });
}

void ParticleSystem::Stop(bool withChildren, ParticleSystemStopBehavior behavior) {
  ForEach(withChildren, [behavior](ParticleSystem& s) {
    s.mPlaying = false;
    s.mPaused = false;
    s.mEmitting = false;
    if (behavior == ParticleSystemStopBehavior::StopEmittingAndClear) s.DropAll();
    s.NoteWork();
  });
}

void ParticleSystem::Clear(bool withChildren) {
  ForEach(withChildren, [](ParticleSystem& s) {
    s.DropAll();
    s.NoteWork();
  });
}

int ParticleSystem::capacity() const { return std::clamp(maxParticles, 0, kParticleLimit); }

void ParticleSystem::Emit(int count) {
  const int room = std::max(0, capacity() - particleCount());
  count = std::min(count, room);
  if (count <= 0) return;
  if (mParticles.size() + static_cast<size_t>(count) > mParticles.capacity()) [[unlikely]]
    MakeRoom(static_cast<size_t>(count));
  const Transform& t = transform();
  Particle p;
  p.position = t.position();
  p.velocity = t.forward() * startSpeed;
  p.startLifetime = startLifetime;
  p.remainingLifetime = startLifetime;
  // Still particles of one start lifetime join an aged set, or start one in an empty
  // buffer: they carry their birth step instead of a lifetime.
  const bool still = StaysPut(p);
  if (mAged &&
      !(still && std::bit_cast<uint32_t>(p.startLifetime) == std::bit_cast<uint32_t>(mParticles.back().startLifetime)))
    WriteBack();
  if (!mAged && still && mParticles.empty()) {
    mAged = true;
    mSharedLifetime = p.remainingLifetime;
    mAgedDt = std::bit_cast<float>(kNoStep);
    mAgedSteps = 0;
    mStill = true;
    mUniform = mClones = false;
    mLifetimesLag = mClonesLag = false;
  }
  if (mAged) p.remainingLifetime = std::bit_cast<float>(mAgedSteps);
  else AddToSets(p, still);
  // The room is there: no copy reallocates.
  for (int i = 0; i < count; ++i) mParticles.push_back(p);
  NoteWork();
}

void ParticleSystem::MakeRoom(size_t count) {
  if (mParticles.capacity() == 0) SpareBuffers().Take(mParticles);  // the lock only when it can help
  // The spent particles of an aged set make room before the buffer grows.
  if (mDead != 0 && mParticles.size() + count > mParticles.capacity()) {
    mParticles.erase(mParticles.begin(), mParticles.begin() + mDead);
    mDead = 0;
  }
  // Grows by at least kFirstRoom particles, as far as the emitter may hold: a steady
  // emitter reaches its usual count without a string of small regrowths.
  const size_t needed = mParticles.size() + count;
  if (needed > mParticles.capacity())
    mParticles.reserve(
        std::max(needed, std::min(static_cast<size_t>(capacity()), std::max(2 * mParticles.capacity(), kFirstRoom))));
}

void ParticleSystem::AddToSets(const Particle& p, bool still) {
  mStill = (mStill || mParticles.empty()) && still;
  if (mParticles.empty()) {
    mUniform = mClones = true;
    mLifetimesLag = mClonesLag = false;
    mSharedLifetime = p.remainingLifetime;
  } else {
    if (mClones) {
      Particle first = mParticles.front();
      if (mLifetimesLag) first.remainingLifetime = mSharedLifetime;
      if (std::memcmp(&first, &p, sizeof p) != 0) {
        if (mClonesLag) WriteBack();
        mClones = false;
      }
    }
    if (mUniform && std::bit_cast<uint32_t>(p.remainingLifetime) != std::bit_cast<uint32_t>(mSharedLifetime)) {
      if (mLifetimesLag) WriteBack();
      mUniform = false;
    }
  }
}

bool ParticleSystem::isAlive(bool withChildren) const {
  auto alive = [](const ParticleSystem& s) { return s.isEmitting() || s.held() != 0; };
  if (!withChildren) return alive(*this);
  return !VisitSubtree(gameObject(), [&alive](const ParticleSystem& system) { return !alive(system); });
}

ParticleSystem::Settings ParticleSystem::settings() const {
  Settings s;
  s.duration = duration;
  s.looping = looping;
  s.playOnAwake = playOnAwake;
  s.startLifetime = startLifetime;
  s.startSpeed = startSpeed;
  s.rateOverTime = rateOverTime;
  s.burstCount = burstCount;
  s.maxParticles = maxParticles;
  s.sortingOrder = sortingOrder;
  s.startSize = startSize;
  s.startColor = startColor;
  s.material = material;
  s.emissionEnabled = mEmissionEnabled;
  s.sizeOverLifetimeEnabled = mSizeOverLifetimeEnabled;
  s.sizeMultiplier = mSizeMultiplier;
  return s;
}

void ParticleSystem::Reset(const Settings& s) {
  duration = s.duration;
  looping = s.looping;
  playOnAwake = s.playOnAwake;
  startLifetime = s.startLifetime;
  startSpeed = s.startSpeed;
  rateOverTime = s.rateOverTime;
  burstCount = s.burstCount;
  maxParticles = s.maxParticles;
  sortingOrder = s.sortingOrder;
  startSize = s.startSize;
  startColor = s.startColor;
  material = s.material;  // the same text: its storage is reused
  mEmissionEnabled = s.emissionEnabled;
  mSizeOverLifetimeEnabled = s.sizeOverLifetimeEnabled;
  mSizeMultiplier = s.sizeMultiplier;
  mMaterialInstance.reset();
  DropAll();
  mTime = 0.0;
  mEmitCarry = 0.0;
  mPlaying = false;
  mPaused = false;
  mEmitting = false;
  NoteWork();
}

void ParticleSystem::SetParticles(std::vector<Particle> particles) {
  if (particles.size() > static_cast<size_t>(capacity())) particles.resize(static_cast<size_t>(capacity()));
  DropAll();
  mParticles = std::move(particles);
  mStill = std::all_of(mParticles.begin(), mParticles.end(), StaysPut);
  mLifetimesLag = mClonesLag = false;
  mUniform = true;
  mClones = false;
  if (!mParticles.empty()) {
    mSharedLifetime = mParticles.front().remainingLifetime;
    const auto shared = std::bit_cast<uint32_t>(mSharedLifetime);
    mUniform = std::all_of(mParticles.begin(), mParticles.end(), [shared](const Particle& p) {
      return std::bit_cast<uint32_t>(p.remainingLifetime) == shared;
    });
  }
  NoteWork();
}

void ParticleSystem::WriteBack() const {
  if (mAged) {
    // The youngest first: each step since a birth is taken once, in order, from the
    // start lifetime, as the particle would have taken it.
    float life = mParticles.back().startLifetime;
    uint32_t age = 0;
    const uint32_t youngest = std::bit_cast<uint32_t>(mParticles.back().remainingLifetime);
    mUniform = std::bit_cast<uint32_t>(mParticles[mDead].remainingLifetime) == youngest;
    mClones = false;
    for (size_t i = mParticles.size(); i-- > mDead;) {
      Particle& p = mParticles[i];
      for (const uint32_t to = mAgedSteps - std::bit_cast<uint32_t>(p.remainingLifetime); age < to; ++age)
        life -= mAgedDt;
      p.remainingLifetime = life;
    }
    mParticles.erase(mParticles.begin(), mParticles.begin() + mDead);
    mDead = 0;
    mAged = false;
  }
  if (mLifetimesLag)
    for (Particle& p : mParticles) p.remainingLifetime = mSharedLifetime;
  if (mClonesLag && !mParticles.empty()) std::fill(mParticles.begin() + 1, mParticles.end(), mParticles.front());
  mLifetimesLag = mClonesLag = false;
}

void ParticleSystem::OnEnable() {
  if (playOnAwake) PlaySelf();
}

void ParticleSystem::OnDisable() { Stop(false, ParticleSystemStopBehavior::StopEmittingAndClear); }

inline void ParticleSystem::AgeStep(float dt) {
  ++mAgedSteps;
  mSharedLifetime -= dt;
  if (mSharedLifetime <= 0.0f) SpendOldest();
}

void ParticleSystem::Update() {
  if (mPaused) return;
  const float dt = Time::deltaTime();
  // Age first, so particles born this frame start with their whole lifetime; the
  // spent ones are dropped in the same pass, the rest keeping their order. Up to the
  // first spent one nothing moves in the buffer.
  auto age = [dt](Particle& p) {
    p.remainingLifetime -= dt;
    p.position += p.velocity * dt;
    return !(p.remainingLifetime <= 0.0f);  // a NaN lifetime stays
  };
  // Particles that stay put only lose lifetime: their move would change nothing (the
  // step is finite).
  auto ageInPlace = [dt](Particle& p) {
    p.remainingLifetime -= dt;
    return !(p.remainingLifetime <= 0.0f);
  };
  auto agePass = [this](auto&& age) {
    const auto end = mParticles.end();
    auto it = mParticles.begin();
    while (it != end && age(*it)) ++it;
    if (it != end) {
      auto kept = it;
      for (++it; it != end; ++it)
        if (age(*it)) *kept++ = *it;
      mParticles.erase(kept, end);
    }
  };
  if (mAged && std::bit_cast<uint32_t>(dt) == std::bit_cast<uint32_t>(mAgedDt)) {
    AgeStep(dt);
  } else if (mAged && AgeFirstStep(dt)) {
    // Aged as a set from now on, in steps of dt.
  } else if (mUniform && mStill && std::isfinite(dt)) {
    // Each would take the same step from the same value and stay or leave with the
    // rest: one value ages for them all, written back when the particles are read.
    if (!mParticles.empty()) {
      mSharedLifetime -= dt;
      if (!(mSharedLifetime <= 0.0f)) {
        mLifetimesLag = true;
      } else {
        mParticles.clear();
        mLifetimesLag = false;
      }
    }
  } else if (mClones && !mParticles.empty()) {
    // The same for a set of copies: the first ages for them all.
    Particle& first = mParticles.front();
    if (mLifetimesLag) first.remainingLifetime = mSharedLifetime;
    if ((mStill && std::isfinite(dt)) ? ageInPlace(first) : age(first)) {
      mSharedLifetime = first.remainingLifetime;
      mClonesLag = mParticles.size() > 1;
    } else {
      mParticles.clear();
      mLifetimesLag = mClonesLag = false;
    }
  } else {
    if (mLifetimesLag || mClonesLag) WriteBack();
    if (mStill && std::isfinite(dt)) agePass(ageInPlace);
    else agePass(age);
    if (mUniform && !mParticles.empty()) mSharedLifetime = mParticles.front().remainingLifetime;
  }
  if (!mPlaying || !mEmitting) {
    if (mPlaying && held() == 0) mPlaying = false;  // the cycle is over
    NoteWork();
    return;
  }
  const double before = mTime;
  mTime += dt;
  double emitUntil = mTime;
  if (mTime >= duration) {
    if (looping && duration > 0.0f) {
      // Each wrap starts a new cycle with its burst.
      while (mTime >= duration) {
        mTime -= duration;
        if (mEmissionEnabled && burstCount > 0) Emit(burstCount);
      }
    } else {
      mEmitting = false;
      emitUntil = duration;
    }
  }
  if (mEmissionEnabled && rateOverTime > 0.0f) {
    const double span = looping ? static_cast<double>(dt) : std::max(0.0, emitUntil - before);
    mEmitCarry += span * rateOverTime;
    const double whole = std::floor(mEmitCarry);
    mEmitCarry -= whole;
    if (const int count = static_cast<int>(whole); count > 0) Emit(count);
  }
  if (!mEmitting && held() == 0) mPlaying = false;
  NoteWork();
}

bool ParticleSystem::AgeFirstStep(float dt) {
  // Every particle takes each step from a lifetime no greater than the younger ones'
  // (a positive step only lowers a value, and keeps the order of two), so the oldest
  // are spent first. A set that has aged by steps of another size is aged one by one
  // from now on.
  if (!(dt > 0.0f) || !std::isfinite(dt) || std::bit_cast<uint32_t>(mAgedDt) != kNoStep) {
    WriteBack();
    return false;
  }
  mAgedDt = dt;
  AgeStep(dt);
  return true;
}

void ParticleSystem::SpendOldest() {
  const auto bits = [](float x) { return std::bit_cast<uint32_t>(x); };
  while (mSharedLifetime <= 0.0f) {
    // The oldest born together are spent together; the next live one's lifetime is
    // worked out from its start.
    const uint32_t born = bits(mParticles[mDead].remainingLifetime);
    do ++mDead;
    while (mDead < mParticles.size() && bits(mParticles[mDead].remainingLifetime) == born);
    if (mDead == mParticles.size()) {
      DropAll();
      return;
    }
    float life = mParticles[mDead].startLifetime;
    for (uint32_t age = mAgedSteps - bits(mParticles[mDead].remainingLifetime); age > 0; --age) life -= mAgedDt;
    mSharedLifetime = life;
  }
}

void ParticleSystem::Register() {
  ComponentRegistry::Register<ParticleSystem>("ParticleSystem")
      .Property("duration", &ParticleSystem::duration)
      .Property("looping", &ParticleSystem::looping)
      .Property("playOnAwake", &ParticleSystem::playOnAwake)
      .Property("startLifetime", &ParticleSystem::startLifetime)
      .Property("startSpeed", &ParticleSystem::startSpeed)
      .Property("rateOverTime", &ParticleSystem::rateOverTime)
      .Property("burstCount", &ParticleSystem::burstCount)
      .Property("maxParticles", &ParticleSystem::maxParticles)
      .Property("sortingOrder", &ParticleSystem::sortingOrder)
      .Property("startSize", &ParticleSystem::startSize)
      .Property("startColor", &ParticleSystem::startColor)
      .Property("material", &ParticleSystem::material)
      .Property<bool>("emission", &ParticleSystem::SetEmissionEnabled, &ParticleSystem::emissionEnabled)
      .Property<bool>("sizeOverLifetime", &ParticleSystem::SetSizeOverLifetimeEnabled,
                      &ParticleSystem::sizeOverLifetimeEnabled)
      .Property<float>("sizeMultiplier", &ParticleSystem::SetSizeMultiplier, &ParticleSystem::sizeMultiplier);
}
