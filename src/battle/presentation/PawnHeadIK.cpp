#include "battle/presentation/PawnHeadIK.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "core/MathU.h"
#include "platform/GameObject.h"
#include "platform/Mathf.h"
#include "platform/Transform.h"
#include "platform/VectorMath.h"

namespace {

constexpr glm::quat kHeadIdentity{1.0f, 0.0f, 0.0f, 0.0f};
constexpr glm::vec3 kHeadTwistAxis{-1.0f, 0.0f, 0.0f};
constexpr glm::vec3 kHeadPitchAxis{0.0f, 0.0f, -1.0f};

float HeadClamp01(float value) { return std::clamp(value, 0.0f, 1.0f); }

glm::quat HeadAngleAxis(float degrees, const glm::vec3& axis) {
  return glm::angleAxis(degrees * Mathf::kDeg2Rad, axis);
}

bool SameRotationBits(const glm::quat& a, const glm::quat& b) { return std::memcmp(&a, &b, sizeof(glm::quat)) == 0; }
bool SameBits(const glm::vec3& a, const glm::vec3& b) { return std::memcmp(&a, &b, sizeof(glm::vec3)) == 0; }

}  // namespace

void PawnHeadIK::Start(GameObject* target, bool notImportant, float duration) {
  if (notImportant && mState != State::Nothing) return;
  mTarget = target;
  mOffset = glm::vec3(0.0f);
  mDuration = duration - enterDuration - exitDuration;
  mState = State::Entering;
  mTimer = mTransitionDuration = enterDuration;
  mStartRotation = mRotation;
}

void PawnHeadIK::Start(GameObject* target, const glm::vec3& offset, float enterDuration) {
  mTarget = target;
  mOffset = offset;
  mDuration = std::numeric_limits<float>::max();
  mState = State::Entering;
  mTimer = mTransitionDuration = enterDuration;
  mStartRotation = mRotation;
}

void PawnHeadIK::End(float duration) {
  mTimer = mTransitionDuration = duration;
  mState = State::Exiting;
}

bool PawnHeadIK::Holds(const GameObject& headBone, bool rigActive) const {
  if (!mHasWritten || mWrittenTurned || (rigActive && mState != State::Nothing && mTarget.Get())) return false;
  return SameRotationBits(headBone.transform().localRotation(), mWritten) &&
         SameRotationBits(mGestureRotation, mWrittenGesture);
}

void PawnHeadIK::Apply(GameObject& headBone, const glm::vec3& eyeOffset, float twistLimit, bool rigActive,
                       float deltaTime) {
  Transform& head = headBone.transform();
  GameObject* target = mTarget.Get();
  const bool turning = rigActive && mState != State::Nothing && target;
  // A bone the animation did not write since our last pose still holds that pose: its
  // animated rotation is the one kept from before.
  const bool untouched = mHasWritten && SameRotationBits(head.localRotation(), mWritten);
  // Nothing turns and neither the bone nor the gesture changed since a pose without a
  // turn: the same pose would be written again.
  if (untouched && !turning && !mWrittenTurned && SameRotationBits(mGestureRotation, mWrittenGesture)) return;
  if (!untouched) {
    if (!SameRotationBits(head.localRotation(), mAnimatedRotation)) mAimKept = false;
    mAnimatedRotation = head.localRotation();
  }
  glm::quat r = mAnimatedRotation;
  mRotation = kHeadIdentity;
  mWrittenTurned = turning;
  mWrittenGesture = mGestureRotation;

  if (turning) {
    // Measure from the animated pose, not from last frame's turned one.
    head.SetLocalRotation(r);
    mTimer -= deltaTime;
    const glm::vec3 aim = target->transform().position() + mOffset;
    // Reading the head's matrices leaves its parent holding derived values, so that any
    // later change to the parent (or an ancestor, or the parent link) moves its pose
    // version on.
    const Transform* parent = head.parent();
    if (!(mAimKept && parent && parent->poseVersion() == mAimParentPose && SameBits(aim, mAimWorld) &&
          SameBits(eyeOffset, mAimEye) && SameBits(head.localPosition(), mAimHeadPosition) &&
          SameBits(head.localScale(), mAimHeadScale))) {
      const glm::vec3 d = VectorMath::Normalize(head.InverseTransformPoint(aim) - eyeOffset);
      mAimTwist = MathU::Angle::AroundAxis(localLookDirection, d, kHeadTwistAxis);
      mAimPitch = Mathf::Atan2(d.x, Mathf::Sqrt(d.y * d.y + d.z * d.z)) * Mathf::kRad2Deg;
      mAimKept = parent != nullptr;
      mAimParentPose = parent ? parent->poseVersion() : 0;
      mAimWorld = aim;
      mAimEye = eyeOffset;
      mAimHeadPosition = head.localPosition();
      mAimHeadScale = head.localScale();
    }

    const float twist = std::clamp(mAimTwist, -twistLimit, twistLimit);
    mTwist += (twist - mTwist) * HeadClamp01(deltaTime * 5.0f);
    // From the new pitch towards the previous one: long frames hold the previous pitch.
    const float pitch = std::clamp(mAimPitch, pitchMin, pitchMax);
    mPitch = pitch + (mPitch - pitch) * HeadClamp01(deltaTime * 10.0f);
    const glm::quat q = HeadAngleAxis(mTwist, kHeadTwistAxis) * HeadAngleAxis(mPitch, kHeadPitchAxis);

    // A transition of no length is over at once.
    const float k = mTransitionDuration > 0.0f ? HeadClamp01(mTimer / mTransitionDuration) : 0.0f;
    glm::quat delta = q;
    switch (mState) {
      case State::Entering:
        if (mTimer < 0.0f) {
          mState = State::Tracking;
          mTimer = mDuration;
        }
        delta = glm::slerp(mStartRotation, q, 1.0f - k);
        break;
      case State::Tracking:
        if (mTimer < 0.0f) {
          mState = State::Exiting;
          mTimer = exitDuration;
        }
        break;
      case State::Exiting:
        if (mTimer < 0.0f) mState = State::Nothing;
        delta = glm::slerp(q, kHeadIdentity, 1.0f - k);
        break;
      case State::Nothing:
        break;
    }
    mRotation = delta;
    r = r * delta;
  }
  mWritten = r * mGestureRotation;
  mHasWritten = true;
  head.SetLocalRotation(mWritten);
}
