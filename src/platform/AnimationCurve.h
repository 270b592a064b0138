#pragma once
// A curve of keys (time, value, in and out tangents), evaluated by cubic Hermite
// interpolation between neighbouring keys and held flat before the first and after the
// last key. Keys are kept sorted by time. An empty curve reads 0. An infinite tangent
// (the out tangent of a key or the in tangent of the next) makes the segment hold the
// earlier key's value: a step. Tangents equal to the slopes of the neighbouring
// segments make the curve linear.
// Users: battle/presentation (ribbon scroll, erosion and width curves), ui/framework,
// animation clips (property curves).

#include <initializer_list>
#include <utility>
#include <vector>

struct Keyframe {
  float time = 0.0f;
  float value = 0.0f;
  float inTangent = 0.0f;
  float outTangent = 0.0f;
};

class AnimationCurve {
 public:
  AnimationCurve() = default;
  AnimationCurve(std::initializer_list<Keyframe> keys);
  // Curves come and go with the effects holding them: their keys' storage is reused.
  ~AnimationCurve();
  AnimationCurve(const AnimationCurve&) = default;
  AnimationCurve(AnimationCurve&&) noexcept = default;
  AnimationCurve& operator=(const AnimationCurve&) = default;
  AnimationCurve& operator=(AnimationCurve&&) noexcept = default;
  // Keys with zero tangents from (time, value) pairs.
  static AnimationCurve FromPoints(std::initializer_list<std::pair<float, float>> points);

  float Evaluate(float time) const;
  void AddKey(const Keyframe& key);
  const std::vector<Keyframe>& keys() const { return mKeys; }

 private:
  std::vector<Keyframe> mKeys;
};
