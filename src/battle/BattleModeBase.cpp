/*
 * Runs a battle as a state machine polled once a frame: Update advances the battle clocks, then
 * StepState handles the current state. State changes go through ChangeStateTo, which tells
 * listeners. Two waits end outside StepState: PostLoading lasts until the PreLoad routine has
 * finished, and EndPending until the server's end reply is handled. The results are static and
 * stay until overwritten or cleared, whereas clocks, pause flag and objective belong to the
 * instance.
 */
#include "battle/BattleModeBase.h"

#include <utility>

#include "battle/BattleObjective.h"
#include "battle/BattlePersistentInfo.h"
#include "battle/BattlePreLoader.h"
#include "battle/BattleStatics.h"
#include "battle/StageLayout.h"
#include "core/EventEnum.h"
#include "core/Events.h"
#include "core/Hook.h"
#include "core/MathU.h"
#include "net/NetReader.h"
#include "net/PlayerMessage.h"
#include "net/ServerProxyManager.h"
#include "platform/Clock.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Resources.h"
#include "platform/SceneManager.h"
#include "platform/Screen.h"
#include "platform/Time.h"

BattleResult BattleModeBase::mBattleResult = BattleResult::Undecided;
BattleResult BattleModeBase::mPendingResult = BattleResult::Undecided;
HookFor<BattleModeBase::LoadingCloser> BattleModeBase::mLoadingCloser{"BattleModeBase::mLoadingCloser"};
HookFor<BattleModeBase::PlayRateReverter> BattleModeBase::mPlayRateReverter{"BattleModeBase::mPlayRateReverter"};

namespace {

constexpr const char* kTooltipsScene = "Tooltips";

}  // namespace

BattleModeBase::BattleModeBase() = default;
BattleModeBase::~BattleModeBase() = default;

void BattleModeBase::ClearResults() {
  mBattleResult = BattleResult::Undecided;
  mPendingResult = BattleResult::Undecided;
}

bool BattleModeBase::ultraTriggerManually() const {
  return BattlePersistentInfo::allowManualUltraControll() && mUltraTriggerManually;
}

void BattleModeBase::Awake() {
  // One seed per battle, from the clock (a fixed clock gives a fixed battle).
  MathU::SrandSeq(static_cast<int32_t>(Clock::UtcNowTicks() % 2147483647));
  // The registry comes with the battle scene when this mode's scene is loaded beside
  // it (the mode then stays with the battle's persistent root, which outlives the
  // stage's scene load); a mode without one brings its own on its object.
  if (gameObject().GetComponent<BattleStatics>()) return;
  if (BattleStatics::Instance()) {
    BattleStatics::AttachMode(*this);
    if (GameObject* root = GameObject::FindWithTag("BattlePersistentRoot")) gameObject().SetParent(root, false);
  } else {
    (void)gameObject().AddComponent<BattleStatics>();
  }
}

void BattleModeBase::Start() {
  TcpServerProxy& world = ServerProxyManager::worldServerProxy();
  world.Subscribe(PlayerMessage::BattleReward, this, &BattleModeBase::HandleBattleReward);
  world.Subscribe(PlayerMessage::BattleDrop, this, &BattleModeBase::HandleBattleDrop);
  world.Subscribe(PlayerMessage::BattleEnd, this, &BattleModeBase::HandleBattleEnd);
  // Must run before the objective is created: a mode sets its time limit here, and it is read a
  // few lines below.
  Init();
  ClearTeamGrowth();
  mOffensiveOrDefensive = BattlePersistentInfo::offensiveOrDefensive();
  mObjective = BattleObjective::Create(BattleObjectiveType::Rout);
  if (mHasTimeLimit) mObjective->SetTimeLimit(mTimeLimit);
  (void)Resources::UnloadUnused();
}

void BattleModeBase::Update() {
  // The battle clock starts once the stage is loaded: how many frames the loading took
  // (fewer when an earlier battle left the stage's bundles open) changes nothing after.
  if (!mPaused && mState != BattleState::Nothing && mState != BattleState::Loading) {
    const float before = mElapsedTime;
    mElapsedTime += Time::deltaTime();
    mElapsedTimeUnscaled += Time::unscaledDeltaTime();
    // Taken from the sums, not from the frame time, so the steps match how far the clock really
    // moved. Around 1024 s a float moves in steps of about 0.00012 s, so the two can differ
    // slightly.
    mDeltaTime = mElapsedTime - before;
  } else {
    mDeltaTime = 0.0f;
  }
  // Runs while paused too; the states that must stand still test mPaused themselves.
  StepState();
}

void BattleModeBase::StepState() {
  const float deltaTime = Time::deltaTime();  // the sequences run on it also while paused
  switch (mState) {
    case BattleState::Nothing:
      ChangeStateTo(BattleState::Loading);
      break;
    case BattleState::Loading: {
      const StageLayout* layout = BattleStatics::stageLayout();
      // Stays in Loading and asks again next frame until the stage is ready.
      if (!layout || !layout->ready()) break;
      (void)SceneManager::LoadScene(kTooltipsScene, LoadSceneMode::Additive);
      // The player team comes before PostLoad, where modes spawn enemies, so it takes the first
      // battle unit ids.
      SpawnPlayerPawns();
      PostLoad();
      ChangeStateTo(BattleState::PostLoading);
      break;
    }
    case BattleState::PostLoading:
      // Reached every frame of this state, but the routine starts once and makes the change to
      // ChapterSequence itself.
      PreLoadRequiredAssetbundle();
      break;
    case BattleState::ChapterSequence:
      if (!ChapterSequenceEnded(deltaTime)) break;
      if (mLoadingCloser) mLoadingCloser();
      else Log::Warning("BattleModeBase: no loading screen to close");
      DoPreBattleSequence();
      ChangeStateTo(BattleState::PreBattleSequence);
      break;
    case BattleState::PreBattleSequence:
      if (PreBattleSequenceEnded(deltaTime)) ChangeStateTo(BattleState::Countdown);
      break;
    case BattleState::Countdown:
      if (!mPaused) mCountdownTimer += Time::unscaledDeltaTime();
      // Strictly greater: with the default 2 s and frames of 0.5 s, the fourth frame reaches
      // exactly 2.0 and waits, and the fifth starts the battle.
      if (mCountdownTimer > startCountdown()) {
        mCountdownTimer = 0.0f;
        // The battle clock has already run through the sequences and the countdown, so time since
        // kickoff is measured from this mark. Begin precedes InProgress, so Evaluate meets an
        // objective that has begun.
        mKickoffTime = mElapsedTime;
        if (mObjective) mObjective->Begin();
        ChangeStateTo(BattleState::InProgress);
      }
      break;
    case BattleState::InProgress: {
      if (mPaused) break;
      const BattleResult verdict = mObjective ? mObjective->Evaluate() : BattleResult::Undecided;
      // A replay keeps progressing whatever the verdict. Without an objective the verdict stays
      // Undecided and the battle goes on. The frame that ends the battle makes no Progress call.
      if (verdict == BattleResult::Undecided || BattleStatics::isReplaying()) Progress(deltaTime);
      else End(verdict);
      break;
    }
    case BattleState::EndPending:
      break;
    case BattleState::EndCountdown:
      // This clock stops during a pause, so a pause also holds the delay. A reply at 100.0 with
      // the 0.8 s delay lets the battle move on once the clock has passed 100.8.
      if (!(mEndTimeWithDelay < mElapsedTimeUnscaled)) break;
      if (mBattleResult == BattleResult::Victory) {
        DoPostBattleSequence();
        ChangeStateTo(BattleState::EndBattleSequence);
      } else {
        ChangeStateTo(BattleState::PostBattle);
      }
      break;
    case BattleState::EndBattleSequence:
      if (PostBattleSequenceEnded(deltaTime)) ChangeStateTo(BattleState::PostBattle);
      break;
    case BattleState::PostBattle:
      // Ended is set first, so BattleEnd already sees the final state; the Ended case does
      // nothing, which keeps the call to one.
      ChangeStateTo(BattleState::Ended);
      BattleEnd();
      break;
    case BattleState::Ended:
      break;
  }
}

void BattleModeBase::Pause(bool paused) {
  // Pauses are not counted: after two calls with true, one call with false resumes the battle.
  if (paused == mPaused) return;
  mPaused = paused;
  Events::Invoke(EventEnum::BattlePaused, paused);
}

void BattleModeBase::ChangeStateTo(BattleState state) {
  // Entering the current state again does nothing, so its event and the EndPending work are not
  // repeated.
  if (state == mState) return;
  mState = state;
  Events::Invoke(EventEnum::BattleStateChange, state);
  if (mState == BattleState::EndPending) {
    // The play rate (slow motion, the menu's speed-up) goes back to normal speed.
    if (mPlayRateReverter) mPlayRateReverter();
    else Time::SetTimeScale(1.0f);
    Screen::SetSleepTimeout(SleepTimeout::kSystemSetting);
  }
}

void BattleModeBase::PreLoadRequiredAssetbundle() {
  if (mPreLoadStarted) return;
  mPreLoadStarted = true;
  RunRoutine(PreLoad());
}

// Waits frame by frame until a pre-loader exists, with the battle held in PostLoading. The chapter
// sequence is started before the state changes, so ChapterSequenceEnded is polled on a sequence
// already begun.
Routine BattleModeBase::PreLoad() {
  while (!BattlePreLoader::Instance.Get()) co_await NextFrame();
  BattlePreLoader::Instance.Get()->LoadAll();
  co_await NextFrame();
  DoChapterSequence();
  ChangeStateTo(BattleState::ChapterSequence);
}
