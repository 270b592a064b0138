#pragma once
// Position, rotation and scale of a game object, local to its parent; world values are
// derived through the parent chain. Every game object has exactly one.
//
// The local-to-world matrix, its inverse and the world rotation are kept until this transform or one of its
// ancestors changes or moves in the hierarchy; a change marks the transform and its
// subtree stale. A stale transform's subtree is always stale, so marking stops at one
// that already is; a transform also lists the children that derived a value since it
// last marked them, and visits only those. The local matrix is
// kept until the local values change, so a child whose parent moved only multiplies it
// by the parent's. A child's world position is kept the same way; a root's is its local position.

#include <cstdint>
#include <cstring>

#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

class GameObject;

class Transform {
 public:
  explicit Transform(GameObject& owner) : mOwner(&owner) {}
  ~Transform() { Unlist(); }
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  GameObject& gameObject() const { return *mOwner; }
  Transform* parent() const { return mParent; }

  const glm::vec3& localPosition() const { return mLocalPosition; }
  const glm::quat& localRotation() const { return mLocalRotation; }
  const glm::vec3& localScale() const { return mLocalScale; }
  // Writing the value already held (bit for bit) keeps the derived world values.
  void SetLocalPosition(const glm::vec3& p) {
    if (SameBits(mLocalPosition, p)) return;
    mLocalPosition = p;
    mLocalStale = true;
    MarkStale();
  }
  // The kept basis stays for a rotation that returns to the one it was built from
  // before it is read again (a pose written, then offset, every frame).
  void SetLocalRotation(const glm::quat& q) {
    if (SameBits(mLocalRotation, q)) return;
    mLocalRotation = q;
    mLocalStale = true;
    MarkStale();
  }
  void SetLocalScale(const glm::vec3& s) {
    if (SameBits(mLocalScale, s)) return;
    mLocalScale = s;
    mLocalStale = true;
    mBasisKept = false;
    MarkStale();
  }

  // A child's kept world position is read inline; only a stale one costs a call.
  glm::vec3 position() const { return mParent ? (mStale.position ? ChildPosition() : mWorldPosition) : mLocalPosition; }
  glm::quat rotation() const { return mStale.rotation ? DeriveRotation() : mWorldRotation; }
  glm::vec3 lossyScale() const;
  void SetPosition(const glm::vec3& world);
  void SetRotation(const glm::quat& world);

  // Euler angles in degrees (applied Z, then X, then Y).
  glm::vec3 localEulerAngles() const;
  void SetLocalEulerAngles(const glm::vec3& degrees);
  glm::vec3 eulerAngles() const;
  void SetEulerAngles(const glm::vec3& degrees);

  glm::mat4 localToWorldMatrix() const { return LocalToWorld(); }
  glm::mat4 worldToLocalMatrix() const { return WorldToLocal(); }

  glm::vec3 TransformPoint(const glm::vec3& local) const;
  glm::vec3 InverseTransformPoint(const glm::vec3& world) const;
  glm::vec3 TransformDirection(const glm::vec3& local) const;
  glm::vec3 InverseTransformDirection(const glm::vec3& world) const;

  glm::vec3 forward() const;  // +Z
  glm::vec3 right() const;    // +X
  glm::vec3 up() const;       // +Y

  // Builds a rotation from Euler degrees in engine order (Z, X, Y).
  static glm::quat EulerToQuat(const glm::vec3& degrees);
  static glm::vec3 QuatToEuler(const glm::quat& q);

  // Moves on whenever the world placement of this transform may have changed (its own
  // local values, an ancestor's, or its parent link): equal readings mean every world
  // value derived in between still holds.
  uint64_t poseVersion() const { return mPoseVersion; }

 private:
  friend class GameObject;

  // Equal representations: -0 differs from +0 and a NaN equals only its own bits, so an
  // equal pair always derives the same matrices.
  template <class V>
  static bool SameBits(const V& a, const V& b) {
    static_assert(sizeof(V) == V::length() * sizeof(float), "no padding bytes to compare");
    return std::memcmp(&a, &b, sizeof(V)) == 0;
  }

  // This transform and its subtree derive their world values afresh.
  void MarkStale() {
    if (AllStale()) return;
    MarkSubtreeStale();
  }
  // Which kept world values no longer hold: the four read as one word.
  struct Staleness {
    bool matrix = true, inverse = true, rotation = true;
    bool position = true;  // of a child: mWorldPosition
  };
  static_assert(sizeof(Staleness) == sizeof(uint32_t));
  bool AllStale() const {
    static constexpr Staleness kAll{};
    uint32_t now, all;
    std::memcpy(&now, &mStale, sizeof now);
    std::memcpy(&all, &kAll, sizeof all);
    return now == all;
  }
  void MarkSubtreeStale();
  // Puts this child on its parent's list of children holding a derived value.
  void ListFresh() const {
    if (mListed) return;
    // Every transform is a member of a game object that is never const itself.
    Transform* self = const_cast<Transform*>(this);
    Transform& p = *mParent;
    mListed = true;
    mFreshPrev = nullptr;
    mFreshNext = p.mFreshHead;
    if (mFreshNext) mFreshNext->mFreshPrev = self;
    p.mFreshHead = self;
  }
  // Takes this child off its parent's list (before the parent link changes).
  void Unlist() {
    if (!mListed) return;
    (mFreshPrev ? mFreshPrev->mFreshNext : mParent->mFreshHead) = mFreshNext;
    if (mFreshNext) mFreshNext->mFreshPrev = mFreshPrev;
    mFreshPrev = mFreshNext = nullptr;
    mListed = false;
  }
  // The world values of a child, and a rotation no longer kept, derived and kept.
  glm::vec3 ChildPosition() const;
  glm::quat DeriveRotation() const;
  // The kept matrices, brought up to date first.
  const glm::mat4& LocalToWorld() const;
  const glm::mat4& WorldToLocal() const;

  // What marking a subtree stale and the inline reads touch come first, together.
  GameObject* mOwner;
  uint64_t mPoseVersion = NextPoseVersion();
  static uint64_t NextPoseVersion() { return ++sPoseVersions; }
  static inline uint64_t sPoseVersions = 0;
  mutable Staleness mStale;
  mutable bool mLocalStale = true;  // mLocal no longer matches the local values
  // mLocal was built from finite values, with the local scale and mBasisRotation: while
  // the local rotation is that one, a new position may rewrite the last column alone.
  mutable bool mBasisKept = false;
  // On the parent's list of children that may hold a derived world value: a child
  // joins it whenever it derives one, and leaves it when the parent marks it stale or
  // the parent link changes. Children not on it are wholly stale.
  mutable bool mListed = false;
  bool mEulerKept = false;                  // mEulerDegrees and mEulerRotation hold a pair set
  Transform* mParent = nullptr;             // the parent object's, kept by GameObject with its links
  mutable Transform* mFreshHead = nullptr;  // the first child on this transform's list
  mutable Transform* mFreshPrev = nullptr;
  mutable Transform* mFreshNext = nullptr;
  mutable glm::vec3 mWorldPosition{0.0f};
  glm::vec3 mLocalPosition{0.0f};
  mutable glm::quat mWorldRotation{1.0f, 0.0f, 0.0f, 0.0f};
  glm::quat mLocalRotation{1.0f, 0.0f, 0.0f, 0.0f};
  glm::vec3 mLocalScale{1.0f};
  // The last Euler angles set and the rotation they made: setting them again while the
  // local rotation is still that one changes nothing. Beside the local rotation, which
  // that test reads with them.
  glm::vec3 mEulerDegrees{0.0f};
  glm::quat mEulerRotation{1.0f, 0.0f, 0.0f, 0.0f};
  mutable glm::quat mBasisRotation{1.0f, 0.0f, 0.0f, 0.0f};  // the rotation mLocal was built from
  mutable glm::mat4 mLocal{1.0f};                            // translation * rotation * scale of the local values
  mutable glm::mat4 mLocalToWorld{1.0f};
  mutable glm::mat4 mWorldToLocal{1.0f};
};
