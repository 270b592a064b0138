#pragma once
// UISystemBattleMenu: the in-battle control panel placed in the battle scene: the
// retreat button with its confirmation, the play-rate toggle (x1, x2 and, with the VIP
// privilege BattleSpeedX3, x3), the switch between automatic and manual ultras, the
// countdown of a timed battle with a warning in its last 30 seconds, and the chest and
// money counters of the battle's loot. Touches act only while the battle is in
// progress, always on the running battle mode; the play rate goes to BattleSlowMotion.
// The play rate and the ultra mode are remembered per account in stored preferences;
// without a signed-in account (the offline battle tool) the battle keeps its own.
// Hidden after its start sequence, shown at InProgress, faded out at EndPending and
// then deactivated; the countdown stands still once the battle has left InProgress.
// Main thread only.

#include <cstdint>
#include <memory>
#include <string>

#include <glm/vec3.hpp>

#include "battle/BattleState.h"
#include "core/ABM.h"
#include "model/BattleMode.h"
#include "platform/Ref.h"
#include "platform/Routine.h"
#include "ui/framework/UISystem.h"

class Animator;
class Button;
class GameObject;
class Image;
class Text;
class UIRuntimeSpriteHolder;
class MerchInfo;

class UISystemBattleMenu : public UISystem {
 public:
  static constexpr float playRate[3] = {1.0f, 2.0f, 3.0f};
  static constexpr int speedCount = 2;
  static constexpr int vipSpeedCount = 3;
  static constexpr int timeLimitNearEndThresold = 30;
  static constexpr const char* speedTogglePrefString = "speed_toggle_{0}";
  static constexpr const char* ultraControllPrefString = "ultra_controll_{0}";
  // Scaled seconds after InProgress until the battle counts as in progress for guides,
  // and after EndPending until it no longer does.
  static constexpr float kInProgressDelay = 4.0f;
  static constexpr float kEndDelay = 0.1f;
  // Scaled seconds of the panel's fade-out at EndPending, after which it is deactivated
  // (nothing of it stays over the result screen, nor catches its taps).
  static constexpr float kTransitionOutSeconds = 0.25f;
  // Chapters up to this one still belong to the guided start of the campaign: a retreat
  // there is remembered so that the defeat it brings shows no guide.
  static constexpr int32_t kGuidedChapterLimit = 1009;

  // Whether retreating asks for confirmation first.
  bool abortPrompt = true;
  Ref<UIRuntimeSpriteHolder> runtimeSprites;

  void OnButtonAbort();
  void OnButtonAbortDecision(bool confirmed);
  void OnButtonSpeedToggle();
  void OnButtonUltraControll();
  void OnPause();
  // Deactivates the screen object (map modes between their battles).
  void Hide();
  // Whether a mode's battles can drop loot: the matches against another player's team
  // drop none, and show no money or chest counter.
  static bool ModeDropsLoot(BattleMode mode);
  // Plays the drop effect of a drop that appeared at the world position: a thumbnail
  // that flies into the chest counter; for money, coins that burst from the drop in
  // batches, a trail towards the money counter and the counter counting up.
  void Tally(const glm::vec3& world, const MerchInfo& drop);

  // The coin effect's batches for a money amount: gems = max(1, amount / 3), batches =
  // clamp(gems / 5, 1, 5), perBatch = gems / batches (integer divisions).
  struct CoinBatches {
    int batches = 1;
    int perBatch = 1;
  };
  static CoinBatches CoinBatchesFor(int amount);
  // Seconds the money counter takes to count from one value up to another: a tenth of a
  // second per unit, at most one second (0 or less: shown at once).
  static float MoneyCountUpDuration(int from, int to);

  // The "m:ss" shown for a whole number of remaining seconds (negative reads as 0).
  static std::string TimeLimitText(int seconds);
  // The stored-preference key of a format for the local player.
  static std::string PrefKey(const char* format);

  int speedToggle() const { return mSpeedToggle; }
  bool paused() const { return mPaused; }
  bool timeLimitNearEnd() const { return mTimeLimitNearEnd; }
  bool battleInProgress() const { return mBattleInProgress; }
  int curChest() const { return mCurChest; }
  int curTally() const { return mCurTally; }
  int curMoney() const { return mCurMoney; }
  bool moneyCountingUp() const { return mMoneyTallyProcess.IsRunning(); }

  static void Register();

 protected:
  void Init() override;
  void PostInit() override;
  void Tick(float deltaTime) override;

 private:
  void OnBattleStateChange(BattleState state);
  void RefreshSpeedToggle();
  void SetUltraButtonState(bool automatic);
  // The running battle mode is in InProgress.
  static bool InProgress();
  Routine SetInProgressAfter(float seconds, bool value);
  Routine HideAfter(float seconds);
  Routine DropEffect(glm::vec3 world, MerchInfo drop);
  Routine MoneyEffect(glm::vec3 world, int amount);
  Routine MoneyCountUp();

  // A part of the menu that plays its own animator and shows one label.
  struct AnimatedPart {
    Ref<GameObject> mObject;
    Ref<Animator> mAnimator;
    Ref<Text> mLabel;
  };
  // The part at path below root, its label at labelPath below the part.
  static AnimatedPart FindPart(GameObject& root, const char* path, const char* labelPath);

  Ref<Button> mButtonAbort;
  Ref<Button> mButtonSpeedToggle;
  AnimatedPart mSpeedPart;
  Ref<Button> mButtonUltraControll;
  AnimatedPart mUltraPart;
  Ref<Image> mUltraManualControllIcon;
  AnimatedPart mTimeLimit;
  AnimatedPart mMoney;
  AnimatedPart mChest;
  Ref<GameObject> mDropTrailTarget;
  Ref<GameObject> mMoneyTrailTarget;
  Ref<Animator> mAnimator;
  Ref<GameObject> mDropTemplate;
  Ref<GameObject> mTrailTemplate;
  Ref<GameObject> mMoneyTrailTemplate;
  // The coin effect's load request, made when the screen has a money trail.
  std::shared_ptr<ABM::Request> mMoneyEffectAsset;

  int mSpeedToggle = 0;
  bool mPaused = false;
  bool mTimeLimitNearEnd = false;
  bool mBattleInProgress = false;
  int mCurMoney = 0;
  int mCurChest = 0;
  int mCurTally = 0;
  RoutineHandle mMoneyTallyProcess;
};
