/*
 * Connects the two cards of a RoyalSupply::View to their buttons, requests and replies. A free
 * take is requested from the server at once, while a purchase goes through
 * RoyalSupply::ConfirmPurchase. Neither button redraws anything itself: that happens when the
 * accept or purchase reply arrives and its handler calls AnswerReply. The view is a plain member
 * but gets its widgets only from Bind in Init, which therefore comes before the drawing in
 * PostInit and the updates in Tick.
 */
#include "events/UISystemEventRoyalSupply.h"

#include "net/NetReader.h"
#include "net/ServerProxyManager.h"
#include "net/ServerRequest.h"
#include "net/TcpServerProxy.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/SceneManager.h"
#include "ui/framework/ButtonBinding.h"
#include "ui/framework/RegisteredScreen.h"
#include "ui/framework/WidgetRefs.h"

namespace {

constexpr const char* kRoyalSupplyScreenName = "UISystemEventRoyalSupply";
constexpr const char* kRoyalSupplyWindow = "Window";

}  // namespace

void UISystemEventRoyalSupply::Show() { (void)SceneManager::LoadScene(kSceneName, LoadSceneMode::Additive); }

void UISystemEventRoyalSupply::Register() {
  auto registration = ComponentRegistry::Register<UISystemEventRoyalSupply>(kRoyalSupplyScreenName);
  UISystem::AddProperties(registration).Property("runtimeSprites", &UISystemEventRoyalSupply::runtimeSprites);
  RegisteredScreen::RegisterShow(kRoyalSupplyScreenName, [](const RegisteredScreen::ShowArguments&) { Show(); });
}

void UISystemEventRoyalSupply::Init() {
  GameObject& root = gameObject();
  GameObject* window = root.Find(kRoyalSupplyWindow);
  if (window) mView.Bind(*window, {"claim", "quest_accepted", true});
  WidgetRefs::SetCaption(window, "Title", "event_royal_supply_title");
  using S = UISystemEventRoyalSupply;
  (void)ButtonBinding::Bind(*this, window, RoyalSupply::View::FreeButtonPath(0), &S::OnButtonAcceptSupply1,
                            kRoyalSupplyScreenName);
  (void)ButtonBinding::Bind(*this, window, RoyalSupply::View::FreeButtonPath(1), &S::OnButtonAcceptSupply2,
                            kRoyalSupplyScreenName);
  (void)ButtonBinding::Bind(*this, window, RoyalSupply::View::BoughtButtonPath(0), &S::OnButtonPurchaseSupply1,
                            kRoyalSupplyScreenName);
  (void)ButtonBinding::Bind(*this, window, RoyalSupply::View::BoughtButtonPath(1), &S::OnButtonPurchaseSupply2,
                            kRoyalSupplyScreenName);
  (void)ButtonBinding::Bind(*this, &root, "Background", &S::OnButtonClose, kRoyalSupplyScreenName);
  (void)ButtonBinding::Bind(*this, window, "ButtonClose", &S::OnButtonClose, kRoyalSupplyScreenName);
  TcpServerProxy& world = ServerProxyManager::worldServerProxy();
  world.Subscribe(PlayerMessage::EventRoyalSupplyAccept, this, &S::HandleEventRoyalSupplyAccept);
  world.Subscribe(PlayerMessage::EventRoyalSupplyPurchase, this, &S::HandleEventRoyalSupplyPurchase);
}

void UISystemEventRoyalSupply::PostInit() {
  mView.WriteTexts();
  mView.DrawAll(runtimeSprites.Get());
}

void UISystemEventRoyalSupply::Tick(float deltaTime) {
  (void)deltaTime;
  // The elapsed time is not passed on: the view follows the server clock, so late ticks do not
  // make the countdown drift.
  mView.Tick();
}

// Method names count the cards from 1, but button paths and requests count from 0:
// OnButtonAcceptSupply1 is bound to FreeButtonPath(0) and sends 0. Changing the number on one side
// only would take the other card's supply.
void UISystemEventRoyalSupply::OnButtonAcceptSupply1() { ServerRequest::EventRoyalSupplyAccept(0); }
void UISystemEventRoyalSupply::OnButtonAcceptSupply2() { ServerRequest::EventRoyalSupplyAccept(1); }
void UISystemEventRoyalSupply::OnButtonPurchaseSupply1() { RoyalSupply::ConfirmPurchase(0); }
void UISystemEventRoyalSupply::OnButtonPurchaseSupply2() { RoyalSupply::ConfirmPurchase(1); }

void UISystemEventRoyalSupply::OnButtonClose() {
  if (!closing()) Close(kCloseLinger);
}

void UISystemEventRoyalSupply::HandleEventRoyalSupplyAccept(NetReader& reader) {
  (void)reader;
  // A reply can still arrive while the screen lingers after Close, for example when the player
  // takes a supply and closes at once; it is then dropped without a box or a redraw. Otherwise its
  // arrival alone is the signal, and its content is not read here.
  if (closing()) return;
  mView.AnswerReply(runtimeSprites.Get());
}

void UISystemEventRoyalSupply::HandleEventRoyalSupplyPurchase(NetReader& reader) {
  (void)reader;
  if (closing()) return;
  mView.AnswerReply(runtimeSprites.Get());
}
