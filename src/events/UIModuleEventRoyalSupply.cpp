/*
 * Puts the royal supply view on a panel: RoyalSupply::View draws, while this class binds the
 * buttons, sends the requests and passes the replies on. Init binds the view and writes its fixed
 * texts once; TransitionIn redraws the rest at each showing, and Tick keeps it current. A free
 * take goes straight to the server, whereas a purchase passes a gold check and a confirmation
 * first.
 */
#include "events/UIModuleEventRoyalSupply.h"

#include "model/MerchHelperAccount.h"
#include "net/NetReader.h"
#include "net/ServerProxyManager.h"
#include "net/ServerRequest.h"
#include "net/TcpServerProxy.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "ui/framework/ButtonBinding.h"

namespace {

constexpr const char* kRoyalSupplyPanelName = "UIModuleEventRoyalSupply";
constexpr int16_t kRoyalSupplyPriceMoney = 1;

}  // namespace

void UIModuleEventRoyalSupply::Register() {
  auto registration = ComponentRegistry::Register<UIModuleEventRoyalSupply>(kRoyalSupplyPanelName);
  (void)UIModule::AddProperties(registration);
}

// Runs when the panel first wakes and again from TransitionIn; only the first call sets up.
void UIModuleEventRoyalSupply::Init() {
  if (mInitialized) return;
  mInitialized = true;
  GameObject& root = gameObject();
  // The last option turns the summon icon off, which is why this panel passes null sprites to
  // DrawAll and AnswerReply.
  mView.Bind(root, {"event_reward_accept", "event_reward_accepted", false});
  mView.WriteTexts();
  using P = UIModuleEventRoyalSupply;
  (void)ButtonBinding::Bind(*this, &root, RoyalSupply::View::FreeButtonPath(0), &P::OnButtonAcceptSupply1,
                            kRoyalSupplyPanelName);
  (void)ButtonBinding::Bind(*this, &root, RoyalSupply::View::FreeButtonPath(1), &P::OnButtonAcceptSupply2,
                            kRoyalSupplyPanelName);
  (void)ButtonBinding::Bind(*this, &root, RoyalSupply::View::BoughtButtonPath(0), &P::OnButtonPurchaseSupply1,
                            kRoyalSupplyPanelName);
  (void)ButtonBinding::Bind(*this, &root, RoyalSupply::View::BoughtButtonPath(1), &P::OnButtonPurchaseSupply2,
                            kRoyalSupplyPanelName);
  TcpServerProxy& world = ServerProxyManager::worldServerProxy();
  world.Subscribe(PlayerMessage::EventRoyalSupplyAccept, this, &P::HandleEventRoyalSupplyAccept);
  world.Subscribe(PlayerMessage::EventRoyalSupplyPurchase, this, &P::HandleEventRoyalSupplyPurchase);
}

void UIModuleEventRoyalSupply::TransitionIn() {
  gameObject().SetActive(true);
  Init();
  mView.DrawAll(nullptr);
}

void UIModuleEventRoyalSupply::TransitionOut() { gameObject().SetActive(false); }

void UIModuleEventRoyalSupply::Tick(float deltaTime) {
  (void)deltaTime;
  // Before Init the view has no widgets bound, so frames until then are skipped.
  if (mInitialized) mView.Tick();
}

// The handler names count supplies from 1, the requests and the view from 0: OnButtonAcceptSupply2
// sends supply 1. The purchase handlers follow the same shift.
void UIModuleEventRoyalSupply::OnButtonAcceptSupply1() { ServerRequest::EventRoyalSupplyAccept(0); }
void UIModuleEventRoyalSupply::OnButtonAcceptSupply2() { ServerRequest::EventRoyalSupplyAccept(1); }
void UIModuleEventRoyalSupply::OnButtonPurchaseSupply1() { Purchase(0); }
void UIModuleEventRoyalSupply::OnButtonPurchaseSupply2() { Purchase(1); }

void UIModuleEventRoyalSupply::Purchase(int supply) {
  // Checked before the confirmation, so a player short of gold is not asked about a purchase that
  // cannot go through.
  if (!MerchHelper::Affordable(kRoyalSupplyPriceMoney, RoyalSupply::PurchasePrice(supply), true)) return;
  RoyalSupply::ConfirmPurchase(supply);
}

void UIModuleEventRoyalSupply::HandleEventRoyalSupplyAccept(NetReader& reader) {
  (void)reader;
  // The reply's content is not read; the view redraws its entries from the cached takes. The
  // purchase reply below is answered the same way.
  mView.AnswerReply(nullptr);
}

void UIModuleEventRoyalSupply::HandleEventRoyalSupplyPurchase(NetReader& reader) {
  (void)reader;
  mView.AnswerReply(nullptr);
}
