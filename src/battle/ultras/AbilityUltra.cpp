/*
 * Drives an ultra from the events of its act clip. OnInit picks the clips, OnActivate plays one
 * and subscribes, and the clip's timer, begin, trigger and end events then lead to
 * BeginEffectCycle, Prepare, Trigger and Closure. The timer event sets mSecondsToTrigger, which
 * Tick counts down and SetupEventAt uses to place effects ahead of the trigger. Comparing
 * mActivateCount with mTriggerCount tells whether an aborted cast had triggered, and so whether
 * its charge is given back. The remaining methods are helpers for concrete ultras: target choice,
 * damage, battle effects, delayed blows and effect placement.
 */
#include "battle/ultras/AbilityUltra.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>

#include <fmt/format.h>
#include <glm/geometric.hpp>

#include "battle/BattleDamage.h"
#include "battle/BattleDamageCalc.h"
#include "battle/BattleEffectApplier.h"
#include "battle/BattleHelper.h"
#include "battle/BattleStatics.h"
#include "battle/abilities/AutoAct.h"
#include "battle/abilities/PassiveEffect.h"
#include "battle/pawn/BattlePawn.h"
#include "battle/presentation/AnimationEventReceiver.h"
#include "battle/presentation/AnimationHolder.h"
#include "battle/presentation/BattlePawnVisualDirector.h"
#include "battle/presentation/BattleSlowMotion.h"
#include "battle/presentation/PawnModelLayout.h"
#include "core/MathU.h"
#include "core/TimerEvents.h"
#include "platform/AudioClip.h"
#include "platform/GameObject.h"
#include "platform/Random.h"
#include "platform/TemplateAsset.h"
#include "platform/Transform.h"

namespace {
// The key is made from the owner's address, so Subscribe and Unsubscribe arrive at the same key
// without storing it.
std::string KeyOf(const void* owner) { return AnimationEventReceiver::OwnerKey('U', owner); }
}  // namespace

AbilityUltra::AbilityUltra() : mLife(std::make_shared<AbilityUltra*>(this)) {}

AbilityUltra::AbilityUltra(const SlowMotion& slowMotion) : AbilityUltra() { mSlowMotion = slowMotion; }

// The event callbacks capture this, so they must leave the receiver before the object goes.
AbilityUltra::~AbilityUltra() {
  if (mPawn) Unsubscribe();
}

// ---- contract

void AbilityUltra::OnInit() {
  mClips.clear();
  const PawnModelLayout* model = mPawn ? mPawn->modelLayout() : nullptr;
  if (const AnimationHolder* holder = model ? model->animationHolder() : nullptr) {
    // Special attack clips come first and the normal attack clips are the fallback. Null entries
    // are erased before the empty test, so a list holding nothing but nulls also falls back.
    mClips = holder->GetSpecialAttackClip(model->weaponData(), model->hasShield());
    std::erase(mClips, nullptr);
    if (mClips.empty()) {
      mClips = holder->GetAttackClip(model->weaponData(), model->hasShield());
      std::erase(mClips, nullptr);
    }
  }
  Warmup();
}

bool AbilityUltra::CanActivate() const { return !mClips.empty() && BattleAbility::CanActivate(); }

void AbilityUltra::OnActivate() {
  if (!mPawn || mClips.empty()) {
    // Nothing to play: no event would ever come, so the act is over at once.
    mActEnded = true;
    return;
  }
  // The clip is only seen: a replay leaves the battle's sequence alone.
  const auto clips = static_cast<int32_t>(mClips.size());
  const int32_t index = BattleStatics::isReplaying() ? Random::Range(0, clips) : MathU::RangeRandomSeq(0, clips);
  AutoAct::Play(*mPawn, mClips[static_cast<size_t>(index)], std::numeric_limits<float>::max());
  Subscribe();
  mActEnded = false;
  mUltraTriggered = false;
  ++mActivateCount;
  // Without ability data the duration is 0, which starts no pause.
  PauseUltraChargeFromCasting(mData ? mData->mAnimClipDuration : 0.0f);
  Begin();
}

// The order matters. A cast that has triggered but not seen its end event is completed first, so
// Closure and UltraTriggerComplete still run; the refund of an aborted cast follows, and then the
// events are dropped. Delayed events are not cleared at once but after kClearDelayedEventsAfter,
// which leaves those already set up that long to fire.
void AbilityUltra::OnDeactivate(bool abort) {
  if (mUltraTriggered) OnActEnd();
  if (abort) Abort();
  if (mPawn) Unsubscribe();
  AddTimer(kClearDelayedEventsAfter, [this] { ClearDelayedEvent(); });
}

void AbilityUltra::OnRelease() {
  if (mPawn) Unsubscribe();
}

// The two countdowns are independent: the time to the trigger runs while the ability is active and
// goes below zero after the trigger, while the charge pause runs on after a deactivation until it
// expires and releases the pawn's charge.
void AbilityUltra::Tick(float timeslice) {
  if (mActivated) mSecondsToTrigger -= timeslice;
  if (mUltraChargePauseTimer > 0.0f) {
    mUltraChargePauseTimer -= timeslice;
    if (mUltraChargePauseTimer <= 0.0f && mPawn) mPawn->SetUltraChargePaused(false);
  }
  // Idle and without a pause to count down, the next calls do nothing: the activation
  // and a new pause wake the ability.
  mTickRests = !mActivated && !(mUltraChargePauseTimer > 0.0f);
}

// ---- casting pause and refund

void AbilityUltra::PauseUltraChargeFromCasting(float duration) {
  mUltraChargePauseTimer = duration;
  // Tick may be resting, and it is Tick that ends the pause when the time runs out. Without the
  // wake the charge could stay paused.
  WakeTick();
  if (duration > 0.0f && mPawn) mPawn->SetUltraChargePaused(true);
}

void AbilityUltra::ResumeUltraCharge() {
  mUltraChargePauseTimer = 0.0f;
  if (mPawn) mPawn->SetUltraChargePaused(false);
}

// Gives back the full charge requirement of one cast.
void AbilityUltra::CompensateUltraCharge() {
  if (mPawn && mData) mPawn->GainUltraCharge(mData->mSuperChargeRequirement, false, false);
}

void AbilityUltra::Abort() {
  // The counts differ between activation and trigger: on the third cast they are 3 and 2, so an
  // abort refunds. Once OnActTrigger has made both 3, the ultra counts as spent and nothing is
  // returned.
  if (mTriggerCount >= mActivateCount) return;
  OnAbort();
  ResumeUltraCharge();
  CompensateUltraCharge();
}

// Runs the callback the given number of seconds before the trigger. With 1.2 seconds left and a
// lead of 0.5 it is delayed by 0.7; with 0.3 left that moment has passed and it runs at once. The
// remaining time is valid only after the cast's timer event, so calls belong in BeginEffectCycle
// or later. An inactive ability drops the callback.
void AbilityUltra::SetupEventAt(float secondsToTrigger, DelayedEvent callback) {
  if (!mActivated || !callback) return;
  if (mSecondsToTrigger < secondsToTrigger) {
    callback();
    return;
  }
  SetupDelayedEvent(mSecondsToTrigger - secondsToTrigger, std::move(callback));
}

// ---- the act clip's events

void AbilityUltra::OnActBegin() { Prepare(); }

void AbilityUltra::OnActTimer(float time) {
  // Stored before BeginEffectCycle, because SetupEventAt calls made there measure from it.
  mSecondsToTrigger = time;
  BeginEffectCycle();
}

void AbilityUltra::OnActTrigger() {
  // Marks the cast as spent before the hooks run, so an abort from inside one of them refunds
  // nothing.
  mTriggerCount = mActivateCount;
  mPawn->UltraTrigger(*this);
  // Copies: a hook may change the caster's lists. Their buffers are reused from ultra
  // to ultra (a hook may trigger another ultra meanwhile, which takes buffers of its own).
  {
    KeptList<BattlePawn*> others(mPawn->enemies().begin(), mPawn->enemies().end());
    for (BattlePawn* enemy : others) enemy->UltraTriggerOthers(*this);
    others.items().assign(mPawn->teamList().begin(), mPawn->teamList().end());
    for (BattlePawn* member : others) member->UltraTriggerOthers(*this);
  }
  // The ultra's own effect comes after the hooks of the caster, the enemies and the team, so what
  // those hooks change is already in place.
  Trigger();
  mUltraTriggered = true;
  mPawn->ultraManuallyTriggered = false;
}

void AbilityUltra::OnActEnd() {
  Closure();
  mActEnded = true;
  // Cleared so that the OnDeactivate that follows a normal end does not run this method a second
  // time.
  mUltraTriggered = false;
  mPawn->UltraTriggerComplete(*this);
}

// Looked up anew on each call, and null when the pawn, its model or the receiver is absent;
// Subscribe and Unsubscribe then do nothing.
AnimationEventReceiver* AbilityUltra::Events() const {
  PawnModelLayout* model = mPawn ? mPawn->modelLayout() : nullptr;
  return model ? model->animationEvents() : nullptr;
}

void AbilityUltra::Subscribe() {
  AnimationEventReceiver* events = Events();
  if (!events) return;
  const std::string key = KeyOf(this);
  events->OnActTimer.Add({nullptr, key, [this](float time) { OnActTimer(time); }});
  events->OnActBegin.Add({nullptr, key, [this] { OnActBegin(); }});
  events->OnActTrigger.Add({nullptr, key, [this] { OnActTrigger(); }});
  events->OnActEnd.Add({nullptr, key, [this] { OnActEnd(); }});
}

void AbilityUltra::Unsubscribe() {
  AnimationEventReceiver* events = Events();
  if (!events) return;
  const std::string key = KeyOf(this);
  events->OnActTimer.Remove({nullptr, key, nullptr});
  // The entry carries no function, since the key alone identifies the subscription to remove.
  const AnimationEventReceiver::EventCallback plain{nullptr, key, nullptr};
  events->OnActBegin.Remove(plain);
  events->OnActTrigger.Remove(plain);
  events->OnActEnd.Remove(plain);
}

// ---- helpers of the ultra classes

bool AbilityUltra::Lives(const BattlePawn* pawn) { return pawn && pawn->alive(); }

// Returns a copy of the enemy list as handles, so that damage and its hooks may change the pawn's
// own list during a loop. A handle may come back null, and each caller in this class tests for
// that.
KeptList<Ref<BattlePawn>> AbilityUltra::EnemyHandles() const {
  if (!mPawn) return {};
  return {mPawn->enemies().begin(), mPawn->enemies().end()};
}

// The radius is inclusive and measured between pawn positions. Life is not tested, so a caller
// that needs living enemies has to filter the result.
std::vector<Ref<BattlePawn>> AbilityUltra::EnemiesAroundTarget(float radius) const {
  std::vector<Ref<BattlePawn>> around;
  const BattlePawn* centre = target();
  if (!mPawn || !centre) return around;
  const glm::vec3 at = centre->position();
  for (const Ref<BattlePawn>& handle : EnemyHandles()) {
    const BattlePawn* enemy = handle.Get();
    if (enemy && glm::distance(enemy->position(), at) <= radius) around.push_back(handle);
  }
  return around;
}

// Each earlier hit on the same id multiplies the rate once more. With a decay of 0.2, two entries
// for the id give 0.8 * 0.8 = 0.64, and no entry gives 1.
float AbilityUltra::DecayFor(const std::vector<int32_t>& hits, int32_t id, float decay) {
  float rate = 1.0f;
  for (const int32_t hit : hits) {
    if (hit == id) rate *= 1.0f - decay;
  }
  return rate;
}

void AbilityUltra::RecordEffectiveHit(const DataStructure::BattleDamage& damage, std::vector<int32_t>& hits) const {
  if (damage.mAbility == this && damage.mTarget && BattleHelper::IsEffectiveDamage(damage)) {
    // An id is added once per hit, repeats included, because DecayFor counts the repeats.
    hits.push_back(damage.mTarget->battleInfo().mID);
  }
}

void AbilityUltra::RiderOnEffectiveHit(const DataStructure::BattleDamage& damage, BattleEffectType type,
                                       float value) const {
  // The victim may have died from this very hit, so its life is tested again before the effect
  // goes on. The duration is 0 because the span is ControlledByScript.
  BattlePawn* victim = damage.mTarget;
  if (damage.mAbility != this || !Lives(victim) || !BattleHelper::IsEffectiveDamage(damage)) return;
  ApplyEffect(*victim, type, BattleEffectSpan::ControlledByScript, 0.0f, value, true, false);
}

// A taunt overrides the random choice as long as its pawn is alive and can be targeted; otherwise
// the pick falls through to the enemy list. The random pick takes a number from the battle's
// sequence, while a taunt or an empty list takes none, so changing the order of these tests
// changes later random results.
BattlePawn* AbilityUltra::PickStrikeTarget() const {
  if (!mPawn) return nullptr;
  if (const int32_t taunt = mPawn->attributes().mAggroOverride; taunt > 0) {
    auto* pawn = dynamic_cast<BattlePawn*>(BattleStatics::GetPawn(taunt));
    if (pawn && pawn->alive() && !pawn->attributes().mCannotBeTargeted) return pawn;
  }
  const auto& enemies = mPawn->enemies();
  if (enemies.empty()) return nullptr;
  const int32_t index = MathU::RangeRandomSeq(0, static_cast<int32_t>(enemies.size()));
  return enemies[static_cast<size_t>(std::clamp<int32_t>(index, 0, static_cast<int32_t>(enemies.size()) - 1))];
}

// Fills the shared reusable calculation, so the reference must be used up before the next one is
// requested. The const_cast is needed because the helpers are const while the calculation holds a
// mutable ability pointer.
DataStructure::BattleDamageCalc& AbilityUltra::DamageCalc(BattlePawn& target, float multiplier) const {
  DataStructure::BattleDamageCalc& calc = BattleStatics::GetReusableBattleDamageCalc(*mPawn, multiplier);
  calc.mTarget = &target;
  calc.mAbility = const_cast<AbilityUltra*>(this);
  return calc;
}

// The caller must have checked mPawn. The extra type bits are added to those already in the
// calculation and replace none.
void AbilityUltra::Hit(BattlePawn& target, float multiplier, bool contact, bool magic, DamageType extra) const {
  DataStructure::BattleDamageCalc& calc = DamageCalc(target, multiplier);
  calc.mContactDamage = contact;
  calc.mMagicDamage = magic;
  calc.mType |= extra;
  mPawn->DoDamage(calc);
}

void AbilityUltra::HitEnemiesNear(const glm::vec3& centre, float radius, Formula& ratio, bool forceMagic) const {
  if (!mPawn) return;
  for (const Ref<BattlePawn>& handle : EnemyHandles()) {
    BattlePawn* enemy = handle.Get();
    if (!enemy || glm::distance(enemy->position(), centre) > radius) continue;
    // The formula is evaluated anew for each enemy, and before the shared calculation is fetched,
    // since it is an argument of DamageCalc. Without forceMagic the contact and magic flags stay
    // as the calculation supplies them.
    DataStructure::BattleDamageCalc& calc = DamageCalc(*enemy, ratio.Evaluate(this));
    if (forceMagic) {
      calc.mMagicDamage = true;
      calc.mContactDamage = false;
    }
    mPawn->DoDamage(calc);
  }
}

void AbilityUltra::HitLivingEnemies(float multiplier, bool contact, bool magic, DamageType extra) const {
  if (!mPawn) return;
  for (const Ref<BattlePawn>& handle : EnemyHandles()) {
    // Life is tested just before each hit, so an enemy that dies during an earlier hit of this
    // loop is skipped.
    if (BattlePawn* enemy = handle.Get(); Lives(enemy)) Hit(*enemy, multiplier, contact, magic, extra);
  }
}

void AbilityUltra::ApplyToLivingEnemies(BattleEffectType type, BattleEffectSpan span, float duration, float value,
                                        bool purgeable) const {
  if (!mPawn) return;
  for (const Ref<BattlePawn>& handle : EnemyHandles()) {
    if (BattlePawn* enemy = handle.Get(); Lives(enemy))
      ApplyEffect(*enemy, type, span, duration, value, purgeable, false);
  }
}

bool AbilityUltra::ApplyEffect(BattlePawn& target, BattleEffectType type, BattleEffectSpan span, float duration,
                               float value, bool purgeable, bool record) const {
  DataStructure::BattleEffectApplier& applier =
      PassiveEffect::Fill(*const_cast<AbilityUltra*>(this), *mPawn, target, type, span, value, purgeable);
  // Fill takes no duration, so it has to be set here, before the effect is applied.
  applier.mDuration = duration;
  return static_cast<bool>(target.ApplyBattleEffect(applier, record, false));
}

void AbilityUltra::PlaySlowMotion() {
  if (mSlowMotion) PlaySlowMotion(*mSlowMotion);
}

void AbilityUltra::PlaySlowMotion(const SlowMotion& slow) {
  if (slow.playerTeamOnly && (!mPawn || mPawn->team() != 1)) return;
  // The lambda copies both numbers, so the SlowMotion passed in need not outlive the call.
  SetupEventAt(slow.lead, [duration = slow.duration, scale = slow.scale] { BattleSlowMotion::Begin(duration, scale); });
}

void AbilityUltra::PlayUltraFocus() const {
  if (!mPawn || mPawn->team() != 1) return;
  if (BattlePawnVisualDirector* director = mPawn->visualDirector()) director->UltraFocus();
}

void AbilityUltra::Reset() {
  // Evaluates the formulas once and keeps the results, so reads of mValue agree until the next
  // Reset.
  for (CastValue* value : mCastValues) value->mValue = value->mFormula.Evaluate(this);
}

// Passes mLife along with the function to tie the callback to this ability, whose address the
// callbacks capture.
void AbilityUltra::AddTimer(float delay, std::function<void()> fn) {
  TimerEvents::Add(delay, TimerEvents::Callback(mLife, std::move(fn)), false);
}

// Strikes the target held at the time of the call, even if mTarget changes before the delay ends.
// The formula is kept by address and evaluated when the blow lands, so it must outlive the timer.
// Keeping the details in a slot lets the timer's callback capture just this and an index.
void AbilityUltra::BlowLater(float delay, Formula& ratio, bool contact, bool magic) {
  for (std::size_t slot = 0; slot < mPendingBlows.size(); ++slot) {
    PendingBlow& pending = mPendingBlows[slot];
    if (pending.waiting) continue;
    pending = {mTarget, &ratio, contact, magic, true};
    AddTimer(delay, [this, slot] {
      // The slot is free again before the blow: the blow's hooks may start another.
      PendingBlow& blow = mPendingBlows[slot];
      blow.waiting = false;
      // Moved out so that a new blow may take the slot. The other fields are read as arguments
      // before Blow's body starts, so that reuse cannot alter this blow.
      const Ref<BattlePawn> target = std::move(blow.target);
      blow.target = nullptr;
      Blow(target, *blow.ratio, blow.contact, blow.magic);
    });
    return;
  }
  // Every slot waits: this blow carries its own state.
  AddTimer(delay, [this, target = mTarget, &ratio, contact, magic] { Blow(target, ratio, contact, magic); });
}

void AbilityUltra::Blow(const Ref<BattlePawn>& target, Formula& ratio, bool contact, bool magic) {
  BattlePawn* victim = target.Get();
  // The target may have died or gone during the delay; the blow is then dropped without evaluating
  // the formula.
  if (mPawn && Lives(victim)) Hit(*victim, ratio.Evaluate(this), contact, magic);
}

// Field counts in the message start at one: asking for index 2 when two fields exist reports that
// 3 are needed. Spaces are trimmed first because std::from_chars does not skip them.
float AbilityUltra::NumberField(std::string_view key, const std::vector<std::string_view>& fields, size_t index) {
  if (index >= fields.size()) throw std::runtime_error(fmt::format("\"{}\" needs {} fields", key, index + 1));
  std::string_view text = fields[index];
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
  float value = 0.0f;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The whole text must be consumed: " 1.5 " gives 1.5, while "1.5x" throws.
  if (text.empty() || ec != std::errc() || end != text.data() + text.size())
    throw std::runtime_error(fmt::format("\"{}\" needs a number, not \"{}\"", key, text));
  return value;
}

int32_t AbilityUltra::RoundCount(float value) {
  constexpr float kLimit = 1.0e6f;
  // The negated comparison also catches NaN, which becomes 0. Both limits are applied before the
  // cast, as converting a float outside the int32_t range is undefined.
  if (!(value > -kLimit)) return value != value ? 0 : -static_cast<int32_t>(kLimit);
  if (value > kLimit) return static_cast<int32_t>(kLimit);
  // In the default rounding mode halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
  return static_cast<int32_t>(std::nearbyint(value));
}

float AbilityUltra::ModelRadius(const BattlePawn& pawn) {
  const PawnModelLayout* model = pawn.modelLayout();
  return model ? model->radius() : 0.0f;
}

std::shared_ptr<ABM::Request> AbilityUltra::PrepareEffect(const char* name) {
  return ABM::Prepare<TemplateAsset>(kEffectBundle, name);
}

std::shared_ptr<ABM::Request> AbilityUltra::PrepareSfx(const char* name) {
  return ABM::Prepare<AudioClip>(kSfxBundle, name);
}

GameObject* AbilityUltra::ChestSocket(const BattlePawn& pawn) {
  const PawnModelLayout* model = pawn.modelLayout();
  return model ? model->chestSocket() : nullptr;
}

GameObject* AbilityUltra::GroundSocket(const BattlePawn& pawn) {
  const PawnModelLayout* model = pawn.modelLayout();
  return model ? model->groundSocket() : nullptr;
}

// Falls back to the pawn's own rotation when its model has no ground socket.
glm::quat AbilityUltra::GroundRotation(const BattlePawn& pawn) {
  if (const GameObject* ground = GroundSocket(pawn)) return ground->transform().rotation();
  return pawn.gameObject().transform().rotation();
}

glm::vec3 AbilityUltra::PositionOf(GameObject* socket, const BattlePawn& pawn) {
  return socket ? socket->transform().position() : pawn.position();
}

glm::quat AbilityUltra::LookFromTo(const glm::vec3& from, const glm::vec3& to) {
  const glm::vec3 direction = to - from;
  const glm::vec3 up(0.0f, 1.0f, 0.0f);
  const float length = glm::length(direction);
  // Coinciding points have no direction, and dividing by the length would break; the identity
  // rotation is returned.
  if (length < 1e-6f) return glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
  const glm::vec3 forward = direction / length;
  // Within about 0.8 degrees of vertical, forward and up are nearly parallel and cannot define a
  // sideways axis, so the identity is used here too.
  if (std::abs(glm::dot(forward, up)) > 0.9999f) return glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
  return glm::quatLookAtLH(forward, up);
}

GameObject* AbilityUltra::EffectAt(const std::shared_ptr<ABM::Request>& request, GameObject* socket,
                                   const BattlePawn& pawn, const glm::quat& rotation, float life) {
  return PlayEffectAtPosition(request, PositionOf(socket, pawn), rotation, true, life);
}

GameObject* AbilityUltra::EffectAtChestFacingFromCaster(const std::shared_ptr<ABM::Request>& request,
                                                        const BattlePawn& target, float life) const {
  const glm::vec3 to = PositionOf(ChestSocket(target), target);
  // Without a caster both points are equal, and LookFromTo then returns the identity.
  const glm::vec3 from = mPawn ? PositionOf(ChestSocket(*mPawn), *mPawn) : to;
  return EffectAt(request, ChestSocket(target), target, LookFromTo(from, to), life);
}

// Leaves both outputs untouched when there is no target, so the caller must initialise them. The
// position comes from the chest, but the rotation from the ground socket.
void AbilityUltra::TargetChestPlace(glm::vec3& position, glm::quat& rotation) const {
  const BattlePawn* aim = target();
  if (!aim) return;
  position = PositionOf(ChestSocket(*aim), *aim);
  rotation = GroundRotation(*aim);
}

void AbilityUltra::EffectAtPlace(const std::shared_ptr<ABM::Request>& effect, const std::shared_ptr<ABM::Request>& sfx,
                                 const glm::vec3& position, const glm::quat& rotation) const {
  PlayEffectAtPosition(effect, position, rotation, true, 3.0f);
  PlaySfx(sfx, 1.0f);
}
