#include "battle/pawn/ReplayController.h"

#include <type_traits>
#include <vector>

#include "battle/BattleDamage.h"
#include "battle/BattleEffect.h"
#include "battle/BattleEffectApplier.h"
#include "battle/BattleHelper.h"
#include "battle/BattleModeBase.h"
#include "battle/BattleStatics.h"
#include "battle/pawn/AIController.h"
#include "battle/pawn/BattleAbility.h"
#include "battle/pawn/BattlePawn.h"
#include "core/Defines.h"
#include "platform/GameObject.h"
#include "tables/AbilityTable.h"

using namespace DataStructure;

namespace {

BattlePawn* PawnOf(int32_t id) { return id > 0 ? dynamic_cast<BattlePawn*>(BattleStatics::GetPawn(id)) : nullptr; }

int32_t KindOf(const BattleAbility& abi) { return abi.data() ? abi.data()->mKind : 0; }

BattleAbility* AbilityOfKind(const BattlePawn& pawn, int32_t kind) {
  for (const auto& abi : pawn.battleAbilities())
    if (abi && KindOf(*abi) == kind) return abi.get();
  return nullptr;
}

// Rebuilds what a unit did to the owner from its keyframe: the dealer, the owner as the
// one it was done to, the dealer's ability of the recorded kind, then the fields the
// keyframe carries over as they are.
template <class Key, class Deed>
void Restore(const Key& key, BattlePawn& instigator, BattlePawn* target, Deed& deed) {
  deed.mInstigator = &instigator;
  deed.mTarget = target;
  deed.mAbility = AbilityOfKind(instigator, key.mAbilityKind);
  Key::Pair(key, deed, [](const auto& field, auto& value) {
    value = static_cast<std::remove_reference_t<decltype(value)>>(field);
  });
}

// The track's next record exists and its time lies strictly before the battle time.
template <class Record>
bool Due(const std::vector<Record>& track, std::size_t pointer, float time) {
  return pointer < track.size() && time > track[pointer].mTime;
}

}  // namespace

void ReplayController::Setup(Host* mode, std::shared_ptr<const PawnReplayInfo> info) {
  mMode = mode;
  mReplayInfo = std::move(info);
}

void ReplayController::Start() {
  mOwner = gameObject().GetComponent<BattlePawn>();
  BattlePawn* owner = mOwner.Get();
  if (!owner) return;
  owner->SetAgentSpeed(Defines::AgentSpeed, Defines::AgentAngularSpeed);
  mAgentSpeedStrife = BattleHelper::IsRangedWeapon(owner->weaponSubType()) ? kStrifeSpeedRanged : kStrifeSpeedMelee;
}

void ReplayController::Update() {
  const BattleModeBase* mode = BattleStatics::battleMode();
  if (!mode || mode->state() != BattleState::InProgress || mode->paused() || !mOwner.Get() || !mReplayInfo) return;
  const float t = mode->elapsedTime();
  const PawnReplayInfo& info = *mReplayInfo;
  // Each step may end the battle or remove a unit; the owner is checked again after it.
  if (Due(info.mDestinationTrack, mDestinationPointer, t)) Play(info.mDestinationTrack[mDestinationPointer++]);
  if (mOwner.Get() && Due(info.mTargetTrack, mTargetPointer, t)) Play(info.mTargetTrack[mTargetPointer++]);
  if (mOwner.Get() && Due(info.mAbilityTrack, mAbilityPointer, t)) Play(info.mAbilityTrack[mAbilityPointer++]);
  if (mOwner.Get() && Due(info.mDamageTrack, mDamagePointer, t)) Play(info.mDamageTrack[mDamagePointer++]);
  if (mOwner.Get() && Due(info.mBattleEffectTrack, mBattleEffectPointer, t))
    Play(info.mBattleEffectTrack[mBattleEffectPointer++]);
}

void ReplayController::DataError() {
  // Only a mode that is still the battle's is told: an earlier battle's may be gone.
  if (mMode && dynamic_cast<Host*>(BattleStatics::battleMode()) == mMode) mMode->DataError();
}

BattlePawn* ReplayController::Dealer(int32_t id) {
  BattlePawn* dealer = PawnOf(id);
  if (!dealer) DataError();
  return dealer;
}

void ReplayController::Play(const DestinationKeyframe& key) {
  BattlePawn* owner = mOwner.Get();
  const float squared = key.mX * key.mX + key.mY * key.mY + key.mZ * key.mZ;
  if (squared > kStopSquaredLength) owner->StopAgent();
  else (void)owner->SetAgentDestination(key.mX, key.mY, key.mZ);
}

void ReplayController::Play(const TargetKeyframe& key) {
  BattlePawn* owner = mOwner.Get();
  BattlePawn* target = PawnOf(key.mTargetID);
  if (!target) {
    owner->SetAgentSpeed(Defines::AgentSpeed, Defines::AgentAngularSpeed);
    owner->UnfixFromTarget();
  } else {
    owner->SetAgentSpeed(mAgentSpeedStrife, 0.0f);
    owner->FixOnTarget(&target->gameObject());
  }
  if (AIController* ai = owner->aiController()) ai->SetTargetOpponent(target);
}

void ReplayController::Play(const AbilityActivationKeyframe& key) {
  BattlePawn* owner = mOwner.Get();
  // Activation may change the list (a summon's ability); walk it by index.
  const BattlePawn::AbilityList& abilities = owner->battleAbilities();
  bool activated = false;
  for (std::size_t i = 0; i < abilities.size(); ++i) {
    BattleAbility* abi = abilities[i].get();
    if (!abi) continue;
    abi->Deactivate(false);
    if (activated || KindOf(*abi) != key.mAbilityKind) continue;
    activated = true;
    abi->SetTarget(PawnOf(key.mTargetID));
    owner->StopAgent();
    (void)abi->TryActivate();
    if (!mOwner.Get()) return;
  }
}

void ReplayController::Play(const DamageKeyframe& key) {
  BattlePawn* instigator = Dealer(key.mInstigatorID);
  if (!instigator) return;
  BattleDamage damage;
  Restore(key, *instigator, mOwner.Get(), damage);
  damage.mNumber = key.mNumberWithOverflow;
  BattlePawn::ProcessInstantDamage(damage);
  // The hooks of the damage may have removed the dealer and with it its abilities.
  if (damage.mAbility && PawnOf(key.mInstigatorID) == instigator) damage.mAbility->OnReplayDamage(damage);
}

void ReplayController::Play(const BattleEffectKeyframe& key) {
  BattlePawn* instigator = Dealer(key.mInstigatorID);
  if (!instigator) return;
  BattleEffectApplier& ap = BattleStatics::reusableBattleEffectApplier();
  ap = BattleEffectApplier{};
  Restore(key, *instigator, mOwner.Get(), ap);
  ap.mCriticalRate = 0.0f;
  const BattlePawn::EffectHandle handle = mOwner.Get()->ApplyBattleEffect(ap, true, true);
  // The hooks of the application may have removed the dealer and with it its abilities.
  BattleEffect* effect = handle.Get();
  if (effect && effect->mAbility && PawnOf(key.mInstigatorID) == instigator)
    effect->mAbility->OnReplayBattleEffect(*effect);
}
