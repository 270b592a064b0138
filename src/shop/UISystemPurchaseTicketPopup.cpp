/*
 * Sells tickets for gold through a confirm popup whose ticket type is kept in a static, so it
 * outlives the scene load between Show and Init. Init turns the type into price, cap and ticket
 * count through TermsOf, writes the offer text and subscribes to the server's reply.
 * OnButtonConfirm compares the gold with the price kept by Init and sends the request, and
 * HandleSyncTicketPurchase reports the result and closes the popup.
 */
#include "shop/UISystemPurchaseTicketPopup.h"

#include <algorithm>

#include "core/Defines.h"
#include "core/EventEnum.h"
#include "core/Events.h"
#include "core/Localization.h"
#include "core/TextFormat.h"
#include "model/AccountInfo.h"
#include "model/ServerRequestSocial.h"
#include "net/NetReader.h"
#include "net/ServerProxyManager.h"
#include "net/ServerReplication.h"
#include "net/TcpServerProxy.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/Log.h"
#include "platform/SceneManager.h"
#include "platform/Text.h"
#include "state/LocalPlayer.h"
#include "state/LocalVip.h"
#include "tables/VipPrivilegeTable.h"
#include "ui/framework/ButtonBinding.h"
#include "ui/framework/RegisteredScreen.h"
#include "ui/framework/WidgetRefs.h"

namespace {

// Used by the constructor, the component registration and the show registration alike, so these
// three stay in step when the name changes.
constexpr const char* kTicketPopupName = "UISystemPurchaseTicketPopup";

}  // namespace

UISystemPurchaseTicketPopup::UISystemPurchaseTicketPopup() : PurchasePopup(kTicketPopupName) {}

void UISystemPurchaseTicketPopup::Register() {
  auto registration = ComponentRegistry::Register<UISystemPurchaseTicketPopup>(kTicketPopupName);
  UISystem::AddProperties(registration)
      .EntryPoint("OnButtonConfirm", &UISystemPurchaseTicketPopup::OnButtonConfirm)
      .EntryPoint("OnButtonClose", &PurchasePopup::OnButtonClose);
  // The callers pass the ticket type first.
  RegisteredScreen::RegisterShow(
      kTicketPopupName, [](const RegisteredScreen::ShowArguments& a) { Show(static_cast<UsedTicketType>(a.value0)); });
}

void UISystemPurchaseTicketPopup::Show(UsedTicketType type) {
  // Stored before the load because Init reads it to work out the terms. There is one value for the
  // whole class, so a later Show replaces it.
  mTicketType = type;
  (void)SceneManager::LoadScene(kSceneName, LoadSceneMode::Additive);
}

// Reads the server configuration, VIP level and account afresh on each call and stores nothing.
// ParalogueTicket has its own branch; every other type gets the realm price, cap and count.
UISystemPurchaseTicketPopup::Terms UISystemPurchaseTicketPopup::TermsOf(UsedTicketType type) {
  const DataStructure::AccountInfo* account = LocalPlayer::accountInfo();
  const auto& player = ServerReplication::playerModule();
  Terms terms;
  if (type == UsedTicketType::ParalogueTicket) {
    terms.price = player.mParalogueTicketPrice;
    terms.cap = VipPrivilegeTable::GetPrivilegeParam1(LocalVip::Level(), VipPrivilegeType::ParaloguePurchase);
    // With no account data the count is 0, so the whole cap shows as remaining.
    terms.purchased = account ? account->mParalogueTicketPurchaseCount : 0;
    terms.tickets = Defines::CountOfTicketParaloguePurchase;
  } else {
    terms.price = player.mRealmTicketPrice;
    terms.cap = VipPrivilegeTable::GetPrivilegeParam1(LocalVip::Level(), VipPrivilegeType::RealmPurchase);
    terms.purchased = account ? account->mRealmTicketPurchaseCount : 0;
    terms.tickets = Defines::CountOfTicketRealmPurchase;
  }
  return terms;
}

void UISystemPurchaseTicketPopup::Init() {
  InitCommon("purchase_ticket_title");
  GameObject& root = gameObject();
  (void)ButtonBinding::Bind(*this, &root, "Window/ButtonLayout/ButtonOK", &UISystemPurchaseTicketPopup::OnButtonConfirm,
                            name());
  (void)ButtonBinding::Bind(*this, &root, "Window/ButtonLayout/ButtonCancel", &PurchasePopup::OnButtonClose, name());
  WidgetRefs::SetCaption(&root, "Window/ButtonLayout/ButtonOK/Label", "ok");
  WidgetRefs::SetCaption(&root, "Window/ButtonLayout/ButtonCancel/Label", "cancel");
  const Terms terms = TermsOf(mTicketType);
  // A price of 0 or less from the server is a free purchase, shown as 0.
  mPrice = std::max(0, terms.price);
  if (terms.price <= 0)
    Log::Warning("{0}: ticket type {1} is priced {2} by the server; the purchase is free", name(),
                 static_cast<int32_t>(mTicketType), terms.price);
  // The ticket's own picture, from the art of the screen that sells it.
  if (Image* icon = root.GetComponentAt<Image>("Window/Icon"))
    icon->SetSprite(mTicketType == UsedTicketType::ParalogueTicket ? "UI/Paralogue/Ticket" : "UI/RealmEntrance/Ticket");
  // The text takes the cost, the tickets per purchase and the purchases left. A cap of 5 with 3
  // made gives 2; a cap of 3 with 5 made gives -2, shown as 0.
  WidgetRefs::SetText(WidgetRefs::At<Text>(root, "Window/Name"),
                      TextFormat::Format(Localization::Get("purchase_ticket_content"), CostText(kGold, mPrice),
                                         terms.tickets, std::max(0, terms.cap - terms.purchased)));
  ServerProxyManager::worldServerProxy().Subscribe(PlayerMessage::SyncTicketPurchase, this,
                                                   &UISystemPurchaseTicketPopup::HandleSyncTicketPurchase);
}

void UISystemPurchaseTicketPopup::OnButtonConfirm() {
  if (closing()) return;
  // Gold equal to the price is enough. Nothing is deducted here, and the popup stays open until
  // the reply arrives; on a shortfall it also stays open after the notice.
  if (Money(kGold) >= mPrice) {
    ServerRequest::PurchaseSyncTicket(mTicketType);
    return;
  }
  Notice(ShortfallText(kGold));
}

void UISystemPurchaseTicketPopup::HandleSyncTicketPurchase(NetReader& reader) {
  const int16_t result = reader.ReadI16();
  if (closing()) return;
  if (result == 0) {
    Notice(Localization::Get("purchase_succeeded"));
    // Raised for either kind of ticket, since the type is not tested, and only on success.
    Events::Invoke(EventEnum::SpecialChapterPurchased);
  } else {
    Notice(Localization::Get("purchase_failed"));
  }
  Close(kCloseLinger);
}
