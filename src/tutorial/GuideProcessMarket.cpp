#include "tutorial/GuideProcessMarket.h"

#include <glm/vec3.hpp>

#include "platform/GameObject.h"
#include "shop/UISystemMerchant.h"
#include "tutorial/GuideConditions.h"
#include "ui/guidance/GuidanceManager.h"
#include "ui/guidance/GuideLookups.h"
#include "ui/guidance/GuideSteps.h"
#include "ui/guidance/GuideWindow.h"
#include "ui/widgets/UIModuleResourcePanel.h"
#include "ui/widgets/UISystemDashboard.h"

namespace {

using namespace GuideLookups;

constexpr const char* kBlackMarketEntry = "Community/Scroll/Viewport/Content/BlackMarket";
// The market's goods: the scroll view of its nine offers.
constexpr const char* kMarketGoods = "Window/ScrollView";

// The market's window (1400 x 840 at (0, -40) of the landscape canvas) has the goods in
// its middle and the currencies with the restock button along its bottom edge. The first
// tip sits in the band above the window, the second just above the bottom row, which is
// the only part left undarkened (y below -370).
constexpr glm::vec3 kGoodsTip{0.0f, 450.0f, 0.0f};
constexpr glm::vec3 kRestockTip{0.0f, -250.0f, 0.0f};
constexpr float kRestockRowTop = -370.0f;
// The black market's tip reads to the right of the drop-down, at the entry's height.
constexpr glm::vec3 kBlackMarketTipShift{350.0f, 0.0f, 0.0f};

}  // namespace

GuideProcessMarket::GuideProcessMarket() : GuideBase(static_cast<int32_t>(GuideSteps::StepMarket)) {}

void GuideProcessMarket::Init() { InitAtFirstSubStep(); }

bool GuideProcessMarket::CheckStart() { return GuideConditions::CurrentChapter() > kChapterAbove; }

bool GuideProcessMarket::CanStepBegin(int32_t subStep) {
  switch (static_cast<SubStepEnum>(subStep)) {
    case SubStepEnum::S1:
      return GuideConditions::ResultConfirmCanBegin(*this, GuideConditions::ResultSkip::BothCounters);
    case SubStepEnum::S2: {
      if (!GuideConditions::CastleOpen()) return false;
      UIModuleResourcePanel::ModuleDropDown* community = UIModuleResourcePanel::communityDropDown();
      if (!mCommunityDropDownExpanded && GuideConditions::CastleLoaded()) {
        // The entry lies inside the collapsed drop-down: open it once and wait until its
        // expand animation has finished.
        if (community) {
          community->Expand();
          mCommunityDropDownExpanded = true;
        }
        return false;
      }
      return GuideConditions::CastleLoaded() && community && community->Expanded();
    }
    case SubStepEnum::S3:
    case SubStepEnum::Last:
      return Ready<UISystemMerchant>() != nullptr;
  }
  return false;
}

void GuideProcessMarket::StartStep(int32_t subStep) {
  switch (static_cast<SubStepEnum>(subStep)) {
    case SubStepEnum::S1:
      (void)GuideConditions::ShowOnResultConfirm(subStep, "guide_step_tips_9_1");
      return;
    case SubStepEnum::S2: {
      GameObject* entry = FindUnder(UISystemDashboard::resourcePanel(), kBlackMarketEntry);
      GuideWindow* window = GuideWindow::Show(subStep);
      if (!window || !entry) return;
      const glm::vec3 at = window->GetHighlightPosition(CanvasOfCanvasObject(), entry);
      (void)ShowStep(
          subStep,
          StepWindow{
              .lift = entry, .endButton = entry, .tipKey = "guide_step_tips_9_2", .tipAt = at + kBlackMarketTipShift});
      return;
    }
    case SubStepEnum::S3:
      // Everything dark but the lifted goods.
      (void)GuideConditions::ShowTapAnywhere(subStep,
                                             StepWindow{.lift = FindUnder(Open<UISystemMerchant>(), kMarketGoods),
                                                        .order = 1,
                                                        .tipKey = "guide_step_tips_9_3",
                                                        .tipAt = kGoodsTip},
                                             {.bands = {GuideConditions::DarkBand{}}});
      return;
    case SubStepEnum::Last:
      // Everything dark but the bottom row of currencies and the restock button.
      (void)GuideConditions::ShowTapAnywhere(subStep, StepWindow{.tipKey = "guide_step_tips_9_4", .tipAt = kRestockTip},
                                             {.bands = {GuideConditions::DarkBand{.bottom = kRestockRowTop}}});
      return;
  }
}

void GuideProcessMarket::LoadStep(int32_t guideStep, int32_t subGuideStep) {
  (void)subGuideStep;
  LoadStepDoneWhenReached(guideStep);
}

void GuideProcessMarket::EndStep(int32_t subStep) {
  if (static_cast<SubStepEnum>(subStep) == SubStepEnum::Last) FinishStep();
  else NextSubStep(subStep);
  ActionAfterEndStep(subStep);
}

void GuideProcessMarket::NextSubStep(int32_t subStep) {
  GotoStep(static_cast<int32_t>(EnumHelper::EnumNext(static_cast<SubStepEnum>(subStep))));
}

void GuideProcessMarket::ActionAfterEndStep(int32_t subStep) {
  if (static_cast<SubStepEnum>(subStep) == SubStepEnum::Last) GuideWindow::DisableMask();
}
