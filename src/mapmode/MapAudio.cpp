/*
 * Switches between the map's exploring and battle music in answer to two events. Start finds the
 * sources and subscribes; after that the realm-state handler changes loops and the battle-state
 * handler ends the combat loop. Each use checks its source for null, so a missing one silences
 * only its own part.
 */
#include "mapmode/MapAudio.h"

#include "battle/BattleModeBase.h"
#include "core/Events.h"
#include "platform/AudioClip.h"
#include "platform/AudioSource.h"
#include "platform/GameObject.h"
#include "platform/Log.h"

void MapAudio::SetBattleEndClipPath(const std::string& path) {
  mBattleEndClipPath = path;
  battleEndClip = AudioClip::LoadResource(path, "MapAudio");
}

void MapAudio::Start() {
  const GameObject& root = gameObject();
  mBaseLoop = root.GetComponentAt<AudioSource>("LoopBase");
  mCombatLoop = root.GetComponentAt<AudioSource>("LoopCombat");
  mSfxSource = root.GetComponentAt<AudioSource>("Sfx");
  if (!mBaseLoop || !mCombatLoop || !mSfxSource)
    Log::Warning("MapAudio on {0}: needs the audio sources \"LoopBase\", \"LoopCombat\" and \"Sfx\"", root.Path());
  if (AudioSource* combat = mCombatLoop.Get()) combat->Pause();
  Events::Subscribe(EventEnum::RealmStateChange, this, &MapAudio::OnRealmStateChange);
  Events::Subscribe(EventEnum::BattleStateChange, this, &MapAudio::OnBattleStateChange);
}

void MapAudio::OnRealmStateChange(RealmModeState state) {
  AudioSource* base = mBaseLoop.Get();
  switch (state) {
    case RealmModeState::Explore:
      if (base) base->UnPause();
      mInCombat = false;
      break;
    case RealmModeState::Combat:
      // Pausing keeps the play position, so the UnPause in Explore picks the loop up where the
      // battle cut it off.
      if (base) base->Pause();
      if (AudioSource* combat = mCombatLoop.Get()) combat->Play();
      mInCombat = true;
      break;
    default:
      break;
  }
}

void MapAudio::OnBattleStateChange(BattleState state) {
  if (state != BattleState::EndPending) return;
  if (BattleModeBase::pendingResult() == BattleResult::Victory)
    if (AudioSource* sfx = mSfxSource.Get()) sfx->PlayOneShot(battleEndClip, kBattleEndVolume);
  // The Explore case leaves the combat loop alone, so within this class the loop ends only here.
  if (AudioSource* combat = mCombatLoop.Get()) combat->Stop();
}
