/*
 * Plays a timed series of blade effects around a circle. Play fixes all positions up front and
 * returns the length of the show, then Update compares the running timer with the time of the next
 * blade and spawns it. mCount is both the number of blades spawned and the index of the next one,
 * in the timing table as well as in the shuffled positions.
 */
#include "battle/abilities/PhaseBladePlayer.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include <glm/gtc/quaternion.hpp>

#include "battle/pawn/BattleAbility.h"
#include "platform/Random.h"

namespace {
constexpr float kBladeTurn = 6.28318530717958647692f;
}  // namespace

PhaseBladePlayer::PhaseBladePlayer(std::shared_ptr<ABM::Request> templateAsset)
    : mTemplateAsset(std::move(templateAsset)) {}

float PhaseBladePlayer::Play(const glm::vec3& centre, float radius, int32_t count) {
  mTimer = 0.0f;
  mCount = 0;
  mPlaying = true;
  // A negative count acts as zero: no positions are made, Play returns the first table entry, 0,
  // and the first Update ends the show.
  mRepeat = std::max(0, count);
  GeneratePlayPositions(centre, radius, mRepeat);
  return GetTimingFor(mRepeat);
}

float PhaseBladePlayer::GetTimingFor(int32_t index) const {
  const auto size = static_cast<int32_t>(mTiming.size());
  if (index < 0) return mTiming.front();
  if (index < size) return mTiming[static_cast<size_t>(index)];
  // Past the table the times go on in even steps from its last entry. With ten entries ending at
  // 2.0, index 10 gives 2.2 and index 12 gives 2.6.
  return mTiming.back() + static_cast<float>(index - size + 1) * kLateStep;
}

std::vector<int32_t> PhaseBladePlayer::GenerateShuffleList(int32_t length) {
  std::vector<int32_t> order;
  for (int32_t i = 0; i < length; ++i) order.push_back(i);
  for (int32_t i = 0; i + 1 < length; ++i) {
    // Draws from the part not settled yet, i included, so an element may stay in place and earlier
    // positions are not touched again.
    const int32_t other = Random::Range(i, length);
    std::swap(order[static_cast<size_t>(i)], order[static_cast<size_t>(other)]);
  }
  return order;
}

void PhaseBladePlayer::GeneratePlayPositions(const glm::vec3& centre, float radius, int32_t count) {
  mPositions.clear();
  if (count <= 0) return;
  float start = Random::Range(0.0f, kBladeTurn);
  if (start >= kBladeTurn) start = 0.0f;  // the range's upper end is reachable
  std::vector<glm::vec3> points;
  for (int32_t i = 0; i < count; ++i) {
    const float angle = start + kBladeTurn * static_cast<float>(i) / static_cast<float>(count);
    points.push_back(centre + glm::vec3(std::cos(angle) * radius, 0.0f, std::sin(angle) * radius));
  }
  for (const int32_t index : GenerateShuffleList(count)) mPositions.push_back(points[static_cast<size_t>(index)]);
}

void PhaseBladePlayer::Update(float deltaTime) {
  if (!mPlaying) return;
  // Also guards the index into mPositions, which holds exactly mRepeat entries. The show therefore
  // counts as playing until the Update after the last blade.
  if (mCount >= mRepeat) {
    mPlaying = false;
    return;
  }
  mTimer += deltaTime;
  // The timer runs from the start of the show and is not reset per blade. After a long first frame
  // of 1 s only blade 0 appears; the overdue ones follow one per Update.
  if (mTimer < GetTimingFor(mCount)) return;
  const float yaw = static_cast<float>(Random::Range(0, 360));
  const glm::quat rotation = glm::angleAxis(glm::radians(yaw), glm::vec3(0.0f, 1.0f, 0.0f));
  BattleAbility::PlayEffectAtPosition(mTemplateAsset, mPositions[static_cast<size_t>(mCount)], rotation, true,
                                      kBladeLife);
  ++mCount;
}
