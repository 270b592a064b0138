/*
 * Keeps keys sorted as they are added, so Evaluate can find the pair around a time by binary
 * search. Destroyed curves give their key storage to a shared pool, which AddKey draws on to make
 * room.
 */
#include "platform/AnimationCurve.h"

#include <algorithm>
#include <cmath>

#include "platform/VectorRecycler.h"

namespace {
// The key storage of curves that died. Never freed: curves of objects kept until exit
// may be destroyed after statics.
LockedVectorRecycler<Keyframe, 1024, 64>& SpareKeys() {
  static auto* spares = new LockedVectorRecycler<Keyframe, 1024, 64>();
  return *spares;
}
}  // namespace

AnimationCurve::~AnimationCurve() { SpareKeys().Give(mKeys); }

AnimationCurve::AnimationCurve(std::initializer_list<Keyframe> keys) {
  for (const Keyframe& key : keys) AddKey(key);
}

AnimationCurve AnimationCurve::FromPoints(std::initializer_list<std::pair<float, float>> points) {
  AnimationCurve curve;
  for (const auto& [time, value] : points) curve.AddKey({time, value, 0.0f, 0.0f});
  return curve;
}

void AnimationCurve::AddKey(const Keyframe& key) {
  MakeRoomForOne(mKeys, SpareKeys());
  // A key with the same time as an existing one goes after it, so the later addition governs what
  // follows that time.
  auto at =
      std::upper_bound(mKeys.begin(), mKeys.end(), key.time, [](float t, const Keyframe& k) { return t < k.time; });
  mKeys.insert(at, key);
}

float AnimationCurve::Evaluate(float time) const {
  if (mKeys.empty()) return 0.0f;
  // These two exits leave a time strictly between the end keys, so next has a key before it.
  if (time <= mKeys.front().time) return mKeys.front().value;
  if (time >= mKeys.back().time) return mKeys.back().value;
  auto next = std::upper_bound(mKeys.begin(), mKeys.end(), time, [](float t, const Keyframe& k) { return t < k.time; });
  const Keyframe& b = *next;
  const Keyframe& a = *(next - 1);
  if (std::isinf(a.outTangent) || std::isinf(b.inTangent)) return a.value;
  const float span = b.time - a.time;
  if (span <= 0.0f) return b.value;
  const float s = (time - a.time) / span;
  const float s2 = s * s;
  const float s3 = s2 * s;
  const float h00 = 2.0f * s3 - 3.0f * s2 + 1.0f;
  const float h10 = s3 - 2.0f * s2 + s;
  const float h01 = -2.0f * s3 + 3.0f * s2;
  const float h11 = s3 - s2;
  // Tangents are slopes per unit of time, hence the factor span. Keys (0, 0) and (2, 10) with zero
  // tangents give 1.5625 at time 0.5.
  return h00 * a.value + h10 * span * a.outTangent + h01 * b.value + h11 * span * b.inTangent;
}
