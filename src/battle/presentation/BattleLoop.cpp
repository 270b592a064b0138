/*
 * Turns battle events into volume changes on one audio source. Start finds the source and
 * subscribes; the spawn and skirmish-exit handlers update mPlaying and mForcedTurnOff and request
 * fades; Fade swaps the running fade routine for a new one. The flags record what the events asked
 * for, not what is audible, since a fade without a source or on an inactive object starts nothing.
 */
#include "battle/presentation/BattleLoop.h"

#include <algorithm>

#include "battle/BattleModeBase.h"
#include "battle/BattlePawnView.h"
#include "battle/BattleState.h"
#include "battle/BattleStatics.h"
#include "core/DiagnoseHelper.h"
#include "core/Events.h"
#include "model/BattlePawnProxyDesc.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Time.h"

void BattleLoop::Register() {
  ComponentRegistry::Register<BattleLoop>("BattleLoop")
      .Property("playDuringIntermission", &BattleLoop::playDuringIntermission)
      .Property("playDuringBossEncounter", &BattleLoop::playDuringBossEncounter);
}

void BattleLoop::Start() {
  mCurrent = this;
  mSrc = gameObject().GetComponent<AudioSource>();
  Events::Subscribe(EventEnum::PawnSpawn, this, &BattleLoop::OnPawnSpawn);
  Events::Subscribe(EventEnum::SkirmishExit, this, &BattleLoop::OnSkirmishExit);
  if (!playDuringIntermission && mSrc) mSrc->Stop();
}

void BattleLoop::OnPawnSpawn(BattlePawnView* pawn) {
  if (!pawn || pawn->battleInfo().mTeam == 1) return;
  const DataStructure::BattlePawnProxyDesc* desc = pawn->proxyDesc();
  if (!desc) return;
  // In this mode mForcedTurnOff is never set: ordinary enemies reach the return untouched, and a
  // later boss finds mPlaying already true.
  if (playDuringBossEncounter) {
    if (desc->mIsBoss && !mPlaying) {
      mPlaying = true;
      FadeIn(0.0f);
    }
    return;
  }
  if (desc->mIsBoss) {
    mForcedTurnOff = true;
    if (mPlaying) {
      FadeOut(kBossFadeOut);
      mPlaying = false;
    }
  } else if (!mForcedTurnOff && !mPlaying) {
    FadeIn(0.0f);
    mPlaying = true;
  }
}

void BattleLoop::OnSkirmishExit() {
  const BattleModeBase* mode = BattleStatics::battleMode();
  // Outside InProgress both flags stay as they are, so a hold set by a boss outlives such an exit.
  if (!mode || mode->state() != BattleState::InProgress) return;
  FadeOut(kSkirmishFadeOut);
  mPlaying = false;
  mForcedTurnOff = false;
}

void BattleLoop::FadeIn(float duration) { Fade(true, duration); }
void BattleLoop::FadeOut(float duration) { Fade(false, duration); }

void BattleLoop::Fade(bool on, float duration) {
  // The old routine is stopped first, because two running together would both write the volume.
  if (mFadeProcess.IsRunning()) StopRoutine(mFadeProcess);
  if (!mSrc || !gameObject().activeInHierarchy()) return;
  mFadeProcess = StartRoutine(FadeProcess(on, duration));
}

Routine BattleLoop::FadeProcess(bool on, float duration) {
  const float target = on ? 1.0f : 0.0f;
  if (on && mSrc && !mSrc->isPlaying()) {
    mSrc->Play();
    Log::Info("Started Playing");
    Stopwatch& watch = DiagnoseHelper::GlobalWatcher();
    watch.Stop();
    Log::Info("cost {0} ms for loading whole level", watch.ElapsedMilliseconds());
  }
  const float origin = mSrc ? mSrc->volume() : 0.0f;
  float timer = 0.0f;
  // A zero duration skips the loop, which jumps straight to the target and keeps timer / duration
  // from dividing by zero. Fading out from 1.0 over 0.5 s, a timer of 0.1 gives 1 + (0 - 1) * 0.2
  // = 0.8.
  while (timer < duration) {
    if (!mSrc) co_return;
    mSrc->SetVolume(origin + (target - origin) * std::clamp(timer / duration, 0.0f, 1.0f));
    co_await NextFrame();
    timer += Time::unscaledDeltaTime();
  }
  if (!mSrc) co_return;
  mSrc->SetVolume(target);
  if (!on) mSrc->Stop();
}
