#include "platform/Transform.h"

#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/quaternion.hpp>

#include "platform/GameObject.h"

namespace {

// Out of line, apart from the code that runs: only values out of range take it.
[[gnu::noinline, gnu::cold]] void GlmLocalMatrix(const glm::vec3& position, const glm::quat& rotation,
                                                 const glm::vec3& scale, glm::mat4& out) {
  out = glm::translate(glm::mat4(1.0f), position) * glm::mat4_cast(rotation) * glm::scale(glm::mat4(1.0f), scale);
}

// Four floats or four words, one per lane (SSE or NEON registers).
using F4 = float __attribute__((vector_size(16)));
using U4 = uint32_t __attribute__((vector_size(16)));
constexpr uint32_t kSignBit = 0x80000000u;
constexpr uint32_t kExponent = 0x7f800000u;

U4 Bits(F4 v) { return std::bit_cast<U4>(v); }
F4 Floats(U4 u) { return std::bit_cast<F4>(u); }
// Where v is not zero v, else a zero with the sign bit of zeroSign.
F4 OrSignedZero(F4 v, U4 zeroSign) {
  const U4 nonZero = std::bit_cast<U4>(v != F4{0.0f, 0.0f, 0.0f, 0.0f});
  return Floats((Bits(v) & nonZero) | (zeroSign & ~nonZero & kSignBit));
}
// Lanes holding an infinity or a NaN read all ones.
U4 NotFinite(F4 v) { return std::bit_cast<U4>((Bits(v) & kExponent) == kExponent); }

// The columns of glm::mat3_cast(q) to the bit, a zero in each fourth lane: every element
// takes the same two products, their sum or difference, the doubling and, on the
// diagonal, the difference from one; the fourth lanes take zeros, which give zeros.
// Every shuffle is one SSE instruction (an unpack, a move or a shuffle of lanes).
void RotationColumns(const glm::quat& q, F4 a[3]) {
  static_assert(sizeof(glm::quat) == sizeof(F4) && offsetof(glm::quat, x) == 0 && offsetof(glm::quat, w) == 12);
  F4 v;
  std::memcpy(&v, &q, sizeof v);
  const F4 zero{0.0f, 0.0f, 0.0f, 0.0f};
  const F4 zw = __builtin_shufflevector(v, zero, 2, 6, 3, 7);  // z, 0, w, 0
  const F4 xyz = __builtin_shufflevector(v, zw, 0, 1, 4, 5);   // x, y, z, 0
  const F4 www = __builtin_shufflevector(v, zw, 3, 3, 6, 5);   // w, w, w, 0
  const F4 squares = xyz * xyz;
  // yy + zz, xx + zz, xx + yy
  const F4 sums =
      __builtin_shufflevector(squares, squares, 1, 0, 0, 3) + __builtin_shufflevector(squares, squares, 2, 2, 1, 3);
  const F4 one{1.0f, 1.0f, 1.0f, 1.0f};
  const F4 diagonal = one - (sums + sums);  // r00, r11, r22, 1
  // xy, xz, yz and wz, wy, wx
  const F4 p = __builtin_shufflevector(xyz, xyz, 0, 0, 1, 3) * __builtin_shufflevector(xyz, xyz, 1, 2, 2, 3);
  const F4 w = www * __builtin_shufflevector(xyz, xyz, 2, 1, 0, 3);
  F4 plus = p + w, minus = p - w;
  plus = plus + plus;     // r01, r20, r12, 0
  minus = minus + minus;  // r10, r02, r21, 0
  const F4 r11 = __builtin_shufflevector(diagonal, diagonal, 1, 1, 1, 1);
  a[0] = __builtin_shufflevector(__builtin_shufflevector(diagonal, plus, 0, 4, 1, 5), minus, 0, 1, 5, 7);
  a[1] = __builtin_shufflevector(__builtin_shufflevector(minus, r11, 0, 4, 1, 5), plus, 0, 1, 6, 7);
  a[2] = __builtin_shufflevector(__builtin_shufflevector(plus, minus, 1, 1, 6, 6),
                                 __builtin_shufflevector(diagonal, zero, 2, 6, 3, 7), 0, 2, 4, 5);
}

// Sets out to translate(position) * mat4_cast(rotation) * scale(scale), to the bit what
// glm's three matrices and their two products give. With every value finite (then it
// returns true) the products are left out: of the four products summed into each
// element of either product at most one can be other than zero (the rest take a zero
// of an identity matrix or of the scale matrix), so the sum is that product exactly,
// or when it too is zero, a zero that is negative only if every product is a negative
// zero. The translation reaches the first three columns only through its signs, so
// while they stay, a new finite position changes the last column alone.
// Out of line: the matrix chain it is called from recurses, and each frame of it stays small.
[[gnu::noinline]] bool LocalMatrix(const glm::vec3& position, const glm::quat& rotation, const glm::vec3& scale,
                                   glm::mat4& out) {
  // The translation column: each sum adds +0 last, which turns -0 into +0.
  const F4 t{position.x + 0.0f, position.y + 0.0f, position.z + 0.0f, 1.0f};
  const F4 s{scale.x, scale.y, scale.z, 0.0f};
  F4 a[3];
  RotationColumns(rotation, a);
  const U4 notFinite = NotFinite(t) | NotFinite(s) | NotFinite(a[0]) | NotFinite(a[1]) | NotFinite(a[2]);
  uint64_t halves[2];
  std::memcpy(halves, &notFinite, sizeof halves);
  if ((halves[0] | halves[1]) != 0) {
    GlmLocalMatrix(position, rotation, scale, out);
    return false;
  }
  // m = translate * rotation: column j is rotation column j; a zero there sums the
  // products 0 * (each element of the column) and t * 0. Each lane of all3 ANDs the
  // column's three elements (the fourth, +0, ANDs its own).
  auto all3 = [](U4 b) {
    return b & __builtin_shufflevector(b, b, 1, 2, 0, 3) & __builtin_shufflevector(b, b, 2, 0, 1, 3);
  };
  const F4 m0 = OrSignedZero(a[0], all3(Bits(a[0])) & Bits(t));
  const F4 m1 = OrSignedZero(a[1], all3(Bits(a[1])) & Bits(t));
  const F4 m2 = OrSignedZero(a[2], all3(Bits(a[2])) & Bits(t));
  // m * scale: column j is m's column j times scale j; a zero there also sums the
  // products of m's other columns with the zeros (of scale j's sign) in scale's column j.
  auto scaled = [](F4 mj, F4 sj, F4 o1, F4 o2, F4 o3) {
    const U4 sign = Bits(sj);
    const F4 v = mj * sj;
    return OrSignedZero(v, Bits(v) & (Bits(o1) ^ sign) & (Bits(o2) ^ sign) & (Bits(o3) ^ sign));
  };
  const F4 c[4] = {scaled(m0, __builtin_shufflevector(s, s, 0, 0, 0, 0), m1, m2, t),
                   scaled(m1, __builtin_shufflevector(s, s, 1, 1, 1, 1), m0, m2, t),
                   scaled(m2, __builtin_shufflevector(s, s, 2, 2, 2, 2), m0, m1, t), t};
  static_assert(sizeof(out) == sizeof(c));
  std::memcpy(&out, c, sizeof(c));
  return true;
}

// out = a * b as glm's product gives it: each column of out sums, in glm's order, a's
// columns times the column of b's elements, four rows at a time.
void Multiply(const glm::mat4& a, const glm::mat4& b, glm::mat4& out) {
  static_assert(sizeof(glm::vec4) == sizeof(F4));
  F4 a0, a1, a2, a3;
  std::memcpy(&a0, &a[0], sizeof(F4));
  std::memcpy(&a1, &a[1], sizeof(F4));
  std::memcpy(&a2, &a[2], sizeof(F4));
  std::memcpy(&a3, &a[3], sizeof(F4));
  for (int i = 0; i < 4; ++i) {
    F4 c;
    std::memcpy(&c, &b[i], sizeof(F4));
    const F4 b0 = __builtin_shufflevector(c, c, 0, 0, 0, 0), b1 = __builtin_shufflevector(c, c, 1, 1, 1, 1),
             b2 = __builtin_shufflevector(c, c, 2, 2, 2, 2), b3 = __builtin_shufflevector(c, c, 3, 3, 3, 3);
    c = a0 * b0 + a1 * b1 + a2 * b2 + a3 * b3;
    std::memcpy(&out[i], &c, sizeof(F4));
  }
}

// glm::vec3(m * glm::vec4(p, 1)) to the bit: glm sums (m0 x + m1 y) + (m2 z + m3 1)
// row by row, here four rows at a time.
glm::vec3 TimesPoint(const glm::mat4& m, const glm::vec3& p) {
  F4 c0, c1, c2, c3;
  std::memcpy(&c0, &m[0], sizeof(F4));
  std::memcpy(&c1, &m[1], sizeof(F4));
  std::memcpy(&c2, &m[2], sizeof(F4));
  std::memcpy(&c3, &m[3], sizeof(F4));
  const F4 r = (c0 * p.x + c1 * p.y) + (c2 * p.z + c3 * 1.0f);
  return {r[0], r[1], r[2]};
}

// glm::inverse of a 4x4 matrix, to the bit: the same products, differences and sums,
// each on the same two operands in the same order, four lanes at a time. Lane i of
// fac[f] is glm's i-th factor of the f-th group of cofactor pairs, of vec[k] its k-th
// vector; the signs are multiplied in as glm does (a product keeps a NaN's sign).
glm::mat4 Inverse(const glm::mat4& m) {
  F4 c[4];
  static_assert(sizeof(glm::mat4) == sizeof(c));
  std::memcpy(c, &m, sizeof(c));
  // p[k] = (m[2][k], m[2][k], m[1][k], m[1][k]), q[k] = (m[3][k], m[3][k], m[3][k], m[2][k]).
  const F4 p[4] = {__builtin_shufflevector(c[2], c[1], 0, 0, 4, 4), __builtin_shufflevector(c[2], c[1], 1, 1, 5, 5),
                   __builtin_shufflevector(c[2], c[1], 2, 2, 6, 6), __builtin_shufflevector(c[2], c[1], 3, 3, 7, 7)};
  const F4 q[4] = {__builtin_shufflevector(c[3], c[2], 0, 0, 0, 4), __builtin_shufflevector(c[3], c[2], 1, 1, 1, 5),
                   __builtin_shufflevector(c[3], c[2], 2, 2, 2, 6), __builtin_shufflevector(c[3], c[2], 3, 3, 3, 7)};
  // Fac0 to Fac5 take the component pairs (2, 3), (1, 3), (1, 2), (0, 3), (0, 2), (0, 1).
  auto fac = [&](int r, int s) { return p[r] * q[s] - q[r] * p[s]; };
  const F4 fac0 = fac(2, 3), fac1 = fac(1, 3), fac2 = fac(1, 2), fac3 = fac(0, 3), fac4 = fac(0, 2), fac5 = fac(0, 1);
  // vec[k] = (m[1][k], m[0][k], m[0][k], m[0][k]).
  const F4 v0 = __builtin_shufflevector(c[1], c[0], 0, 4, 4, 4), v1 = __builtin_shufflevector(c[1], c[0], 1, 5, 5, 5),
           v2 = __builtin_shufflevector(c[1], c[0], 2, 6, 6, 6), v3 = __builtin_shufflevector(c[1], c[0], 3, 7, 7, 7);
  const F4 signA{+1.0f, -1.0f, +1.0f, -1.0f}, signB{-1.0f, +1.0f, -1.0f, +1.0f};
  const F4 inv0 = (v1 * fac0 - v2 * fac1 + v3 * fac2) * signA;
  const F4 inv1 = (v0 * fac0 - v2 * fac3 + v3 * fac4) * signB;
  const F4 inv2 = (v0 * fac1 - v1 * fac3 + v3 * fac5) * signA;
  const F4 inv3 = (v0 * fac2 - v1 * fac4 + v2 * fac5) * signB;
  const F4 row0{inv0[0], inv1[0], inv2[0], inv3[0]};
  const F4 dot0 = c[0] * row0;
  const float dot1 = (dot0[0] + dot0[1]) + (dot0[2] + dot0[3]);
  const float oneOverDeterminant = 1.0f / dot1;
  const F4 scale{oneOverDeterminant, oneOverDeterminant, oneOverDeterminant, oneOverDeterminant};
  const F4 inv[4] = {inv0 * scale, inv1 * scale, inv2 * scale, inv3 * scale};
  glm::mat4 out;
  std::memcpy(&out, inv, sizeof(out));
  return out;
}

// p * q as glm's product gives it, to the bit, the four components at once: each lane
// sums glm's four products in glm's order, p.w's first, then the next two added (taken
// away for w) and the last taken away. The lanes hold x, y, z, w, as a quaternion does.
glm::quat Product(const glm::quat& p, const glm::quat& q) {
  F4 a, b;
  std::memcpy(&a, &p, sizeof a);
  std::memcpy(&b, &q, sizeof b);
  // Lanes 0 to 2 of s, lane 3 of d.
  auto wDiffers = [](F4 s, F4 d) {
    return __builtin_shufflevector(s, __builtin_shufflevector(s, d, 2, 2, 7, 7), 0, 1, 4, 6);
  };
  F4 r = __builtin_shufflevector(a, a, 3, 3, 3, 3) * b;
  const F4 t1 = __builtin_shufflevector(a, a, 0, 1, 2, 0) * __builtin_shufflevector(b, b, 3, 3, 3, 0);
  r = wDiffers(r + t1, r - t1);
  const F4 t2 = __builtin_shufflevector(a, a, 1, 2, 0, 1) * __builtin_shufflevector(b, b, 2, 0, 1, 1);
  r = wDiffers(r + t2, r - t2);
  r = r - __builtin_shufflevector(a, a, 2, 0, 1, 2) * __builtin_shufflevector(b, b, 1, 2, 0, 2);
  glm::quat out;
  std::memcpy(&out, &r, sizeof out);
  return out;
}

// Whether a local matrix built from finite values keeps its first three columns for
// the finite position p: the translation's signs are the same.
bool KeepsBasis(const glm::mat4& local, const glm::vec3& p) {
  return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z) && (p.x < 0.0f) == (local[3].x < 0.0f) &&
         (p.y < 0.0f) == (local[3].y < 0.0f) && (p.z < 0.0f) == (local[3].z < 0.0f);
}

}  // namespace

void Transform::MarkSubtreeStale() {
  mStale = Staleness{};
  mPoseVersion = NextPoseVersion();
  Transform* child = mFreshHead;
  mFreshHead = nullptr;
  while (child) {
    Transform* next = child->mFreshNext;
    child->mListed = false;
    child->mFreshPrev = child->mFreshNext = nullptr;
    child->MarkStale();
    child = next;
  }
}

// Callers in this file test mStale.matrix first and read a kept matrix without the call.
const glm::mat4& Transform::LocalToWorld() const {
  if (mStale.matrix) {
    if (mLocalStale) {
      if (mBasisKept && SameBits(mLocalRotation, mBasisRotation) && KeepsBasis(mLocal, mLocalPosition)) {
        mLocal[3] = glm::vec4(mLocalPosition.x + 0.0f, mLocalPosition.y + 0.0f, mLocalPosition.z + 0.0f, 1.0f);
      } else {
        mBasisKept = LocalMatrix(mLocalPosition, mLocalRotation, mLocalScale, mLocal);
        mBasisRotation = mLocalRotation;
      }
      mLocalStale = false;
    }
    Transform* p = parent();
    if (p) {
      Multiply(p->mStale.matrix ? p->LocalToWorld() : p->mLocalToWorld, mLocal, mLocalToWorld);
      ListFresh();
    } else {
      mLocalToWorld = mLocal;
    }
    mStale.matrix = false;
  }
  return mLocalToWorld;
}

const glm::mat4& Transform::WorldToLocal() const {
  if (mStale.inverse) {
    mWorldToLocal = Inverse(LocalToWorld());
    mStale.inverse = false;
  }
  return mWorldToLocal;
}

glm::vec3 Transform::ChildPosition() const {
  if (mStale.position) {
    const Transform& p = *mParent;
    const glm::mat4& world = p.mStale.matrix ? p.LocalToWorld() : p.mLocalToWorld;
    mWorldPosition = TimesPoint(world, mLocalPosition);
    ListFresh();
    mStale.position = false;
  }
  return mWorldPosition;
}

glm::quat Transform::DeriveRotation() const {
  Transform* p = parent();
  if (p) {
    mWorldRotation = Product(p->rotation(), mLocalRotation);
    ListFresh();
  } else {
    mWorldRotation = mLocalRotation;
  }
  mStale.rotation = false;
  return mWorldRotation;
}

glm::vec3 Transform::lossyScale() const {
  Transform* p = parent();
  return p ? p->lossyScale() * mLocalScale : mLocalScale;
}

void Transform::SetPosition(const glm::vec3& world) {
  Transform* p = parent();
  SetLocalPosition(p ? p->InverseTransformPoint(world) : world);
}

void Transform::SetRotation(const glm::quat& world) {
  Transform* p = parent();
  SetLocalRotation(p ? glm::inverse(p->rotation()) * world : world);
}

glm::vec3 Transform::TransformPoint(const glm::vec3& local) const {
  return TimesPoint(mStale.matrix ? LocalToWorld() : mLocalToWorld, local);
}

glm::vec3 Transform::InverseTransformPoint(const glm::vec3& world) const { return TimesPoint(WorldToLocal(), world); }

glm::vec3 Transform::TransformDirection(const glm::vec3& local) const { return rotation() * local; }

glm::vec3 Transform::InverseTransformDirection(const glm::vec3& world) const {
  return glm::inverse(rotation()) * world;
}

glm::vec3 Transform::forward() const { return rotation() * glm::vec3(0, 0, 1); }
glm::vec3 Transform::right() const { return rotation() * glm::vec3(1, 0, 0); }
glm::vec3 Transform::up() const { return rotation() * glm::vec3(0, 1, 0); }

glm::quat Transform::EulerToQuat(const glm::vec3& degrees) {
  // A turn about Y alone (x and z exactly +0, the common case of a unit facing somewhere)
  // is built directly. Y * identity * identity leaves w = cos and y = sin (+0 for a sine
  // of either zero) and always gives x = z = +0, bit for bit what the full product below
  // gives for a finite angle whose cosine is not zero.
  if (std::bit_cast<uint32_t>(degrees.x) == 0u && std::bit_cast<uint32_t>(degrees.z) == 0u &&
      std::isfinite(degrees.y)) {
    const float half = glm::radians(degrees.y) * 0.5f;
    const float c = glm::cos(half);
    const float s = glm::sin(half);
    if (c != 0.0f) return glm::quat(c, 0.0f, s == 0.0f ? 0.0f : s, 0.0f);
  }
  // A turn by +0 is exactly the identity (sin(+0) = +0, cos(+0) = 1): no need to call them.
  auto turn = [](float radians, const glm::vec3& axis) {
    return std::bit_cast<uint32_t>(radians) == 0u ? glm::quat(1.0f, 0.0f, 0.0f, 0.0f) : glm::angleAxis(radians, axis);
  };
  glm::vec3 r = glm::radians(degrees);
  glm::quat qx = turn(r.x, glm::vec3(1, 0, 0));
  glm::quat qy = turn(r.y, glm::vec3(0, 1, 0));
  glm::quat qz = turn(r.z, glm::vec3(0, 0, 1));
  return qy * qx * qz;
}

glm::vec3 Transform::QuatToEuler(const glm::quat& q) {
  // Inverse of Y * X * Z: read X from the rotated forward/up axes.
  glm::mat3 m = glm::mat3_cast(q);
  float sx = -m[2][1];
  sx = sx > 1.0f ? 1.0f : (sx < -1.0f ? -1.0f : sx);
  float x = std::asin(sx);
  float y, z;
  if (std::fabs(sx) < 0.9999999f) {
    y = std::atan2(m[2][0], m[2][2]);
    z = std::atan2(m[0][1], m[1][1]);
  } else {
    y = std::atan2(-m[0][2], m[0][0]);
    z = 0.0f;
  }
  auto wrap = [](float deg) {
    // Under a whole turn fmod gives the angle back as it is; asin and atan2 stay there.
    float w = std::fabs(deg) < 360.0f ? deg : std::fmod(deg, 360.0f);
    return w < 0.0f ? w + 360.0f : w;
  };
  return {wrap(glm::degrees(x)), wrap(glm::degrees(y)), wrap(glm::degrees(z))};
}

glm::vec3 Transform::localEulerAngles() const { return QuatToEuler(mLocalRotation); }
void Transform::SetLocalEulerAngles(const glm::vec3& degrees) {
  if (mEulerKept && SameBits(degrees, mEulerDegrees) && SameBits(mLocalRotation, mEulerRotation)) return;
  mEulerRotation = EulerToQuat(degrees);
  mEulerDegrees = degrees;
  mEulerKept = true;
  SetLocalRotation(mEulerRotation);
}
glm::vec3 Transform::eulerAngles() const { return QuatToEuler(rotation()); }
void Transform::SetEulerAngles(const glm::vec3& degrees) { SetRotation(EulerToQuat(degrees)); }
