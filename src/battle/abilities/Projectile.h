#pragma once
// Projectile: a component that flies its object toward a target object, following it
// while it exists (else toward its last position), and calls back once on arrival.
// It speeds up from rest toward its top speed and aims at half of it within reachRange
// of the goal. It stands still while the battle is paused and is inert after the hit;
// the user fades the object out in the callback.

#include <functional>
#include <memory>

#include <glm/vec3.hpp>

#include "platform/BlockRecycler.h"
#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Ref.h"

class Projectile : public Component {
 public:
  // Made and destroyed many times a battle: its memory is recycled.
  static void* operator new(std::size_t size) { return SharedBlockRecycler().Take(size); }
  static void operator delete(void* block, std::size_t size) noexcept { SharedBlockRecycler().Give(block, size); }

  static constexpr float reachRange = 3.0f;
  // Arrival: the distance before a frame's move is below this.
  static constexpr float hitDistance = 0.4f;
  // No move while closer than this.
  static constexpr float minMoveDistance = 0.1f;
  using HitCallback = std::function<void(GameObject* object, const glm::vec3& position)>;

  bool alignRotation = true;

  // Starts a flight from the object's world position toward the target.
  void Setup(GameObject* target, HitCallback callback);
  // The same flight for a callback whose only state is its owner: the projectile holds
  // `owner` weakly and passes it to `callback` on arrival, held for the call, or null
  // once no one else holds it. Nothing is allocated for the callback.
  template <class Owner>
  void Setup(GameObject* target, const std::shared_ptr<Owner>& owner,
             void (*callback)(Owner* owner, GameObject* object, const glm::vec3& position)) {
    Setup(target, [this, callback](GameObject* object, const glm::vec3& position) {
      const std::shared_ptr<Owner> held = std::static_pointer_cast<Owner>(mOwner.lock());
      callback(held.get(), object, position);
    });
    mOwner = owner;
  }
  void SetMaxSpeed(float speed) { mMaxSpeed = speed; }
  // Moves mPosition along mDirection for this frame; the distance moved.
  virtual float Tick(float deltaTime);
  virtual void Reset() { mSpeed = 0.0f; }

  const glm::vec3& direction() const { return mDirection; }
  float speed() const { return mSpeed; }
  float distance() const { return mDistance; }
  bool hit() const { return mHit; }
  const glm::vec3& destination() const { return mDestination; }

  // One frame of flight on the given frame time (Update passes the scaled frame time).
  void Step(float deltaTime);
  void Update() override;

 protected:
  glm::vec3 mStartPosition{0.0f};
  glm::vec3 mDestination{0.0f};
  glm::vec3 mPosition{0.0f};
  glm::vec3 mDirection{0.0f, 0.0f, 1.0f};
  float mDistance = 0;
  Ref<GameObject> mTarget;
  bool mFollowing = false;
  HitCallback mCallback;
  std::weak_ptr<void> mOwner;  // of the owned callback
  bool mHit = true;            // inert until Setup
  float mMaxSpeed = 20.0f;
  float mSpeed = 0;
};
