#include "events/UIModuleEventDailyLogin.h"

#include "core/Localization.h"
#include "net/NetReader.h"
#include "net/ServerProxyManager.h"
#include "net/ServerRequest.h"
#include "net/TcpServerProxy.h"
#include "platform/Button.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Text.h"
#include "tables/NewComerLoginRewardTable.h"
#include "ui/framework/UISystemPopupBox.h"
#include "ui/framework/WidgetRefs.h"

namespace {

constexpr const char* kClassicDailyLoginPanelName = "UIModuleEventDailyLogin";

}  // namespace

void UIModuleEventDailyLogin::Register() {
  auto registration = ComponentRegistry::Register<UIModuleEventDailyLogin>(kClassicDailyLoginPanelName);
  UIModule::AddProperties(registration).Property("runtimeSprites", &UIModuleEventDailyLogin::runtimeSprites);
}

void UIModuleEventDailyLogin::Init() {
  GameObject& root = gameObject();
  mBannerNext = WidgetRefs::Child(root, "BannerNext");
  mBannerSeven = WidgetRefs::Child(root, "BannerSeven");
  // Each banner carries its own invitation.
  WidgetRefs::SetText(WidgetRefs::At<Text>(root, "BannerNext/Caption"), NewcomerLogin::BannerText(false));
  WidgetRefs::SetText(WidgetRefs::At<Text>(root, "BannerSeven/Caption"), NewcomerLogin::BannerText(true));
  ServerProxyManager::worldServerProxy().Subscribe(PlayerMessage::NewComerLoginClaim, this,
                                                   &UIModuleEventDailyLogin::HandleNewComerLoginClaim);
}

void UIModuleEventDailyLogin::PostInit() {
  const auto& rows = NewComerLoginRewardTable::GetNewComerRewardList();
  mEntries.reserve(rows.size());
  const Ref<UIModuleEventDailyLogin> self(this);
  for (std::size_t p = 0; p < rows.size(); ++p) {
    const std::string name = NewcomerLogin::DayName(static_cast<int32_t>(p));
    GameObject* day = gameObject().FindDeep(name);
    if (!day) Log::Error("{0}: no day object {1}", kClassicDailyLoginPanelName, name);
    NewcomerDayEntry& entry = mEntries.emplace_back(day, true);
    if (Button* button = entry.buttonReceived())
      button->onClick().AddListener(Ref<Object>(this), [self] {
        if (UIModuleEventDailyLogin* panel = self.Get()) panel->OnButtonReceived();
      });
  }
  Refresh();
}

void UIModuleEventDailyLogin::Refresh() {
  const auto& rows = NewComerLoginRewardTable::GetNewComerRewardList();
  for (std::size_t p = 0; p < rows.size() && p < mEntries.size(); ++p) {
    if (!rows[p]) continue;
    mEntries[p].Refresh(*rows[p], NewcomerLogin::IsClaimed(*rows[p]), runtimeSprites.Get());
    mEntries[p].SetReceiveActived(NewcomerLogin::IsClaimableAt(static_cast<int32_t>(p)));
  }
  const bool seven = NewcomerLogin::ShowsSevenDayBanner();
  WidgetRefs::SetShown(mBannerSeven, seven);
  WidgetRefs::SetShown(mBannerNext, !seven);
}

void UIModuleEventDailyLogin::OnButtonReceived() { ServerRequest::NewComerLoginClaim(); }

void UIModuleEventDailyLogin::HandleNewComerLoginClaim(NetReader&) {
  (void)UISystemPopupBox::Show(Localization::Get("reward_accept_complete"));
  Refresh();
}
