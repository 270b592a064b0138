/*
 * Grows a ring around a fixed point and hands the pawns it reaches to a callback, no more than one
 * per step. SerializeLine supplies size and speed, Trigger arms the pulse, and Tick advances it
 * until the radius meets its maximum. The list of affected pawns ties these together: Trigger
 * empties it, and Tick both consults and extends it.
 */
#include "battle/abilities/BattleAbilityPulseModule.h"

#include <algorithm>
#include <charconv>
#include <string>

#include <glm/geometric.hpp>

#include "battle/pawn/BattlePawn.h"
#include "platform/GameObject.h"

namespace {
bool ReadFloat(std::string_view text, float& out) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r')) text.remove_suffix(1);
  if (text.empty()) return false;
  float value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The whole trimmed text has to be the number: "3.5" is read, while "3.5m" fails and leaves out
  // untouched, so the caller keeps its earlier value.
  if (ec != std::errc() || end != text.data() + text.size()) return false;
  out = value;
  return true;
}
}  // namespace

void BattleAbilityPulseModule::Trigger(const glm::vec3& position) {
  mPosition = position;
  mExpanding = true;
  mRadius = 0;
  mAffectedPawnInOneUse.clear();
}

void BattleAbilityPulseModule::Tick(float timeslice, const std::vector<BattlePawn*>& pawns) {
  if (!mExpanding) return;
  mRadius += mExpandSpeed * timeslice;
  if (mRadius >= mMaxRadius) {
    mRadius = mMaxRadius;
    // Only the flag drops here; the scan below still runs once at full size. With maximum 5, speed
    // 10 and steps of 0.3 s the radius is 3, then 6 cut to 5.
    mExpanding = false;
  }
  const float radiusSq = mRadius * mRadius;
  for (BattlePawn* pawn : pawns) {
    if (!pawn) continue;
    if (std::find(mAffectedPawnInOneUse.begin(), mAffectedPawnInOneUse.end(), pawn) != mAffectedPawnInOneUse.end())
      continue;
    const glm::vec3 offset = pawn->position() - mPosition;
    if (glm::dot(offset, offset) < radiusSq) {
      mAffectedPawnInOneUse.push_back(pawn);
      if (mTakeEffectFunction) mTakeEffectFunction(*pawn);
      return;
    }
  }
}

void BattleAbilityPulseModule::SerializeLine(std::string_view key, const std::vector<std::string_view>& fields) {
  if (fields.empty()) return;
  if (key == "max_radius") {
    (void)ReadFloat(fields[0], mMaxRadius);
  } else if (key == "speed") {
    (void)ReadFloat(fields[0], mExpandSpeed);
  }
}
