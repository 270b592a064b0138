#include "tutorial/GuideConditions.h"

#include <algorithm>

#include "battle/screens/UISystemBattleResult.h"
#include "hub/UISystemCastle.h"
#include "hub/UISystemModeSelection.h"
#include "hub/UISystemWorldMap.h"
#include "model/AccountInfo.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/RectTransform.h"
#include "platform/ScrollRect.h"
#include "state/LocalPlayer.h"
#include "ui/guidance/GuidanceManager.h"
#include "ui/guidance/GuideBase.h"
#include "ui/guidance/GuideWindow.h"

using namespace GuideLookups;

namespace GuideConditions {

namespace {

constexpr std::string_view kResultConfirmPath = "BattleResult/ButtonLayout/ButtonConfirm";
// Under the open mode selection map (see UnderOpenMap).
constexpr std::string_view kModeButtonsPath = "Scroll/Viewport/WorldRoot/";
constexpr std::string_view kModeScrollPath = "Scroll";
// What covers the mode map along its edges: the tray along the bottom, the dashboard's top
// row (its account portrait is the tallest of it) along the top.
constexpr std::string_view kTrayPath = "SystemTray";
constexpr std::string_view kTopRowPath = "Dashboard/Account";
// Room kept between a scrolled-to button and the edge of the clear part of the map.
constexpr float kModeButtonMargin = 24.0f;

// The distance `lo`..`hi` must move to lie within `clearLo`..`clearHi` (centred there when
// it is larger).
float MoveInto(float lo, float hi, float clearLo, float clearHi) {
  if (hi - lo > clearHi - clearLo) return (clearLo + clearHi - lo - hi) * 0.5f;
  if (lo < clearLo) return clearLo - lo;
  if (hi > clearHi) return clearHi - hi;
  return 0.0f;
}

// An object of the open mode selection map. A map closed a moment ago lingers under the
// canvas for its closing (its controls take no taps) and would come first by name: a
// guide that lifted its button would wait on a tap that can never come.
GameObject* UnderOpenMap(std::string_view path) { return FindUnder(Open<UISystemModeSelection>(), path); }

const RectTransform* ShownRect(std::string_view path) {
  GameObject* object = FindUnderCanvas(path);
  return Shown(object) ? object->GetComponent<RectTransform>() : nullptr;
}

}  // namespace

// ---- Account and screens ----------------------------------------------------------------

int32_t CurrentChapter() {
  const DataStructure::AccountInfo* account = LocalPlayer::accountInfo();
  return account ? account->mCurrentChapter : 0;
}

bool CastleOpen() { return Open<UISystemCastle>() != nullptr; }

bool CastleLoaded() {
  const UISystemCastle* castle = Open<UISystemCastle>();
  return castle && castle->loadFinish();
}

bool WorldMapOpen() { return Open<UISystemWorldMap>() != nullptr; }

bool CastleLoadedWithoutWorldMap() { return CastleLoaded() && !WorldMapOpen(); }

bool BattleResultLoaded() {
  const UISystemBattleResult* result = Open<UISystemBattleResult>();
  return result && result->loadFinish();
}

// ---- The opening sub-step at the battle result ------------------------------------------

bool ResultConfirmCanBegin(GuideBase& process, ResultSkip skip, bool worldMapTest) {
  if (worldMapTest && WorldMapOpen()) return false;
  if (CastleOpen()) {
    if (skip == ResultSkip::BothCounters) process.GotoStep(2);
    else if (GuidanceManager* driver = GuidanceManager::Instance()) driver->SetSubStep(2);
    return false;
  }
  const UISystemBattleResult* result = Open<UISystemBattleResult>();
  return result && result->loadFinish() && Shown(FindUnder(result, "ButtonLayout/ButtonConfirm")) && ResultConfirm();
}

GameObject* ResultConfirm() { return FindUnderCanvas(kResultConfirmPath); }

GuideWindow* ShowOnResultConfirm(int32_t subStep, const std::string& tipKey) {
  return ShowOnControl(subStep, ResultConfirm(), tipKey);
}

// ---- Windows ----------------------------------------------------------------------------

GuideWindow* ShowOnControl(int32_t subStep, GameObject* control, const std::string& tipKey, float offsetY, bool icon) {
  if (!control) return nullptr;
  return ShowStep(
      subStep, StepWindow{.lift = control, .endButton = control, .tipKey = tipKey, .offsetY = offsetY, .icon = icon});
}

void PreMask(int32_t subStep) {
  if (GuideWindow* window = GuideWindow::Show(subStep)) window->SetMaskAlpha(0.0f);
}

GameObject* ModeButton(std::string_view name) {
  std::string path(kModeButtonsPath);
  path += name;
  return UnderOpenMap(path);
}

bool ModeButtonReady(std::string_view name) { return Ready<UISystemModeSelection>() && ModeButton(name); }

void ScrollModeMapTo(const GameObject* target) {
  GameObject* scrollObject = UnderOpenMap(kModeScrollPath);
  ScrollRect* scroll = scrollObject ? scrollObject->GetComponent<ScrollRect>() : nullptr;
  const RectTransform* targetRect = target ? target->GetComponent<RectTransform>() : nullptr;
  const RectTransform* viewport = scroll ? scroll->viewport() : nullptr;
  const RectTransform* content = scroll ? scroll->contentRef().Get() : nullptr;
  if (!targetRect || !viewport || !content) return;
  const UIRect view = viewport->CanvasRect();
  glm::vec2 clearMin = view.min() + kModeButtonMargin;
  glm::vec2 clearMax = view.max() - kModeButtonMargin;
  if (const RectTransform* tray = ShownRect(kTrayPath))
    clearMin.y = std::max(clearMin.y, tray->CanvasRect().max().y + kModeButtonMargin);
  if (const RectTransform* topRow = ShownRect(kTopRowPath))
    clearMax.y = std::min(clearMax.y, topRow->CanvasRect().min().y - kModeButtonMargin);
  const UIRect button = targetRect->CanvasRect();
  const UIRect world = content->CanvasRect();
  glm::vec2 position = scroll->normalizedPosition();
  for (int axis = 0; axis < 2; ++axis) {
    const float hidden = world.size()[axis] - view.size()[axis];
    if (!(hidden > 0.001f)) continue;
    // Moving the content by d moves its normalised position by -d / hidden.
    const float move = MoveInto(button.min()[axis], button.max()[axis], clearMin[axis], clearMax[axis]);
    position[axis] -= move / hidden;
  }
  if (position != scroll->normalizedPosition()) scroll->SetNormalizedPosition(position);
}

GuideWindow* ShowOnModeButton(int32_t subStep, std::string_view name, const std::string& tipKey, float offsetY,
                              glm::vec3 tipShift) {
  GameObject* mode = ModeButton(name);
  GameObject* button = mode ? mode->Find("Button") : nullptr;
  if (!button) return nullptr;
  ScrollModeMapTo(mode);
  // The mode's own picture (off until the map tints it) shows around the lifted button.
  if (Image* picture = mode->GetComponent<Image>()) picture->SetEnabled(true);
  return ShowStep(subStep, StepWindow{.lift = mode,
                                      .endButton = button,
                                      .tipKey = tipKey,
                                      .tipTarget = button,
                                      .offsetY = offsetY,
                                      .tipShift = tipShift});
}

GuideWindow* ShowTapAnywhere(int32_t subStep, const StepWindow& shown, const TapAnywhere& how) {
  StepWindow withoutPointer = shown;
  withoutPointer.icon = false;
  GuideWindow* window = ShowStep(subStep, withoutPointer);
  if (!window) return nullptr;
  if (how.clearMask) window->SetMaskAlpha(0.0f);
  if (how.endOn == EndOn::Window) window->AddEndBtnToTarget(&window->gameObject());
  else if (Image* mask = window->mMask.Get()) window->AddEndBtnToTarget(&mask->gameObject());
  else return nullptr;
  // The tip asks for a tap anywhere: its end mark, a button of its own above the mask that
  // would otherwise swallow the tap, goes on too.
  if (RectTransform* tips = window->mTipsContainer.Get())
    if (GameObject* mark = tips->gameObject().Find("EndIcon")) window->AddEndBtnToTarget(mark);
  const float halfHeight = window->GetCanvasHeight() * 0.5f;
  for (const DarkBand& band : how.bands) {
    const float bottom = std::max(band.bottom, -halfHeight);
    const float top = std::min(band.top, halfHeight);
    if (top <= bottom) continue;
    (void)window->AddExtraMask({0.0f, (bottom + top) * 0.5f}, {window->GetCanvasWidth(), top - bottom}, 0.6f);
  }
  return window;
}

}  // namespace GuideConditions
