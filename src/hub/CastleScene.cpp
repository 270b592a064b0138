/*
 * Loads the castle hall as a scene of its own, puts the active team's heroes on its pedestals and
 * keeps them lively until it is hidden. Show and Hide steer a single manager object; Update
 * follows the load, makes the hall the active scene and then ticks the heroes at a fixed interval.
 * A tick decides nods and acting first and head turns last, since heroes look at those who have
 * just begun to act. Hiding plays a transition and unloads after a delay, guarded by mVisible,
 * mReady and mRemoving.
 */
#include "hub/CastleScene.h"

#include <algorithm>
#include <charconv>
#include <string>

#include "core/TimerEvents.h"
#include "core/VisualRandom.h"
#include "model/PawnView.h"
#include "platform/Animator.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObjectLayers.h"
#include "platform/Log.h"
#include "platform/Scene.h"
#include "platform/SceneManager.h"
#include "platform/Template.h"
#include "platform/TemplateAsset.h"
#include "platform/Time.h"
#include "state/LocalPlayer.h"
#include "tables/PawnTable.h"
#include "ui/framework/UISystemFade.h"
#include "ui/framework/UISystemInputBlocker.h"

namespace {

constexpr float kBlockerCloseDelay = 1.0f;
// Seconds left for the TransitionOut animation before the hall is unloaded.
constexpr float kUnloadDelay = 0.4f;
const glm::vec3 kLookOffset(0.0f, 0.6f, 0.0f);

// Scenes are kept by handle and looked up at each use, so one unloaded in the meantime gives null
// instead of a stale pointer. A negative handle means no scene.
Scene* LoadedSceneWithHandle(int handle) {
  if (handle < 0) return nullptr;
  for (Scene* scene : SceneManager::GetLoadedScenes()) {
    if (scene->handle() == handle && scene->isLoaded()) return scene;
  }
  return nullptr;
}

// A point of interest's weight is its name read as an integer; a name that is no
// integer weighs 0 and is never picked.
int WeightOfName(const std::string& name) {
  int weight = 0;
  const auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), weight);
  // The whole name has to be a number: "12" weighs 12 and "12a" weighs 0. The clamp below turns
  // "-3" into 0, which keeps the running sums of the draw from falling.
  if (error != std::errc() || end != name.data() + name.size()) return 0;
  return std::max(weight, 0);
}

}  // namespace

struct CastleScene::Candidate {
  Ref<GameObject> target;
  int weight;
  bool talker;
};

// ---------------------------------------------------------------- manager

CastleScene::CastleScene() = default;
CastleScene::~CastleScene() = default;

void CastleScene::Register() { ComponentRegistry::Register<CastleScene>("CastleScene"); }

void CastleScene::Awake() {
  mInstance = Ref<CastleScene>(this);
  LoadScene();
}

void CastleScene::OnDestroy() {
  // The models belong to the hall's scene, which goes with the load that destroys the
  // manager: only the looks stop here.
  for (auto& pawn : mPawns) {
    pawn->StopLook();
    // Emptied so that the Dispose called by the destructor finds no model to destroy.
    pawn->mModelRoot = Ref<GameObject>();
    pawn->mModelLayout = Ref<PawnModelLayout>();
  }
  mPawns.clear();
  CloseLoadingBlocker();
  // Another manager may have taken the place already, and its reference must stay.
  if (mInstance.Get() == this) mInstance = Ref<CastleScene>();
}

void CastleScene::Show() {
  Log::Info("Show Castle Scene");
  CastleScene* manager = mInstance.Get();
  if (!manager) {
    (void)GameObject::Create("_CastleSceneManager")->AddComponent<CastleScene>();
    // Awake of the new component has registered the instance and started the load.
    return;
  }
  // A removal still waiting for its timer is finished now, so that the new load starts from a
  // clean state.
  if (manager->mRemoving) manager->Remove();
  if (!manager->mVisible) manager->LoadScene();
}

void CastleScene::Hide() {
  CastleScene* manager = mInstance.Get();
  if (!manager) return;
  Log::Info(std::string("Hide Castle Scene ") + (manager->mVisible ? "True" : "False"));
  if (manager->mVisible) manager->StartTransitionOut();
}

bool CastleScene::ready() {
  const CastleScene* manager = mInstance.Get();
  // Differs from visible(), which is true from the moment the load starts; this one waits until
  // the hall has arrived.
  return manager && manager->mReady;
}

bool CastleScene::visible() {
  const CastleScene* manager = mInstance.Get();
  return manager && manager->mVisible;
}

void CastleScene::LoadScene() {
  Log::Info("Loading Castle Stage");
  mStageLoadingRequest = ABM::PrepareLevel(sceneBundle, sceneName, true);
  // Without a request Update never reaches the loaded state, so the hall counts as visible but
  // does not become ready.
  if (!mStageLoadingRequest) Log::Warning(std::string("castle hall bundle not listed: ") + sceneBundle);
  mReady = false;
  mActiveSceneSet = false;
  // The blocker only hides a hall that is really coming.
  if (mStageLoadingRequest && !UISystemFade::loading() && !mLoadingBlocker) {
    mLoadingBlocker = Ref<UISystemInputBlocker>(UISystemInputBlocker::Show(true, 3.0f));
  }
  mTickTimer = 0.0f;
  mTickCount = 0;
  mVisible = true;
}

void CastleScene::Update() {
  // Runs on the Update after the one that set mReady, since both are branches of the same test.
  if (mReady && !mActiveSceneSet) {
    if (Scene* hall = LoadedSceneWithHandle(mSceneHandle)) {
      // Remembered so that Remove can hand the active role back.
      mOldSceneHandle = SceneManager::GetActiveScene().handle();
      SceneManager::SetActiveScene(*hall);
    }
    // Set even when the hall was not found, so the switch is tried once per load.
    mActiveSceneSet = true;
  } else if (!mReady && mStageLoadingRequest && mStageLoadingRequest->finished()) {
    Scene* hall = SceneManager::GetSceneByName(sceneName);
    // A finished request is not enough: the scene itself must also report that it is loaded. Until
    // then this is checked again each frame.
    if (hall && hall->isLoaded()) {
      mStageLoadingRequest.reset();
      mSceneHandle = hall->handle();
      // Hide may have come during the load. It could not unload a scene that was not there yet, so
      // the hall is removed here on arrival.
      if (mVisible) {
        mReady = true;
        OnHallLoaded();
      } else {
        // Nothing will follow to close the loading blocker: it goes with the hall.
        CloseLoadingBlocker();
        // Remove returns at once unless this flag is set.
        mRemoving = true;
        Remove();
      }
    }
  }

  if (mReady && !mRemoving) {
    mTickTimer += Time::deltaTime();
    if (mTickTimer > tickInterval) {
      // Subtracting keeps the remainder, so ticks do not drift. At most one tick runs per frame,
      // and time left over from a long frame is worked off in the following ones.
      mTickTimer -= tickInterval;
      ++mTickCount;
      Tick();
    }
  }
}

void CastleScene::OnHallLoaded() {
  Scene* hall = LoadedSceneWithHandle(mSceneHandle);
  mSceneRoots.clear();
  if (hall) {
    for (GameObject* root : hall->GetRootGameObjects()) mSceneRoots.emplace_back(root);
  }
  // Pedestals, points of interest and the animator are looked for only under the first root.
  GameObject* first = mSceneRoots.empty() ? nullptr : mSceneRoots.front().Get();
  for (int i = 0; i < 4; ++i) {
    mPedestals[i] = Ref<GameObject>(first ? first->FindDeep("Pedestal_" + std::to_string(i)) : nullptr);
  }
  mPointOfInterests.clear();
  mPointOfInterestWeights.clear();
  if (GameObject* poi = first ? first->FindDeep("PoI") : nullptr) {
    for (int i = 0; i < poi->childCount(); ++i) {
      GameObject* point = poi->GetChild(i);
      mPointOfInterests.emplace_back(point);
      // Added in step with mPointOfInterests: HeadTurningStep reads both lists with the same
      // index.
      mPointOfInterestWeights.push_back(WeightOfName(point->name()));
    }
  }
  if (!first) Log::Warning("the castle hall has no root object");
  RefreshPawns();
  Log::Info("castle hall ready with {0} heroes", mPawns.size());
  mAnimator = Ref<Animator>(first ? first->GetComponent<Animator>() : nullptr);
  if (Animator* animator = mAnimator.Get()) animator->SetTrigger("TransitionIn");
  if (mLoadingBlocker) {
    TimerEvents::Add(kBlockerCloseDelay, TimerEvents::Callback(this, &CastleScene::CloseLoadingBlocker), false);
  }
}

void CastleScene::CloseLoadingBlocker() {
  if (UISystemInputBlocker* blocker = mLoadingBlocker.Get(); blocker && !blocker->closing()) blocker->Close(0.0f);
  mLoadingBlocker = Ref<UISystemInputBlocker>();
}

void CastleScene::RefreshPawns() {
  for (auto& pawn : mPawns) pawn->Dispose();
  mPawns.clear();
  const auto team = LocalPlayer::pawnsInActiveTeam();
  for (int i = 0; i < 4; ++i) {
    // Empty team slots are skipped but i still counts them, so a hero keeps the pedestal and
    // posture of his slot. With slots 0 and 2 filled, the list holds two heroes with indexes 0 and
    // 2.
    if (!team[i]) continue;
    auto pawn = std::make_shared<CastlePawn>(*this, team[i], i, mPedestals[i].Get());
    mPawns.push_back(pawn);
    // The hero is handed its own shared pointer so that the load callback can hold it weakly.
    pawn->RequestModel(pawn);
  }
}

void CastleScene::Tick() {
  // A lone hero has no one to talk to, so he neither nods nor acts and only turns his head.
  if (mPawns.size() > 1) {
    for (auto& pawn : mPawns) pawn->GestureStep();
    // Every hero takes this step before any head turns, so that the flags for new talkers are
    // complete when they are read.
    for (auto& pawn : mPawns) pawn->ActingStep(mTickCount);
  }
  for (auto& pawn : mPawns) pawn->HeadTurningStep();
}

void CastleScene::StartTransitionOut() {
  Log::Info(std::string("Castle Scene TransitionOut ") + (mReady ? "True" : "False"));
  // While the hall is still loading only mVisible changes; Update then removes the hall once it is
  // there.
  if (mReady) {
    mRemoving = true;
    if (Animator* animator = mAnimator.Get()) animator->SetTrigger("TransitionOut");
    TimerEvents::Add(kUnloadDelay, TimerEvents::Callback(this, &CastleScene::Remove), false);
    // Looks that end during the transition must not pick a point of the departing hall again.
    mPointOfInterests.clear();
    mPointOfInterestWeights.clear();
  }
  mVisible = false;
}

void CastleScene::Remove() {
  // Show may already have done the removal this timer was set for; the late call then leaves.
  if (!mRemoving) return;
  // The former scene becomes active again before the hall is unloaded.
  if (Scene* old = LoadedSceneWithHandle(mOldSceneHandle)) SceneManager::SetActiveScene(*old);
  for (auto& pawn : mPawns) pawn->Dispose();
  mPawns.clear();
  if (LoadedSceneWithHandle(mSceneHandle)) (void)SceneManager::UnloadScene(sceneName);
  mSceneHandle = -1;
  mOldSceneHandle = -1;
  mSceneRoots.clear();
  mReady = false;
  mActiveSceneSet = false;
  mRemoving = false;
}

// ---------------------------------------------------------------- one hero

CastleScene::CastlePawn::CastlePawn(CastleScene& owner, std::shared_ptr<Wrapper::Pawn> pawn, int index,
                                    GameObject* pedestal)
    : mOwner(&owner), mPawn(std::move(pawn)), mIndex(index), mPedestal(pedestal) {}

CastleScene::CastlePawn::~CastlePawn() { Dispose(); }

void CastleScene::CastlePawn::RequestModel(const std::shared_ptr<CastlePawn>& self) {
  const auto& row = mPawn->data();
  // A hero without a table row gets no model. He stays in the list, and the steps below skip him.
  if (!row) return;
  // The load can end after the hero has been dropped. A weak pointer neither keeps him alive nor
  // lets the callback reach a dead one.
  std::weak_ptr<CastlePawn> weak = self;
  ABM::RequestFinishCallback callback{Ref<Object>(mOwner), [weak](const std::shared_ptr<Asset>& asset) {
                                        const auto pawn = weak.lock();
                                        const auto loaded = std::dynamic_pointer_cast<TemplateAsset>(asset);
                                        if (!pawn || !loaded || !loaded->get()) return;
                                        pawn->OnModelLoaded(Instantiate(loaded->get(), pawn->mPedestal.Get()));
                                      }};
  mModelRequest = ABM::Prepare<TemplateAsset>(row->mModelBundleName, mPawn->GetModelAssetName(), std::move(callback));
  if (!mModelRequest) Log::Warning("castle hall: no model bundle for hero " + std::to_string(mPawn->kind()));
}

void CastleScene::CastlePawn::OnModelLoaded(GameObject* model) {
  if (!model) return;
  mModelRoot = Ref<GameObject>(model);
  PawnModelLayout* layout = model->AddComponent<PawnModelLayout>();
  // A model that cannot be set up is removed again, and the hero remains without one.
  if (!layout || !layout->Setup(mPawn.get(), nullptr)) {
    Object::Destroy(model);
    mModelRoot = Ref<GameObject>();
    return;
  }
  mModelLayout = Ref<PawnModelLayout>(layout);
  layout->EnterDialogueState(postureAtIndex[static_cast<size_t>(mIndex)]);
  SetLayerInChildren(*model, CastleScene::layer);
  layout->AddBlobShadow(model, layout->radius());
  // Starting from a random earlier tick gives the heroes different odds at first. A value of -3 at
  // tick 1 counts as 4 ticks since the last act.
  mLastActTickCount = VisualRandom::Range(-8, 1);
}

void CastleScene::CastlePawn::SetVisible(bool visible) {
  if (PawnModelLayout* layout = mModelLayout.Get()) layout->SetVisible(visible);
}

void CastleScene::CastlePawn::Dispose() {
  StopLook();
  // Destroyed at once, so that in Remove the model is gone before the unload of the scene is asked
  // for.
  if (GameObject* model = mModelRoot.Get()) Object::DestroyImmediate(model);
  mModelRoot = Ref<GameObject>();
  mModelLayout = Ref<PawnModelLayout>();
}

void CastleScene::CastlePawn::GestureStep() {
  PawnModelLayout* layout = mModelLayout.Get();
  if (!layout) return;
  if (VisualRandom::Value() < nodTendency) layout->StartHeadGesture(PawnModelLayout::HeadGesture::Nod);
}

void CastleScene::CastlePawn::ActingStep(int tickCount) {
  PawnModelLayout* layout = mModelLayout.Get();
  if (!layout) return;
  // Reset at each step, so a hero counts as a new talker only until the next tick.
  mJustStartedActing = false;
  // Kept within 0 to 8 to stay inside the odds table: 15 ticks since the last act use the entry
  // for 8.
  const int since = std::clamp(tickCount - mLastActTickCount, 0, 8);
  const int odds = oddsOfActingByTickFromLastAct[static_cast<size_t>(since)];
  if (VisualRandom::Range(0, 100) < odds) {
    if (Animator* animator = layout->animator()) animator->SetTrigger("Act");
    mLastActTickCount = tickCount;
    mJustStartedActing = true;
    layout->SetTalking(true);
    // Counted in ticks, and this same step already takes one off. A value of 2 drops to 1 now and
    // to 0 at the next tick, where the talking stops. Acting again before that draws a new count.
    mTalkFrameCount = VisualRandom::Range(2, 5);
  }
  if (mTalkFrameCount >= 1) {
    --mTalkFrameCount;
    if (mTalkFrameCount == 0) layout->SetTalking(false);
  }
}

void CastleScene::CastlePawn::HeadTurningStep() {
  // A look at a talker runs to its end, and a hero whose model has not loaded has no head to turn.
  if (mLookingAtTalker || !mModelLayout) return;
  std::vector<Candidate> candidates;
  for (size_t i = 0; i < mOwner->mPointOfInterests.size(); ++i) {
    candidates.push_back({mOwner->mPointOfInterests[i], mOwner->mPointOfInterestWeights[i], false});
  }
  for (const auto& other : mOwner->mPawns) {
    if (other.get() == this) continue;
    PawnModelLayout* otherLayout = other->mModelLayout.Get();
    if (!otherLayout) continue;
    GameObject* chest = otherLayout->GetSocket(PawnModelLayout::SocketType::Chest);
    // Models without a chest socket are looked at by their root.
    if (!chest) chest = other->mModelRoot.Get();
    if (other->mJustStartedActing) {
      candidates.push_back({Ref<GameObject>(chest), lookAtTalkerOdds, true});
    } else {
      candidates.push_back({Ref<GameObject>(chest), lookAtNonTalkerOdds, false});
    }
  }
  if (candidates.empty()) return;
  int total = 0;
  for (const auto& c : candidates) total += c.weight;
  // With no weight at all there is nothing to draw from, and the current look goes on.
  if (total <= 0) return;
  const int roll = VisualRandom::Range(0, total);
  const Candidate* picked = nullptr;
  int cumulative = 0;
  for (const auto& c : candidates) {
    cumulative += c.weight;
    // Weights 2, 0 and 3 give a total of 5. A roll of 2 passes the sums 2 and 2 and stops at 5, so
    // the third is picked; a weight of 0 adds no room and cannot win.
    if (roll < cumulative) {
      picked = &c;
      break;
    }
  }
  // The target may have been destroyed since it was recorded.
  if (!picked || !picked->target) return;
  if (picked->talker) {
    // A talker breaks off a look at something else, whereas the branch below lets a running look
    // finish.
    StopLook();
    mLookProcess = mOwner->StartRoutine(LookAtTalker(picked->target));
  } else {
    if (mLookingAtObject) return;
    StopLook();
    mLookProcess = mOwner->StartRoutine(LookAtObject(picked->target));
  }
}

void CastleScene::CastlePawn::StopLook() {
  if (mLookProcess.IsRunning() && mOwner) mOwner->StopRoutine(mLookProcess);
  mLookProcess = RoutineHandle();
  // A routine stopped halfway does not reach its own resets, so the flags are cleared here.
  mLookingAtTalker = false;
  mLookingAtObject = false;
}

Routine CastleScene::CastlePawn::LookAtObject(Ref<GameObject> target) {
  mLookingAtObject = true;
  mLookTarget = target;
  if (PawnModelLayout* layout = mModelLayout.Get(); layout && target) {
    layout->StartHeadIK(target.Get(), kLookOffset, VisualRandom::Range(0.35f, 0.6f));
  }
  // The wait runs even when no head movement could be started, which spaces out the next choice.
  co_await WaitSeconds(VisualRandom::Range(1.0f, 5.0f));
  mLookingAtObject = false;
  // Cleared before HeadTurningStep, because the StopLook in there would otherwise stop the very
  // routine that is calling it. The flag above has to be down as well, or no new look at an object
  // would start.
  mLookProcess = RoutineHandle();
  HeadTurningStep();
}

Routine CastleScene::CastlePawn::LookAtTalker(Ref<GameObject> talker) {
  // Raised before the reaction delay, so that ticks during the wait do not choose another target.
  mLookingAtTalker = true;
  co_await WaitSeconds(VisualRandom::Range(0.4f, 1.5f));
  mLookTarget = talker;
  if (PawnModelLayout* layout = mModelLayout.Get(); layout && talker) {
    layout->StartHeadIK(talker.Get(), kLookOffset, VisualRandom::Range(0.35f, 0.7f));
  }
  co_await WaitSeconds(VisualRandom::Range(2.0f, 3.0f));
  mLookingAtTalker = false;
  // As in LookAtObject, the handle and the flag are released before the next target is chosen.
  mLookProcess = RoutineHandle();
  HeadTurningStep();
}
