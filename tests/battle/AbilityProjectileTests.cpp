/*
 * Flies projectiles by hand, with Step and a chosen time step, and checks their speed, arrival
 * point and callbacks. Launch places a projectile, Setup gives it a target and a callback, and
 * repeated Step calls carry it until the callback fires once. Count supplies a callback that
 * writes to the fixture's mHits and mHitPosition, which the loops and checks read.
 */
#include <cmath>
#include <memory>

#include <gtest/gtest.h>
#include <glm/geometric.hpp>

#include "BattleWorldFixture.h"
#include "battle/abilities/Projectile.h"
#include "battle/abilities/ProjectileWithPull.h"
#include "platform/GameObject.h"

namespace {

class AbilityProjectileTest : public BattleWorldFixture {
 protected:
  template <class T>
  T* Launch(const glm::vec3& from) {
    GameObject* object = GameObject::Create("Missile");
    object->transform().SetPosition(from);
    auto* projectile = object->AddComponent<T>();
    return projectile;
  }
  GameObject* Target(const glm::vec3& at) {
    GameObject* target = GameObject::Create("Target");
    target->transform().SetPosition(at);
    return target;
  }
  int mHits = 0;
  glm::vec3 mHitPosition{0.0f};
  // The callback captures the fixture, so it must not be called after the test has ended.
  Projectile::HitCallback Count() {
    return [this](GameObject*, const glm::vec3& position) {
      ++mHits;
      mHitPosition = position;
    };
  }
};

TEST_F(AbilityProjectileTest, PullProjectileSlowsDownAndArrivesShortOfTheGoal) {
  GameObject* target = Target({5, 0, 0});
  auto* missile = Launch<ProjectileWithPull>({0, 0, 0});
  missile->SetParameters(10.0f, 5.0f, 1.0f);
  missile->Setup(target, Count());
  EXPECT_FLOAT_EQ(missile->speed(), 10.0f);
  int frames = 0;
  float lowest = missile->speed();
  // The frame limit ends the loop if the missile never arrives, and the check on mHits then fails.
  while (mHits == 0 && frames < 200) {
    missile->Step(1.0f / 60.0f);
    ++frames;
    lowest = std::min(lowest, missile->speed());
  }
  EXPECT_EQ(mHits, 1);
  // About 0.63 s.
  EXPECT_GE(frames, 36);
  // At a steady 10 the 5 units would take 30 frames and at a steady 5 they would take 60, so 36 to
  // 40 frames shows a gradual slowdown.
  EXPECT_LE(frames, 40);
  EXPECT_GE(lowest, 5.0f);
  EXPECT_GT(glm::distance(mHitPosition, glm::vec3(5, 0, 0)), 0.0f);
  EXPECT_LT(glm::distance(mHitPosition, glm::vec3(5, 0, 0)), 0.4f);
  // The forward axis (+Z) turned along the flight (+X).
  const glm::vec3 forward = missile->gameObject().transform().forward();
  EXPECT_NEAR(forward.x, 1.0f, 1e-4f);
  for (int i = 0; i < 10; ++i) missile->Step(1.0f / 60.0f);
  EXPECT_EQ(mHits, 1);
}

TEST_F(AbilityProjectileTest, PlainProjectileStartsFromRestAndAimsAtHalfSpeedNearTheGoal) {
  GameObject* target = Target({20, 0, 0});
  auto* orb = Launch<Projectile>({0, 0, 0});
  orb->SetMaxSpeed(15.0f);
  orb->Setup(target, Count());
  EXPECT_EQ(orb->speed(), 0.0f);
  orb->Step(0.05f);
  EXPECT_FLOAT_EQ(orb->speed(), 15.0f * 0.2f);
  while (mHits == 0 && orb->distance() >= Projectile::reachRange) orb->Step(0.05f);
  // Within reach: the speed now moves toward 7.5.
  for (int i = 0; i < 3 && mHits == 0; ++i) orb->Step(0.05f);
  EXPECT_LT(orb->speed(), 15.0f);
  EXPECT_GT(orb->speed(), 7.5f - 1e-3f);
}

TEST_F(AbilityProjectileTest, PauseFreezesAndAGoneTargetLeavesItsLastPosition) {
  GameObject* target = Target({4, 0, 0});
  auto* missile = Launch<ProjectileWithPull>({0, 0, 0});
  missile->SetParameters(10.0f, 5.0f, 1.0f);
  missile->Setup(target, Count());
  missile->Step(0.1f);
  const glm::vec3 at = missile->gameObject().transform().position();
  mMode->mPaused = true;
  // Two seconds at the lowest speed of 5 would cover 10 units, well past the target at 4, so an
  // ignored pause would show.
  for (int i = 0; i < 20; ++i) missile->Step(0.1f);
  EXPECT_EQ(missile->gameObject().transform().position(), at);
  mMode->mPaused = false;
  // The target moves, then is destroyed: the flight ends where it was last seen.
  target->transform().SetPosition({4, 0, 3});
  // This step, taken while the target still exists, lets the missile see the new position before
  // the target is destroyed.
  missile->Step(0.1f);
  GameObject::Destroy(target);
  Steps(1);
  for (int i = 0; i < 100 && mHits == 0; ++i) missile->Step(0.1f);
  EXPECT_EQ(mHits, 1);
  EXPECT_LT(glm::distance(mHitPosition, glm::vec3(4, 0, 3)), 0.4f);
}

// The owner-passing callback: the owner while someone holds it, null once it is gone,
// and a plain Setup afterwards replaces the owned callback.
TEST_F(AbilityProjectileTest, OwnedCallbackSeesItsOwnerOnlyWhileItLives) {
  struct Arrival {
    int calls = 0;
    int* owner = nullptr;
    long holders = 0;
    std::weak_ptr<int> watched;
  };
  // Static because onHit becomes a plain function pointer and cannot capture locals; the
  // assignment below clears what an earlier run in the same process left.
  static Arrival arrival;
  arrival = {};
  auto fly = [](Projectile* projectile) {
    for (int i = 0; i < 200 && !projectile->hit(); ++i) projectile->Step(0.05f);
  };
  auto onHit = +[](int* owner, GameObject*, const glm::vec3&) {
    ++arrival.calls;
    arrival.owner = owner;
    arrival.holders = arrival.watched.use_count();
  };

  auto owner = std::make_shared<int>(7);
  arrival.watched = owner;
  auto* kept = Launch<Projectile>({0, 0, 0});
  kept->Setup(Target({3, 0, 0}), owner, onHit);
  fly(kept);
  EXPECT_EQ(arrival.calls, 1);
  EXPECT_EQ(arrival.owner, owner.get());
  EXPECT_EQ(arrival.holders, 2);  // held for the call

  auto* orphan = Launch<Projectile>({0, 0, 0});
  orphan->Setup(Target({3, 0, 0}), owner, onHit);
  // Drops the last strong reference. The projectile does not keep the owner alive, so the callback
  // still runs but receives null.
  owner.reset();
  fly(orphan);
  EXPECT_EQ(arrival.calls, 2);
  EXPECT_EQ(arrival.owner, nullptr);

  auto second = std::make_shared<int>(8);
  orphan->Setup(Target({6, 0, 0}), second, onHit);
  // This Setup replaces the one above before a step is taken, so mHits grows and arrival.calls
  // stays at 2.
  orphan->Setup(Target({6, 0, 0}), Count());
  fly(orphan);
  EXPECT_EQ(arrival.calls, 2);
  EXPECT_EQ(mHits, 1);
}

}  // namespace
