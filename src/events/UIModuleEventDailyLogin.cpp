#include "events/UIModuleEventDailyLogin.h"

#include "platform/ComponentRegistry.h"

namespace {

constexpr const char* kClassicDailyLoginPanelName = "UIModuleEventDailyLogin";

}  // namespace

UIModuleEventDailyLogin::UIModuleEventDailyLogin() : NewcomerDaysPanel(kClassicDailyLoginPanelName, true) {}

void UIModuleEventDailyLogin::Register() {
  auto registration = ComponentRegistry::Register<UIModuleEventDailyLogin>(kClassicDailyLoginPanelName);
  UIModule::AddProperties(registration).Property("runtimeSprites", &UIModuleEventDailyLogin::runtimeSprites);
}

// The reply's reward is not read: the popup box says the claim went through.
void UIModuleEventDailyLogin::AnswerClaim(NetReader&) { NewcomerLogin::ShowClaimComplete(); }
