#pragma once
// UIModuleEventRoyalSupply: the royal supply in panel form (template
// "Prefabs/Events/RoyalSupplyPanel"), for a host screen to place; the screen's layout
// without the window frame and the summon icon (the cards' art is authored). Layout and
// rules: RoyalSupplyView.h.
//
// TransitionIn shows and draws it, set up once at its first showing; TransitionOut hides
// it. While shown the window's state and countdown follow the server clock every frame.
// The claims read "event_reward_accept" / "event_reward_accepted". Buying checks the
// gold first: short of it, the box "purchase_not_enough_money" and nothing is asked or
// sent. 149 and 150 have one handler each: the royal supply view set up last takes them.
// Main thread only.

#include "events/RoyalSupplyView.h"
#include "ui/framework/UIModule.h"

class NetReader;

class UIModuleEventRoyalSupply : public UIModule {
 public:
  static void Register();

  void Init() override;
  void TransitionIn() override;
  void TransitionOut() override;
  void Tick(float deltaTime) override;

  void OnButtonAcceptSupply1();
  void OnButtonAcceptSupply2();
  void OnButtonPurchaseSupply1();
  void OnButtonPurchaseSupply2();
  void HandleEventRoyalSupplyAccept(NetReader& reader);
  void HandleEventRoyalSupplyPurchase(NetReader& reader);

  RoyalSupply::View& view() { return mView; }

 private:
  void Purchase(int supply);

  RoyalSupply::View mView;
  bool mInitialized = false;
};
