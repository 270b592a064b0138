#include "events/UIModuleEventsNewComerLogin.h"

#include <vector>

#include "core/Localization.h"
#include "model/WireRecord.h"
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
#include "ui/framework/WidgetRefs.h"
#include "ui/widgets/UISystemExpeditionLootCollector.h"

namespace {

constexpr const char* kNewComerLoginPanelName = "UIModuleEventsNewComerLogin";

}  // namespace

void UIModuleEventsNewComerLogin::Register() {
  auto registration = ComponentRegistry::Register<UIModuleEventsNewComerLogin>(kNewComerLoginPanelName);
  UIModule::AddProperties(registration).Property("runtimeSprites", &UIModuleEventsNewComerLogin::runtimeSprites);
}

void UIModuleEventsNewComerLogin::Init() {
  GameObject& root = gameObject();
  mBannerNext = WidgetRefs::Child(root, "BannerNext");
  mBannerSeven = WidgetRefs::Child(root, "BannerSeven");
  // Each banner carries its own invitation.
  WidgetRefs::SetText(WidgetRefs::At<Text>(root, "BannerNext/Caption"), NewcomerLogin::BannerText(false));
  WidgetRefs::SetText(WidgetRefs::At<Text>(root, "BannerSeven/Caption"), NewcomerLogin::BannerText(true));
  ServerProxyManager::worldServerProxy().Subscribe(PlayerMessage::NewComerLoginClaim, this,
                                                   &UIModuleEventsNewComerLogin::HandleNewComerLoginClaim);
}

void UIModuleEventsNewComerLogin::PostInit() {
  InitDayEntry();
  Refresh();
}

void UIModuleEventsNewComerLogin::InitDayEntry() {
  mEntries.clear();
  const auto& rows = NewComerLoginRewardTable::GetNewComerRewardList();
  mEntries.reserve(rows.size());
  const Ref<UIModuleEventsNewComerLogin> self(this);
  for (std::size_t p = 0; p < rows.size(); ++p) {
    GameObject* day = gameObject().FindDeep(NewcomerLogin::DayName(static_cast<int32_t>(p)));
    if (!day)
      Log::Error("{0}: no day object {1}", kNewComerLoginPanelName, NewcomerLogin::DayName(static_cast<int32_t>(p)));
    // The last day's reward is the grand prize shown large; it carries no tooltip.
    NewcomerDayEntry& entry = mEntries.emplace_back(day, p + 1 < rows.size());
    if (Button* button = entry.buttonReceived())
      button->onClick().AddListener(Ref<Object>(this), [self] {
        if (UIModuleEventsNewComerLogin* panel = self.Get()) panel->OnButtonReceived();
      });
  }
}

void UIModuleEventsNewComerLogin::Refresh() {
  const auto& rows = NewComerLoginRewardTable::GetNewComerRewardList();
  for (std::size_t p = 0; p < rows.size() && p < mEntries.size(); ++p) {
    if (!rows[p]) continue;
    mEntries[p].Refresh(*rows[p], NewcomerLogin::IsClaimed(*rows[p]), runtimeSprites.Get());
    mEntries[p].SetReceiveActived(NewcomerLogin::IsClaimableAt(static_cast<int32_t>(p)));
  }
  InitBanner();
}

void UIModuleEventsNewComerLogin::InitBanner() {
  const bool seven = NewcomerLogin::ShowsSevenDayBanner();
  WidgetRefs::SetShown(mBannerSeven, seven);
  WidgetRefs::SetShown(mBannerNext, !seven);
}

void UIModuleEventsNewComerLogin::OnButtonReceived() { ServerRequest::NewComerLoginClaim(); }

void UIModuleEventsNewComerLogin::HandleNewComerLoginClaim(NetReader& reader) {
  std::vector<MerchInfo> loot = WireRecord::ReadMerchList(reader, 1);
  (void)UISystemExpeditionLootCollector::Show(Localization::Get("realm_obtainable_common_title"), &loot, nullptr,
                                              false);
  Refresh();
}
