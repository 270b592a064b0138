#include "tutorial/GuideSubStepProcess.h"

#include <algorithm>

#include "battle/screens/UISystemBattleResult.h"
#include "hub/UISystemCastle.h"
#include "hub/UISystemWorldMap.h"
#include "model/AccountInfo.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "state/LocalPlayer.h"
#include "ui/guidance/GuidanceManager.h"
#include "ui/guidance/GuideWindow.h"

using namespace GuideLookups;

void GuideSubStepProcess::LoadStep(int32_t guideStep, int32_t subGuideStep) {
  (void)subGuideStep;  // these steps never resume mid-way
  LoadStepDoneWhenReached(guideStep);
}

void GuideSubStepProcess::EndStep(int32_t subStep) {
  if (subStep == mLast) FinishStep();
  else NextSubStep(subStep);
  ActionAfterEndStep(subStep);
}

void GuideSubStepProcess::ActionAfterEndStep(int32_t subStep) {
  if (subStep == mLast || std::ranges::find(mMaskOffAfter, subStep) != mMaskOffAfter.end()) GuideWindow::DisableMask();
}

void GuideSubStepProcess::NextSubStep(int32_t subStep) { GotoStep(mNext ? mNext(subStep) : subStep); }

bool GuideSubStepProcess::OnOwnStep() const {
  const GuidanceManager* driver = manager();
  return driver && driver->mCurrentStep == mGuideStep && !mIsOver;
}

int32_t GuideSubStepProcess::CurrentChapter() {
  const DataStructure::AccountInfo* account = LocalPlayer::accountInfo();
  return account ? account->mCurrentChapter : 0;
}

bool GuideSubStepProcess::CastleLoaded() {
  const UISystemCastle* castle = Open<UISystemCastle>();
  return castle && castle->loadFinish();
}

bool GuideSubStepProcess::CastleLoadedWithoutWorldMap() { return CastleLoaded() && !Open<UISystemWorldMap>(); }

bool GuideSubStepProcess::SkipResultFromCastle() {
  if (!Open<UISystemCastle>()) return false;
  MoveDriverSubStep(2);
  return true;
}

bool GuideSubStepProcess::BattleResultLoaded() {
  const UISystemBattleResult* result = Open<UISystemBattleResult>();
  return result && result->loadFinish();
}

void GuideSubStepProcess::ShowOn(int32_t subStep, GameObject* target, const std::string& tipKey, float offsetY) {
  (void)ShowStep(subStep, StepWindow{.lift = target, .endButton = target, .tipKey = tipKey, .offsetY = offsetY});
}

void GuideSubStepProcess::ShowOnModeButton(int32_t subStep, GameObject* modeButton, const std::string& tipKey) {
  if (!modeButton) return;
  if (Image* image = modeButton->GetComponent<Image>()) image->SetEnabled(true);
  GameObject* button = modeButton->Find("Button");
  (void)ShowStep(subStep, StepWindow{.lift = modeButton,
                                     .endButton = button,
                                     .tipKey = tipKey,
                                     .tipTarget = button ? button : modeButton,
                                     .offsetY = 250.0f});
}

void GuideSubStepProcess::PreMask(int32_t subStep) {
  if (GuideWindow* window = GuideWindow::Show(subStep)) window->SetMaskAlpha(0.0f);
}

GuideWindow* GuideSubStepProcess::ShowTapAnywhere(int32_t subStep, const StepWindow& shown,
                                                  const std::vector<DarkBand>& bands, EndOn endOn) {
  GuideWindow* window = ShowStep(subStep, shown);
  if (!window) return nullptr;
  window->SetMaskAlpha(0.0f);
  if (endOn == EndOn::Window) window->AddEndBtnToTarget(&window->gameObject());
  else if (Image* mask = window->mMask.Get()) window->AddEndBtnToTarget(&mask->gameObject());
  const float halfHeight = window->GetCanvasHeight() * 0.5f;
  for (const DarkBand& band : bands) {
    const float bottom = std::max(band.bottom, -halfHeight);
    const float top = std::min(band.top, halfHeight);
    if (top <= bottom) continue;
    (void)window->AddExtraMask({0.0f, (bottom + top) * 0.5f}, {window->GetCanvasWidth(), top - bottom}, 0.6f);
  }
  return window;
}
