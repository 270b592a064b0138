#pragma once
// UISystemEventRoyalSupply: the royal supply screen (additive scene "EventRoyalSupply"),
// opened from the classic events screen and by the go-to of the royal supply quests.
// Two cards, the summon pack and the account level's silver pack, each with its free
// take and, once that is spent, its bought take (gold, once per period); the window's
// countdown and the daily spans. Layout and rules: RoyalSupplyView.h.
//
// The window's state and countdown follow the server clock every 0.3 s of unscaled
// time; the entries are drawn at opening and after each take's (149) or purchase's
// (150) reply, which the box "event_royal_supply_accepted" answers. Buying asks first;
// whether the gold suffices is left to the server. 149 and 150 have one handler each:
// the royal supply view set up last takes them, and a closed screen's are gone with it.
// The background and the close button close the screen. Main thread only.

#include "events/RoyalSupplyView.h"
#include "platform/Ref.h"
#include "ui/framework/AnimatedScreen.h"
#include "ui/widgets/UIRuntimeSpriteHolder.h"

class NetReader;

class UISystemEventRoyalSupply : public AnimatedScreen {
 public:
  static constexpr const char* kSceneName = "EventRoyalSupply";
  static constexpr float kCloseLinger = 2.0f;
  static constexpr float kTickInterval = 0.3f;

  static void Show();
  static void Register();

  void OnButtonAcceptSupply1();
  void OnButtonAcceptSupply2();
  void OnButtonPurchaseSupply1();
  void OnButtonPurchaseSupply2();
  void OnButtonClose();
  void HandleEventRoyalSupplyAccept(NetReader& reader);
  void HandleEventRoyalSupplyPurchase(NetReader& reader);

  RoyalSupply::View& view() { return mView; }

  Ref<UIRuntimeSpriteHolder> runtimeSprites;

 protected:
  float tickInterval() const override { return kTickInterval; }
  void Init() override;
  void PostInit() override;
  void Tick(float deltaTime) override;

 private:
  RoyalSupply::View mView;
};
