#pragma once
// UISystemSummon: the summon hall, the additive scene "Summon". One offered pool at a
// time over the 3D summon stage (an overlay scene drawn into the "Overlay" picture),
// with the prices of one pull and of a batch of ten in the pool's currency (gold
// standing in for a short summon resource 0), the free-pull countdown, the currency
// held, the server-wide summon broadcasts, page buttons and indicators, and the panels
// of the appointment and faction pools.
//
// A pull is confirmed here: the price in a message box, a shortfall told by name, the
// gold fallback with its ask-no-more toggle, the pool checked against the server clock,
// then the PawnPull request. The reply's heroes (looked up in the roster) go on to the
// reveal screens, opened by name. Main thread only.
//
//   UISystemSummon::Show(20000);                       // open on pool 20000 if offered
//   UISystemSummon::SetDisplaySpecificPool(1);         // and show pool 1 in an open hall

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/SceneOverlay.h"
#include "model/SummonRecordInfo.h"
#include "platform/Ref.h"
#include "platform/Routine.h"
#include "tables/MerchType.h"
#include "tables/SummonPoolType.h"
#include "ui/framework/AnimatedScreen.h"
#include "ui/widgets/ViewsForward.h"

class Animator;
class Button;
class CanvasGroup;
class GameObject;
class HorizontalOrVerticalLayoutGroup;
class Image;
class NetReader;
class RawImage;
class Text;
class Toggle;
class UIModuleGridAnimation;
class UIRuntimeSpriteHolder;

class UISystemSummon : public AnimatedScreen {
 public:
  using PawnPtr = std::shared_ptr<Wrapper::Pawn>;

  static constexpr const char* kSceneName = "Summon";
  static constexpr const char* kStageBundle = "stages/summon";
  static constexpr const char* kStageScene = "Stage_SummonHall";
  static constexpr int32_t InvalidPoolIndex = -1;
  static constexpr float refreshInterval = 1.0f;
  static constexpr float kLoadFinishDelay = 0.6f;
  // Gold price of one pull standing in for summon resource 0 (the second gold offer).
  static constexpr int32_t kGoldUnitPrice = 300;
  // An appointment record is shown until this many seconds after its start.
  static constexpr int64_t kAppointPeriod = 2592005;

  // The currency a pool is paid in, as held now.
  struct Currency {
    int64_t held = 0;
    MerchType type = MerchType::Summon;  // names the currency
    MerchType iconType = MerchType::Summon;
    int32_t iconData0 = 0;  // the icon's sub-type (the summon resource type)
  };

  // The pity-bonus panel on the pool viewer's "BonusDisplayer": the bonus value, the
  // text of the pool's kind of bonus and the maxed marks. Built hidden; nothing in the
  // hall shows it yet.
  class BonusDisplayer {
   public:
    explicit BonusDisplayer(GameObject* widget);
    void Hide();
    void DisplayBonus(float bonus, SummonPoolType type, bool maxed);
    // "summon_bonus_value" with the bonus written with "0.##".
    void SetValue(float bonus);
    // The normal pool's text for Normal, the limited one for TimeLimited; any other
    // type leaves the text.
    void SetDesc(SummonPoolType type);
    GameObject* widget() const { return mWidget.Get(); }

   private:
    Ref<GameObject> mWidget;
    Ref<Image> mMaxStatusBG;
    Ref<Image> mMaxStatusArrow;
    Ref<Text> mBonusValue;
    Ref<Text> mBonusDesc;
    std::string mNormalPoolDesc;
    std::string mLimitedPoolDesc;
  };

  // ---- Settings (screen template) ----------------------------------------------------
  Ref<UIRuntimeSpriteHolder> runtimeSprites;
  float fadeDuration = 0.7f;
  float animationDuration = 5.7f;
  float showcaserTransitionInDuration = 0.5f;

  // Sets the pool kind to open on (0: none) and loads the scene.
  static void Show(int32_t poolKind);
  // Sets the pool kind to open on; an open hall refreshes to it.
  static void SetDisplaySpecificPool(int32_t poolKind);
  static int32_t displaySpecificPool() { return mDisplaySpecificPool; }

  // ---- Prices ------------------------------------------------------------------------
  // A batch of ten: 10 x unit for AppointQuality pools, else 10 x unit - 5; never below 0.
  static int32_t GetBatchSummonPrice(int32_t unitPrice, SummonPoolType type);
  static int32_t GetBatchSummonGoldPrice(int32_t unitGoldPrice);
  // Seconds until the free pull; ready only below 0.
  static int64_t GetFreePullRemainTime();
  static bool FreePullReady() { return GetFreePullRemainTime() < 0; }
  // Gold for AppointQuality, friend points for FriendLimited, else the pool's resource.
  static Currency GetCurrency(SummonPoolType type, int32_t resourceType);
  // An ordinary pool paid in summon resource 0 with less of it than the price: the
  // pull may be paid in gold instead.
  static bool UsesGoldFallback(SummonPoolType type, int32_t resourceType, int32_t price);
  // The position to open on in the offer list: InvalidPoolIndex for none; the first
  // entry of the requested kind (0 when absent); else, with the free pull ready, the
  // first pool that takes it; else 0.
  static int32_t OpeningPosition(const std::vector<int32_t>& pools, int32_t requested, bool freePullReady);

  // ---- State read by the tutorial, the reveal screens and tests ----------------------
  bool LoadFinish() const { return mLoadFinish; }
  // A pull's reply has come since the last pull was asked for, and its reveal (the
  // animation, the showcase or the hero's detail screen, the salvage) is over; also set
  // when the reply brought no hero to reveal. The tutorial moves on from the hall then.
  bool pullRevealed() const { return mPullRevealed; }
  // The pool kind shown; 0 with none.
  int32_t currentPoolIndex() const;
  int32_t currentPosition() const { return mCurrentPool; }
  const std::vector<int32_t>& availablePools() const { return mAvailablePools; }
  const std::vector<DataStructure::SummonRecordInfo>& summonRecords() const { return mSummonRecord; }
  const std::vector<PawnPtr>& pulledPawns() const { return mPulledPawns; }
  bool factionUpdatePending() const { return mHadUpdated; }
  BonusDisplayer* bonusDisplayer() const { return mBonus.get(); }
  // The hall that is open, or null.
  static UISystemSummon* Current();

  // ---- Operations --------------------------------------------------------------------
  void Refresh();
  void RefreshAppointInfo(bool updated);
  void RefreshFactionPool();
  void RefreshEffect();
  void SetPoolKind(int32_t poolKind);

  // Public handlers the template binds.
  void OnButtonNext();
  void OnButtonPrev();
  void OnButtonSummon();
  void OnButtonBatchSummon();
  void OnButtonShop();
  void OnButtonPurchase();
  void OnButtonWishList();
  void OnButtonBattleArray();
  void OnButtonSwitch();
  void OnButtonViewRate();
  void OnButtonAppointHelp();
  void OnButtonAppointSelect();
  // A tap on the stage while it plays the summon cuts the animation short.
  void OnTappedSkip();
  // Resets the stage and lists every pulled hero on the summon result screen.
  void OnButtonSkipAll();
  // Set by the batch card showcase's summon-again button: the batch is asked for anew
  // once the showcase has closed.
  void SetContinueBatchSummon(bool on) { mContinueBatchSummon = on; }
  bool duringSummon() const { return mDuringSummon; }
  // The heroes the last reveal salvaged (or is salvaging).
  const std::vector<PawnPtr>& salvagePawns() const { return mSalvagePawns; }

  UISystemSummon();
  ~UISystemSummon() override;
  static void Register();

 protected:
  void Init() override;
  void PostInit() override;
  void Tick(float deltaTime) override;
  void TransitionIn() override;
  void TransitionOut() override;
  void AboutToClose() override;
  void Clear() override;
  Routine Preparation() override;

 private:
  void FindWidgets();
  Button* Bind(const char* path, void (UISystemSummon::*handler)());
  void RebuildIndicators();
  void RebuildPoolDisplays();
  void RefreshBoard();
  void DisplayPool(int slide);
  void RefreshPrice(Text* label, RawImage* icon, int32_t price, int32_t goldPrice, SummonPoolType type,
                    int32_t resourceType);
  void RefreshFreePull();
  void RefreshCurrency();
  void RefreshFactionTime();
  void FadeIn(CanvasGroup* group);
  void SetPullButtonsInteractable(bool interactable);
  void StoreToggles();
  Routine StageProcess();
  Routine BattleArrayProcess();

  // The reveal of a pull, on the frame clock.
  Routine ShowPawnCards();
  Routine SummonProcess();
  Routine DisplaySummonAnimation();
  Routine SalvageProcess();
  void ResetToBeginning();
  void SetSalvagePawn();
  void ApplyStageDesat();
  void SetOverlayOpacity(float opacity);
  bool SkipAnimationOn() const;

  // The pull's confirmation, decisions and reply.
  void RequestUserConfirmSummon(SummonPoolType type, int32_t resourceType, int32_t price, bool batch);
  void OnDecisionSummon(bool decision, bool batch);
  void RequestUserConfirmSummonWithGold(int32_t goldPrice, bool batch, bool decision);
  void OnDecisionSummonWithGold(bool batch);
  void SendPull(bool batch, bool useGold);
  void HandlePawnPull(NetReader& reader);
  void HandleSummonRecordLoad(NetReader& reader);
  void HandleSummonRecordUpdate(NetReader& reader);
  void HandleSummonAppointSetPawn(NetReader& reader);

  static inline int32_t mDisplaySpecificPool = 0;

  std::vector<int32_t> mAvailablePools;
  int32_t mCurrentPool = InvalidPoolIndex;
  std::vector<Ref<GameObject>> mPoolDisplays;  // at the offer list's positions; may be empty
  std::vector<Ref<GameObject>> mIndexerList;
  std::vector<DataStructure::SummonRecordInfo> mSummonRecord;
  int32_t mSelectFaction = 0;
  bool mHadUpdated = false;
  bool mAllowFreePull = false;
  float mRefreshTimer = 0.0f;
  bool mLoadFinish = false;
  bool mPullRevealed = false;
  bool mContinueBatchSummon = false;
  bool mDuringSummon = false;
  bool mSkipped = false;
  std::vector<PawnPtr> mPulledPawns;
  std::vector<PawnPtr> mSalvagePawns;

  // Stage.
  std::shared_ptr<SceneOverlay::Instance> mSceneOverlay;
  RoutineHandle mStageRoutine;
  bool mStageReady = false;
  bool mStageSettled = false;  // loaded, or known never to load
  int mOverlayImageSiblingIndex = 0;
  Ref<UISystem> mLoadingBlocker;

  // Widgets.
  Ref<RawImage> mOverlay;
  Ref<Button> mButtonSummon;
  Ref<Button> mButtonBatchSummon;
  Ref<GameObject> mSinglePrice;
  Ref<Text> mSinglePriceLabel;
  Ref<RawImage> mSinglePriceIcon;
  Ref<Text> mBatchPriceLabel;
  Ref<RawImage> mBatchPriceIcon;
  Ref<GameObject> mFreeNotice;
  Ref<Text> mRemainTime;
  Ref<GameObject> mShopEffect;
  Ref<Toggle> mToggleAutoSalvage;
  Ref<Toggle> mToggleSkipAnimation;
  Ref<Text> mBoard;
  Ref<GameObject> mResourceSection;
  Ref<RawImage> mResourceIcon;
  Ref<Text> mResourceAmount;
  Ref<GameObject> mButtonPurchase;
  Ref<GameObject> mAttachPoint;
  Ref<UIModuleGridAnimation> mGridAnimation;
  Ref<GameObject> mButtonNext;
  Ref<GameObject> mButtonPrev;
  Ref<GameObject> mButtonSwitch;
  Ref<CanvasGroup> mSwitchGroup;
  Ref<CanvasGroup> mRateGroup;
  Ref<GameObject> mAppointPanel;
  Ref<CanvasGroup> mAppointGroup;
  Ref<Text> mAppointChances;
  Ref<Text> mAppointDuration;
  Ref<GameObject> mAppointTips;
  Ref<Text> mAppointTipsLabel;
  Ref<GameObject> mAppointTemplate;
  std::unique_ptr<UIInfoFiller::Pawn> mAppointFiller;
  Ref<GameObject> mBonusDisplayer;
  std::unique_ptr<BonusDisplayer> mBonus;
  Ref<CanvasGroup> mBonusGroup;
  Ref<GameObject> mIndexBar;
  Ref<GameObject> mIndexTemplate;
  Ref<GameObject> mButtonSkip;
  Ref<Text> mFactionDateLabel;
};
