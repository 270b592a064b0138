#pragma once
// GuidanceManager: the driver of the guided tutorial. It lives on a persistent object of
// the entrance scene (UIManagers), starts when the castle hub reports that it has loaded,
// reads the step and sub-step the server keeps in the account record, registers the
// processes of the steps still to come (one per step, made by the process table the
// client's start-up installs), ticks every 0.1 s of game time, makes the current step's
// process current once its start condition holds, begins each sub-step as soon as the
// process says it can, and saves every ended sub-step with PlayerUpdateGuideStep (5012).
// Screens read where the tutorial stands through CurrentStep and CurrentSubStep, or ask
// FirstGuidesFinished. Main thread only.

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "core/Hook.h"
#include "platform/Component.h"
#include "platform/Ref.h"

class GuideBase;
class UISystem;

class GuidanceManager : public Component {
 public:
  enum class GuideState : int32_t { NotBegin = 0, ShowGuideWindow = 1, Finish = 2 };

  // The screens the driver treats apart, as the start-up's classifier names them.
  enum class GuideScreen : int32_t {
    Other = 0,
    Castle,              // the castle hub
    AccountLevelUp,      // the account level-up popup
    NewcomerDaily,       // the newcomer daily event screen
    PopupBox,            // the message box
    PawnHandbookDetail,  // the hero handbook detail screen
    PopupBundle,         // the time-limited bundle offer popup
    Bulletin,            // the bulletin
  };

  // ---- Filled by the client's start-up ------------------------------------------------
  // One new process per step of the sequence (the process table), in step order.
  static inline Hook<std::vector<std::unique_ptr<GuideBase>>()> processTable{"GuidanceManager::processTable"};
  // Which of the screens above a screen is (Other for every other one).
  static inline Hook<GuideScreen(const UISystem& screen)> classifyScreen{"GuidanceManager::classifyScreen"};
  // The common guides' starters and the defeat guide's retreat mark, for the screens
  // below the guides' library (the battle result, the battle menu, the tray).
  static inline Hook<void()> startDefeatGuide{"GuidanceManager::startDefeatGuide"};
  static inline Hook<void()> startAdventureGuide{"GuidanceManager::startAdventureGuide"};
  static inline Hook<void()> markDefeatRetreat{"GuidanceManager::markDefeatRetreat"};

  // ---- Static access --------------------------------------------------------------------
  // The registered driver; with none registered a bare one is made (its object kept
  // across scenes), which has no castle-loaded subscription.
  static GuidanceManager* Instance();
  // The registered driver, or null; never makes one.
  static GuidanceManager* Find();
  // The first guides are over: the account record's guide step is above 1, or it is 1
  // with a sub-step above 23. Reads the record, not the driver; false before it arrives.
  static bool FirstGuidesFinished();
  // The driver's current step and sub-step once it has read the account's progress; the
  // account record's saved step and sub-step before that (or with no driver at all), so
  // that screens opened without a castle load read the saved progress.
  static int32_t CurrentStep();
  static int32_t CurrentSubStep();

  // ---- State (read by the processes and by screens through Instance) -----------------
  bool isInit = false;
  bool allOver = false;
  int32_t mCurrentStep = 0;
  int32_t mSubStep = 0;
  GuideState mGuideState = GuideState::NotBegin;
  float tickInterval = 0.1f;
  float tickTimer = 0.0f;
  float waitForSeconds = 0.0f;

  // ---- Operations -----------------------------------------------------------------------
  // Handler of the castle-loaded event; a null castle (the account record's load) is
  // ignored.
  void Init(UISystem* castle);
  void LoadGuideProcesses();
  void AddProccess(std::unique_ptr<GuideBase> process);
  void LoadGuide();
  void SetProcess();
  void OnEndGuide(int subStep);
  void EndGuide(int32_t subStep);
  // Moves the tutorial to the step after `step`; at the end of the sequence the tutorial
  // is saved as finished (99, 0) and the driver switches off.
  void NextStep(int32_t step);
  void SetGuideStep(int32_t step);
  void IsAllOver();
  void SetSubStep(int32_t subStep);
  void WaitForSeconds(float seconds);
  // Starts a common guide of type T as the current process; nothing while a process is
  // current.
  template <class T>
  void StartCommonGuide() {
    if (mCurrentProcess) return;
    BeginCommonGuide(std::make_unique<T>());
  }
  void EndCommonGuide();
  bool HasPopupWindow() const;
  void OnExtraDetectUIOpen(UISystem* screen);
  void OnExtraDetectUIClose(UISystem* screen);
  void PreAddMask();
  void SkipGuide();

  // The running process, or null.
  GuideBase* currentProcess() const { return mCurrentProcess; }
  // The registered process of a step, or null.
  GuideBase* process(int32_t step) const;
  const std::map<int32_t, std::unique_ptr<GuideBase>>& processes() const { return mGuideProcesses; }

  static void Register();

 protected:
  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void BeginCommonGuide(std::unique_ptr<GuideBase> guide);
  // Forgets the account's progress (a logout): the next castle load reads it afresh.
  void OnLogout();
  // A process that leaves the driver is destroyed at the next frame, never while one of
  // its own operations may still be running.
  void Retire(std::unique_ptr<GuideBase> process);

  std::map<int32_t, std::unique_ptr<GuideBase>> mGuideProcesses;
  std::unique_ptr<GuideBase> mCommonGuide;
  GuideBase* mCurrentProcess = nullptr;  // into mGuideProcesses or mCommonGuide
  std::vector<std::unique_ptr<GuideBase>> mRetired;
  bool mSubscribed = false;

  static inline Ref<GuidanceManager> mGuidanceManager;
};
