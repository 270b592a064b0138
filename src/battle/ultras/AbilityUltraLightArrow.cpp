/*
 * Trigger sets a count and a timer, and Tick turns them into arrows held in a fixed pool of slots,
 * where they age until they are ripe. Launching and creating are separate parts of Tick, so arrows
 * in orbit go on ripening and launching after the count has run out. Each launch frees its slot
 * and deals a hit, and effective hits come back through OnPostDealDamage into the list that
 * weakens later ones. During a replay Tick launches nothing; the recorded damage does, through
 * OnReplayDamage.
 */
#include "battle/ultras/AbilityUltraLightArrow.h"

#include <algorithm>
#include <cmath>

#include "battle/BattleDamage.h"
#include "battle/BattleHelper.h"
#include "battle/BattleStatics.h"
#include "battle/pawn/BattlePawn.h"
#include "battle/presentation/BattleSlowMotion.h"
#include "battle/presentation/PathRenderer.h"
#include "battle/presentation/VisualEffectHandler.h"
#include "platform/GameObject.h"
#include "platform/Transform.h"

namespace {
constexpr float kTwoPi = 6.28318530717958647692f;
}  // namespace

AbilityUltraLightArrow::AbilityUltraLightArrow()
    : mAttack(AddParam("atk")),
      mNumber(AddParam("number")),
      mInterval(AddParam("interval")),
      mDecay(AddParam("decay")),
      mOrbitLife(AddParam("orbit_life")) {}

void AbilityUltraLightArrow::SerializeLine(std::string_view key, const std::vector<std::string_view>& fields) {
  if (key == "range") {
    const float range = NumberField(key, fields, 0);
    // Kept squared, as the range query in Tick takes it; without a "range" line it stays 0.
    mMaxRangeSq = range * range;
  } else {
    AbilityUltra::SerializeLine(key, fields);
  }
}

void AbilityUltraLightArrow::Warmup() {
  mOrbitAsset = PrepareEffect("E_LightArrow_Orbit");
  mPathAsset = PrepareEffect("E_LightArrow_Path");
  mUndertoneAsset = PrepareEffect("E_LightArrow_Undertone");
  mSfxAsset = PrepareSfx("SFX_LightArrow");
}

void AbilityUltraLightArrow::OnInit() {
  AbilityUltra::OnInit();
  for (ArrowInstance& arrow : mArrows) arrow.mActive = false;
}

void AbilityUltraLightArrow::Trigger() {
  mInEffect = true;
  // A new cast starts its decay afresh but leaves the slots alone, so arrows still in orbit from
  // an earlier cast stay and count against the new list.
  mHitTargetList.clear();
  mCounter = RoundCount(mNumber.Evaluate(this));
  // At 0 the first arrow comes on the next tick with a positive timeslice, not after a full
  // interval.
  mTimer = 0.0f;
  if (!mPawn) return;
  PlayEffectAtTransform(mUndertoneAsset, ChestSocket(*mPawn), true, 3.0f);
  PauseUltraChargeFromCasting(static_cast<float>(mCounter) * mInterval.Evaluate(this));
}

float AbilityUltraLightArrow::GetDecayedRate(int32_t id) const {
  return DecayFor(mHitTargetList, id, mDecay.Evaluate(this));
}

void AbilityUltraLightArrow::Tick(float timeslice) {
  AbilityUltra::Tick(timeslice);
  mTickRests = false;  // the clock always runs
  mClock += timeslice;
  if (!mPawn) return;
  const float now = mClock;
  const bool anyActive = std::any_of(mArrows.begin(), mArrows.end(), [](const auto& a) { return a.mActive; });
  if (anyActive && !BattleStatics::isReplaying()) {
    BattleStatics::PawnList inRange;
    // The list is just a gate: an arrow may launch while it is not empty, but PickStrikeTarget
    // chooses the target without it.
    BattleStatics::GetListOfInRangePawnNotInTeam(mPawn->team(), mPawn->position(), mMaxRangeSq, inRange, true);
    for (ArrowInstance& arrow : mArrows) {
      if (!arrow.mActive) continue;
      BattlePawn* aim = nullptr;
      // DispatchTowards moves mLastArrowDispatchTime up to the current clock, so once one arrow
      // has gone, the others fail this test for the rest of the tick and the next 0.3 s.
      if (arrow.mTimer >= arrow.mStartLifetime && now > mLastArrowDispatchTime + minDispatchInterval &&
          !inRange.empty()) {
        aim = PickStrikeTarget();
      }
      if (aim) {
        DispatchTowards(arrow, *aim);
        PlayPathEffect(*aim);
      } else {
        arrow.mTimer += timeslice;
      }
    }
  }
  if (!mInEffect) return;
  mTimer -= timeslice;
  if (mTimer >= 0.0f) return;
  mTimer = mInterval.Evaluate(this);
  // The count drops before CreateArrow reads it: with 4 arrows the angles are 3, 2, 1 and 0
  // quarters of a turn. The last arrow is still made although mInEffect is already false.
  if (--mCounter <= 0) mInEffect = false;
  CreateArrow();
}

void AbilityUltraLightArrow::CreateArrow() {
  const auto free = std::find_if(mArrows.begin(), mArrows.end(), [](const auto& a) { return !a.mActive; });
  // With all 16 slots taken this arrow is lost, not put off, as the count has already dropped.
  if (free == mArrows.end()) return;
  ArrowInstance& arrow = *free;
  arrow.mActive = true;
  arrow.mStartLifetime = mOrbitLife.Evaluate(this);
  arrow.mTimer = 0.0f;
  // With no arrow count the angle is 0 rather than a division by zero.
  const float number = mNumber.Evaluate(this);
  arrow.mCirculateAngle = number != 0.0f ? static_cast<float>(mCounter) / number * kTwoPi : 0.0f;
  if (!std::isfinite(arrow.mCirculateAngle)) arrow.mCirculateAngle = 0.0f;
  arrow.mCirculating = true;
  arrow.mStartPosition =
      PositionOf(ChestSocket(*mPawn), *mPawn) +
      mOrbitRadius * glm::vec3(std::cos(arrow.mCirculateAngle), 0.0f, std::sin(arrow.mCirculateAngle));
  GameObject& caster = mPawn->gameObject();
  VisualEffectHandler* orbit = PlayEffectAttachedToTransformWithHandler(mOrbitAsset, &caster);
  if (orbit) orbit->gameObject().transform().SetPosition(arrow.mStartPosition);
  arrow.mOrbitEffectRoot = orbit;
}

void AbilityUltraLightArrow::DispatchTowards(ArrowInstance& arrow, BattlePawn& target) {
  mLastArrowDispatchTime = mClock;
  arrow.mActive = false;
  if (VisualEffectHandler* orbit = arrow.mOrbitEffectRoot.Get()) orbit->PauseDispose(1.0f);
  arrow.mOrbitEffectRoot = nullptr;
  if (!mPawn) return;
  // The rate is worked out before the hit is dealt, so a hit does not weaken itself.
  Hit(target, mAttack.Evaluate(this) * GetDecayedRate(target.battleInfo().mID), false, true);
  PlaySfx(mSfxAsset, 0.4f);
  if (mPawn->team() == 1) AddTimer(0.1f, [] { BattleSlowMotion::Begin(1.2f, 0.6f); });
}

void AbilityUltraLightArrow::PlayPathEffect(const BattlePawn& target) {
  if (!mPawn) return;
  const glm::vec3 from = PositionOf(ChestSocket(*mPawn), *mPawn);
  const glm::vec3 to = PositionOf(ChestSocket(target), target);
  for (int i = 0; i < 3; ++i) {
    GameObject* path = PlayEffectAtPosition(mPathAsset, to, LookFromTo(from, to), true, 1.5f);
    if (PathRenderer* renderer = path ? path->GetComponent<PathRenderer>() : nullptr) renderer->Setup(from, to);
  }
}

void AbilityUltraLightArrow::OnPostDealDamage(DataStructure::BattleDamage& damage) {
  RecordEffectiveHit(damage, mHitTargetList);
}

void AbilityUltraLightArrow::OnReplayDamage(DataStructure::BattleDamage& damage) {
  if (!damage.mTarget) return;
  for (ArrowInstance& arrow : mArrows) {
    if (!arrow.mActive) continue;
    // One recorded damage uses up one arrow, the first active one, whatever its age.
    DispatchTowards(arrow, *damage.mTarget);
    return;
  }
}

void AbilityUltraLightArrow::ClearVisualEffects() {
  // Just the visuals go; the arrows stay active and can still launch.
  for (ArrowInstance& arrow : mArrows) {
    if (VisualEffectHandler* orbit = arrow.mOrbitEffectRoot.Get()) orbit->PauseDispose(1.0f);
    arrow.mOrbitEffectRoot = nullptr;
  }
}
