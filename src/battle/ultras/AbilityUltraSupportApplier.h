#pragma once
// One effect of a support ultra, filled into every field of the battle's shared
// effect applier that the effect relies on (critical rate and increase, integer value,
// hidden visual), so nothing an earlier use left there carries over; and the small
// helpers these ultras share.

#include <cstdint>
#include <vector>

#include "battle/BattleEffectApplier.h"
#include "battle/BattleEffectSpan.h"
#include "battle/BattleModeBase.h"
#include "battle/BattleStatics.h"
#include "battle/abilities/KeptList.h"
#include "battle/abilities/PassiveEffect.h"
#include "battle/pawn/BattlePawn.h"
#include "battle/presentation/VisualEffectHandler.h"
#include "core/MathU.h"
#include "platform/Animator.h"
#include "platform/GameObject.h"
#include "platform/Ref.h"
#include "platform/Transform.h"
#include "tables/BattleEffectType.h"

struct AbilityUltraSupportApplier {
  BattleEffectType type = BattleEffectType::Nothing;
  BattleEffectSpan span = BattleEffectSpan::Instantaneous;
  float duration = 0.0f;
  float value = 0.0f;
  bool record = true;  // kept for replays
  float criticalRate = 0.0f;
  float criticalIncrease = 0.0f;
  int32_t valueInt = 0;
  bool noVisualEffect = false;
  bool purgeable = false;  // a purge or expel may remove it; the holder's amplifier scales it

  bool stackValue = false;  // a renewed effect of the same ultra also merges its value

  // The effect from the caster's ultra on the target; the effect the target holds for
  // it, none when refused.
  BattlePawn::EffectHandle Place(BattleAbility* ultra, BattlePawn& caster, BattlePawn& target) const {
    DataStructure::BattleEffectApplier& applier =
        PassiveEffect::Fill(*ultra, caster, target, type, span, value, purgeable);
    applier.mDuration = duration;
    applier.mInputValueInt = valueInt;
    applier.mCriticalRate = criticalRate;
    applier.mCriticalIncreaseRate = criticalIncrease;
    applier.mNoVisualEffect = noVisualEffect;
    applier.mStackValueWhenTimeSpanExtended = stackValue;
    return target.ApplyBattleEffect(applier, record, false);
  }
  // Whether the target took it.
  bool ApplyTo(BattleAbility& ultra, BattlePawn& caster, BattlePawn& target) const {
    return static_cast<bool>(Place(&ultra, caster, target));
  }
  // A timed effect that replays do not record.
  static AbilityUltraSupportApplier Timed(BattleEffectType type, float duration, float value, bool purgeable) {
    AbilityUltraSupportApplier effect{type, BattleEffectSpan::Timed, duration, value, false};
    effect.purgeable = purgeable;
    return effect;
  }
  // A heal of the value that may turn critical as the caster's attacks do.
  static AbilityUltraSupportApplier CasterHeal(const BattlePawn& caster, float value) {
    AbilityUltraSupportApplier heal{BattleEffectType::Heal, BattleEffectSpan::Instantaneous, 0.0f, value};
    heal.criticalRate = caster.attributes().mCriticalRate;
    heal.criticalIncrease = caster.attributes().mCriticalDamageRate;
    return heal;
  }

  // A list of units as handles, so an effect or a blow that removes a unit further
  // down the list leaves no dangling pointer.
  static KeptList<Ref<BattlePawn>> Handles(const BattlePawn::PawnList& list) { return {list.begin(), list.end()}; }
  // One draw of the seeded sequence between the unit's minimum and maximum attack.
  static float AttackDraw(const BattlePawn& caster) {
    return MathU::RangeRandomSeq(caster.attributes().mMinAttack, caster.attributes().mMaxAttack);
  }
  // The effect at the socket's position and rotation (the unit's own without a socket),
  // destroyed after `life` seconds.
  static GameObject* EffectAtSocketPose(const std::shared_ptr<ABM::Request>& request, GameObject* socket,
                                        const BattlePawn& pawn, float life) {
    const glm::vec3 position = socket ? socket->transform().position() : pawn.position();
    const glm::quat rotation = socket ? socket->transform().rotation() : pawn.gameObject().transform().rotation();
    return BattleAbility::PlayEffectAtPosition(request, position, rotation, true, life);
  }
  // The battle's elapsed time, 0 without a battle.
  static float BattleTime() {
    const BattleModeBase* mode = BattleStatics::battleMode();
    return mode ? mode->elapsedTime() : 0.0f;
  }
  // A lasting effect stops emitting and goes `delay` seconds later; the handle is cleared.
  static void FadeAura(Ref<VisualEffectHandler>& aura, float delay) {
    if (VisualEffectHandler* shown = aura.Get()) shown->PauseDispose(delay);
    aura = nullptr;
  }
  // The animator of a shown effect, searched from its root.
  static Ref<Animator> AnimatorOf(GameObject* effect) {
    return effect ? Ref<Animator>(effect->GetComponentInChildren<Animator>(true)) : Ref<Animator>();
  }
  // A shown effect with an animator leaves: "TransitionOut", its object destroyed 2 s
  // later, the handle cleared.
  static void FadeOut(Ref<Animator>& animator) {
    Animator* shown = animator.Get();
    animator = nullptr;
    if (!shown) return;
    shown->SetTrigger("TransitionOut");
    Object::Destroy(&shown->gameObject(), 2.0f);
  }
};
