#pragma once
// PhaseBladePlayer: the blade show of one PhaseBlade cast. Play spreads `count` blades
// evenly on a circle from a random start angle, in a random order, and each Update
// spawns at most one blade (a copy of the template with a random yaw, gone after 2 s)
// once its time in the show has come. Draws only on the unseeded generator.

#include <cstdint>
#include <memory>
#include <vector>

#include <glm/vec3.hpp>

#include "core/ABM.h"

class PhaseBladePlayer {
 public:
  static constexpr float kBladeLife = 2.0f;
  static constexpr float kLateStep = 0.2f;  // between blades beyond the timing table

  explicit PhaseBladePlayer(std::shared_ptr<ABM::Request> templateAsset);

  // Starts the show; its length in seconds (the spawn time of blade `count`).
  float Play(const glm::vec3& centre, float radius, int32_t count);
  void Update(float deltaTime);
  bool playing() const { return mPlaying; }
  // The spawn time of blade `index`, seconds from the show's start.
  float GetTimingFor(int32_t index) const;
  int32_t count() const { return mCount; }
  const std::vector<glm::vec3>& positions() const { return mPositions; }

  // 0..length-1 shuffled by swaps with a later index.
  static std::vector<int32_t> GenerateShuffleList(int32_t length);

 private:
  void GeneratePlayPositions(const glm::vec3& centre, float radius, int32_t count);

  std::shared_ptr<ABM::Request> mTemplateAsset;
  float mTimer = 0.0f;
  int32_t mCount = 0;
  int32_t mRepeat = 0;
  std::vector<float> mTiming{0.0f, 0.8f, 0.9f, 1.0f, 1.1f, 1.2f, 1.3f, 1.4f, 1.6f, 2.0f};
  std::vector<glm::vec3> mPositions;
  bool mPlaying = false;
};
