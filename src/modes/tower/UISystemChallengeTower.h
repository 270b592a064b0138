#pragma once
// UISystemChallengeTower: the floors of one challenge tower (additive scene
// "ChallengeTower"), opened from the tower selection screen and by the castle's return
// from a tower battle. A vertical list runs from three floors above the next one down to
// floor 1, built in batches of nine as the player scrolls to its end (at most one batch
// per 0.3 s of game time). Each floor shows its number, the chapter info button and, on
// passed floors, the "Passed" mark; the next floor shows its challenge button and its
// enemies as live models on a stage of their own, filmed into one 900 x 400 texture on
// display layer 26 (only that floor renders), with each enemy's faction and level below.
//
// The challenge leads to the team entry of the tower (team 210 + kind, no team switch,
// the tower's factions only); the floor and selection screens step aside while it is
// open and come back when it closes. Coming back from a won battle plays the climb: the
// gate of the floor just cleared opens, the list scrolls one floor up and the next
// floor's fog clears, then the team entry opens again when the player asked for the next
// battle. Closing gives back the texture and destroys the stage.
//
//   UISystemChallengeTower::ShowFloors(kind, openEntrance, passedFloor);
//
// The arguments are static and set before the scene loads. Main thread only.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "modes/tower/ChallengeTowerFloors.h"
#include "platform/Ref.h"
#include "platform/Routine.h"
#include "tables/ChapterMonsterTable.h"
#include "ui/framework/AnimatedScreen.h"
#include "ui/widgets/ScrollEndBatches.h"
#include "ui/widgets/ViewsForward.h"

class Animator;
class AudioSource;
class Button;
class Camera;
class GameObject;
class PawnModelLayout;
class RawImage;
class RectTransform;
class RenderTexture;
class ScrollRect;
class Text;
class UIRuntimeSpriteHolder;

class UISystemChallengeTower : public AnimatedScreen {
 public:
  static constexpr const char* kSceneName = "ChallengeTower";
  static constexpr int kDisplayLayer = 26;
  // The platform's depth buffers are 0, 16 or 24 bits: 16 holds the enemies' own depth.
  static constexpr int kTextureDepth = 16;
  static constexpr int enemyDisplayLevelsCount = 1;
  static constexpr float kGateDelay = 1.0f;
  static constexpr float kGateOpening = 1.5f;
  static constexpr float kFogClearing = 0.5f;
  static constexpr float kEntranceDelay = 0.5f;
  static constexpr float kFogRecordDelay = 0.2f;
  static constexpr float kClimbBlockerVisibleAfter = 5.0f;

  // ---- Arguments, set before the scene loads ------------------------------------------
  static inline int32_t lastPassedFloor = 0;  // the floor just cleared, 0 = none
  static inline int16_t mTowerKind = 0;
  static inline bool mOpenEntrance = false;  // press the next floor's challenge after the climb

  // ---- Set in the scene -----------------------------------------------------------------
  Ref<UIRuntimeSpriteHolder> runtimeSprites;
  // Where the enemy stages are built; its child "Template" is the stage template.
  Ref<GameObject> enemyModelsContainer;

  // One live enemy model on a stage slot's pedestal.
  class DisplayPawn : public std::enable_shared_from_this<DisplayPawn> {
   public:
    enum class State { Nothing = 0, PrepareModel = 1, ModelLoaded = 2, PrepareClip = 3, Loaded = 4 };
    DisplayPawn(GameObject& rig, std::shared_ptr<Wrapper::Pawn> pawn) : mRig(&rig), mPawn(std::move(pawn)) {}

    // Nothing with a hero: asks for the hero's model (PrepareModel). ModelLoaded: asks for
    // the standby clip (PrepareClip). The requests die with owner.
    void Step(Component& owner);

    State state() const { return mState; }
    const std::shared_ptr<Wrapper::Pawn>& pawn() const { return mPawn; }
    GameObject* rig() const { return mRig.Get(); }
    PawnModelLayout* model() const { return mModel.Get(); }
    const std::string& clipBundle() const { return mClipBundle; }
    const std::string& clipAsset() const { return mClipAsset; }

   private:
    void OnModel(GameObject* model);
    void OnClip();

    Ref<GameObject> mRig;
    std::shared_ptr<Wrapper::Pawn> mPawn;
    Ref<PawnModelLayout> mModel;
    State mState = State::Nothing;
    std::string mClipBundle;
    std::string mClipAsset;
  };

  // One floor of the list.
  class Entry {
   public:
    Entry(UISystemChallengeTower& owner, GameObject& root, int16_t towerKind, int32_t floor);
    void Setup(int32_t currentFloor, int32_t lastPassed);
    // The stage copy, its camera, light and texture, and the floor's monsters as models.
    void SetupDisplayPawns(GameObject& stageTemplate, GameObject& container, int layer);
    void OnButtonChapterInfo();
    void OnClickButtonChallenge();
    // Transitions: torches shown and fog as recorded; fog recorded, then fog and torches hidden.
    void ShowDecorations();
    void RecordAndHideDecorations();
    // Camera off and pointed back at the screen, texture given back, stage destroyed.
    void Release();

    int32_t floor() const { return mTowerFloor; }
    int32_t chapter() const;
    bool isPassed() const { return mIsPassed; }
    bool isCurrent() const { return mIsCurrent; }
    bool isJustPassed() const { return mIsJustPassed; }
    GameObject* root() const { return mRoot.Get(); }
    GameObject* fog() const { return mFog.Get(); }
    Animator* fogAnimator() const { return mAnimatorFog.Get(); }
    Animator* gateAnimator() const { return mAnimatorOpenGate.Get(); }
    GameObject* stage() const { return mStage.Get(); }
    Camera* enemyCamera() const { return mEnemyCamera.Get(); }
    const std::shared_ptr<RenderTexture>& renderTexture() const { return mRenderTexture; }
    const std::vector<std::shared_ptr<DisplayPawn>>& displayPawns() const { return mDisplayPawns; }
    bool fogActived() const { return mFogActived; }

   private:
    UISystemChallengeTower* mOwner;
    Ref<Object> mOwnerRef;
    Ref<GameObject> mRoot;
    Ref<GameObject> mEnemiesRoot;
    int16_t mTowerKind = 0;
    int32_t mTowerFloor = 0;
    bool mIsPassed = false;
    bool mIsCurrent = false;
    bool mIsJustPassed = false;
    Ref<Text> mTitleText;
    Ref<GameObject> mPassedObj;
    Ref<Button> mButtonChallenge;
    Ref<Button> mButtonChapterInfo;
    std::shared_ptr<RenderTexture> mRenderTexture;
    Ref<Camera> mEnemyCamera;
    Ref<RawImage> mEnemyImages;
    Ref<GameObject> mStage;
    std::shared_ptr<ChapterMonsterTable::MonsterList> monsters;
    Ref<GameObject> mFog;
    Ref<Animator> mAnimatorFog;
    Ref<GameObject> mEffectLightL;
    Ref<GameObject> mEffectLightR;
    std::vector<std::shared_ptr<DisplayPawn>> mDisplayPawns;
    Ref<Animator> mAnimatorOpenGate;
    bool mFogActived = false;
    int32_t mCurrentChallengeFloor = 0;
  };

  // Sets the kind, the entrance flag and the floor just cleared, and loads the scene.
  static void ShowFloors(int16_t kind, bool openEntrance, int32_t passedFloor);
  // The same for the kind already set, without the entrance.
  static void Show(int32_t passedFloor);

  // Plays the climb (gate, scroll, fog) again.
  void FinishLevelEffect();
  void OnButtonRankingList();
  void OnButtonClose();
  // The next floor's challenge, as its button calls it.
  void PressChallenge(Entry& entry);
  // Scrolls the list the least it must for the floor's entry to lie wholly in the
  // viewport; whether it moved (false too when the floor is not built).
  bool ScrollFloorIntoView(int32_t floor);

  // ---- Read-outs --------------------------------------------------------------------------
  const std::map<int32_t, std::unique_ptr<Entry>>& entries() const { return mEntries; }
  Entry* entry(int32_t floor) const;
  int32_t loadedMinFloor() const { return mLoadedMinFloor; }
  int32_t currentChallengeFloor() const { return mCurrentChallengeFloor; }
  const std::vector<std::shared_ptr<DisplayPawn>>& displayPawns() const { return mDisplayPawns; }
  float contentOffset() const;
  bool climbing() const { return mClimbing; }

  static void Register();

 protected:
  void Init() override;
  void PostInit() override;
  void Tick(float deltaTime) override;
  void TransitionIn() override;
  void TransitionOut() override;
  void AboutToClose() override;

 private:
  void BuildNextBatch();
  void ShowEnemies();
  void SetContentOffset(float offset);
  void ResizeContent();
  Routine NudgeList();
  Routine Climb();
  Routine PressChallengeLater(int32_t floor, float delay);
  Routine RecordDecorationsLater(uint64_t serial);
  void StepAsideForTeamEntry(bool aside);

  Ref<Text> mTitle;
  Ref<GameObject> mEntryContainer;
  Ref<GameObject> mTemplate;
  Ref<GameObject> mTemplatePassed;
  Ref<GameObject> mStageTemplate;
  Ref<ScrollRect> mScrollView;
  Ref<GameObject> mVictoriesLimitTips;
  Ref<AudioSource> mAudioOpenGate;

  std::map<int32_t, std::unique_ptr<Entry>> mEntries;
  int32_t mLoadedMinFloor = 0;
  int32_t mCurrentChallengeFloor = 0;
  ScrollEndBatches mBatches{ChallengeTowerFloors::kBatchInterval};
  std::vector<std::shared_ptr<DisplayPawn>> mDisplayPawns;
  float mEntryHeight = 405.0f;
  bool mClimbing = false;
  uint64_t mClimbSerial = 0;
  bool mSelectionSteppedAside = false;
  uint64_t mTransitionSerial = 0;
  bool mDecorationsHidden = false;  // recorded and hidden by the last transition out
};
