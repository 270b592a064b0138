/*
 * Drives the tutorial as a sequence of GuideBase processes keyed by step, each walked through its
 * sub-steps. Init reads the saved progress and fills the process map; Update then adopts the
 * process of the current step and starts its sub-step once that is ready. The GuideStepEnd event
 * leads to EndGuide, which saves and reports the progress and calls the process's EndStep.
 * mGuideState gates the cycle: NotBegin lets a sub-step start, ShowGuideWindow lets it end, and
 * SetSubStep or SetGuideStep returns it to NotBegin. Processes taken out of use wait in mRetired
 * until the next Update, because one of their methods may still be running.
 */
#include "ui/guidance/GuidanceManager.h"

#include <utility>

#include "core/EventEnum.h"
#include "core/Events.h"
#include "core/TimerEvents.h"
#include "model/AccountInfo.h"
#include "model/EventParamsGuide.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/SceneManager.h"
#include "platform/Time.h"
#include "state/LocalPlayer.h"
#include "state/ServerRequestAccount.h"
#include "ui/framework/UISystem.h"
#include "ui/guidance/GuideBase.h"
#include "ui/guidance/GuideHighLightComponent.h"
#include "ui/guidance/GuideSteps.h"
#include "ui/guidance/GuideWindow.h"

namespace {

constexpr int32_t kFinishedStep = static_cast<int32_t>(GuideSteps::Finished);
constexpr float kLevelUpCloseDelay = 1.5f;

// Set while Instance makes its bare driver, which subscribes to nothing.
bool sMakingBareDriver = false;

// Saves the step and sub-step unless the account record already holds this progress or a
// later one: a resumed step replaying sub-steps must not wind the saved progress back.
void SaveGuideProgress(int32_t step, int32_t subStep) {
  // Steps compare first, sub-steps second. With (3, 5) on the account, saving (3, 5) or (2, 9) is
  // dropped, while (3, 6) or (4, 1) is sent. Without an account record the save is sent unchecked.
  if (const DataStructure::AccountInfo* account = LocalPlayer::accountInfo())
    if (step < account->mGuideStep || (step == account->mGuideStep && subStep <= account->mSubGuideStep)) return;
  ServerRequest::UpdateGuideStep(step, subStep);
}

}  // namespace

GuidanceManager* GuidanceManager::Instance() {
  if (GuidanceManager* driver = mGuidanceManager.Get()) return driver;
  GameObject* object = GameObject::Create("GuidanceManager");
  SceneManager::KeepAcrossScenes(object);
  // Awake reads this flag and returns before its subscriptions, so the flag must be up for the
  // whole AddComponent call and down again straight after, or the next ordinary driver would stay
  // deaf to events too.
  sMakingBareDriver = true;
  GuidanceManager* driver = object->AddComponent<GuidanceManager>();
  sMakingBareDriver = false;
  return driver;
}

GuidanceManager* GuidanceManager::Find() { return mGuidanceManager.Get(); }

bool GuidanceManager::FirstGuidesFinished() {
  const DataStructure::AccountInfo* account = LocalPlayer::accountInfo();
  if (!account) return false;
  // Step 1 counts as finished from sub-step 24 on: (1, 23) gives false, (1, 24) and (2, 0) give
  // true.
  return account->mGuideStep > 1 || (account->mGuideStep == 1 && account->mSubGuideStep > 23);
}

int32_t GuidanceManager::CurrentStep() {
  // Until Init has run, the driver's own counters hold no loaded progress, so the account record
  // answers instead, or 0 when there is none.
  if (const GuidanceManager* driver = Find(); driver && driver->isInit) return driver->mCurrentStep;
  const DataStructure::AccountInfo* account = LocalPlayer::accountInfo();
  return account ? account->mGuideStep : 0;
}

int32_t GuidanceManager::CurrentSubStep() {
  if (const GuidanceManager* driver = Find(); driver && driver->isInit) return driver->mSubStep;
  const DataStructure::AccountInfo* account = LocalPlayer::accountInfo();
  return account ? account->mSubGuideStep : 0;
}

void GuidanceManager::Awake() {
  mGuidanceManager = this;
  if (sMakingBareDriver) return;
  Events::Subscribe(EventEnum::UICastleLoaded, this, &GuidanceManager::Init);
  Events::Subscribe(EventEnum::Logout, this, &GuidanceManager::OnLogout);
}

void GuidanceManager::OnDestroy() {
  // A later driver may have taken the reference over in its Awake; it must not be cleared by the
  // old one.
  if (mGuidanceManager.Get() == this) mGuidanceManager = nullptr;
  // This is a plain pointer into the map or to the common guide, so it is dropped before its
  // owners are destroyed.
  mCurrentProcess = nullptr;
  mCommonGuide.reset();
  mGuideProcesses.clear();
  mRetired.clear();
}

void GuidanceManager::Init(UISystem* castle) {
  // Later castle loads stop here while isInit is set. OnLogout clears it, so the next castle load
  // reads the progress afresh.
  if (!castle || isInit) return;
  const DataStructure::AccountInfo* account = LocalPlayer::accountInfo();
  if (!account) return;
  mCurrentStep = account->mGuideStep;
  mSubStep = account->mSubGuideStep;
  if (mCurrentStep < kFinishedStep) {
    LoadGuideProcesses();
    LoadGuide();
    // Set after loading, so CurrentStep and CurrentSubStep still answer from the account while the
    // processes load.
    isInit = true;
    // OnLogout leaves mSubscribed set; otherwise a second login would subscribe these handlers
    // twice.
    if (!mSubscribed) {
      mSubscribed = true;
      Events::Subscribe(EventEnum::GuideStepEnd, this, &GuidanceManager::OnEndGuide);
      Events::Subscribe(EventEnum::UISystemPostInit, this, &GuidanceManager::OnExtraDetectUIOpen);
      Events::Subscribe(EventEnum::UISystemEnd, this, &GuidanceManager::OnExtraDetectUIClose);
    }
  } else {
    isInit = true;
    allOver = true;
  }
}

void GuidanceManager::LoadGuideProcesses() {
  if (!processTable) return;
  for (std::unique_ptr<GuideBase>& process : processTable()) AddProccess(std::move(process));
}

void GuidanceManager::AddProccess(std::unique_ptr<GuideBase> process) {
  // Steps below the saved one are already done. mCurrentStep must therefore be set before the
  // table is loaded.
  if (!process || process->GuideStep() < mCurrentStep) return;
  const int32_t step = process->GuideStep();
  // The first process for a step wins: try_emplace leaves a duplicate unmoved, and it is destroyed
  // on return.
  mGuideProcesses.try_emplace(step, std::move(process));
}

void GuidanceManager::LoadGuide() {
  const int32_t target = FirstGuideStepFrom(mCurrentStep);
  // Copied because the loaded process's Init may already move the driver on, while LoadStep has to
  // receive the position that was saved.
  const int32_t savedStep = mCurrentStep;
  const int32_t savedSubStep = mSubStep;
  if (mGuideProcesses.empty())
    if (const DataStructure::AccountInfo* account = LocalPlayer::accountInfo(); account && account->mGuideStep <= 98)
      ServerRequest::UpdateGuideStep(kFinishedStep, 0);
  if (GuideBase* loaded = process(target)) {
    loaded->Init();
    loaded->LoadStep(savedStep, savedSubStep);
  }
  // The step is only ever raised here. With a target of 6, a saved 4 becomes 6, but a 7 reached
  // during loading stays.
  if (mCurrentStep < target) mCurrentStep = target;
  // Nothing is left to run (a saved step past the last one, or the last step found done):
  // the tutorial is over, and (99, 0) has been saved once.
  if (mCurrentStep >= kFinishedStep && mGuideProcesses.empty()) allOver = true;
}

void GuidanceManager::Update() {
  // Runs ahead of the early returns, so retired processes are freed even during a wait or after
  // the tutorial is over.
  mRetired.clear();
  if (waitForSeconds > 0.0f) {
    // The frame that uses up the wait returns as well, and tickTimer stands still throughout.
    waitForSeconds -= Time::deltaTime();
    return;
  }
  if (!isInit || mGuideProcesses.empty() || allOver) return;
  tickTimer += Time::deltaTime();
  if (tickTimer < tickInterval) return;
  // Resetting to zero drops any excess, so a long frame gives one tick, not several.
  tickTimer = 0.0f;
  // Adopting a process uses up the tick; its first sub-step is considered on a later one.
  if (!mCurrentProcess) {
    SetProcess();
    return;
  }
  if (mGuideState == GuideState::NotBegin && mCurrentProcess->CanStepBegin(mSubStep)) {
    GuideBase* started = mCurrentProcess;
    const int32_t step = mCurrentStep;
    const int32_t subStep = mSubStep;
    started->StartStep(subStep);
    // A sub-step that moved on, or a step that ended, inside StartStep leaves the sub-step
    // now current unbegun: nothing of it is on screen and no end event could come for it.
    if (mCurrentProcess == started && mCurrentStep == step && mSubStep == subStep &&
        mGuideState == GuideState::NotBegin)
      mGuideState = GuideState::ShowGuideWindow;
  }
}

void GuidanceManager::SetProcess() {
  // Returning without a process is harmless: mCurrentProcess stays null and Update tries again on
  // its next tick.
  if (HasPopupWindow()) return;
  GuideBase* candidate = process(mCurrentStep);
  if (!candidate || !candidate->CheckStart()) return;
  // CheckStart may have moved the tutorial on (a process that finds its step done).
  if (process(mCurrentStep) != candidate || mCurrentProcess) return;
  // Assigned before Init, so anything Init calls back into already sees this process as the
  // current one.
  mCurrentProcess = candidate;
  candidate->Init();
}

void GuidanceManager::OnEndGuide(int subStep) {
  // Drops events for another sub-step and repeats of the same one: after the first, EndGuide has
  // set Finish, so a second no longer matches ShowGuideWindow.
  if (subStep == mSubStep && mGuideState == GuideState::ShowGuideWindow) EndGuide(subStep);
}

void GuidanceManager::EndGuide(int32_t subStep) {
  GuideBase* ending = mCurrentProcess;
  if (!ending) return;
  const int32_t step = ending->GuideStep();
  const int32_t ownSubStep = ending->SubStep();
  // The common guides run beside the sequence: their sub-steps are reported, never saved
  // over the account's tutorial progress.
  if (ending != mCommonGuide.get()) SaveGuideProgress(step, ownSubStep);
  Events::Invoke(EventEnum::GuideStepUpdate, EventParams::Guide{step, ownSubStep});
  // Must come before EndStep. That call may move on through SetSubStep, which sets NotBegin;
  // writing Finish afterwards would keep the new sub-step from starting.
  mGuideState = GuideState::Finish;
  GuideWindow::Clear();
  ending->EndStep(subStep);
}

void GuidanceManager::NextStep(int32_t step) {
  SetGuideStep(NextGuideStep(step));
  // Reads the step that SetGuideStep has just stored, so the order matters.
  IsAllOver();
}

void GuidanceManager::SetGuideStep(int32_t step) {
  if (step == mCurrentStep) return;
  // The process being left may be the caller of this method, so it is retired instead of
  // destroyed, and the current pointer is cleared before its owner gives it up.
  if (auto at = mGuideProcesses.find(mCurrentStep); at != mGuideProcesses.end()) {
    if (mCurrentProcess == at->second.get()) mCurrentProcess = nullptr;
    Retire(std::move(at->second));
    mGuideProcesses.erase(at);
  }
  if (mCurrentProcess && mCurrentProcess == mCommonGuide.get()) Retire(std::move(mCommonGuide));
  mCurrentProcess = nullptr;
  mCurrentStep = step;
  mSubStep = 1;
  // Tries to adopt the new step's process at once; if it cannot start yet, Update keeps trying.
  SetProcess();
  GuideWindow::DisableMask();
  mGuideState = GuideState::NotBegin;
}

void GuidanceManager::IsAllOver() {
  if (mCurrentStep <= 98 || allOver) return;
  // Set first so that a repeated call returns early. Disabling the component then stops Update
  // until OnLogout enables it again.
  allOver = true;
  SaveGuideProgress(kFinishedStep, 0);
  SetEnabled(false);
}

void GuidanceManager::SetSubStep(int32_t subStep) {
  // Nothing is saved here; a sub-step reaches the server when EndGuide finishes it.
  mSubStep = subStep;
  mGuideState = GuideState::NotBegin;
}

void GuidanceManager::WaitForSeconds(float seconds) { waitForSeconds = seconds; }

void GuidanceManager::BeginCommonGuide(std::unique_ptr<GuideBase> guide) {
  // A running process is not interrupted: the guide passed in is then destroyed on return, without
  // being started.
  if (mCurrentProcess || !guide) return;
  mCommonGuide = std::move(guide);
  mCurrentProcess = mCommonGuide.get();
  mCurrentProcess->Init();
}

void GuidanceManager::EndCommonGuide() {
  if (mCurrentProcess && mCurrentProcess == mCommonGuide.get()) Retire(std::move(mCommonGuide));
  mCurrentProcess = nullptr;
  mSubStep = 1;
}

bool GuidanceManager::HasPopupWindow() const {
  if (!classifyScreen) return false;
  for (const UISystem* screen : UISystem::OpenScreens()) {
    const GuideScreen kind = classifyScreen(*screen);
    if (kind == GuideScreen::PopupBundle || kind == GuideScreen::Bulletin || kind == GuideScreen::NewcomerDaily)
      return true;
  }
  return false;
}

void GuidanceManager::OnExtraDetectUIOpen(UISystem* screen) {
  if (!screen) return;
  // The process hears of the screen first and may end itself in this call, which is why
  // mCurrentProcess is tested again below.
  if (mCurrentProcess) mCurrentProcess->OnExtraDetectUIOpen(screen);
  const GuideScreen kind = classifyScreen ? classifyScreen(*screen) : GuideScreen::Other;
  if (kind == GuideScreen::AccountLevelUp && mCurrentProcess) {
    // The popup may be gone when the timer fires 1.5 seconds later, so the callback holds a Ref,
    // not a pointer, and also skips a screen that is already closing.
    Ref<UISystem> popup(screen);
    TimerEvents::Add(kLevelUpCloseDelay,
                     TimerEvents::Callback(screen,
                                           [popup] {
                                             if (UISystem* open = popup.Get(); open && !open->closing())
                                               open->Close(0.0f);
                                           }),
                     false);
  } else if (mGuideState == GuideState::ShowGuideWindow && mCurrentProcess &&
             (kind == GuideScreen::NewcomerDaily || kind == GuideScreen::PopupBox)) {
    // The screen opened over a shown sub-step is lifted into the guide layer above it.
    if (GuideWindow* window = GuideWindow::Instance()) window->HideContent();
    GuideWindow::DisableMask();
    // A screen that already carries the component does not get a second one.
    if (!screen->gameObject().GetComponent<GuideHighLightComponent>())
      (void)screen->gameObject().AddComponent<GuideHighLightComponent>();
  }
  if (!mCurrentProcess) return;
  if (kind == GuideScreen::PopupBundle || kind == GuideScreen::Bulletin) {
    if (!screen->closing()) screen->Close(0.0f);
  } else if (kind == GuideScreen::Castle) {
    PreAddMask();
  }
}

void GuidanceManager::OnExtraDetectUIClose(UISystem* screen) {
  if (!screen) return;
  if (mCurrentProcess) mCurrentProcess->OnExtraDetectUIClose(screen);
  if (mGuideState != GuideState::ShowGuideWindow || !mCurrentProcess) return;
  const GuideScreen kind = classifyScreen ? classifyScreen(*screen) : GuideScreen::Other;
  // The message box is lifted like the newcomer screen when it opens over a sub-step, so
  // its closing brings the sub-step's window back the same way.
  if (kind == GuideScreen::NewcomerDaily || kind == GuideScreen::PawnHandbookDetail || kind == GuideScreen::PopupBox) {
    if (GuideWindow* window = GuideWindow::Instance()) window->ShowContent();
    GuideWindow::EnableMask();
  }
}

void GuidanceManager::PreAddMask() {
  // Both branches leave the mask at alpha 0: an existing window has it enabled again, otherwise a
  // window is opened for it.
  if (GuideWindow* window = GuideWindow::Instance()) {
    GuideWindow::EnableMask();
    window->SetMaskAlpha(0.0f);
  } else if (GuideWindow* shown = GuideWindow::Show(1)) {
    shown->SetMaskAlpha(0.0f);
  }
}

void GuidanceManager::SkipGuide() {
  mCurrentStep = kFinishedStep;
  // Makes Update return before it can start another sub-step, although the processes stay in the
  // map until logout.
  allOver = true;
  if (GuideWindow* window = GuideWindow::Instance()) window->HideContent();
  GuideWindow::DisableMask();
  SaveGuideProgress(kFinishedStep, 0);
}

GuideBase* GuidanceManager::process(int32_t step) const {
  const auto at = mGuideProcesses.find(step);
  return at == mGuideProcesses.end() ? nullptr : at->second.get();
}

void GuidanceManager::OnLogout() {
  // Logout may be raised from inside a process, so all of them are retired first; the map is then
  // cleared of its emptied entries.
  for (auto& [step, registered] : mGuideProcesses) Retire(std::move(registered));
  mGuideProcesses.clear();
  if (mCommonGuide) Retire(std::move(mCommonGuide));
  mCurrentProcess = nullptr;
  isInit = false;
  allOver = false;
  mCurrentStep = 0;
  mSubStep = 0;
  mGuideState = GuideState::NotBegin;
  tickTimer = 0.0f;
  waitForSeconds = 0.0f;
  // Undoes the disabling in IsAllOver; without it the next account's tutorial would never tick.
  SetEnabled(true);
  GuideWindow::Clear();
  GuideWindow::DisableMask();
}

void GuidanceManager::Retire(std::unique_ptr<GuideBase> process) {
  if (process) mRetired.push_back(std::move(process));
}

void GuidanceManager::Register() { ComponentRegistry::Register<GuidanceManager>("GuidanceManager"); }
