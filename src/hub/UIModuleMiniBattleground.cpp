/*
 * Loads a stage scene as an overlay, shows its render target in a raw image and keeps a team of
 * heroes running in it. Display stores the stage and team, tears down the previous picture through
 * Dispose and starts the loading routine, which waits for the overlay, gets its ExpeditionStage
 * and hands it the cached team. RefreshTeam shares that cache: before a stage exists it just
 * replaces the team the loading routine will read later, afterwards it starts a routine of its
 * own.
 */
#include "hub/UIModuleMiniBattleground.h"

#include "hub/ExpeditionStage.h"
#include "platform/Animator.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/RawImage.h"
#include "platform/RenderTexture.h"
#include "platform/Scene.h"
#include "platform/SceneManager.h"
#include "ui/framework/UISystemInputBlocker.h"

UIModuleMiniBattleground::UIModuleMiniBattleground() = default;
UIModuleMiniBattleground::~UIModuleMiniBattleground() = default;

void UIModuleMiniBattleground::Register() {
  auto registration = ComponentRegistry::Register<UIModuleMiniBattleground>("UIModuleMiniBattleground");
  UIModule::AddProperties(registration);
}

// Stage 7 lives in the bundle "stages/expedition_7" as the scene "Expedition_7"; both names must
// come from the same id.
std::string UIModuleMiniBattleground::BundleName(int stageID) { return "stages/expedition_" + std::to_string(stageID); }

std::string UIModuleMiniBattleground::SceneName(int stageID) { return "Expedition_" + std::to_string(stageID); }

void UIModuleMiniBattleground::Init() {
  mStageOverlayAnimator = Ref<Animator>(gameObject().GetComponent<Animator>());
  mStageImage = Ref<RawImage>(gameObject().GetComponentAt<RawImage>("Stage"));
  mEaseIn = Ref<GameObject>(gameObject().Find("EaseIn"));
  if (!mStageImage) Log::Warning("mini battleground: no raw image Stage");
  ShowPicture(false);
}

void UIModuleMiniBattleground::ShowPicture(bool shown) {
  // The picture draws only while a stage renders into it: empty, it would cover the
  // panel's backdrop with a blank.
  if (RawImage* image = mStageImage.Get()) image->SetEnabled(shown);
}

void UIModuleMiniBattleground::OnDestroy() {
  Dispose();
  UIModule::OnDestroy();
}

void UIModuleMiniBattleground::Display(int stageID, const Team& team) {
  mStageID = stageID;
  mCachedTeam = team;
  Dispose();
  mLoadingProcess = StartRoutine(LoadExpeditionStageProcess());
}

// The routines are stopped first, so none of them can resume on a handle, stage or texture
// released below. Repeated calls are harmless, as each step checks for what it releases.
void UIModuleMiniBattleground::Dispose() {
  StopAllRoutines();
  mLoadingProcess = RoutineHandle();
  if (mStageHandle) {
    mStageHandle->Dispose();
    mStageHandle.reset();
  }
  if (ExpeditionStage* stage = mStage.Get()) stage->Dispose();
  mStage = Ref<ExpeditionStage>();
  if (mStageRenderTexture) {
    mStageRenderTexture->Release();
    mStageRenderTexture.reset();
  }
  ShowPicture(false);
  EndEaseIn();
}

void UIModuleMiniBattleground::RefreshTeam(const Team& team, bool blockInput) {
  mCachedTeam = team;
  // Without a stage there is nothing to refresh and no input blocker opens, even with blockInput
  // set; the team waits in the cache.
  if (mStage) (void)StartRoutine(RefreshTeamProcess(team, blockInput));
}

void UIModuleMiniBattleground::PlayEaseIn() {
  if (GameObject* easeIn = mEaseIn.Get()) easeIn->SetActive(true);
}

void UIModuleMiniBattleground::EndEaseIn() {
  if (GameObject* easeIn = mEaseIn.Get()) easeIn->SetActive(false);
}

Routine UIModuleMiniBattleground::LoadExpeditionStageProcess() {
  PlayEaseIn();
  if (Animator* animator = mStageOverlayAnimator.Get()) animator->SetTrigger("TransitionOut");
  co_await WaitSeconds(easeOutTime);

  const std::string bundle = BundleName(mStageID);
  const std::string scene = SceneName(mStageID);
  mStageHandle = SceneOverlay::Acquire(bundle, scene, mStageImage.Get());
  std::shared_ptr<SceneOverlay::Instance> handle = mStageHandle;
  if (!handle || (!handle->mRequest && !handle->mLoadedSceneHandle)) {
    // No such stage among the bundles: the panel keeps its backdrop.
    Log::Warning("mini battleground: no stage bundle " + bundle);
    EndEaseIn();
    co_return;
  }
  // The waits read the instance through a plain pointer: `handle` keeps it alive for the
  // whole routine, and a temporary of a co_await that owned a count could be let go twice
  // when the routine is stopped while it waits.
  SceneOverlay::Instance* waited = handle.get();
  // The three waits build on each other: the bundle request ends (or there was none), the scene's
  // overlay object appears, and that overlay reports ready. Its render target is read only after
  // that.
  co_await WaitUntil([waited] { return !waited->mRequest || waited->mRequest->finished(); });
  co_await WaitUntil([waited] { return waited->mLoadedSceneHandle.Get() != nullptr; });
  co_await WaitUntil([waited] {
    const SceneOverlay* overlay = waited->mLoadedSceneHandle.Get();
    return overlay && overlay->ready();
  });
  SceneOverlay* overlay = handle->mLoadedSceneHandle.Get();
  if (!overlay) co_return;

  if (mStageRenderTexture) mStageRenderTexture->Release();
  mStageRenderTexture = overlay->GetRenderTarget();
  ShowPicture(mStageRenderTexture != nullptr);

  // An overlay taken up again may already carry the component, so it is reused rather than added
  // twice.
  ExpeditionStage* stage = overlay->gameObject().GetOrAddComponent<ExpeditionStage>();
  mStage = Ref<ExpeditionStage>(stage);
  stage->Init();

  // The cache is read here and not when loading began, so a team set by RefreshTeam during the
  // waits is the one that runs.
  co_await RefreshTeamProcess(mCachedTeam, false);

  if (Animator* animator = mStageOverlayAnimator.Get()) animator->SetTrigger("TransitionIn");
  EndEaseIn();
}

// The team is taken by value because the routine outlives the call: a reference could dangle once
// it resumes after a wait.
Routine UIModuleMiniBattleground::RefreshTeamProcess(Team team, bool blockInput) {
  Ref<UISystemInputBlocker> blocker;
  if (blockInput) blocker = Ref<UISystemInputBlocker>(UISystemInputBlocker::Show(true, 3.0f));
  if (ExpeditionStage* stage = mStage.Get()) {
    stage->Run();
    stage->RefreshTeam(&team);
  }
  Ref<ExpeditionStage> stage = mStage;
  // The captured Ref also ends the wait when the stage is gone, so the blocker below is still
  // closed.
  co_await WaitUntil([stage] { return !stage || stage->TeamLoaded(); });
  if (UISystemInputBlocker* open = blocker.Get(); open && !open->closing()) open->Close(0.0f);
}

ExpeditionStage* UIModuleMiniBattleground::stage() const { return mStage.Get(); }
