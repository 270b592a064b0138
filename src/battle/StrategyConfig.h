#pragma once
// StrategyConfig: the battle AI's tuning values, fixed at build time. Distances are in
// world units (a name ending Sq holds a squared distance), times in seconds of battle
// time. The fighting unit, the aggro code and the AI read them.

#include <array>
#include <cstdint>
#include <optional>
#include <utility>

#include "tables/WeaponType.h"

class StrategyConfig {
 public:
  static constexpr float EvaluateInterval = 0.5f;
  static constexpr float EvaluateRadiusSq = 225.0f;               // 15
  static constexpr float EvaluateRadiusSqCampaignEnemy = 100.0f;  // 10
  static constexpr float DefaultDetectRadius = 20.0f;
  static constexpr float DefaultDetectRadiusSq = 400.0f;
  static constexpr float DefaultDetectRadiusSqDefense = 64.0f;  // 8, in a defence
  static constexpr float CombatMaxRadiusSq = 400.0f;            // 20
  static constexpr float CombatMaxAltitudeDiff = 7.0f;
  // A unit's navigation agent radius is its model radius times this.
  static constexpr float AvoidanceRadiusScale = 0.85f;
  // A target more than this far above, or below, the attacker is out of attack range.
  static constexpr float MaxAcceptableAttackDistanceInAltitudeUpward = 10.0f;
  static constexpr float MaxAcceptableAttackDistanceInAltitudeDownward = 5.5f;
  static constexpr float MaxAcceptableAttackDistanceInAltitudeTotal = 14.5f;
  static constexpr float AggroFixMinDuration = 1.0f;
  static constexpr float GroupAggroDistanceSq = 169.0f;  // 13
  static constexpr float LowHitpointPolicyThreshold = 0.1f;
  static constexpr float HighHitpointPolicyThreshold = 0.9f;
  static constexpr float LowDamagePerSecondThreshold = 5.0f;
  static constexpr float HighDamagePerSecondThreshold = 15.0f;
  static constexpr float AggroDecayPerTick = 0.05f;
  // Distance term of an enemy's default evaluation: clamp(1 - gap / A, B, 1), the gap
  // being the distance between the two models' edges.
  static constexpr float DistanceAggroFormulaA = 10.0f;
  static constexpr float DistanceAggroFormulaB = 0.2f;
  static constexpr float StrategyAggroPerTick = 0.5f;
  static constexpr float StrategyAggroPolicyMultiplier = 10.0f;
  static constexpr float StrategyOrderMax = 5.0f;
  static constexpr float StrategyOrderDecend = 0.7f;
  static constexpr float AttackerAggroRatio = 3.0f;
  static constexpr float DefenderAggroRatio = 0.0f;
  static constexpr float HealAggroRatio = 1.0f;
  // Scale applied to the weapon aggro rates.
  static constexpr float DefaultAggroUniformScale = 1.0f / 6.0f;
  // Most enemies a unit evaluates at once (the size of its evaluation cache).
  static constexpr int32_t MaxEvaluableEnemies = 32;

  // Weight of a unit's first, second and third target policy in the per-enemy sum.
  static constexpr std::array<float, 3> StrategyWeightByOrder{4.0f, 2.0f, 1.0f};

  // Aggro rate of a weapon gear's sub type; none for a sub type that is no weapon.
  static std::optional<float> DefaultWeaponAggroRate(WeaponType weapon);

  // (radius bound, agent settings index), in order: a unit takes the index of the first
  // pair whose bound is above its model radius.
  static constexpr std::array<std::pair<float, int32_t>, 2> AgentRadiusMapping{{{2.4f, 0}, {999.0f, 1}}};
  // The agent settings index for a model radius; none from 999 on (the agent keeps
  // its type).
  static std::optional<int32_t> AgentSettingsIndexForRadius(float modelRadius);
};
