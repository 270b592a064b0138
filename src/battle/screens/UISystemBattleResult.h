#pragma once
// UISystemBattleResult: the screen that closes a server-run battle. It opens in its
// additive scene ("BattleResultVictory" or "BattleResultDefeat") while the battle is
// still running its end states, sets the window up at the account's pre-battle state,
// runs the result sequence of the battle's mode and, once that sequence has finished,
// lets the player leave, repeat or advance, open the statistics panel, follow a defeat
// hint or buy the loot back. Every button does nothing until mLoadFinish is set.
//
// The campaign family, Explore, Maze and Ranging run the reward sequences
// (UISystemBattleResultRewards.cpp); a sequence installed per mode with SetSequence
// replaces the built-in one, and a mode with neither runs the basic one (wait for the
// battle's end, the header, the last wait). Modes without a sequence (Realm, test modes,
// replays) enable the buttons at once. Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "battle/screens/AccountLevelRoll.h"
#include "core/Hook.h"
#include "model/BattleMode.h"
#include "model/BattleResult.h"
#include "platform/Ref.h"
#include "platform/Routine.h"
#include "ui/framework/UISystem.h"
#include "ui/widgets/ViewsForward.h"

class Animator;
class Button;
class CanvasGroup;
class GameObject;
class Image;
class MerchInfo;
class NetReader;
class RectTransform;
class Text;
class UIModuleMerchandiseListing;
class UIRuntimeSpriteHolder;
class BattlePawnView;

class UISystemBattleResult : public UISystem {
 public:
  static constexpr const char* kVictoryScene = "BattleResultVictory";
  static constexpr const char* kDefeatScene = "BattleResultDefeat";
  static constexpr int32_t expressOptionAvailableLevel = 1;
  // Chapters up to this one still belong to the guided start of the campaign.
  static constexpr int32_t kGuidedChapterLimit = 1009;
  static constexpr float kCloseLinger = 2.0f;

  // What the confirm button does once the screen has finished loading. The offline
  // battle tool installs its own return; empty restores the default (below).
  using ConfirmAction = std::function<void(UISystemBattleResult&)>;
  // The result sequence of one mode, started on the screen after its set-up; it ends by
  // calling SetLoadFinish.
  using Sequence = std::function<Routine(UISystemBattleResult&)>;

  // A statistics row: the hero's card and, under "Layout", four captions "Stat{0}/Left"
  // ("result_stat_{0}") and values "Stat{0}/Right": damage dealt, damage taken, heal
  // applied plus self heal, and ultras cast.
  class StatEntry {
   public:
    static constexpr int kStatCount = 4;
    StatEntry(GameObject* root, UISystemBattleResult* owner);
    ~StatEntry();
    StatEntry(const StatEntry&) = delete;
    StatEntry& operator=(const StatEntry&) = delete;
    void Refresh(const std::shared_ptr<Wrapper::Pawn>& pawn, BattlePawnView& battlePawn);

   private:
    UISystemBattleResult* mOwner;
    std::unique_ptr<UIInfoFiller::Pawn> mPawnInfo;
    Ref<Text> mValues[kStatCount];
  };

  // One hero growth row: the hero's card, level, experience bar and growth, rolled from
  // where the hero stood to where the battle left it (UISystemBattleResultRewards.h).
  class PawnGrowthEntry;

  // ---- Settings (the scene may override them) ---------------------------------------
  Ref<UIRuntimeSpriteHolder> runtimeSprites;
  float headerAnimationTillStarAppears = 0.7f;
  float tillHeaderMoveUp = 0.35f;
  float guildeWindowInterval = 2.0f;
  float tillWindowReveal = 0.35f;
  float waitDropEffect = 1.0f;

  UISystemBattleResult();
  ~UISystemBattleResult() override;

  // Loads the victory scene for Victory, else the defeat scene.
  static void Show(BattleResult result);
  // Registers the screen and makes it the battle's result screen.
  static void Register();
  static void SetConfirmAction(ConfirmAction action) { mConfirmAction = std::move(action); }
  static void SetSequence(BattleMode mode, Sequence sequence);
  // Every hook back to its default; for tests and tools.
  static void ResetHooks();
  // Whether a mode has a result sequence at all.
  static bool HasSequence(BattleMode mode);

  // The default confirm: in the Serverless pipeline leave the battle without the castle
  // and load "ServerlessClient"; in Explore and Maze close only this screen; otherwise
  // leave the battle to the castle.
  void DefaultConfirm();

  // ---- Buttons (nothing while mLoadFinish is false) ---------------------------------
  void OnButtonConfirm();
  void OnButtonExpress();
  void OnButtonReceiveBonus();
  void SetExitButtonsInteractable(bool interactable);
  void OnButtonToggle();
  void OnButtonBuyBack();
  void OnGuide_1();
  void OnGuide_2();
  void OnGuide_3();
  void OnGuide_4();
  void HandleBattleDropBuyBack(NetReader& reader);

  // ---- Sequence steps ---------------------------------------------------------------
  // The header sequence every result sequence runs: it waits for the battle's end
  // states to have played, then the header drop, fallen count, defeat hints, background,
  // and the window and button row revealed.
  Routine HeaderAndPerformanceProcess();
  // Waits until the running battle (if any) has ended.
  static Routine WaitForBattleEnd();
  // Waits until no unit is still falling, kFallWaitLimit seconds of game time at most.
  static constexpr float kFallWaitLimit = 3.0f;
  static Routine WaitForFalls();
  // Hides what the header reveals, the button row and the reward sections; every
  // sequence starts so.
  void PrepareSequence();
  // The sequence of modes whose reward steps are not installed: waits for the battle's
  // end, the header, waitDropEffect, then enables the buttons.
  Routine BasicProcess();
  // Enables the buttons, and shows the button row should a sequence not have.
  void SetLoadFinish();
  GameObject* buttonLayout() const;

  // ---- Reward sequences (UISystemBattleResultRewards.cpp) ---------------------------
  // The sequences of the modes that pay account experience, hero experience and drops:
  // the campaign family, Explore and Maze, and Ranging (its own drop list).
  Routine CampaignProcess();
  Routine ExploreProcess();
  Routine RangingProcess();
  // The new-hero showcase: each hero drop of a kind new to the handbook opens the
  // handbook detail in add-hero mode, one after another.
  Routine PawnDropProcess();
  // Rolls the account section by the gain, then opens the account level-up screen when
  // the account has risen past its level before the battle and waits for it.
  Routine AccountGrowthProcess(int32_t gain);
  // Draws the account section at the pre-battle state plus the share t (0 to 1) of the
  // gain; returns the level shown.
  int32_t RefreshAccountSection(int32_t gain, float t);
  // Builds one row per hero of the player's team and rolls them until all have finished.
  Routine TeamGrowthProcess();
  Routine DropProcess();
  Routine RangingDropProcess();
  // The merchandise the drop lists show: the base reward, then the battle's drops.
  static std::vector<MerchInfo> RewardItems();
  const std::vector<std::unique_ptr<PawnGrowthEntry>>& growthEntries() const { return mGrowthEntries; }
  UIModuleMerchandiseListing* dropGrid() const;
  UIModuleMerchandiseListing* rangingDropGrid() const;

  // ---- Read back by sequences and tests ---------------------------------------------
  BattleResult result() const { return mResult; }
  bool loadFinish() const { return mLoadFinish; }
  int32_t numKilled() const { return mNumKilled; }
  bool differenceInWindowHeight() const { return mDifferenceInWindowHeight; }
  void SetDifferenceInWindowHeight(bool value) { mDifferenceInWindowHeight = value; }
  GameObject* window() const;
  GameObject* guideButton(int index) const;  // 0 to 3
  Button* confirmButton() const;
  Button* expressButton() const;
  Button* receiveBonusButton() const;
  Button* buyBackButton() const;

 protected:
  void Init() override;
  void PostInit() override;
  // The statistics panel closed: the result's buttons come back.
  void BackToFocus(UISystem* prev) override;

 private:
  static Sequence SequenceOf(BattleMode mode);
  // The reward sequence of a mode; empty for the modes it does not cover.
  static Sequence RewardSequenceOf(BattleMode mode);
  Routine RewardProcess(bool ranging);
  void FindObjects();
  void SetChapterLabel();
  void SetupAccountSection();
  void SetButtonExpressLabelByBattleResult();
  void SetButtonConfirm();
  void SetNextUnlockLabel();
  void RaiseOutcomeEvent() const;
  void CountFallen();
  void LeaveToCastle(int32_t destination) const;
  void SetGuidesInteractable(bool value, bool hideIcons);
  bool CurChapterLastOfCatalog() const;

  BattleResult mResult = BattleResult::Victory;
  bool mLoadFinish = false;
  // The statistics panel is open over the screen, the result's buttons hidden under it.
  bool mStatisticsOpen = false;
  int32_t mNumKilled = 0;
  bool mDifferenceInWindowHeight = false;
  glm::vec4 mBackgroundColor{1.0f};

  Ref<GameObject> mWindow;
  Ref<Animator> mWindowAnimator;
  Ref<Image> mBackground;
  Ref<Text> mNameLabel;
  AccountSection mAccount;
  Ref<GameObject> mAccountEffect;
  Ref<GameObject> mExtendSection;
  Ref<GameObject> mGuideTab;
  Ref<GameObject> mGuides[4];
  Ref<Text> mUnlockCampaignChapter;
  Ref<Button> mButtonToggle;
  Ref<Animator> mButtonLayoutAnimator;
  Ref<Button> mButtonConfirm;
  Ref<Text> mButtonConfirmLabel;
  Ref<Button> mButtonExpress;
  Ref<Text> mButtonExpressLabel;
  Ref<Button> mButtonReceiveBonus;
  Ref<Button> mButtonBuyBack;
  Ref<Text> mButtonBuyBackLabel;
  Ref<GameObject> mHeader;
  Ref<Animator> mHeaderAnimator;
  Ref<Text> mChapterLabel;
  Ref<GameObject> mGlowRoot;
  Ref<GameObject> mEffect;
  Ref<GameObject> mEffectVictory;

  std::vector<std::unique_ptr<PawnGrowthEntry>> mGrowthEntries;

  static inline HookFor<ConfirmAction> mConfirmAction{"UISystemBattleResult::mConfirmAction", HookFill::TestSeam};
};

// The screen shown after a battle that needs no behaviour beyond the screen base.
class UISystemPostBattle : public UISystem {
 public:
  static void Register();
};
