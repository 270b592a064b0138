/*
 * Delivers a single blow, at the trigger in melee or on an arrow's arrival with a bow. OnInit
 * settles the mode, which then decides the camera work, the path through Trigger and the contact
 * flag of the damage. Both paths end in OnHit, so the low-health test uses the hit points at
 * impact, not at launch. For arrows, Trigger stores the arrow and its victim in mFlights, and
 * Landed looks the pair up and frees the place.
 */
#include "battle/ultras/AbilityUltraBlitz.h"

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "battle/BattleDamage.h"
#include "battle/BattleDamageCalc.h"
#include "battle/abilities/ProjectileWithPull.h"
#include "battle/pawn/BattlePawn.h"
#include "battle/presentation/PawnModelLayout.h"
#include "core/ExtensionFunctions.h"
#include "platform/GameObject.h"
#include "platform/Transform.h"
#include "tables/WeaponType.h"

namespace {
glm::vec3 Normalised(const glm::vec3& v) {
  const float length = glm::length(v);
  // Near-zero vectors become the zero vector instead of being divided by almost nothing.
  return length > 1e-6f ? v / length : glm::vec3(0.0f);
}
}  // namespace

AbilityUltraBlitz::AbilityUltraBlitz() : mAttackRatio(AddParam("atk")) {}

void AbilityUltraBlitz::SerializeLine(std::string_view key, const std::vector<std::string_view>& fields) {
  if (key == "projectile") {
    // Both fields are read before either member is written, so an exception from a bad field
    // leaves the old pair intact.
    const float dispatch = NumberField(key, fields, 0);
    const float pull = NumberField(key, fields, 1);
    mDispatchSpeed = dispatch;
    mPull = pull;
  } else {
    AbilityUltra::SerializeLine(key, fields);
  }
}

void AbilityUltraBlitz::Warmup() {
  mGatherEffectAsset = PrepareEffect("E_Blitz_Prepare");
  mCameraActionEffectAsset = PrepareEffect("E_Blitz_Camera_Action");
  mEffectAsset = PrepareEffect("E_Blitz_Arrow_Trail");
  mHitEffectAsset = PrepareEffect("E_Blitz_Blade");
  mSfxAsset = PrepareSfx("SFX_Blitz");
}

void AbilityUltraBlitz::OnInit() {
  AbilityUltra::OnInit();
  mUsingBowAndArrow = mPawn && mPawn->weaponSubType() == static_cast<int32_t>(WeaponType::Bow);
}

void AbilityUltraBlitz::BeginEffectCycle() {
  SetupEventAt(0.58f, [this] {
    if (mPawn) PlayEffectAtTransform(mGatherEffectAsset, ChestSocket(*mPawn), true, 1.5f);
  });
  if (mUsingBowAndArrow) {
    SetupEventAt(0.5f, [this] {
      // The target is looked up when the event runs, not when it is scheduled, so it may have
      // changed or died by then.
      const BattlePawn* victim = target();
      if (!mPawn || !Lives(victim)) return;
      const glm::vec3 from = PositionOf(ChestSocket(*mPawn), *mPawn);
      const glm::vec3 along = Normalised(victim->position() - from);
      PlayEffectAtPosition(mCameraActionEffectAsset, from, LookFromTo(from, from + along), true, 1.5f);
    });
    PlaySlowMotion({0.05f, 1.0f, 0.3f, true});
  } else {
    PlaySlowMotion({0.15f, 1.0f, 0.3f, false});
  }
}

void AbilityUltraBlitz::Trigger() {
  if (!mPawn) return;
  if (!mUsingBowAndArrow) {
    // The target may be null here; OnHit makes the check for both paths.
    OnHit(nullptr, target());
    return;
  }
  BattlePawn* victim = target();
  if (!Lives(victim)) return;
  const PawnModelLayout* model = mPawn->modelLayout();
  GameObject* spell = model ? model->spellSocket() : nullptr;
  const glm::vec3 chest = PositionOf(ChestSocket(*mPawn), *mPawn);
  // The direction is measured from the chest although the arrow starts at the spell socket, so its
  // first heading runs parallel to the line from chest to target.
  const glm::vec3 along = Normalised(victim->position() - chest);
  const glm::vec3 start = PositionOf(spell, *mPawn);
  GameObject* arrow = PlayEffectAtPosition(mEffectAsset, start, LookFromTo(start, start + along), false, 0.0f);
  if (!arrow) return;
  auto* projectile = ExtensionFunctions::AddMissingComponent<ProjectileWithPull>(arrow);
  if (!projectile) return;
  // The default dispatch speed of 10 gives a minimum of 0.3 * 10 = 3.
  projectile->SetParameters(mDispatchSpeed, kMinSpeedShare * mDispatchSpeed, mPull);
  for (Flight& flight : mFlights) {
    // A place is free when its arrow handle yields null, as it does after Landed resets it.
    if (flight.arrow.Get()) continue;
    // Filled before Setup, so the pair is already there whenever Landed is called.
    flight = {arrow, victim};
    projectile->Setup(&victim->gameObject(), weakSelf().lock(), &Landed);
    return;
  }
  // Every place holds an arrow in flight: this one carries its victim itself.
  std::weak_ptr<AbilityUltra*> self = weakSelf();
  projectile->Setup(&victim->gameObject(), [self, aim = Ref<BattlePawn>(victim)](GameObject* object, const glm::vec3&) {
    // The weak handle tells whether the ultra still exists; without it the arrow is only disposed
    // of and no blow lands.
    if (const auto alive = self.lock()) {
      static_cast<AbilityUltraBlitz*>(*alive)->OnHit(object, aim.Get());
    } else {
      Object::Destroy(object, 1.0f);
    }
  });
}

void AbilityUltraBlitz::Landed(AbilityUltra** self, GameObject* arrow, const glm::vec3&) {
  if (!self) {
    Object::Destroy(arrow, 1.0f);
    return;
  }
  auto* blitz = static_cast<AbilityUltraBlitz*>(*self);
  BattlePawn* victim = nullptr;
  for (Flight& flight : blitz->mFlights) {
    // Several arrows can fly at once, so the arrow object itself is the key. If no place matches,
    // the victim stays null and OnHit merely removes the arrow.
    if (flight.arrow.Get() != arrow) continue;
    victim = flight.aim.Get();
    flight = {};
    break;
  }
  blitz->OnHit(arrow, victim);
}

void AbilityUltraBlitz::OnHit(GameObject* projectile, BattlePawn* victim) {
  if (projectile) Object::Destroy(projectile, 1.0f);
  if (!mPawn || !Lives(victim)) return;
  const float attack = mAttackRatio.Evaluate(this);
  const float share = victim->hitpoints() / victim->attributes().mMaxHitpoints;
  // Strictly below half: 499 of 1000 hit points is low, 500 is not.
  const bool low = share < kLowHealthShare;
  DataStructure::BattleDamageCalc& calc = DamageCalc(*victim, 1.0f);
  calc.mContactDamage = !mUsingBowAndArrow;
  calc.mType |= DamageType::Fixed;
  // Builds on the minimum attack that DamageCalc filled in: a ratio of 1.5 and a minimum of 100
  // give 150, or 300 on a low target. The maximum is set to match, so there is no spread.
  calc.mMinAttack = (low ? 2.0f * attack : attack) * calc.mMinAttack;
  calc.mMaxAttack = calc.mMinAttack;
  mPawn->DoDamage(calc);
  // Uses the state from before the damage: a blow that takes the target from 60% to 40% adds no
  // stun.
  if (low) ApplyEffect(*victim, BattleEffectType::Stun, BattleEffectSpan::ControlledByScript, 0.0f, 0.0f, true, false);
}

bool AbilityUltraBlitz::PlaySpecificHitEffect(DataStructure::BattleDamage& damage) {
  // False tells the caller that nothing was played, here because the asset is absent or still
  // loading.
  if (!mHitEffectAsset || !mHitEffectAsset->finished()) return false;
  const BattlePawn* victim = damage.mTarget;
  if (!victim) return false;
  const BattlePawn* attacker = damage.mInstigator;
  const glm::vec3 from = victim->position();
  const glm::vec3 back = Normalised((attacker ? attacker->position() : from) - from);
  const glm::vec3 up(0.0f, 1.0f, 0.0f);
  GameObject* chest = ChestSocket(*victim);
  const glm::vec3 at = PositionOf(chest, *victim);
  // Three blades fan out around the vertical axis, one toward the attacker and one 30 degrees to
  // either side.
  for (const float degrees : {0.0f, 30.0f, -30.0f}) {
    const glm::vec3 direction = glm::angleAxis(glm::radians(degrees), up) * back;
    PlayEffectAtPosition(mHitEffectAsset, at, LookFromTo(at, at + direction), true, 1.5f);
  }
  PlaySfx(mSfxAsset, 1.0f);
  return true;
}
