#pragma once
// The head turn of a rigged model: a rotation added to the animated head bone after the
// animation pass, turning it towards a tracked object within the model's twist limit
// and a pitch of -45..30 degrees, blended in and out; and the short nod and bob
// gestures applied on top of it. The rig (PawnModelLayout) owns one and forwards its
// StartHeadIK, EndHeadIK and StartHeadGesture calls here.
//
// States: Nothing -> Entering (Start) -> Tracking (the enter blend ran out) -> Exiting
// (the tracking time ran out, or End) -> Nothing (the exit blend ran out). A new
// important Start, or the open-ended form, restarts Entering from the rotation applied
// last. Without a tracked object the turn pauses where it is. All timers run on the
// scaled frame time the caller passes.

#include <cstdint>

#include <glm/ext/quaternion_float.hpp>
#include <glm/vec3.hpp>

#include "platform/Ref.h"

class GameObject;

class PawnHeadIK {
 public:
  enum class State : int32_t { Nothing = 0, Entering = 1, Tracking = 2, Exiting = 3 };

  static constexpr float enterDuration = 0.3f;
  static constexpr float exitDuration = 0.3f;
  static constexpr float pitchMax = 30.0f;
  static constexpr float pitchMin = -45.0f;
  // The head bone's looking direction in its own space.
  static constexpr glm::vec3 localLookDirection{0.0f, 1.0f, 0.0f};

  // Tracks the target for duration seconds (blends included); a turn that is not
  // important never interrupts one already running.
  void Start(GameObject* target, bool notImportant, float duration);
  // Tracks target + offset (world) until End, blending in over enterDuration.
  void Start(GameObject* target, const glm::vec3& offset, float enterDuration);
  // Blends back to the animated pose over duration seconds.
  void End(float duration);

  // After the animation pass: poses the head bone as its animated rotation times the
  // turn times the gesture. rigActive is false while the rig is in no state (the turn
  // is then not applied). The animated rotation is what the animation last wrote; when
  // nothing animates the bone, the rotation it had before the first turn.
  void Apply(GameObject& headBone, const glm::vec3& eyeOffset, float twistLimit, bool rigActive, float deltaTime);
  // Whether Apply would leave the bone as it is: no turn to apply, and neither the bone
  // nor the gesture changed since a pose written without one.
  bool Holds(const GameObject& headBone, bool rigActive) const;

  // The gesture rotation applied last to the head (identity at rest).
  void SetGestureRotation(const glm::quat& rotation) { mGestureRotation = rotation; }

  State state() const { return mState; }
  // The turn applied in the last Apply (identity when none).
  const glm::quat& rotation() const { return mRotation; }
  const glm::quat& gestureRotation() const { return mGestureRotation; }
  float twist() const { return mTwist; }
  float pitch() const { return mPitch; }
  float timer() const { return mTimer; }
  GameObject* target() const { return mTarget.Get(); }

 private:
  Ref<GameObject> mTarget;
  glm::vec3 mOffset{0.0f};
  glm::quat mRotation{1.0f, 0.0f, 0.0f, 0.0f};
  glm::quat mStartRotation{1.0f, 0.0f, 0.0f, 0.0f};
  float mTimer = 0.0f;
  float mTransitionDuration = 0.0f;
  float mDuration = 0.0f;
  State mState = State::Nothing;
  float mTwist = 0.0f;
  float mPitch = 0.0f;
  glm::quat mGestureRotation{1.0f, 0.0f, 0.0f, 0.0f};
  // The bone's animated rotation, and what Apply wrote over it last (to tell whether
  // the animation wrote the bone since).
  glm::quat mAnimatedRotation{1.0f, 0.0f, 0.0f, 0.0f};
  glm::quat mWritten{1.0f, 0.0f, 0.0f, 0.0f};
  bool mHasWritten = false;
  // The gesture the last pose was written with, and whether it carried a turn.
  glm::quat mWrittenGesture{1.0f, 0.0f, 0.0f, 0.0f};
  bool mWrittenTurned = false;
  // The last turn's unclamped twist and pitch towards its aim, and what they were worked
  // out from: the aim's world point, the eye offset, the head bone's local position and
  // scale, its parent's pose version and the animated rotation (a new one drops them).
  // While all hold (a unit and its target standing still), the head's world matrix and
  // its inverse would come out the same, and so would the angles.
  bool mAimKept = false;
  uint64_t mAimParentPose = 0;
  glm::vec3 mAimWorld{0.0f};
  glm::vec3 mAimEye{0.0f};
  glm::vec3 mAimHeadPosition{0.0f};
  glm::vec3 mAimHeadScale{1.0f};
  float mAimTwist = 0.0f;
  float mAimPitch = 0.0f;
};
