#include "guild/UISystemGuild.h"

#include "model/GuildApplicant.h"
#include "platform/ComponentRegistry.h"
#include "platform/SceneManager.h"
#include "ui/framework/RegisteredScreen.h"
#include "ui/framework/UISystemPopupBox.h"
#include "ui/widgets/UIRuntimeSpriteHolder.h"
#include "ui/widgets/UISystemTray.h"

namespace {
constexpr const char* kName = "UISystemGuild";
}  // namespace

void UISystemGuild::Register() {
  auto registration = ComponentRegistry::Register<UISystemGuild>(kName);
  UISystem::AddProperties(registration);
  registration.Property("runtimeSprites", &UISystemGuild::runtimeSprites);
  RegisteredScreen::RegisterShow(kName, [](const RegisteredScreen::ShowArguments&) { Show(); });
}

void UISystemGuild::Show() { (void)SceneManager::LoadScene(kSceneName, LoadSceneMode::Additive); }

void UISystemGuild::OnShowHub() {
  for (const char* type : {"UISystemGuildGuide", "UISystemChat"})
    if (UISystem* open = RegisteredScreen::FindOpen(type); open && !open->closing()) open->Close(0.0f);
  if (UISystemGuild* hub = UISystem::Get<UISystemGuild>(); hub && !hub->closing()) {
    hub->Refresh();
    return;
  }
  Show();
}

void UISystemGuild::OnRefreshHub() {
  if (UISystemGuild* hub = UISystem::Get<UISystemGuild>(); hub && !hub->closing()) hub->Refresh();
}

void UISystemGuild::OnLeaveGuildNotice(const std::string& notice) {
  UISystemGuild* hub = UISystem::Get<UISystemGuild>();
  if (!hub || hub->closing()) return;
  if (notice.empty()) {
    UISystemTray::BackToCastle();
    return;
  }
  if (UISystemPopupBox* box = UISystemPopupBox::Show(notice)) {
    box->SetButtonLayout(1);
    box->OnClose.AddListener(Ref<Object>(box), [] { UISystemTray::BackToCastle(); });
  } else {
    UISystemTray::BackToCastle();
  }
}

void UISystemGuild::OnReceiveApplicantRelay(const DataStructure::GuildApplicant& /*applicant*/) {
  // The manage button's bubble follows the cache's notice marker; the hub shows nothing else.
}

void UISystemGuild::Init() {}
void UISystemGuild::PostInit() { OnTabChange(static_cast<int32_t>(mTab)); }
void UISystemGuild::Tick(float /*deltaTime*/) {}
void UISystemGuild::BackToFocus(UISystem* prev) {
  AnimatedScreen::BackToFocus(prev);
  Refresh();
}
void UISystemGuild::OnTabChange(int32_t tab) {
  if (tab < 0 || tab >= static_cast<int32_t>(Tab::Count)) return;
  mTab = static_cast<Tab>(tab);
  Refresh();
}
void UISystemGuild::Refresh() {}
