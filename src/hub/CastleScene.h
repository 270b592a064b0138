#pragma once
// The castle hall: a 3-D stage loaded additively next to the hub ("Stage_Hall" of the
// bundle "stages/stage_1"). The four heroes of the active team stand on the hall's
// pedestals "Pedestal_0" to "Pedestal_3" in dialogue postures and are kept alive by a
// once-a-second idle tick: nods, turns of acting (talking with an act animation) and
// head turns towards the weighted points of interest (children of "PoI", each named
// by its integer weight) or towards a hero who has just started talking.
//
// One manager lives at a time; a scene places the component (its creation loads the
// hall), or Show creates it. Hide plays "TransitionOut" and unloads 0.4 s later.
// Every random choice draws from the presentation's own generator (VisualRandom), never
// from the engine's: the hall's acting starts when its bundle arrives, and its draws must
// not move anything else that rolls. A run with an installed source repeats exactly.
// Main thread only.

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "battle/presentation/PawnModelLayout.h"
#include "core/ABM.h"
#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Ref.h"
#include "platform/Routine.h"

namespace Wrapper {
class Pawn;
}
class Animator;
class UISystemInputBlocker;

class CastleScene : public Component {
 public:
  class CastlePawn;

  static constexpr const char* sceneBundle = "stages/stage_1";
  static constexpr const char* sceneName = "Stage_Hall";
  static constexpr int layer = 12;
  static constexpr float tickInterval = 1.0f;

  CastleScene();
  ~CastleScene() override;

  static void Show();
  static void Hide();
  static bool ready();
  static bool visible();
  // The live manager, or null.
  static CastleScene* instance() { return mInstance.Get(); }

  // Read back by tests.
  const std::vector<std::shared_ptr<CastlePawn>>& pawns() const { return mPawns; }
  int tickCount() const { return mTickCount; }
  bool removing() const { return mRemoving; }

  static void Register();

 protected:
  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  friend class CastlePawn;
  struct Candidate;

  void LoadScene();
  void OnHallLoaded();
  void RefreshPawns();
  void Tick();
  void StartTransitionOut();
  void Remove();
  void CloseLoadingBlocker();

  static inline Ref<CastleScene> mInstance;

  std::shared_ptr<ABM::Request> mStageLoadingRequest;
  bool mReady = false;
  bool mActiveSceneSet = false;
  bool mVisible = false;
  bool mRemoving = false;
  int mOldSceneHandle = -1;
  int mSceneHandle = -1;
  std::vector<Ref<GameObject>> mSceneRoots;
  std::vector<Ref<GameObject>> mPointOfInterests;
  std::vector<int> mPointOfInterestWeights;
  std::array<Ref<GameObject>, 4> mPedestals;
  std::vector<std::shared_ptr<CastlePawn>> mPawns;
  Ref<UISystemInputBlocker> mLoadingBlocker;
  float mTickTimer = 0.0f;
  int mTickCount = 0;
  Ref<Animator> mAnimator;
};

// One hero on a pedestal: its model, arriving asynchronously, and its idle state.
class CastleScene::CastlePawn {
 public:
  using Posture = PawnModelLayout::DialogueStatePosture;
  static constexpr std::array<Posture, 4> postureAtIndex = {Posture::Sit, Posture::Lean, Posture::Sit, Posture::Stand};
  static constexpr std::array<int, 9> oddsOfActingByTickFromLastAct = {0, 0, 0, 10, 20, 35, 35, 50, 75};
  static constexpr float nodTendency = 0.1f;
  static constexpr int lookAtTalkerOdds = 50;
  static constexpr int lookAtNonTalkerOdds = 8;

  CastlePawn(CastleScene& owner, std::shared_ptr<Wrapper::Pawn> pawn, int index, GameObject* pedestal);
  ~CastlePawn();
  CastlePawn(const CastlePawn&) = delete;
  CastlePawn& operator=(const CastlePawn&) = delete;

  void SetVisible(bool visible);
  void Dispose();

  bool justStartedActing() const { return mJustStartedActing; }
  GameObject* modelRoot() const { return mModelRoot.Get(); }
  PawnModelLayout* modelLayout() const { return mModelLayout.Get(); }
  int index() const { return mIndex; }
  int lastActTickCount() const { return mLastActTickCount; }
  int talkFrameCount() const { return mTalkFrameCount; }
  bool lookingAtTalker() const { return mLookingAtTalker; }
  bool lookingAtObject() const { return mLookingAtObject; }
  // The object the head turns to now, or null.
  GameObject* lookTarget() const { return mLookTarget.Get(); }
  const Wrapper::Pawn* pawn() const { return mPawn.get(); }

 private:
  friend class CastleScene;
  void RequestModel(const std::shared_ptr<CastlePawn>& self);
  void OnModelLoaded(GameObject* model);
  void GestureStep();
  void ActingStep(int tickCount);
  void HeadTurningStep();
  void StopLook();
  Routine LookAtObject(Ref<GameObject> target);
  Routine LookAtTalker(Ref<GameObject> talker);

  CastleScene* mOwner;
  std::shared_ptr<Wrapper::Pawn> mPawn;
  int mIndex;
  Ref<GameObject> mPedestal;
  Ref<GameObject> mModelRoot;
  Ref<PawnModelLayout> mModelLayout;
  int mLastActTickCount = 0;
  bool mLookingAtTalker = false;
  bool mLookingAtObject = false;
  bool mJustStartedActing = false;
  int mTalkFrameCount = 0;
  RoutineHandle mLookProcess;
  Ref<GameObject> mLookTarget;
  std::shared_ptr<ABM::Request> mModelRequest;
};
