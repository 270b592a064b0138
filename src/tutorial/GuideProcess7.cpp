/*
 * Gates and displays the four sub-steps of the guild guide. CanStepBegin tests whether the screen
 * and control a sub-step points at can be found, and StartStep looks the same target up again and
 * shows it, so no pointer is kept between the two calls. Both switch on the same number: a new
 * sub-step needs a case in each, besides its place in the header's enum and EnumTraits list.
 * Moving from one sub-step to the next is left to GuideSubStepProcess.
 */
#include "tutorial/GuideProcess7.h"

#include <glm/vec3.hpp>

#include "guild/UISystemGuildGuide.h"
#include "platform/Button.h"
#include "platform/InputField.h"
#include "tutorial/GuideConditions.h"
#include "ui/widgets/UIRuntimeSpriteHolder.h"

using namespace GuideLookups;

namespace gp7 {

using Sub = GuideProcess7::SubStepEnum;
constexpr const char* kTrayGuild = "SystemTray/ButtonLayout/ButtonGuild";
constexpr const char* kRecommended = "Window/RecommendRoot";  // below the guild finder
// Unlike kRecommended, this path starts at the canvas and so names the GuildGuide screen itself.
// The two are not interchangeable between FindUnder and FindUnderCanvas.
constexpr const char* kCreateTab = "GuildGuide/Window/TabBar/Create";

}  // namespace gp7

GuideProcess7::GuideProcess7()
    : GuideSubStepProcess(static_cast<int32_t>(GuideSteps::Step7), std::type_identity<SubStepEnum>{}) {}

// The bound is exclusive: chapter 5029 does not start the step, 5030 does.
bool GuideProcess7::CheckStart() { return GuideConditions::CurrentChapter() > 5029; }

bool GuideProcess7::CanStepBegin(int32_t subStep) {
  switch (static_cast<gp7::Sub>(subStep)) {
    case gp7::Sub::S1:
      return GuideConditions::ResultConfirmCanBegin(*this, GuideConditions::ResultSkip::DriverOnly);
    case gp7::Sub::S2:
      return GuideConditions::CastleLoaded() && FindUnderCanvas(gp7::kTrayGuild);
    case gp7::Sub::S3:
      return FindUnder(Ready<UISystemGuildGuide>(), gp7::kRecommended);
    case gp7::Sub::Last:
      return Ready<UISystemGuildGuide>() && FindUnderCanvas(gp7::kCreateTab);
  }
  // A number outside the enum matches no case and never begins.
  return false;
}

void GuideProcess7::StartStep(int32_t subStep) {
  switch (static_cast<gp7::Sub>(subStep)) {
    case gp7::Sub::S1:
      (void)GuideConditions::ShowOnResultConfirm(subStep, "guide_step_tips_7_1");
      break;
    case gp7::Sub::S2:
      (void)GuideConditions::ShowOnControl(subStep, FindUnderCanvas(gp7::kTrayGuild), "guide_step_tips_7_2", 200.0f);
      break;
    case gp7::Sub::S3:
      // The recommended guilds stay lit over a darkened screen; the tip reads in the
      // window's title row, above the list and clear of the close button.
      (void)GuideConditions::ShowTapAnywhere(
          subStep,
          StepWindow{.lift = FindUnder(Open<UISystemGuildGuide>(), gp7::kRecommended),
                     .order = 1,
                     .tipKey = "guide_step_tips_7_3",
                     .tipAt = glm::vec3(330, 410, 0),
                     .icon = false},
          {.bands = {GuideConditions::DarkBand{}}});
      break;
    case gp7::Sub::Last:
      (void)GuideConditions::ShowOnControl(subStep, FindUnderCanvas(gp7::kCreateTab), "guide_step_tips_7_4");
      break;
  }
}
