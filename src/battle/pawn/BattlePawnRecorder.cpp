/*
 * Turns what happens to one unit into keyframes: a record method fills a keyframe with the battle
 * time and the ids involved, and Send has the battle request write it into a packet. Damages and
 * effects share one template for their common fields, while target changes are found by comparing
 * the AI's target with a cached one in Update. Start finds the owner, and a keyframe sent while
 * there is none carries id 0.
 */
#include "battle/pawn/BattlePawnRecorder.h"

#include <type_traits>

#include "battle/BattleDamage.h"
#include "battle/BattleEffectApplier.h"
#include "battle/BattleKeyframes.h"
#include "battle/BattleModeBase.h"
#include "battle/BattleStatics.h"
#include "battle/pawn/BattleAbility.h"
#include "battle/pawn/BattlePawn.h"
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

// The keyframe of what a unit did to the owner (a damage, an effect): the time, the
// dealer's id, the ability's kind, then the fields the keyframe carries over as they
// are, each at the keyframe's width.
template <class Key, class Deed>
Key KeyframeOf(const Deed& deed) {
  Key key;
  key.mTime = BattleTime();
  key.mInstigatorID = IdOf(deed.mInstigator);
  key.mAbilityKind = KindOf(deed.mAbility);
  // Pair hands over matching fields one by one, and the cast brings each value to the keyframe's
  // type, so a float going into an integer field loses its fraction.
  Key::Pair(key, deed, [](auto& field, const auto& value) {
    field = static_cast<std::remove_reference_t<decltype(field)>>(value);
  });
  return key;
}

template <class Record>
void Send(KeyframeType type, int32_t battleId, const Record& record) {
  // The lambda holds the record by reference, so it has to run before Send returns:
  // ApplyBattleEffect passes a temporary.
  ServerRequest::BattleRecordKeyframe(type, battleId, [&record](NetPacket& packet) { record.Write(packet); });
}

}  // namespace

void BattlePawnRecorder::AttachTo(BattlePawnView* view) {
  // A view that is null or no BattlePawn gets no recorder.
  if (auto* pawn = dynamic_cast<BattlePawn*>(view)) (void)pawn->gameObject().GetOrAddComponent<BattlePawnRecorder>();
}

void BattlePawnRecorder::Start() { mOwner = gameObject().GetComponent<BattlePawn>(); }

BattlePawn* BattlePawnRecorder::owner() const { return mOwner.Get(); }

int32_t BattlePawnRecorder::ownerID() const { return IdOf(mOwner.Get()); }

void BattlePawnRecorder::Update() {
  BattlePawn* pawn = mOwner.Get();
  const BattleModeBase* mode = BattleStatics::battleMode();
  // A target that changes during a pause is recorded by the first update after it, if it still
  // differs from the cached one.
  if (!pawn || !mode || mode->state() != BattleState::InProgress || mode->paused()) return;
  RecordTarget(pawn->targetOpponent());
}

void BattlePawnRecorder::RecordTarget(const BattlePawn* target) {
  // The cache starts empty, so a unit without a target sends nothing at first. Going from unit 7
  // to no target sends id 0.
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
  auto key = KeyframeOf<DataStructure::DamageKeyframe>(damage);
  key.mNumberWithOverflow = damage.mNumberWithOverflow;
  Send(KeyframeType::Damage, ownerID(), key);
}

void BattlePawnRecorder::ApplyBattleEffect(const DataStructure::BattleEffectApplier& applier) {
  Send(KeyframeType::BattleEffect, ownerID(), KeyframeOf<DataStructure::BattleEffectKeyframe>(applier));
}

void BattlePawnRecorder::AbilityActivate(const BattleAbility& abi) {
  DataStructure::AbilityActivationKeyframe key;
  key.mTime = BattleTime();
  key.mAbilityKind = KindOf(&abi);
  key.mTargetID = IdOf(abi.target());
  Send(KeyframeType::AbilityActivation, ownerID(), key);
}
