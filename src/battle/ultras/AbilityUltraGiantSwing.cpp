/*
 * Sweeps a cone in two stages: the trigger collects the enemies inside it, and a timer damages
 * them later. Begin must run first, since both the effects and the cone test use the direction it
 * stores. The caught list carries the result from the trigger to the damage step as handles, which
 * are looked up again there because a pawn can die in between.
 */
#include "battle/ultras/AbilityUltraGiantSwing.h"

#include <cmath>

#include <glm/geometric.hpp>

#include "battle/BattleDamage.h"
#include "battle/BattleDamageCalc.h"
#include "battle/BattleEffect.h"
#include "battle/pawn/BattlePawn.h"
#include "platform/GameObject.h"
#include "platform/Transform.h"

AbilityUltraGiantSwing::AbilityUltraGiantSwing()
    : AbilityUltra({0.2f, 1.0f, 0.8f, true}), mRadius(AddParam("radius")), mAttackRatio(AddParam("atk")) {}

// A radius of 10 gives a range of 7, so a target that steps back a little after the decision is
// still within reach.
float AbilityUltraGiantSwing::maxRange() const { return mRadius.Evaluate(this) - kRangeMargin; }

void AbilityUltraGiantSwing::SerializeLine(std::string_view key, const std::vector<std::string_view>& fields) {
  if (key == "angle") {
    // Stores the cosine of half the opening so the trigger can compare it with a dot product. The
    // last factor turns degrees into radians: an angle of 90 gives cos 45, about 0.707, and a
    // wider cone gives a smaller value.
    mDotAngle = std::cos(NumberField(key, fields, 0) * 0.5f * 0.017453292f);
  } else {
    AbilityUltra::SerializeLine(key, fields);
  }
}

void AbilityUltraGiantSwing::Warmup() {
  mWarningEffectAsset = PrepareEffect("E_GiantSwing_A");
  mSwingEffectAsset = PrepareEffect("E_GiantSwing_Multi");
  mHitEffectAsset = PrepareEffect("E_GiantSwing_Hit");
  mSfxAsset = PrepareSfx("SFX_GiantSwing");
}

void AbilityUltraGiantSwing::Begin() {
  const BattlePawn* aim = target();
  if (!mPawn || !aim) return;
  glm::vec3 flat = aim->position() - mPawn->position();
  // Height is dropped so the swing stays level when the target stands higher or lower.
  flat.y = 0.0f;
  const float length = glm::length(flat);
  // With the target on the caster's own spot there is no direction to take, and dividing by the
  // length would give no finite one, so the stored direction stays.
  if (length > 1e-6f) mDirection = flat / length;
}

void AbilityUltraGiantSwing::BeginEffectCycle() {
  auto swingEffect = [this](const std::shared_ptr<ABM::Request>& request) {
    if (!mPawn) return;
    const glm::vec3 at = PositionOf(ChestSocket(*mPawn), *mPawn);
    EffectAt(request, ChestSocket(*mPawn), *mPawn, LookFromTo(at, at + mDirection), 1.5f);
  };
  // Times count back from the trigger: the warning shows 0.6 s before it, the swing and its sound
  // 0.1 s before.
  SetupEventAt(0.6f, [this, swingEffect] { swingEffect(mWarningEffectAsset); });
  PlaySlowMotion();
  SetupEventAt(0.1f, [this, swingEffect] {
    swingEffect(mSwingEffectAsset);
    PlaySfx(mSfxAsset, 1.0f);
  });
}

void AbilityUltraGiantSwing::Trigger() {
  mCaughtEnemies.clear();
  if (!mPawn) return;
  const float radius = mRadius.Evaluate(this);
  const glm::vec3 from = mPawn->position();
  for (const Ref<BattlePawn>& handle : EnemyHandles()) {
    const BattlePawn* enemy = handle.Get();
    if (!enemy) continue;
    glm::vec3 offset = enemy->position() - from;
    const float reach = radius + ModelRadius(*enemy);
    const float squared = glm::dot(offset, offset);
    // Compares squares, so no root is needed for enemies out of reach. With radius 5 and a model
    // radius of 0.5 the limit is 30.25.
    if (squared > reach * reach) continue;
    // A pawn on the caster's own spot keeps a zero direction.
    if (squared > 0.0f) offset /= std::sqrt(squared);
    // Both vectors have length 1, so the product is the cosine of the angle between them. With an
    // opening of 90, an enemy 30 degrees aside gives 0.866 and is caught, one at 60 degrees gives
    // 0.5 and is not. The offset keeps its height, so a height difference moves the product toward
    // zero.
    if (glm::dot(offset, mDirection) < mDotAngle) continue;
    mCaughtEnemies.push_back(handle);
  }
  AddTimer(kDamageDelay, [this] { DamageStep(); });
}

void AbilityUltraGiantSwing::DamageStep() {
  if (!mPawn) return;
  const float multiplier = mAttackRatio.Evaluate(this);
  // The loop owns the list, so nothing a hit sets off can change it through the member. The clear
  // below is needed because a moved-from vector has no guaranteed content.
  const std::vector<Ref<BattlePawn>> caught = std::move(mCaughtEnemies);
  mCaughtEnemies.clear();
  for (const Ref<BattlePawn>& handle : caught) {
    BattlePawn* victim = handle.Get();
    if (!Lives(victim)) continue;
    DataStructure::BattleDamageCalc& calc = DamageCalc(*victim, multiplier);
    // Has to be set before DoDamage, which takes the calculation as it stands.
    calc.mContactDamage = true;
    mPawn->DoDamage(calc);
  }
}

void AbilityUltraGiantSwing::OnPostDealDamage(DataStructure::BattleDamage& damage) {
  const BattlePawn* victim = damage.mTarget;
  if (!victim) return;
  GameObject* chest = ChestSocket(*victim);
  // A pawn without a chest socket lends its own rotation instead.
  const glm::quat rotation = chest ? chest->transform().rotation() : victim->gameObject().transform().rotation();
  EffectAt(mHitEffectAsset, chest, *victim, rotation, 1.5f);
}

// True while no such effect is on the pawn or its value is below the caster's limit: at a limit of
// 3, a value of 2 passes and 3 does not. Without a caster there is no limit to ask for, and the
// answer is true.
bool AbilityUltraGiantSwing::CanStackFurtherOn(const BattlePawn& pawn) const {
  const DataStructure::BattleEffect* effect = pawn.GetMergeableBattleEffectOfType(BattleEffectType::AttackDown);
  if (!effect) return true;
  return !mPawn || effect->mInputValue < mPawn->StackLimitForBattleEffect(BattleEffectType::AttackDown);
}
