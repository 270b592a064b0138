/*
 * Sends a heal from the unit to its target, by orb or directly. The begin event puts an orb in
 * `mEffect`, the trigger moves it into `mDispatchedOrbs` together with its receiver, and its
 * arrival looks that entry up, removes it and applies the heal. The entry is what entitles an orb
 * to heal: once the list is cleared, later arrivals change nothing. Initialization must come
 * first, since it sets the clips and the heal scale.
 */
#include "battle/abilities/AbilityAutoHeal.h"

#include <algorithm>

#include "battle/BattleEffectApplier.h"
#include "battle/BattleStatics.h"
#include "battle/abilities/AbilityAutoAttack.h"
#include "battle/abilities/AutoAct.h"
#include "battle/abilities/PassiveEffect.h"
#include "battle/abilities/Projectile.h"
#include "battle/pawn/BattlePawn.h"
#include "battle/presentation/PawnModelLayout.h"
#include "battle/presentation/VisualEffectHandler.h"
#include "core/ExtensionFunctions.h"
#include "core/MathU.h"
#include "platform/GameObject.h"
#include "platform/Random.h"
#include "platform/TemplateAsset.h"
#include "tables/PawnTable.h"

AbilityAutoHeal::AbilityAutoHeal()
    : mSuperCharge(AddParam("super_charge")),
      mHeal(AddParam("heal")),
      mSelf(std::make_shared<AbilityAutoHeal*>(this)) {}

AbilityAutoHeal::~AbilityAutoHeal() = default;

void AbilityAutoHeal::Warmup() {
  BattleAbility::Warmup();
  // OnInit calls this too, so a repeated call keeps the request already made.
  if (!mTrailEffectAsset) mTrailEffectAsset = ABM::Prepare<TemplateAsset>("effects", "E_HealingOrb");
}

void AbilityAutoHeal::OnInit() {
  if (!mPawn) return;
  mClips = AbilityAutoAttack::AttackClips(*mPawn);
  Warmup();
  mHealScale = 1.0f;
  const auto& attributes = mPawn->attributes();
  // Scales down an attack above 7.5% of the hit points: with 1000 hit points and attack 300 the
  // scale is 75 / 300 = 0.25, with attack 50 it stays at 1. The test for a positive attack also
  // rules out a division by zero.
  if (mPawn->isPvEPawn() && attributes.mMaxAttack > 0.0f)
    mHealScale = std::min(1.0f, attributes.mMaxHitpoints * pvEHealLimiterToMaxHp / attributes.mMaxAttack);
}

void AbilityAutoHeal::OnActivate() {
  mActEnded = false;
  if (mClips.empty()) {
    // Nothing to play: the heal goes straight to the target and the act is over.
    OnShouldApplyHeal(nullptr);
    mActEnded = true;
    return;
  }
  // The clip is only seen: a replay leaves the battle's sequence alone.
  const auto clips = static_cast<int32_t>(mClips.size());
  // No weights are kept here, so unlike in the attacks' draw a clip may come twice in a row.
  const int32_t index = BattleStatics::isReplaying() ? Random::Range(0, clips) : MathU::RangeRandomSeq(0, clips);
  const PawnTable::Data* row = mPawn->heroData();
  // A missing row or an interval of 0 or less gives 1.
  const float interval = row && row->mAtkBaseInterval > 0.0f ? row->mAtkBaseInterval : 1.0f;
  AutoAct::Play(*mPawn,
                mClips[static_cast<size_t>(std::clamp<int32_t>(index, 0, static_cast<int32_t>(mClips.size()) - 1))],
                interval);
  AutoAct::Subscribe(
      *mPawn, this, [this] { OnGather(); }, [this] { OnUnleash(); }, [this] { OnActEnd(); });
}

void AbilityAutoHeal::OnGather() {
  PawnModelLayout* model = mPawn ? mPawn->modelLayout() : nullptr;
  if (!model) return;
  mEffect = PlayEffectAttachedToTransformWithHandler(mTrailEffectAsset, model->spellSocket());
}

void AbilityAutoHeal::OnUnleash() {
  VisualEffectHandler* orb = mEffect.Get();
  // Cleared before the orb is sent, so OnDeactivate cannot fade an orb already in flight.
  mEffect = nullptr;
  if (!orb) return;
  BattlePawn* receiver = target();
  if (!receiver || !receiver->alive()) {
    orb->PauseDispose(0.5f);
    return;
  }
  GameObject* object = &orb->gameObject();
  DetachFromTransform(*object);
  auto* projectile = ExtensionFunctions::AddMissingComponent<Projectile>(object);
  if (!projectile) return;
  projectile->SetMaxSpeed(orbMaxSpeed);
  PawnModelLayout* model = receiver->modelLayout();
  GameObject* goal = model && model->chestSocket() ? model->chestSocket() : &receiver->gameObject();
  projectile->Setup(
      goal, mSelf, +[](AbilityAutoHeal** alive, GameObject* arrived, const glm::vec3&) {
        if (alive) (*alive)->OnShouldApplyHeal(arrived);
      });
  // The receiver is noted at release, so the heal reaches the pawn the orb flew to even when the
  // target has changed by then.
  mDispatchedOrbs.emplace_back(object, receiver);
}

void AbilityAutoHeal::OnShouldApplyHeal(GameObject* orb) {
  if (!orb) {
    BattlePawn* receiver = target();
    if (mPawn && receiver && receiver->alive()) ApplyHeal(*receiver);
    return;
  }
  if (auto* handler = orb->GetComponent<VisualEffectHandler>()) handler->PauseDispose(0.5f);
  const auto it = std::find_if(mDispatchedOrbs.begin(), mDispatchedOrbs.end(),
                               [orb](const auto& entry) { return entry.first.Get() == orb; });
  if (it == mDispatchedOrbs.end()) return;
  // Copied out before the erase, which invalidates `it`. The entry goes before the heal is
  // applied, so one orb heals at most once.
  BattlePawn* receiver = it->second.Get();
  mDispatchedOrbs.erase(it);
  if (mPawn && receiver && receiver->alive()) ApplyHeal(*receiver);
}

// Callers have checked `mPawn`. With multiplier 1, a draw of 50 and a scale of 0.25 the amount is
// 12.5.
void AbilityAutoHeal::ApplyHeal(BattlePawn& receiver) {
  const auto& attributes = mPawn->attributes();
  // A replay takes its heals from the recording: the amount is not drawn again.
  const float amount = BattleStatics::isReplaying()
                           ? 0.0f
                           : AbilityAutoAttack::SkillMultiplier(*mPawn) *
                                 MathU::RangeRandomSeq(attributes.mMinAttack, attributes.mMaxAttack) * mHealScale;
  DataStructure::BattleEffectApplier& ap = PassiveEffect::Fill(*this, *mPawn, receiver, BattleEffectType::Heal,
                                                               BattleEffectSpan::Instantaneous, amount, false);
  ap.mDuration = 0;
  ap.mInputValueInt = 0;
  ap.mCriticalRate = attributes.mCriticalRate;
  ap.mCriticalIncreaseRate = attributes.mCriticalDamageRate;
  (void)receiver.ApplyBattleEffect(ap, true, false);
  // The charge comes with every heal sent, blocked or onto a full target.
  if (const PawnTable::Data* row = mPawn->heroData()) mPawn->GainUltraCharge(row->mUltraGainPerAtk, true, false);
}

void AbilityAutoHeal::OnDeactivate(bool /*abort*/) {
  if (mPawn) AutoAct::Unsubscribe(*mPawn, this);
  // Touches just the orb still at the socket; those in flight keep their entries.
  if (VisualEffectHandler* orb = mEffect.Get()) orb->PauseDispose(0.5f);
  mEffect = nullptr;
}

void AbilityAutoHeal::OnRelease() {
  if (mPawn) AutoAct::Unsubscribe(*mPawn, this);
  for (const auto& [orb, receiver] : mDispatchedOrbs) {
    GameObject* object = orb.Get();
    if (!object) continue;
    if (auto* handler = object->GetComponent<VisualEffectHandler>()) {
      handler->PauseDispose(0.5f);
    } else {
      // Without a handler there is nothing to fade the object, so it goes at once.
      GameObject::Destroy(object);
    }
    // The orb flies on while it fades; its arrival finds no entry and heals no one.
  }
  mDispatchedOrbs.clear();
}
