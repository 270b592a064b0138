#pragma once
// A group of weighted targets that virtual cameras frame as one: up to 20 entries of
// {object, weight, radius, height}. Its owner writes the entries in place (they are read each
// frame, never copied); the group answers their weighted centre and the radius of the
// sphere around that centre that encloses them, and moves its own object to the centre
// before the cameras compute (the object's rotation is its owner's to set).
//
// An entry counts when its object is alive and active in the hierarchy and its weight
// is above 0. Its share in the
// enclosing radius is its weight over the largest weight, so a target fading in or out
// widens or narrows the frame smoothly instead of at once. Main thread only.

#include <array>
#include <span>

#include <glm/vec3.hpp>

#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Ref.h"

class CameraTargetGroup : public Component {
 public:
  static constexpr int kMaxTargets = 20;

  struct Target {
    Ref<GameObject> object;
    float weight = 0.0f;
    float radius = 0.0f;
    // How far the target reaches above its object's position (a unit's head), for a
    // camera that frames each target's whole height (VirtualCamera::frameInSafeArea).
    float height = 0.0f;
    // How far into safe-area framing the target has come (0..1): its owner lowers it
    // while the target fades in or out, where the weight alone sets the centre.
    float presence = 1.0f;
  };

  // What the counting entries make together.
  struct Framing {
    bool valid = false;      // some entry counts
    glm::vec3 centre{0.0f};  // weighted mean of their positions
    float radius = 0.0f;     // enclosing radius, each entry scaled by its weight share
    float totalWeight = 0.0f;
  };

  // The entries in use: the first targetCount() of the 20.
  int targetCount() const { return mCount; }
  // Clamped to 0..20; entries beyond the count keep their values but do not count.
  void SetTargetCount(int count);
  std::span<Target> targets() { return {mTargets.data(), static_cast<size_t>(mCount)}; }
  std::span<const Target> targets() const { return {mTargets.data(), static_cast<size_t>(mCount)}; }
  // Every entry back to no object, weight 0, radius 0.
  void ClearTargets();

  Framing ComputeFraming() const;
  // Computes the framing and, when valid, moves this object to its centre. The camera
  // brain calls it before its cameras compute; the last result stays readable.
  void Refresh();
  const Framing& framing() const { return mFraming; }

  static void Register();

 private:
  std::array<Target, kMaxTargets> mTargets{};
  int mCount = 0;
  Framing mFraming;
};
