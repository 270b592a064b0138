#pragma once
// A noise profile: a shake described as sums of sines, one channel for position and one
// for orientation (Euler degrees). Each wave has a frequency (Hz) and an amplitude per
// axis; a channel at time t with per-axis offsets o is, for each axis a,
//   sum over waves of amplitude[a] * sin(2 pi * frequency[a] * (t + o[a])),
// so different offsets give unrelated shakes from one profile. Authored as a JSON data
// asset:
//   {"position": [{"frequency": [0.5, 0.7, 0.3], "amplitude": [0.1, 0.05, 0]}],
//    "orientation": [{"frequency": 1.3, "amplitude": [0.4, 0.4, 0.2]}]}
// (a single number stands for all three axes). Plain data, safe to share.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec3.hpp>
#include <nlohmann/json.hpp>

class NoiseProfile {
 public:
  struct Wave {
    glm::vec3 frequency{0.0f};
    glm::vec3 amplitude{0.0f};
  };
  std::vector<Wave> position;
  std::vector<Wave> orientation;

  glm::vec3 EvaluatePosition(float time, const glm::vec3& offsets) const { return Evaluate(position, time, offsets); }
  glm::vec3 EvaluateOrientation(float time, const glm::vec3& offsets) const {
    return Evaluate(orientation, time, offsets);
  }

  // Null with error naming the JSON path when the text does not describe a profile;
  // waves whose values are not finite numbers are refused.
  static std::shared_ptr<const NoiseProfile> FromJson(const nlohmann::ordered_json& json, std::string& error);
  // The profile in the resource text at path (a JSON text); null with a logged warning.
  static std::shared_ptr<const NoiseProfile> Load(std::string_view path);

 private:
  static glm::vec3 Evaluate(const std::vector<Wave>& waves, float time, const glm::vec3& offsets);
};
