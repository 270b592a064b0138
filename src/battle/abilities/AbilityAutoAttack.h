#pragma once
// AbilityAutoAttack: the melee auto attack. Each activation plays one attack clip of the
// unit's model; the clip's act-trigger event lands the hit, its act-end event ends the
// act. Clips are drawn on the seeded sequence with weights that keep any clip from
// repeating before every other one has played. A model without an attack clip lands the
// hit at once and ends the act, so the act never waits on an event that cannot come.
// Damage and charge numbers come from the hero's row; the formulas only feed the skill
// descriptions.

#include <cstdint>
#include <memory>
#include <vector>

#include "battle/pawn/BattleAbility.h"

struct AnimationClip;

class AbilityAutoAttack : public BattleAbility {
 public:
  using Clip = std::shared_ptr<const AnimationClip>;

  AbilityAutoAttack();

  BattleAbilityCategory category() const override { return BattleAbilityCategory::Offense; }
  void OnInit() override;
  void OnActivate() override;
  void OnDeactivate(bool abort) override;
  void OnRelease() override;
  void OnPostDealDamage(DataStructure::BattleDamage& damage) override;

  void OnActBegin();
  void OnActEnd();
  void OnShouldApplyDamage();

  const std::vector<Clip>& clips() const { return mClips; }
  const std::vector<int32_t>& clipWeights() const { return mClipWeights; }

  // The clip of the next act, drawn on the seeded sequence; -1 without clips. The drawn
  // weight drops by n - 1 and the others rise by 1, so the sum stays n.
  static int32_t DrawClip(std::vector<int32_t>& weights);
  // The hero row's attack multiplier, 1 when it is 0.001 or less.
  static float SkillMultiplier(const BattlePawn& pawn);
  // The attack clips the unit's model gives for its weapon.
  static std::vector<Clip> AttackClips(const BattlePawn& pawn);
  // Gains the hero row's charge per attack when the hit was effective.
  static void GainChargeOnEffectiveHit(BattlePawn& pawn, const DataStructure::BattleDamage& damage);

 protected:
  Formula& mSuperCharge;
  Formula& mMultiplier;
  std::vector<Clip> mClips;
  std::vector<int32_t> mClipWeights;
};
