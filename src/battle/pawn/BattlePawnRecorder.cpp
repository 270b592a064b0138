#include "battle/pawn/BattlePawnRecorder.h"

#include "battle/BattleDamage.h"
#include "battle/BattleEffectApplier.h"
#include "battle/BattleKeyframes.h"
#include "battle/BattleModeBase.h"
#include "battle/pawn/BattlePawn.h"
#include "battle/BattleStatics.h"
#include "battle/pawn/BattleAbility.h"
#include "model/KeyframeType.h"
#include "model/ServerRequestBattle.h"
#include "net/NetPacket.h"
#include "platform/GameObject.h"
#include "tables/AbilityTable.h"

namespace {

float BattleTime() {
  const BattleModeBase* mode = BattleStatics::battleMode();
  return mode ? mode->elapsedTime() : 0.0f;
}

int32_t IdOf(const BattlePawn* pawn) { return pawn ? pawn->battleInfo().mID : 0; }

int32_t KindOf(const BattleAbility* abi) { return abi && abi->data() ? abi->data()->mKind : 0; }

template <class Record>
void Send(KeyframeType type, int32_t battleId, const Record& record) {
  ServerRequest::BattleRecordKeyframe(type, battleId, [&record](NetPacket& packet) { record.Write(packet); });
}

}  // namespace

void BattlePawnRecorder::AttachTo(BattlePawnView* view) {
  if (auto* pawn = dynamic_cast<BattlePawn*>(view)) (void)pawn->gameObject().GetOrAddComponent<BattlePawnRecorder>();
}

void BattlePawnRecorder::Start() { mOwner = gameObject().GetComponent<BattlePawn>(); }

BattlePawn* BattlePawnRecorder::owner() const { return mOwner.Get(); }

int32_t BattlePawnRecorder::ownerID() const { return IdOf(mOwner.Get()); }

void BattlePawnRecorder::Update() {
  BattlePawn* pawn = mOwner.Get();
  const BattleModeBase* mode = BattleStatics::battleMode();
  if (!pawn || !mode || mode->state() != BattleState::InProgress || mode->paused()) return;
  RecordTarget(pawn->targetOpponent());
}

void BattlePawnRecorder::RecordTarget(const BattlePawn* target) {
  if (mCachedTarget.Get() == target) return;
  mCachedTarget = const_cast<BattlePawn*>(target);
  DataStructure::TargetKeyframe key;
  key.mTime = BattleTime();
  key.mTargetID = IdOf(target);
  Send(KeyframeType::Target, ownerID(), key);
}

void BattlePawnRecorder::RecordDestination(float x, float y, float z) {
  DataStructure::DestinationKeyframe key;
  key.mTime = BattleTime();
  key.mX = x;
  key.mY = y;
  key.mZ = z;
  Send(KeyframeType::Destination, ownerID(), key);
}

void BattlePawnRecorder::TakeDamage(const DataStructure::BattleDamage& damage) {
  DataStructure::DamageKeyframe key;
  key.mTime = BattleTime();
  key.mInstigatorID = IdOf(damage.mInstigator);
  key.mAbilityKind = KindOf(damage.mAbility);
  key.mDamageType = static_cast<int16_t>(damage.mType);
  key.mDamageFlag = static_cast<int16_t>(damage.mDamageFlag);
  key.mMagic = damage.mMagicDamage;
  key.mContact = damage.mContactDamage;
  key.mNumberWithOverflow = damage.mNumberWithOverflow;
  Send(KeyframeType::Damage, ownerID(), key);
}

void BattlePawnRecorder::ApplyBattleEffect(const DataStructure::BattleEffectApplier& applier) {
  DataStructure::BattleEffectKeyframe key;
  key.mTime = BattleTime();
  key.mInstigatorID = IdOf(applier.mInstigator);
  key.mAbilityKind = KindOf(applier.mAbility);
  key.mEffectType = static_cast<int16_t>(applier.mType);
  key.mSpan = static_cast<int16_t>(applier.mSpan);
  key.mDuration = applier.mDuration;
  key.mInputValue = applier.mInputValue;
  key.mInputValueInt = applier.mInputValueInt;
  key.mPurgeable = applier.mCanBePurgedOrExpelled;
  key.mCritical = applier.mCritical;
  key.mCriticalIncreaseRate = applier.mCriticalIncreaseRate;
  key.mDeflectable = applier.mCanBeDeflected;
  key.mNoVisualEffect = applier.mNoVisualEffect;
  Send(KeyframeType::BattleEffect, ownerID(), key);
}

void BattlePawnRecorder::AbilityActivate(const BattleAbility& abi) {
  DataStructure::AbilityActivationKeyframe key;
  key.mTime = BattleTime();
  key.mAbilityKind = KindOf(&abi);
  key.mTargetID = IdOf(abi.target());
  Send(KeyframeType::AbilityActivation, ownerID(), key);
}
