#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include <glm/vec3.hpp>

#include "platform/AnimationCurve.h"
#include "platform/Camera.h"
#include "platform/ComponentRegistry.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/LineRenderer.h"
#include "platform/ParticleCentripetal.h"
#include "platform/ParticleFaceCameraWithWorldUp.h"
#include "platform/ParticleMagnet.h"
#include "platform/ParticleSystem.h"
#include "platform/PlatformComponents.h"
#include "platform/PositionalConstraint.h"
#include "platform/RotationalConstraint.h"
#include "platform/Template.h"
#include "platform/Time.h"
#include "platform/Transform.h"

namespace {

class EffectComponentTest : public ::testing::Test {
 protected:
  void SetUp() override { RegisterPlatformComponents(); }
  // Steps of 1/8 s, exact in binary.
  void Steps(int n) {
    for (int i = 0; i < n; ++i) engine.Step(0.125f);
  }
  // An emitter created inactive so its settings apply before it plays on awake.
  ParticleSystem& Emitter(const char* name, GameObject* parent = nullptr) {
    GameObject* object = GameObject::Create(name, parent);
    object->SetActive(false);
    ParticleSystem& ps = *object->AddComponent<ParticleSystem>();
    ps.startLifetime = 0.5f;
    ps.rateOverTime = 8.0f;  // one particle per step
    ps.duration = 1.0f;
    ps.looping = false;
    return ps;
  }

  Engine engine;
};

TEST_F(EffectComponentTest, EmitterEmitsAgesAndEndsItsCycle) {
  ParticleSystem& ps = Emitter("Sparks");
  ps.burstCount = 3;
  ps.gameObject().transform().SetPosition({1.0f, 2.0f, 3.0f});
  ps.gameObject().SetActive(true);  // plays on awake: the burst at once
  EXPECT_TRUE(ps.isPlaying());
  EXPECT_EQ(ps.particleCount(), 3);
  EXPECT_EQ(ps.GetParticles()[0].position, glm::vec3(1.0f, 2.0f, 3.0f));

  // Each step adds one; a particle lives 0.5 s (4 steps), so the count levels at 4.
  std::vector<int> counts;
  for (int i = 0; i < 10; ++i) {
    Steps(1);
    counts.push_back(ps.particleCount());
  }
  // The burst dies at step 4; emission ends with the 1 s cycle (step 8) and the last
  // particles are gone 4 steps later.
  EXPECT_EQ(counts, (std::vector<int>{4, 5, 6, 4, 4, 4, 4, 4, 3, 2}));
  EXPECT_FALSE(ps.isEmitting());
  EXPECT_TRUE(ps.isAlive());
  Steps(2);
  EXPECT_FALSE(ps.isAlive());
  EXPECT_FALSE(ps.isPlaying());

  // Reactivation replays the burst.
  ps.gameObject().SetActive(false);
  ps.gameObject().SetActive(true);
  EXPECT_EQ(ps.particleCount(), 3);
}

TEST_F(EffectComponentTest, SpentParticlesLeaveFromAnywhereAndTheRestKeepTheirOrder) {
  ParticleSystem& ps = Emitter("Embers");
  ps.rateOverTime = 0.0f;
  ps.gameObject().SetActive(true);
  // Lifetimes that run out at different steps, the shortest in the middle.
  std::vector<Particle> set;
  for (float life : {0.375f, 0.125f, 0.25f, 0.125f, 0.5f}) {
    Particle p;
    p.velocity = {life * 8.0f, 0.0f, 0.0f};  // one step moves each by its life in steps
    p.startLifetime = life;
    p.remainingLifetime = life;
    set.push_back(p);
  }
  ps.SetParticles(set);
  auto lives = [&] {
    std::vector<float> out;
    for (const Particle& p : ps.GetParticles()) out.push_back(p.remainingLifetime);
    return out;
  };
  Steps(1);
  EXPECT_EQ(lives(), (std::vector<float>{0.25f, 0.125f, 0.375f}));
  ASSERT_EQ(ps.particleCount(), 3);
  EXPECT_EQ(ps.GetParticles()[1].position, glm::vec3(0.25f, 0.0f, 0.0f));  // the 0.25 s one, moved once
  Steps(1);
  EXPECT_EQ(lives(), (std::vector<float>{0.125f, 0.25f}));
  EXPECT_EQ(ps.GetParticles()[1].position, glm::vec3(1.0f, 0.0f, 0.0f));  // the 0.5 s one, moved twice
}

// Particles without velocity age in place; a moving one joining them (emitted at a new
// speed or set) moves from then on, and a still one at -0 still comes out at +0.
TEST_F(EffectComponentTest, StillParticlesStayPutUntilAMovingOneJoins) {
  ParticleSystem& ps = Emitter("Motes");
  ps.rateOverTime = 0.0f;
  ps.startLifetime = 2.0f;
  ps.gameObject().transform().SetPosition({1.0f, 2.0f, 3.0f});
  ps.gameObject().SetActive(true);
  ps.Emit(1);
  Steps(2);
  ASSERT_EQ(ps.particleCount(), 1);
  EXPECT_EQ(ps.GetParticles()[0].position, glm::vec3(1.0f, 2.0f, 3.0f));
  EXPECT_EQ(ps.GetParticles()[0].remainingLifetime, 1.75f);

  ps.startSpeed = 8.0f;  // along +Z, one unit a step
  ps.Emit(1);
  Steps(1);
  ASSERT_EQ(ps.particleCount(), 2);
  EXPECT_EQ(ps.GetParticles()[0].position, glm::vec3(1.0f, 2.0f, 3.0f));
  EXPECT_EQ(ps.GetParticles()[1].position, glm::vec3(1.0f, 2.0f, 4.0f));

  std::vector<Particle> set(2);
  for (Particle& p : set) p.startLifetime = p.remainingLifetime = 1.0f;
  set[0].position = {-0.0f, 5.0f, 0.0f};
  ps.SetParticles(set);
  Steps(1);
  EXPECT_FALSE(std::signbit(ps.GetParticles()[0].position.x));
  set[1].velocity = {0.0f, 8.0f, 0.0f};
  ps.SetParticles(set);
  Steps(1);
  EXPECT_EQ(ps.GetParticles()[1].position, glm::vec3(0.0f, 1.0f, 0.0f));
}

// A particle moves when any coordinate of its velocity is other than a zero, or any of
// its position is a -0 or a NaN (a step adds a zero to each, which changes those): each
// then reads position + velocity * dt, bit for bit, after a step; the others stay as
// they were. Every coordinate of each is tried, in a set and emitted one by one.
TEST_F(EffectComponentTest, AParticleMovesWhenAnyCoordinateWouldChange) {
  const float signalling = std::bit_cast<float>(0x7fa00001u);
  struct Case {
    const char* what;
    float position, velocity;  // of the coordinate tried; the rest are at 1 and still
    bool moves;
  };
  const Case cases[] = {{"moving", 2.0f, 8.0f, true},
                        {"moving from +0", 0.0f, -8.0f, true},
                        {"at -0", -0.0f, 0.0f, true},
                        {"at a NaN", signalling, 0.0f, true},
                        {"of a NaN velocity", 1.0f, std::nanf(""), true},
                        {"still at +0, -0 velocity", 0.0f, -0.0f, false},
                        {"still", 3.0f, 0.0f, false}};
  auto sameBits = [](const glm::vec3& a, const glm::vec3& b) {
    for (int k = 0; k < 3; ++k)
      if (std::bit_cast<uint32_t>(a[k]) != std::bit_cast<uint32_t>(b[k])) return false;
    return true;
  };
  ParticleSystem& ps = Emitter("Dust");
  ps.rateOverTime = 0.0f;
  ps.startLifetime = 5.0f;
  ps.gameObject().SetActive(true);
  for (const Case& c : cases) {
    for (int k = 0; k < 3; ++k) {
      Particle p;
      p.position = glm::vec3(1.0f);
      p.position[k] = c.position;
      p.velocity[k] = c.velocity;
      p.rotation = glm::vec3(7.0f);
      p.startLifetime = p.remainingLifetime = 5.0f;
      const glm::vec3 want = c.moves ? p.position + p.velocity * 0.125f : p.position;
      // Alone, and beside a still particle that stays.
      for (size_t n = 1; n <= 2; ++n) {
        std::vector<Particle> set(n, p);
        if (n == 2) {
          set[1].position = glm::vec3(4.0f);
          set[1].velocity = glm::vec3(0.0f);
        }
        ps.SetParticles(set);
        Steps(1);
        ASSERT_EQ(ps.particleCount(), static_cast<int>(n)) << c.what;
        EXPECT_TRUE(sameBits(ps.GetParticles()[0].position, want)) << c.what << ", coordinate " << k << " of " << n;
        if (n == 2) {
          EXPECT_EQ(ps.GetParticles()[1].position, glm::vec3(4.0f)) << c.what;
        }
      }
    }
  }
  // Emitted at -0: the first step moves it to +0.
  ps.Clear(false);
  ps.gameObject().transform().SetPosition({1.0f, -0.0f, 1.0f});
  ps.Emit(1);
  Steps(1);
  ASSERT_EQ(ps.particleCount(), 1);
  EXPECT_FALSE(std::signbit(ps.GetParticles()[0].position.y));
}

// A still burst ages as one set: its particles read their aged lifetimes whenever read,
// keep them when a particle of another lifetime joins unread, and leave together.
TEST_F(EffectComponentTest, StillBurstAgesAsOneAndReadsCurrentLifetimes) {
  ParticleSystem& ps = Emitter("Flash");
  ps.rateOverTime = 0.0f;
  ps.burstCount = 3;
  ps.startLifetime = 0.7f;
  ps.gameObject().SetActive(true);
  float life = 0.7f;
  auto lives = [&] {
    std::vector<float> out;
    for (const Particle& p : ps.GetParticles()) out.push_back(p.remainingLifetime);
    return out;
  };
  Steps(2);
  life -= 0.125f;
  life -= 0.125f;
  EXPECT_EQ(lives(), (std::vector<float>(3, life)));
  Steps(1);
  life -= 0.125f;
  ps.startLifetime = 2.0f;
  ps.Emit(1);  // joins unread: the burst keeps its aged lifetimes
  EXPECT_EQ(lives(), (std::vector<float>{life, life, life, 2.0f}));
  Steps(3);  // 0.7 s is spent after six steps; the late one stays
  EXPECT_EQ(lives(), (std::vector<float>{1.625f}));

  // A new burst after the set is gone ages from its own start.
  ps.Clear(false);
  ps.startLifetime = 0.25f;
  ps.Emit(2);
  Steps(1);
  EXPECT_EQ(lives(), (std::vector<float>{0.125f, 0.125f}));
  Steps(1);
  EXPECT_EQ(ps.particleCount(), 0);
}

// A moving burst ages through its first particle: every copy reads where the first
// went, keeps it when another particle joins unread, and leaves with it.
TEST_F(EffectComponentTest, MovingBurstCopiesReadWhereTheFirstWent) {
  ParticleSystem& ps = Emitter("Spray");
  ps.rateOverTime = 0.0f;
  ps.burstCount = 2;
  ps.startLifetime = 0.5f;
  ps.startSpeed = 8.0f;  // along +Z, one unit a step
  ps.gameObject().SetActive(true);
  auto zs = [&] {
    std::vector<float> out;
    for (const Particle& p : ps.GetParticles()) out.push_back(p.position.z);
    return out;
  };
  Steps(2);
  EXPECT_EQ(zs(), (std::vector<float>{2.0f, 2.0f}));
  EXPECT_EQ(ps.GetParticles()[1].remainingLifetime, 0.25f);
  Steps(1);
  ps.gameObject().transform().SetPosition({0.0f, 0.0f, 10.0f});
  ps.Emit(1);  // another place: the copies keep their aged state
  EXPECT_EQ(zs(), (std::vector<float>{3.0f, 3.0f, 10.0f}));
  for (int i = 0; i < 2; ++i) EXPECT_EQ(ps.GetParticles()[i].remainingLifetime, 0.125f);
  Steps(1);
  EXPECT_EQ(zs(), (std::vector<float>{11.0f}));

  // Particles of another emission age each on their own from then on.
  ps.Clear(false);
  ps.Emit(1);
  Steps(1);
  ps.Emit(2);  // the same place, a fuller lifetime
  Steps(1);
  EXPECT_EQ(zs(), (std::vector<float>{12.0f, 11.0f, 11.0f}));
  Steps(2);
  EXPECT_EQ(ps.particleCount(), 2);
  Steps(1);
  EXPECT_EQ(ps.particleCount(), 0);
}

// Still particles emitted at different steps age as a set: whatever happens between
// reads (steps of another size, a new start lifetime, a moving particle, a read), each
// reads the lifetime it would have reached losing every step on its own, and they
// leave at the step their lifetime is spent.
TEST_F(EffectComponentTest, StillParticlesOfManyStepsReadTheirOwnLifetimes) {
  struct Op {
    float step = 0.0f;  // a step of this size, else an emission
    float life = 0.0f;  // the start lifetime of the emission
    bool moving = false;
    bool read = false;
  };
  const auto emit = [](float life, bool moving = false) { return Op{0.0f, life, moving, false}; };
  const auto step = [](float size, bool read = false) { return Op{size, 0.0f, false, read}; };
  const std::vector<std::vector<Op>> cases = {
      // One lifetime and one step size: the oldest leave first, one emission at a time.
      {emit(0.35f), step(0.1f), emit(0.35f), step(0.1f), emit(0.35f), emit(0.35f), step(0.1f), step(0.1f), step(0.1f),
       step(0.1f), emit(0.35f), step(0.1f)},
      // The step size changes while the set holds aged particles, and again once all
      // were born since the last step.
      {emit(0.7f), step(0.1f), emit(0.7f), step(0.05f, true), emit(0.7f), step(0.1f), step(0.1f)},
      {emit(0.7f), step(0.1f), emit(0.7f), step(0.05f), step(0.1f), emit(0.7f), step(0.3f), step(0.3f), step(0.1f)},
      {emit(0.7f), step(0.1f), step(0.1f), emit(0.7f), emit(0.7f), step(0.1f), step(0.1f), step(0.1f), step(0.1f)},
      // Another start lifetime, a moving particle and reads between the steps.
      {emit(0.5f), step(0.1f), emit(0.25f), step(0.1f), emit(0.5f), step(0.1f, true), emit(0.5f), step(0.1f),
       emit(0.5f, true), step(0.1f), step(0.1f, true), emit(0.5f), step(0.1f), step(0.1f)},
      // Step sizes that do not age a set (none and a negative one) and a lifetime that never ends.
      {emit(0.3f), step(-0.1f), step(0.1f), emit(0.3f), step(0.1f), step(0.1f), step(0.1f)},
      {emit(0.3f), step(0.1f), emit(0.3f), step(-0.1f), step(0.1f), emit(0.3f), step(0.1f), step(0.1f), step(0.1f)},
      {emit(std::nanf("")), step(0.1f), emit(std::nanf("")), step(0.1f), step(0.1f)},
  };
  for (size_t c = 0; c < cases.size(); ++c) {
    SCOPED_TRACE(c);
    ParticleSystem& ps = Emitter("Glow");
    ps.rateOverTime = 0.0f;
    ps.gameObject().SetActive(true);
    std::vector<Particle> model;
    for (const Op& op : cases[c]) {
      if (op.step == 0.0f) {
        ps.startLifetime = op.life;
        ps.startSpeed = op.moving ? 8.0f : 0.0f;
        ps.Emit(1);
        Particle p;
        p.position = ps.gameObject().transform().position();
        p.velocity = {0.0f, 0.0f, op.moving ? 8.0f : 0.0f};
        p.startLifetime = p.remainingLifetime = op.life;
        model.push_back(p);
      } else {
        engine.Step(op.step);
        const float dt = Time::deltaTime();
        std::erase_if(model, [dt](Particle& p) {
          p.remainingLifetime -= dt;
          p.position += p.velocity * dt;
          return p.remainingLifetime <= 0.0f;
        });
        ASSERT_EQ(ps.particleCount(), static_cast<int>(model.size()));
        if (op.read) ps.GetParticles();
      }
    }
    const std::vector<Particle>& held = ps.GetParticles();
    ASSERT_EQ(held.size(), model.size());
    for (size_t i = 0; i < model.size(); ++i) {
      SCOPED_TRACE(i);
      EXPECT_EQ(std::bit_cast<uint32_t>(held[i].remainingLifetime),
                std::bit_cast<uint32_t>(model[i].remainingLifetime));
      EXPECT_EQ(std::bit_cast<uint32_t>(held[i].startLifetime), std::bit_cast<uint32_t>(model[i].startLifetime));
      EXPECT_EQ(held[i].position, model[i].position);
    }
    Object::DestroyImmediate(&ps.gameObject());
  }
}

TEST_F(EffectComponentTest, EmissionSwitchStopClearAndChildren) {
  ParticleSystem& parent = Emitter("Effect");
  ParticleSystem& child = Emitter("Glow", &parent.gameObject());
  parent.looping = child.looping = true;
  child.gameObject().SetActive(true);
  parent.gameObject().SetActive(true);
  Steps(2);
  ASSERT_EQ(child.particleCount(), 2);

  // Emission off: no new particles, live ones keep ageing; the system still plays.
  for (ParticleSystem* s : {&parent, &child}) s->SetEmissionEnabled(false);
  Steps(2);
  EXPECT_EQ(child.particleCount(), 2);
  EXPECT_TRUE(child.isPlaying());
  EXPECT_FALSE(child.isEmitting());
  Steps(2);
  EXPECT_EQ(child.particleCount(), 0);
  EXPECT_FALSE(parent.isAlive());

  for (ParticleSystem* s : {&parent, &child}) s->SetEmissionEnabled(true);
  Steps(2);
  parent.Stop();  // with children: both stop emitting, particles stay
  EXPECT_FALSE(child.isEmitting());
  EXPECT_EQ(child.particleCount(), 2);
  EXPECT_TRUE(parent.isAlive());
  parent.Clear();
  EXPECT_FALSE(parent.isAlive());

  child.maxParticles = 5;
  child.Emit(9);
  EXPECT_EQ(child.particleCount(), 5);
  child.maxParticles = 2000000000;  // a template's absurd ask stays within the limit
  child.Emit(2000000000);
  EXPECT_EQ(child.particleCount(), ParticleSystem::kParticleLimit);
  parent.Play();
  parent.Stop(true, ParticleSystemStopBehavior::StopEmittingAndClear);
  EXPECT_TRUE(child.isStopped());
}

// An emitter with nothing to do sits out the frame loop; whatever gives it work again
// brings it back for the very next step.
TEST_F(EffectComponentTest, IdleEmitterWakesForEveryKindOfWork) {
  struct Case {
    const char* what;
    std::function<void(ParticleSystem&)> wake;
    int countAfterStep;
    float lifetimeAfterStep;  // the first particle's
  };
  Particle held;
  held.startLifetime = held.remainingLifetime = 0.25f;
  const std::vector<Case> cases = {
      {"play", [](ParticleSystem& ps) { ps.Play(false); }, 1, 0.5f},
      {"emit", [](ParticleSystem& ps) { ps.Emit(2); }, 2, 0.375f},
      {"set particles", [&](ParticleSystem& ps) { ps.SetParticles({held}); }, 1, 0.125f},
      {"stop while paused",
       [](ParticleSystem& ps) {
         ps.Play(false);
         ps.Pause(false);
         ps.Emit(1);
         ps.Stop(false);
       },
       1, 0.375f},
      {"unpause",
       [](ParticleSystem& ps) {
         ps.Play(false);
         ps.Pause(false);
         ps.Emit(1);
         ps.Play(false);
       },
       2, 0.375f},
      {"reactivate",
       [](ParticleSystem& ps) {
         ps.playOnAwake = true;
         ps.gameObject().SetActive(false);
         ps.gameObject().SetActive(true);
       },
       1, 0.5f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ParticleSystem& ps = Emitter("Idle");
    ps.playOnAwake = false;
    ps.looping = true;
    ps.gameObject().SetActive(true);
    Steps(3);
    ASSERT_EQ(ps.particleCount(), 0);
    // Paused with particles: nothing ages.
    ps.Play(false);
    ps.Pause(false);
    ps.Emit(1);
    Steps(2);
    ASSERT_EQ(ps.GetParticles()[0].remainingLifetime, 0.5f);
    ps.Stop(false, ParticleSystemStopBehavior::StopEmittingAndClear);
    Steps(2);
    c.wake(ps);
    Steps(1);
    ASSERT_EQ(ps.particleCount(), c.countAfterStep);
    EXPECT_EQ(ps.GetParticles()[0].remainingLifetime, c.lifetimeAfterStep);
    Object::DestroyImmediate(&ps.gameObject());
  }
}

TEST_F(EffectComponentTest, EmitterMadeAfterADestroyedOneStartsEmpty) {
  // A new emitter may take over the particle buffer of a destroyed one; none of the old
  // particles may come with it, even from an emitter destroyed while inactive (no
  // OnDisable cleared it).
  for (int round = 0; round < 3; ++round) {
    ParticleSystem& old = Emitter("Old");
    old.SetParticles(std::vector<Particle>(static_cast<size_t>(40 + round)));
    Object::DestroyImmediate(&old.gameObject());
    Steps(1);
    ParticleSystem& ps = Emitter("Sparks");
    ps.burstCount = 2 + round;
    ps.gameObject().SetActive(true);
    EXPECT_EQ(ps.particleCount(), 2 + round) << round;
    Steps(1);
    EXPECT_EQ(ps.particleCount(), 3 + round) << round;
    Object::DestroyImmediate(&ps.gameObject());
    Steps(1);
  }
}

TEST_F(EffectComponentTest, MagnetPullsParticlesTowardItsTarget) {
  ParticleSystem& ps = Emitter("Stream");
  ps.rateOverTime = 0.0f;
  ps.startLifetime = 10.0f;
  ps.looping = true;
  GameObject* target = GameObject::Create("Target");
  target->transform().SetPosition({8.0f, 0.0f, 0.0f});
  auto* magnet = ps.gameObject().AddComponent<ParticleMagnet>();
  magnet->target = target;
  magnet->velocitySpring = 0.0f;
  ps.gameObject().SetActive(true);
  ps.Emit(1);
  // Velocity gains (8 - x) × 1 × 1/8 per step; the particle moves by the velocity it
  // had when the step began (the system moves before the magnet).
  Steps(1);
  EXPECT_FLOAT_EQ(ps.GetParticles()[0].velocity.x, 1.0f);
  EXPECT_FLOAT_EQ(ps.GetParticles()[0].position.x, 0.0f);
  Steps(1);
  EXPECT_FLOAT_EQ(ps.GetParticles()[0].position.x, 0.125f);
  EXPECT_FLOAT_EQ(ps.GetParticles()[0].velocity.x, 1.0f + (8.0f - 0.125f) * 0.125f);

  Object::DestroyImmediate(target);  // without a target nothing changes
  const glm::vec3 v = ps.GetParticles()[0].velocity;
  Steps(1);
  EXPECT_EQ(ps.GetParticles()[0].velocity, v);
}

TEST_F(EffectComponentTest, CentripetalPullsTowardsItsObjectButNotAlongItsFreeAxis) {
  // One young particle at (4, 3, -2) from the emitter at the origin, at rest; no damping.
  const auto pulled = [this](int axis, AnimationCurve curve) {
    ParticleSystem& ps = Emitter("Swirl");
    ps.rateOverTime = 0.0f;
    ps.startLifetime = 10.0f;
    auto* pull = ps.gameObject().AddComponent<ParticleCentripetal>();
    pull->velocitySpring = 0.0f;
    pull->axis = axis;
    pull->forceOverTime = std::move(curve);
    ps.gameObject().SetActive(true);
    ps.Emit(1);
    std::vector<Particle> particles = ps.GetParticles();
    particles[0].position = {4.0f, 3.0f, -2.0f};
    particles[0].velocity = glm::vec3(0.0f);
    ps.SetParticles(particles);
    Steps(1);
    const glm::vec3 v = ps.GetParticles()[0].velocity;
    Object::DestroyImmediate(&ps.gameObject());
    return v;
  };
  const AnimationCurve constant = AnimationCurve::FromPoints({{0.0f, 1.0f}, {1.0f, 1.0f}});
  // a = -position × 1, its free component dropped, over 1/8 s.
  EXPECT_EQ(pulled(1, constant), glm::vec3(-0.5f, 0.0f, 0.25f)) << "the default axis keeps the pull level";
  EXPECT_EQ(pulled(0, constant), glm::vec3(0.0f, -0.375f, 0.25f));
  EXPECT_EQ(pulled(2, constant), glm::vec3(-0.5f, -0.375f, 0.0f));
  // A curve that is 0 at birth: a particle 1/80 of its life old feels a fraction of the pull.
  const glm::vec3 young = pulled(1, AnimationCurve::FromPoints({{0.0f, 0.0f}, {1.0f, 1.0f}}));
  EXPECT_LT(std::fabs(young.x), 0.05f);
  EXPECT_GT(std::fabs(young.x), 0.0f);
}

TEST_F(EffectComponentTest, CentripetalKeepsASetupMadeBeforeItStarts) {
  ParticleSystem& ps = Emitter("Swirl");
  ps.rateOverTime = 0.0f;
  ps.startLifetime = 10.0f;
  auto* pull = ps.gameObject().AddComponent<ParticleCentripetal>();
  pull->velocitySpring = 0.0f;
  pull->Setup(&ps, 2.0f);
  ps.gameObject().SetActive(true);
  ps.Emit(1);
  std::vector<Particle> particles = ps.GetParticles();
  particles[0].position = {4.0f, 0.0f, 0.0f};
  particles[0].velocity = glm::vec3(0.0f);
  ps.SetParticles(particles);
  Steps(1);
  EXPECT_FLOAT_EQ(pull->positionSpring, 2.0f);
  EXPECT_FLOAT_EQ(ps.GetParticles()[0].velocity.x, -1.0f);
}

TEST_F(EffectComponentTest, ParticlesTurnToFaceTheMainCameraAboutTheVertical) {
  GameObject* eye = GameObject::Create("Eye");
  ASSERT_NE(eye->AddComponent<Camera>(), nullptr);
  eye->SetTag("MainCamera");
  eye->transform().SetRotation(glm::quat(glm::radians(glm::vec3(20.0f, 30.0f, 0.0f))));
  ParticleSystem& ps = Emitter("Leaves");
  ps.rateOverTime = 0.0f;
  ps.startLifetime = 10.0f;
  ASSERT_NE(ps.gameObject().AddComponent<ParticleFaceCameraWithWorldUp>(), nullptr);
  ps.gameObject().SetActive(true);
  ps.Emit(2);
  Steps(1);
  for (const Particle& p : ps.GetParticles()) {
    EXPECT_NEAR(p.rotation.x, 0.0f, 1e-4f);
    EXPECT_NEAR(p.rotation.y, -30.0f, 1e-3f);
    EXPECT_NEAR(p.rotation.z, 0.0f, 1e-4f);
  }
}

TEST_F(EffectComponentTest, RotationalConstraintTurnsWithItsTargetAndKeepsItsLastTurn) {
  const auto yaw = [](float degrees) { return glm::angleAxis(glm::radians(degrees), glm::vec3(0.0f, 1.0f, 0.0f)); };
  const auto angle = [](const glm::quat& a, const glm::quat& b) {
    return glm::degrees(2.0f * std::acos(std::min(1.0f, std::fabs(glm::dot(a, b)))));
  };
  GameObject* model = GameObject::Create("Model");
  model->transform().SetRotation(yaw(30.0f));
  GameObject* shell = GameObject::Create("Shell");
  RotationalConstraint* c = RotationalConstraint::Add(shell, model);
  ASSERT_TRUE(c);
  EXPECT_LT(angle(shell->transform().rotation(), yaw(30.0f)), 0.1f);  // turned at once

  // Easing: a share clamp01(dt × spring) of the turn per frame.
  c->spring = 4.0f;  // half the turn per 1/8 s step
  model->transform().SetRotation(yaw(90.0f));
  Steps(1);
  EXPECT_LT(angle(shell->transform().rotation(), yaw(60.0f)), 0.1f);
  c->instantaneous = true;
  Steps(1);
  EXPECT_LT(angle(shell->transform().rotation(), yaw(90.0f)), 0.1f);

  Object::DestroyImmediate(model);
  Steps(1);
  EXPECT_LT(angle(shell->transform().rotation(), yaw(90.0f)), 0.1f);
  EXPECT_EQ(RotationalConstraint::Add(nullptr, shell), nullptr);
}

TEST_F(EffectComponentTest, PositionalConstraintFollowsAfterMovementAndStopsWhenTargetDies) {
  GameObject* socket = GameObject::Create("Socket");
  socket->transform().SetPosition({1.0f, 0.0f, 0.0f});
  GameObject* effect = GameObject::Create("Effect");
  PositionalConstraint* c = PositionalConstraint::Add(effect, socket);
  ASSERT_TRUE(c);
  EXPECT_EQ(effect->transform().position(), glm::vec3(1.0f, 0.0f, 0.0f));  // placed at once
  c->instantaneous = true;
  socket->transform().SetPosition({4.0f, 2.0f, 0.0f});
  Steps(1);
  EXPECT_EQ(effect->transform().position(), glm::vec3(4.0f, 2.0f, 0.0f));

  // Easing: a share clamp01(dt × spring) of the way per frame.
  c->instantaneous = false;
  c->spring = 4.0f;  // half the way per 1/8 s step
  socket->transform().SetPosition({8.0f, 2.0f, 0.0f});
  Steps(1);
  EXPECT_EQ(effect->transform().position(), glm::vec3(6.0f, 2.0f, 0.0f));

  // Local to local under different parents, with an offset.
  GameObject* holder = GameObject::Create("Holder");
  holder->transform().SetPosition({100.0f, 0.0f, 0.0f});
  effect->SetParent(holder, false);
  c->instantaneous = c->targetAsLocal = c->selfAsLocal = true;
  c->offset = {0.0f, 1.0f, 0.0f};
  Steps(1);
  EXPECT_EQ(effect->transform().localPosition(), glm::vec3(8.0f, 3.0f, 0.0f));

  Object::DestroyImmediate(socket);
  holder->transform().SetPosition({0.0f, 0.0f, 0.0f});
  effect->transform().SetLocalPosition({5.0f, 5.0f, 5.0f});
  Steps(1);
  EXPECT_EQ(effect->transform().localPosition(), glm::vec3(5.0f, 5.0f, 5.0f));
}

TEST_F(EffectComponentTest, EffectComponentsComeFromTemplates) {
  auto source = Template::Parse(R"({"name": "Beam", "components": [
      {"type": "ParticleSystem", "properties": {"burstCount": 2, "looping": false, "emission": true,
                                                "sizeOverLifetime": true, "sizeMultiplier": 0.5}},
      {"type": "LineRenderer", "properties": {"positionCount": 3, "startWidth": 0.25}},
      {"type": "ParticleMagnet", "properties": {"target": "Tip", "positionSpring": 2}}],
    "children": [{"name": "Tip"}]})",
                                "Beam");
  ASSERT_TRUE(source);
  GameObject* beam = Instantiate(source);
  ASSERT_TRUE(beam);
  auto* ps = beam->GetComponent<ParticleSystem>();
  auto* line = beam->GetComponent<LineRenderer>();
  auto* magnet = beam->GetComponent<ParticleMagnet>();
  ASSERT_TRUE(ps && line && magnet);
  EXPECT_EQ(ps->particleCount(), 2);  // played on awake
  EXPECT_TRUE(ps->sizeOverLifetimeEnabled());
  EXPECT_FLOAT_EQ(ps->sizeMultiplier(), 0.5f);
  EXPECT_EQ(line->positionCount(), 3);
  line->SetPosition(2, {1.0f, 2.0f, 3.0f});
  line->SetPosition(3, {9.0f, 9.0f, 9.0f});  // out of range: ignored
  EXPECT_EQ(line->GetPosition(2), glm::vec3(1.0f, 2.0f, 3.0f));
  EXPECT_EQ(line->GetPosition(3), glm::vec3(0.0f));
  line->SetPositionCount(2000000000);
  EXPECT_EQ(line->positionCount(), LineRenderer::kPositionLimit);
  EXPECT_EQ(magnet->target.Get(), beam->Find("Tip"));
  EXPECT_FLOAT_EQ(magnet->positionSpring, 2.0f);
}

}  // namespace
