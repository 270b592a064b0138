/*
 * Handles passives that act around a death: reviving the owner, healing and purging its allies, or
 * fielding servants tied to its life. The first two start in OnSelfDeath and do their work later
 * through SetupDelayedEvent, so the delayed steps check their pawns again. Servants are spawned
 * once in PostInit, heal the owner when they deal damage, die with it and hand over their
 * statistics as the battle ends. Two abilities listen to global events through a Listener that
 * points back at them, and must unsubscribe before they go. The settings come from text lines read
 * in SerializeLine.
 */
#include "battle/abilities/AbilityNamedDeathSummon.h"

#include <charconv>
#include <cmath>
#include <string>
#include <system_error>

#include "battle/BattleDamage.h"
#include "battle/BattleEffectApplier.h"
#include "battle/BattleModeBase.h"
#include "battle/BattleState.h"
#include "battle/BattleStatics.h"
#include "battle/PlayerSpawn.h"
#include "battle/StageLayout.h"
#include "battle/abilities/PassiveEffect.h"
#include "battle/pawn/BattlePawn.h"
#include "battle/presentation/PawnModelLayout.h"
#include "model/BattlePawnProxyDesc.h"
#include "model/PawnView.h"
#include "platform/AudioClip.h"
#include "platform/AudioSource.h"
#include "platform/Log.h"
#include "platform/TemplateAsset.h"
#include "platform/TextParse.h"
#include "platform/Transform.h"
#include "ui/framework/UIStatics.h"

namespace {

// The first field as a decimal integer; the value stays as it was when the field is not one.
void ReadInt(std::string_view key, const std::vector<std::string_view>& fields, int32_t& out) {
  if (fields.empty() || !TextParse::TryParseInt32(fields.front(), out))
    Log::Warning("ability text: \"{}\" needs an integer", key);
}

void ReadFloat(std::string_view key, const std::vector<std::string_view>& fields, float& out) {
  const std::string_view text = fields.empty() ? std::string_view() : TextParse::Trim(fields.front());
  float value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The whole trimmed field has to be one finite number. "1.5s" fails because text is left over,
  // and "inf" or "nan" fail although from_chars accepts them. On failure the earlier value stays,
  // so defaults survive a bad line.
  if (text.empty() || ec != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) {
    Log::Warning("ability text: \"{}\" needs a number", key);
    return;
  }
  out = value;
}

}  // namespace

// ---- 4016

AbilityExtraLife::~AbilityExtraLife() { Unsubscribe(); }

// Each asset is requested only while its handle is empty, so calling this early and again from
// OnInit costs nothing more.
void AbilityExtraLife::Warmup() {
  if (!mEffectAsset) mEffectAsset = ABM::Prepare<TemplateAsset>("effects", "E_Revival");
  if (!mSfxAsset) mSfxAsset = ABM::Prepare<AudioClip>("audio/sfx/battle", "SFX_Recover");
}

void AbilityExtraLife::OnInit() {
  // A repeated OnInit must not set the counter back, which would grant used revivals again, nor
  // subscribe a second time.
  if (mInitialized) return;
  mInitialized = true;
  mCounter = 0;
  Warmup();
  // The listener holds a plain pointer to this ability, which is why both OnRelease and the
  // destructor unsubscribe.
  mListener = std::make_shared<Listener>(Listener{this});
  mSkirmishExitHandler = Events::Subscribe(EventEnum::SkirmishExit, mListener, &Listener::OnSkirmishExit);
}

void AbilityExtraLife::Listener::OnSkirmishExit() {
  Log::Info("Skirmish End");
  // Leaves exactly one revival from now on, whatever was used or left over: with 1 used the limit
  // becomes 2, and with "repeat" 3 and none used it drops to 1.
  self->mRepeat = self->mCounter + 1;
}

// Safe to run twice, as release and destruction may both do: the handler is reset, so the second
// call finds nothing to remove.
void AbilityExtraLife::Unsubscribe() {
  if (mSkirmishExitHandler) Events::Unsubscribe(EventEnum::SkirmishExit, mSkirmishExitHandler);
  mSkirmishExitHandler.reset();
  mListener.reset();
}

void AbilityExtraLife::OnRelease() { Unsubscribe(); }

void AbilityExtraLife::OnSelfDeath(DataStructure::BattleDamage& /*damage*/) {
  if (!mPawn || mCounter >= mRepeat) return;
  // Marked at the moment of death, before either delay has run, since the revival itself comes
  // only in Setoff.
  mPawn->MarkReviving();
  SetupDelayedEvent(mEffectDelay, [this] { PlayEffect(); });
  SetupDelayedEvent(mDelay, [this] { Setoff(); });
  // Counted when the revival is scheduled, not when it happens. With "repeat" 1, the next death
  // finds the counter at 1 and stops above.
  ++mCounter;
}

void AbilityExtraLife::PlayEffect() {
  if (!mPawn) return;
  PawnModelLayout* model = mPawn->modelLayout();
  (void)PlayEffectAttachedToTransform(mEffectAsset, model ? model->groundSocket() : nullptr, true, 2.0f);
  // A clip that has not finished loading is skipped, not waited for; the visual effect and the
  // revival do not depend on it.
  if (!mSfxAsset || !mSfxAsset->finished()) return;
  const auto clip = std::dynamic_pointer_cast<AudioClip>(mSfxAsset->asset());
  AudioSource* source = UIStatics::menuAudio();
  if (clip && source) source->PlayOneShot(clip, 1.0f);
}

void AbilityExtraLife::Setoff() {
  if (!mPawn) return;
  // The revive effect carries the unit's full maximum hit points as its value, read now and not at
  // the time of death.
  DataStructure::BattleEffectApplier& ap =
      PassiveEffect::Fill(*this, *mPawn, *mPawn, BattleEffectType::Revive, BattleEffectSpan::Instantaneous,
                          mPawn->attributes().mMaxHitpoints, false);
  (void)mPawn->ApplyBattleEffect(ap, false, false);
}

void AbilityExtraLife::SerializeLine(std::string_view key, const std::vector<std::string_view>& fields) {
  if (key == "repeat") ReadInt(key, fields, mRepeat);
  else if (key == "delay") ReadFloat(key, fields, mDelay);
  else if (key == "delay_effect") ReadFloat(key, fields, mEffectDelay);
}

// ---- 4017

void AbilitySacrifice::OnSelfDeath(DataStructure::BattleDamage& /*damage*/) {
  if (!mPawn) return;
  // The allies as the unit last saw them; a handle each, since one may be gone by then.
  std::vector<Ref<BattlePawn>> allies;
  // Collected at death because the delayed step should reach the allies of that moment. The lambda
  // copies the list, since this local one is gone when the delay ends.
  for (BattlePawn* ally : mPawn->allies()) allies.emplace_back(ally);
  SetupDelayedEvent(mDelay, [this, allies] { Setoff(allies); });
}

void AbilitySacrifice::Setoff(const std::vector<Ref<BattlePawn>>& allies) {
  // During a replay the delayed step does nothing.
  if (!mPawn || BattleStatics::isReplaying()) return;
  for (const Ref<BattlePawn>& handle : allies) {
    BattlePawn* ally = handle.Get();
    if (!ally) continue;
    DataStructure::BattleEffectApplier& heal =
        PassiveEffect::Fill(*this, *mPawn, *ally, BattleEffectType::Heal, BattleEffectSpan::Instantaneous,
                            ally->attributes().mMaxHitpoints, false);
    // Both critical rates are zeroed so that the heal carries no critical chance; its value is
    // already the ally's own maximum hit points. The purge follows as a separate effect.
    heal.mCriticalRate = 0;
    heal.mCriticalIncreaseRate = 0;
    (void)ally->ApplyBattleEffect(heal, true, false);
    (void)PassiveEffect::Apply(*this, *mPawn, *ally, BattleEffectType::Purge, BattleEffectSpan::Instantaneous, 0, false,
                               true);
  }
}

void AbilitySacrifice::SerializeLine(std::string_view key, const std::vector<std::string_view>& fields) {
  if (key == "delay") ReadFloat(key, fields, mDelay);
}

// ---- 4030

const std::array<glm::vec3, AbilityRoyalServant::kMaxServants> AbilityRoyalServant::spawnOffset = {
    glm::vec3(1.0f, 0.0f, -2.5f), glm::vec3(-1.0f, 0.0f, -2.5f)};

// The listener points at this object, so the subscription has to end with it.
AbilityRoyalServant::~AbilityRoyalServant() { Unsubscribe(); }

void AbilityRoyalServant::Unsubscribe() {
  if (mStateHandler) Events::Unsubscribe(EventEnum::BattleStateChange, mStateHandler);
  mStateHandler.reset();
  mListener.reset();
}

std::vector<BattlePawn*> AbilityRoyalServant::servants() const {
  std::vector<BattlePawn*> out;
  for (const Ref<BattlePawn>& servant : mServants) {
    if (BattlePawn* pawn = servant.Get()) out.push_back(pawn);
  }
  return out;
}

void AbilityRoyalServant::PostInit() {
  // Marked only once there is a pawn, so a call that comes too early leaves the summoning to a
  // later one. Afterwards the flag prevents a second set of servants.
  if (mSummoned || !mPawn) return;
  mSummoned = true;
  BattleModeBase* mode = BattleStatics::battleMode();
  const StageLayout* layout = BattleStatics::stageLayout();
  const PlayerSpawn* spawn = layout ? layout->GetSpawnForTeam(mPawn->team()) : nullptr;
  if (mode && spawn && mPawn->wrapper()) {
    const Transform& at = spawn->transform();
    // Uses i as an index into spawnOffset, so mNumber must not exceed kMaxServants; SerializeLine
    // enforces that. Zero or a negative number spawns nobody.
    for (int32_t i = 0; i < mNumber; ++i) {
      auto desc = std::make_shared<DataStructure::BattlePawnProxyDesc>();
      desc->mPawnKind = mServantPawnKind;
      desc->mLevel = static_cast<int16_t>(mPawn->wrapper()->level());
      desc->mRarity = mPawn->wrapper()->rarity();
      // The offset is local to the team's spawn point: it is scaled by kSpawnSpread first, then
      // turned into a world position by the transform. The servants therefore stand relative to
      // the spawn point, not to the owner.
      desc->mSpawnPosition = at.TransformPoint(spawnOffset[static_cast<std::size_t>(i)] * kSpawnSpread);
      desc->mSpawnOrientation = at.localEulerAngles().y;
      desc->mModelScale = 1.0f;
      // Only a spawned object that is a BattlePawn is recorded. The healing, the shared death and
      // the merged statistics all work from this list.
      if (auto* servant = dynamic_cast<BattlePawn*>(mode->SpawnFromPawnProxyDesc(desc, mPawn->team(), false)))
        mServants.emplace_back(servant);
    }
  }
  // Bound to this ability: dropped when it goes with its unit at the battle's end.
  mListener = std::make_shared<Listener>(Listener{this});
  mStateHandler = Events::Subscribe(EventEnum::BattleStateChange, mListener, &Listener::OnBattleStateChanged);
}

void AbilityRoyalServant::OnAllyDealDamage(DataStructure::BattleDamage& damage) {
  if (!mPawn || !damage.mInstigator) return;
  for (const Ref<BattlePawn>& servant : mServants) {
    // A match also proves the handle is not null, because the instigator was checked above; the
    // later use of servant.Get() relies on this.
    if (servant.Get() != damage.mInstigator) continue;
    DataStructure::BattleEffectApplier& ap =
        PassiveEffect::Fill(*this, *servant.Get(), *mPawn, BattleEffectType::Heal, BattleEffectSpan::Instantaneous,
                            mDamageHealRatio * damage.mNumber, false);
    ap.mCriticalRate = 0;
    ap.mCriticalIncreaseRate = 0;
    (void)mPawn->ApplyBattleEffect(ap, true, false);
    // One hit has one instigator, so no other servant can match.
    return;
  }
}

void AbilityRoyalServant::OnSelfDeath(DataStructure::BattleDamage& /*damage*/) {
  for (const Ref<BattlePawn>& servant : mServants) {
    BattlePawn* pawn = servant.Get();
    // Servants that already died are left alone, so they are not killed twice.
    if (pawn && pawn->alive()) pawn->Kill();
  }
}

void AbilityRoyalServant::Listener::OnBattleStateChanged(BattleState state) {
  if (state == BattleState::EndPending) self->MergeStats();
}

void AbilityRoyalServant::MergeStats() {
  // The flag keeps the servants' numbers from being added again if the state is announced more
  // than once.
  if (mMerged || !mPawn) return;
  mMerged = true;
  DataStructure::BattleStats& mine = mPawn->battleStats();
  for (const Ref<BattlePawn>& servant : mServants) {
    const BattlePawn* pawn = servant.Get();
    // A servant whose handle reads null adds nothing. Dead ones still count as long as their pawn
    // exists, since alive() is not asked.
    if (!pawn) continue;
    mine.mDamageDealt += pawn->stats().mDamageDealt;
    mine.mFinalBlows += pawn->stats().mFinalBlows;
  }
}

void AbilityRoyalServant::SerializeLine(std::string_view key, const std::vector<std::string_view>& fields) {
  if (key == "kind") {
    ReadInt(key, fields, mServantPawnKind);
  } else if (key == "number") {
    ReadInt(key, fields, mNumber);
    // The cap matches the size of spawnOffset, so PostInit cannot index past it; a larger number
    // is lowered with a warning.
    if (mNumber > kMaxServants) {
      Log::Warning("RoyalServant: number {} capped at {}", mNumber, kMaxServants);
      mNumber = kMaxServants;
    }
  } else if (key == "damageHealRatio") {
    ReadFloat(key, fields, mDamageHealRatio);
  }
}
