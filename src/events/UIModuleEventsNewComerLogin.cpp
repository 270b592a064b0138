#include "events/UIModuleEventsNewComerLogin.h"

#include <vector>

#include "core/Localization.h"
#include "model/WireRecord.h"
#include "net/NetReader.h"
#include "platform/ComponentRegistry.h"
#include "ui/widgets/UISystemExpeditionLootCollector.h"

namespace {

constexpr const char* kNewComerLoginPanelName = "UIModuleEventsNewComerLogin";

}  // namespace

// The last day's reward is the grand prize shown large; it carries no tooltip.
UIModuleEventsNewComerLogin::UIModuleEventsNewComerLogin() : NewcomerDaysPanel(kNewComerLoginPanelName, false) {}

void UIModuleEventsNewComerLogin::Register() {
  auto registration = ComponentRegistry::Register<UIModuleEventsNewComerLogin>(kNewComerLoginPanelName);
  UIModule::AddProperties(registration).Property("runtimeSprites", &UIModuleEventsNewComerLogin::runtimeSprites);
}

// The reply's reward goes to the collected-loot popup.
void UIModuleEventsNewComerLogin::AnswerClaim(NetReader& reader) {
  std::vector<MerchInfo> loot = WireRecord::ReadMerchList(reader, 1);
  (void)UISystemExpeditionLootCollector::Show(Localization::Get("realm_obtainable_common_title"), &loot, nullptr,
                                              false);
}
