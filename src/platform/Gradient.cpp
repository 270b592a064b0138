/*
 * Sorts the keys in SetKeys, which the constructor and Between go through, so that Evaluate can
 * search them in time order. Colour and alpha are sampled separately and need not share key times.
 */
#include "platform/Gradient.h"

#include <algorithm>
#include <cmath>

namespace {

template <class Key, class Value, class Get>
Value Sample(const std::vector<Key>& keys, float t, Value fallback, Get get) {
  if (keys.empty()) return fallback;
  if (t <= keys.front().time) return get(keys.front());
  if (t >= keys.back().time) return get(keys.back());
  // Finds the first key at or after t. Keys at 0.2 and 0.6 with t = 0.3 give f = 0.1 / 0.4 = 0.25.
  for (size_t i = 1; i < keys.size(); ++i) {
    if (t > keys[i].time) continue;
    const float span = keys[i].time - keys[i - 1].time;
    const float f = span > 0.0f ? (t - keys[i - 1].time) / span : 1.0f;
    return get(keys[i - 1]) + (get(keys[i]) - get(keys[i - 1])) * f;
  }
  return get(keys.back());
}

}  // namespace

Gradient::Gradient(std::vector<ColorKey> colors, std::vector<AlphaKey> alphas) {
  SetKeys(std::move(colors), std::move(alphas));
}

Gradient Gradient::Between(const glm::vec4& from, const glm::vec4& to) {
  return Gradient({{glm::vec3(from), 0.0f}, {glm::vec3(to), 1.0f}}, {{from.w, 0.0f}, {to.w, 1.0f}});
}

void Gradient::SetKeys(std::vector<ColorKey> colors, std::vector<AlphaKey> alphas) {
  mColors = std::move(colors);
  mAlphas = std::move(alphas);
  // Stable, so keys sharing a time keep their given order: the first ends the blend before it, the
  // last starts the one after, which makes a hard step.
  std::stable_sort(mColors.begin(), mColors.end(),
                   [](const ColorKey& a, const ColorKey& b) { return a.time < b.time; });
  std::stable_sort(mAlphas.begin(), mAlphas.end(),
                   [](const AlphaKey& a, const AlphaKey& b) { return a.time < b.time; });
}

glm::vec4 Gradient::Evaluate(float time) const {
  // NaN is tested first because std::clamp would let it through.
  const float t = std::isnan(time) ? 0.0f : std::clamp(time, 0.0f, 1.0f);
  const glm::vec3 rgb = Sample(mColors, t, glm::vec3(1.0f), [](const ColorKey& k) { return k.color; });
  const float a = Sample(mAlphas, t, 1.0f, [](const AlphaKey& k) { return k.alpha; });
  return {rgb, a};
}
