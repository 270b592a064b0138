#pragma once
// AbilityAutoHeal: the healer's auto ability. The act's clip gathers a healing orb at the
// spell socket when it begins, releases it toward the target's chest at its act
// trigger, and the orb heals on arrival (amount drawn between the unit's attack bounds,
// scaled down for PvE enemies whose attack is large against their hit points). The orb
// is a visual effect: without a loaded orb an act sends no heal. A model without an
// attack clip heals the target at once and ends the act. Orbs in flight heal after the
// act has ended; releasing the ability (its unit died) fades them out unused.

#include <memory>
#include <utility>
#include <vector>

#include "battle/pawn/BattleAbility.h"
#include "platform/Ref.h"

struct AnimationClip;
class VisualEffectHandler;

class AbilityAutoHeal : public BattleAbility {
 public:
  static constexpr float pvEHealLimiterToMaxHp = 0.075f;
  static constexpr float orbMaxSpeed = 15.0f;
  using Clip = std::shared_ptr<const AnimationClip>;

  AbilityAutoHeal();
  ~AbilityAutoHeal() override;

  void Warmup() override;
  void OnInit() override;
  void OnActivate() override;
  void OnDeactivate(bool abort) override;
  void OnRelease() override;

  void OnGather();
  void OnUnleash();
  void OnActEnd() { mActEnded = true; }
  // An orb arrived (null: a heal without an orb, straight to the current target).
  void OnShouldApplyHeal(GameObject* orb);

  float healScale() const { return mHealScale; }
  size_t dispatchedOrbs() const { return mDispatchedOrbs.size(); }
  const std::vector<Clip>& clips() const { return mClips; }

 private:
  void ApplyHeal(BattlePawn& receiver);

  Formula& mSuperCharge;
  Formula& mHeal;
  std::vector<Clip> mClips;
  std::shared_ptr<ABM::Request> mTrailEffectAsset;
  Ref<VisualEffectHandler> mEffect;
  std::vector<std::pair<Ref<GameObject>, Ref<BattlePawn>>> mDispatchedOrbs;
  float mHealScale = 1.0f;
  // Orbs in flight hold it weakly, so an orb outliving the ability heals no one.
  std::shared_ptr<AbilityAutoHeal*> mSelf;
};
