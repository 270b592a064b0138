#pragma once
// The plain records of strand hair (HairRenderer): chains of joints pulled towards an
// authored rest pose, the capsules they may not enter, and each mesh vertex's skinning
// influences. Positions and directions are in the hair object's local space unless a
// field says world space. The authored values come from the model's template; the
// simulation state (positions, velocities, sway) lives beside them in the joints.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "platform/Ref.h"

class GameObject;

// A joint's authored settings. Fields marked "authoring" are kept for the tool that
// writes the data and not read by the simulation.
struct JointInfo {
  glm::vec3 mPosition{0.0f};        // rest position
  glm::vec3 mRigidDirection{0.0f};  // rest direction of the segment to the next joint
  float mRigidLength = 0.0f;        // rest length of that segment
  float mSelfMaxOffset = 0.0f;      // farthest the joint may stray from its target point
  float mSegmentMaxStretch = 0.0f;  // authoring
  float mTangentSpring = 0.0f;      // bend spring back to the rest direction; |x| <= 0.01 is off
  float mPositionDamp = 500.0f;     // spring constant towards the target point
  float mVelocityDamp = 20.0f;
  float mInheritVelocity = 0.0f;  // share of the rest point's own movement fed in as acceleration
  float mWeightInnerRadius = 0.0f;
  float mWeightOuterRadius = 0.0f;
  int32_t mWeightMaxPathLen = 16;       // authoring
  glm::vec3 mExternalForce{0.0f};       // constant force (gravity, a steady wind)
  glm::vec3 mDynamicForce{0.0f};        // amplitude and direction of the flipping sway
  float mRandomForcePeriod = 1.0f;      // mean seconds between sway flips
  float mDynamicForceCurvature = 3.0f;  // per second, how fast the sway follows its sign
  bool mDontRotate = false;             // skin with the identity rotation
};

struct Joint {
  JointInfo mInfo;
  glm::vec3 mPositionLocal{0.0f};
  glm::vec3 mPositionWorld{0.0f};
  glm::quat mRotation{1.0f, 0.0f, 0.0f, 0.0f};  // hair-local, used for skinning
  glm::vec3 mVelocity{0.0f};                    // world space
  glm::vec3 mAccel{0.0f};                       // world space, used by the next integration
  float mSegmentLength = 0.0f;                  // authoring
  glm::vec3 mDynamicForce{0.0f};                // current sway force
  float mDynamicForceTimer = 0.0f;              // seconds until the sway flips
  float mDynamicForceSign = 1.0f;
  int32_t mClosestVertexIndex = 0;  // authoring
};

// One chain, root first. The root is pulled to its rest point but gets no sway, no
// constant force and no collider push.
struct Strand {
  std::vector<Joint> mJoints;
  int32_t mSkinPriority = 0;  // authoring
};

// A capsule between two nodes of the model. The authored part is set before start-up;
// the refreshed positions are written by the main thread under the renderer's collider
// lock every frame and copied from there by the simulation.
struct ColliderInfo {
  std::string mRootPathA, mRootPathB;  // as the template names the end nodes
  Ref<GameObject> mRootA, mRootB;
  float mRadiusA = 0.0f, mRadiusB = 0.0f;          // hard radii, interpolated along the axis
  float mSoftRadiusA = 0.0f, mSoftRadiusB = 0.0f;  // inside these a joint gets the push force
  bool mDeny = true;                               // joints inside the hard radius are put on its surface
  bool mSweep = false;                             // swept from the bind pose to the current pose every tick
  int32_t mMaxSweepSteps = 4;
  glm::vec3 mPushForce{0.0f};

  // Sweeping capsules: each end's first common ancestor with the hair node and the
  // end's start-up position in that ancestor's space.
  Ref<GameObject> mAncestorA, mAncestorB;
  glm::vec3 mBindPositionA{0.0f}, mBindPositionB{0.0f};
  std::vector<Ref<GameObject>> mDebuggers;  // markers of the sweep stations

  // World positions of this frame (collider lock).
  glm::vec3 mRootPosA{0.0f}, mRootPosB{0.0f};
  glm::vec3 mAncestorPosA{0.0f}, mAncestorPosB{0.0f};
};

// The skinning influences of one mesh vertex; a negative strand index is an empty slot.
struct Vertex {
  static constexpr int kMaxInfluences = 4;
  std::array<int32_t, kMaxInfluences> mStrandIndex{-1, -1, -1, -1};
  std::array<int32_t, kMaxInfluences> mJointIndex{0, 0, 0, 0};
  std::array<float, kMaxInfluences> mJointWeight{0.0f, 0.0f, 0.0f, 0.0f};
  bool mExclusive = false;  // authoring
  // The vertex's rest position relative to each influencing joint's rest position.
  std::array<glm::vec3, kMaxInfluences> mBlendPosition{};
  glm::vec3 mBindNormal{0.0f};
  glm::vec3 mBindPosition{0.0f};  // authoring
};
