/*
 * Delayed strikes, blasts and heals that follow a unit's hits or its death. An event hook filters
 * the damage and, for some abilities, draws against a chance; it then schedules a delayed event or
 * launches a projectile whose arrival does the work. Since units can die or vanish in between, the
 * later step checks its pawns again before acting. Damage goes through a shared calculation object
 * that is filled right before DoDamage, and visuals are optional throughout the damage abilities,
 * while the healing orb needs its visual to exist.
 */
#include "battle/abilities/AbilityFollowUpStrike.h"

#include <algorithm>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/gtx/quaternion.hpp>

#include "battle/BattleDamage.h"
#include "battle/BattleDamageCalc.h"
#include "battle/BattleEffectApplier.h"
#include "battle/BattleHelper.h"
#include "battle/BattleStatics.h"
#include "battle/abilities/PassiveEffect.h"
#include "battle/abilities/Projectile.h"
#include "battle/pawn/BattlePawn.h"
#include "battle/presentation/PawnModelLayout.h"
#include "battle/presentation/VisualEffectHandler.h"
#include "core/EnumFlags.h"
#include "core/ExtensionFunctions.h"
#include "core/MathU.h"
#include "model/PawnView.h"
#include "platform/Log.h"
#include "platform/Template.h"
#include "platform/TemplateAsset.h"
#include "platform/TextParse.h"
#include "platform/Transform.h"

namespace {

// The quaternion constructor takes w first, so this is the identity rotation.
const glm::quat kStrikeNoRotation(1.0f, 0.0f, 0.0f, 0.0f);

// Null when the unit has no model or no chest socket, so callers need a fallback of their own.
GameObject* StrikeChestOf(const BattlePawn& pawn) {
  PawnModelLayout* model = pawn.modelLayout();
  return model ? model->chestSocket() : nullptr;
}

// Falls back to the pawn's own position when there is no ground socket, so the result is usable
// for placing an effect either way.
glm::vec3 GroundPositionOf(const BattlePawn& pawn) {
  PawnModelLayout* model = pawn.modelLayout();
  GameObject* ground = model ? model->groundSocket() : nullptr;
  return ground ? ground->transform().position() : pawn.position();
}

}  // namespace

// ---- 3012

AbilityMemento::AbilityMemento() : mRadius(AddParam("radius")), mDamageByLevel(AddParam("damage_by_level")) {}

void AbilityMemento::OnInit() { Log::Info("memento"); }

void AbilityMemento::OnSelfDeath(DataStructure::BattleDamage& /*damage*/) {
  if (!mPawn) return;
  // Place and radius are stored at death, so the later blast and its visual agree on them. The
  // damage itself is evaluated only when the blast goes off.
  mBlastPosition = mPawn->position();
  mBlastRadius = mRadius.Evaluate(this);
  SetupDelayedEvent(blastDelay, [this] { OnShouldApplyDamage(); });
  // The visual is separate from the damage event already scheduled: if the asset cannot be had,
  // only the picture is missing.
  if (const auto asset = ABM::TryLoad<TemplateAsset>("effects", "MementoBlast"); asset && asset->get()) {
    if (GameObject* blast = Instantiate(*asset->get(), mBlastPosition, kStrikeNoRotation)) {
      // Twice the radius is the diameter, so a radius of 3 scales the object to 6 and a model one
      // unit wide would just span the blast.
      blast->transform().SetLocalScale(glm::vec3(2.0f * mBlastRadius));
      Object::Destroy(blast, 0.5f);
    }
  }
}

void AbilityMemento::OnShouldApplyDamage() {
  if (!mPawn) return;
  // A unit without a wrapper counts as level 0 and so deals 0. With 20 per level, level 5 gives
  // 100.
  const float level = mPawn->wrapper() ? static_cast<float>(mPawn->wrapper()->level()) : 0.0f;
  const float damage = mDamageByLevel.Evaluate(this) * level;
  Log::Info("Memento damage = {0}", damage);
  std::vector<BattlePawnView*> enemies;
  BattleStatics::GetListOfPawnNotInTeam(mPawn->battleInfo().mTeam, enemies, true);
  for (BattlePawnView* view : enemies) {
    auto* enemy = dynamic_cast<BattlePawn*>(view);
    if (!enemy) continue;
    const glm::vec3 d = enemy->position() - mBlastPosition;
    // Squared distances avoid a square root, and the edge is included. With a radius of 3, an
    // offset of (2, 1, 2) gives 4 + 1 + 4 = 9, which is not above 9 and is hit. Height counts as
    // well, so the area is a sphere.
    if (!(d.x * d.x + d.y * d.y + d.z * d.z <= mBlastRadius * mBlastRadius)) continue;
    // The calculation object is shared, so it is fetched and filled anew for each enemy instead of
    // being carried over from the previous hit.
    DataStructure::BattleDamageCalc& calc = BattleStatics::GetReusableBattleDamageCalc(*mPawn, 1.0f);
    calc.mTarget = enemy;
    calc.mAbility = this;
    calc.mType = DamageType::Fixed;
    calc.mMinAttack = damage;
    calc.mMaxAttack = damage;
    mPawn->DoDamage(calc);
    Log::Info("Memento hit");
  }
}

// ---- 3021

AbilityStonePillarOnHit::AbilityStonePillarOnHit()
    : mRates(AddParam("rates")), mAtk(AddParam("atk")), mDelay(AddParam("delay")) {}

void AbilityStonePillarOnHit::Warmup() {
  BattleAbility::Warmup();
  if (!mEffectAsset) mEffectAsset = ABM::Prepare<TemplateAsset>("effects", "E_Stone_Pillar");
}

void AbilityStonePillarOnHit::SerializeLine(std::string_view key, const std::vector<std::string_view>& fields) {
  // This key is a switch, not a formula, so it is handled here. A missing, unreadable, zero or
  // negative value turns magical damage off, and a later line replaces an earlier one.
  if (key == "magic") {
    int32_t value = 0;
    mDealMagicDamage = !fields.empty() && TextParse::TryParseInt32(fields.front(), value) && value > 0;
    return;
  }
  // Keys other than these three are ignored and do not reach the base class.
  if (key == "rates" || key == "atk" || key == "delay") BattleAbility::SerializeLine(key, fields);
}

void AbilityStonePillarOnHit::OnPostDealDamageOtherAbility(DataStructure::BattleDamage& damage) {
  // After a killing blow there is no living target left for a pillar.
  if (!BattleHelper::IsEffectiveDamage(damage) || damage.mIsFinalBlow || !damage.mTarget) return;
  if (!(MathU::UnitRandomSeq() < mRates.Evaluate(this))) return;
  // The target is kept in the ability, not in the event, and Trigger reads it only when it fires.
  // If another hit passes the draw during the delay, a pillar still waiting goes to that later
  // target.
  SetTarget(damage.mTarget);
  SetupDelayedEvent(mDelay.Evaluate(this), [this] { Trigger(); });
}

void AbilityStonePillarOnHit::Trigger() {
  BattlePawn* stored = target();
  // The target may have died or gone during the delay, in which case no pillar appears.
  if (!mPawn || !stored || !stored->alive()) return;
  // The attack share is evaluated when the pillar strikes, not when the triggering hit landed.
  DataStructure::BattleDamageCalc& calc = BattleStatics::GetReusableBattleDamageCalc(*mPawn, mAtk.Evaluate(this));
  calc.mTarget = stored;
  calc.mAbility = this;
  calc.mContactDamage = false;
  calc.mMagicDamage = mDealMagicDamage;
  mPawn->DoDamage(calc);
  (void)PlayEffectAtPosition(mEffectAsset, GroundPositionOf(*stored), kStrikeNoRotation, true, 2.0f);
}

// ---- 3022

AbilityHealWeakestAllyOnHit::AbilityHealWeakestAllyOnHit()
    : mRates(AddParam("rates")), mAtk(AddParam("atk")), mSelf(std::make_shared<AbilityHealWeakestAllyOnHit*>(this)) {}

void AbilityHealWeakestAllyOnHit::Warmup() {
  BattleAbility::Warmup();
  if (!mTrailEffectAsset) mTrailEffectAsset = ABM::Prepare<TemplateAsset>("effects", "E_HealingOrb");
}

void AbilityHealWeakestAllyOnHit::OnPostDealDamageOtherAbility(DataStructure::BattleDamage& damage) {
  if (!mPawn || !BattleHelper::IsEffectiveDamage(damage) || !damage.mTarget) return;
  if (!(MathU::UnitRandomSeq() < mRates.Evaluate(this))) return;
  BattlePawn* weakest = nullptr;
  // Starting above 1 lets an ally at full health be chosen too. The comparison is strict, so the
  // earliest wins a tie: shares of 0.8, 0.5 and 0.5 pick the second ally.
  float lowest = 1.1f;
  for (BattlePawn* ally : mPawn->allies()) {
    if (!ally || ally == mPawn) continue;
    const float maxHp = ally->attributes().mMaxHitpoints;
    // An ally with no maximum hit points counts as full, which also avoids dividing by zero.
    const float share = maxHp > 0.0f ? ally->hitpoints() / maxHp : 1.0f;
    if (share < lowest) {
      lowest = share;
      weakest = ally;
    }
  }
  if (!weakest) return;
  GameObject* from = StrikeChestOf(*damage.mTarget);
  const glm::vec3 position = from ? from->transform().position() : damage.mTarget->position();
  const glm::quat rotation = from ? from->transform().rotation() : kStrikeNoRotation;
  // Nothing while the orb's asset is still loading.
  VisualEffectHandler* orb = PlayEffectAtPositionWithHandler(mTrailEffectAsset, position, rotation);
  // Without an orb nothing is recorded, and this hit brings no heal.
  if (!orb) return;
  GameObject* object = &orb->gameObject();
  auto* projectile = ExtensionFunctions::AddMissingComponent<Projectile>(object);
  if (!projectile) return;
  GameObject* goal = StrikeChestOf(*weakest) ? StrikeChestOf(*weakest) : &weakest->gameObject();
  // The callback holds only a weak pointer. A strong copy would keep the shared pointer alive
  // after the ability is destroyed, and the check on arrival would then pass with a dangling
  // ability.
  std::weak_ptr<AbilityHealWeakestAllyOnHit*> self = mSelf;
  projectile->Setup(goal, [self](GameObject* arrived, const glm::vec3&) {
    if (const auto alive = self.lock()) (*alive)->OnShouldApplyHeal(arrived);
  });
  projectile->SetMaxSpeed(orbMaxSpeed);
  // The arrival callback gets just the object that arrived, so this pair is how the heal finds its
  // ally again.
  mDispatchedOrbs.emplace_back(object, weakest);
}

// Looks up the ally by the arriving orb and heals it if it still lives. The entry is removed
// whether or not a heal took place, and an orb with no entry is simply destroyed.
void AbilityHealWeakestAllyOnHit::OnShouldApplyHeal(GameObject* orb) {
  const auto entry = std::find_if(mDispatchedOrbs.begin(), mDispatchedOrbs.end(),
                                  [orb](const auto& pair) { return pair.first.Get() == orb; });
  if (entry != mDispatchedOrbs.end()) {
    BattlePawn* ally = entry->second.Get();
    if (mPawn && ally && ally->alive()) {
      const DataStructure::BattleAttributes& attributes = mPawn->attributes();
      // The heal is drawn on arrival: with attack from 80 to 120, a draw of 100 and an atk of 0.5
      // it is 50. The critical fields are zeroed after Fill and before applying, so that the heal
      // has no critical chance.
      DataStructure::BattleEffectApplier& ap = PassiveEffect::Fill(
          *this, *mPawn, *ally, BattleEffectType::Heal, BattleEffectSpan::Instantaneous,
          MathU::RangeRandomSeq(attributes.mMinAttack, attributes.mMaxAttack) * mAtk.Evaluate(this), false);
      ap.mCriticalRate = 0;
      ap.mCriticalIncreaseRate = 0;
      (void)ally->ApplyBattleEffect(ap, true, false);
    }
    mDispatchedOrbs.erase(entry);
  }
  if (orb) Object::Destroy(orb);
}

// ---- 3030

AbilityAddPhysicalDamageByWisdom::AbilityAddPhysicalDamageByWisdom()
    : mDelay(AddParam("delay")), mRate(AddParam("rate")) {}

void AbilityAddPhysicalDamageByWisdom::Warmup() {
  BattleAbility::Warmup();
  if (!mEffectAsset) mEffectAsset = ABM::Prepare<TemplateAsset>("effects", "E_Hit_Taken_BlueSpark");
}

void AbilityAddPhysicalDamageByWisdom::OnPostDealDamageOtherAbility(DataStructure::BattleDamage& damage) {
  if (!damage.mAbility || !damage.mAbility->isAuto() || !BattleHelper::IsEffectiveDamage(damage)) return;
  // The event carries its own reference to the target, so several delayed hits keep separate
  // targets. A reference is used instead of a plain pointer because the unit may be gone when the
  // delay ends.
  Ref<BattlePawn> target(damage.mTarget);
  SetupDelayedEvent(mDelay.Evaluate(this), [this, target] { OnShouldApplyDamage(target.Get()); });
}

void AbilityAddPhysicalDamageByWisdom::OnShouldApplyDamage(BattlePawn* target) {
  if (!mPawn || !target || !target->alive()) return;
  DataStructure::BattleDamageCalc& calc = BattleStatics::GetReusableBattleDamageCalc(*mPawn, mRate.Evaluate(this));
  calc.mTarget = target;
  calc.mAbility = this;
  // The extra hit cannot be dodged, blocked or turned critical. It is dealt as magical damage,
  // whatever the class name suggests.
  calc.mType = DamageType::Undodgeable | DamageType::Unblockable | DamageType::CannotCrit | DamageType::Insignificant;
  calc.mMagicDamage = true;
  calc.mContactDamage = false;
  mPawn->DoDamage(calc);
  GameObject* theirs = StrikeChestOf(*target);
  GameObject* ours = StrikeChestOf(*mPawn);
  // The spark stands on the target's ground position but is turned from the target's chest towards
  // this unit's chest, mapping the forward z axis onto that direction. If a socket is missing or
  // both chests coincide, it keeps no rotation, since a zero vector cannot be normalised.
  glm::quat rotation = kStrikeNoRotation;
  if (theirs && ours) {
    const glm::vec3 direction = ours->transform().position() - theirs->transform().position();
    if (glm::length(direction) > 0.0f) rotation = glm::rotation(glm::vec3(0.0f, 0.0f, 1.0f), glm::normalize(direction));
  }
  if (VisualEffectHandler* spark = PlayEffectAtPositionWithHandler(mEffectAsset, GroundPositionOf(*target), rotation))
    spark->Dispose(1.0f);
}

bool AbilityAddPhysicalDamageByWisdom::GetSpecialDamageNumberColor(TextGradient& gradient) const {
  // The 0 to 255 components are divided down to 0 to 1, giving a number that runs from strong blue
  // to pale blue.
  const glm::vec4 top = glm::vec4(0.0f, 118.0f, 222.0f, 255.0f) / 255.0f;
  const glm::vec4 bottom = glm::vec4(167.0f, 230.0f, 255.0f, 255.0f) / 255.0f;
  gradient = {top, top, bottom, bottom};
  return true;
}
