#pragma once
// AbilityAutoAttackBase: what the melee and the ranged auto attack share. Both take
// "super_charge" and "multiplier" (they only feed the skill descriptions: damage and
// charge come from the hero's row), play one attack clip of the unit's model per act,
// drawn on the seeded sequence with weights that keep any clip from repeating before
// every other one has played, and gain the row's charge on each effective hit.

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "battle/pawn/BattleAbility.h"

struct AnimationClip;

class AbilityAutoAttackBase : public BattleAbility {
 public:
  using Clip = std::shared_ptr<const AnimationClip>;

  BattleAbilityCategory category() const override { return BattleAbilityCategory::Offense; }
  void OnRelease() override;
  void OnPostDealDamage(DataStructure::BattleDamage& damage) override;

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
  AbilityAutoAttackBase();

  // The caster's attack clips, each at weight 1; false when its model gives none.
  bool LoadClips();
  // Draws the act's clip and plays it with the act's event handlers (subscribed under
  // this ability); false, with nothing played, without clips.
  bool PlayNextClip(std::function<void()> begin, std::function<void()> trigger, std::function<void()> end);
  // The caster's hit on its living target through the shared damage calculation.
  void HitTarget(bool contact);

  Formula& mSuperCharge;
  Formula& mMultiplier;
  std::vector<Clip> mClips;
  std::vector<int32_t> mClipWeights;
};
