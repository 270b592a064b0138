#pragma once
// MapEntranceScreen: what the castle-side entrances of the map modes share
// (UISystemRealmEntrance, UISystemMazeEntrance): the status line, the ticket block (held
// and maximum, the countdown to the next refill and, once the refill time has passed,
// one SyncTicketRefresh per opening), the ticket purchase, and the buttons to the
// seasons' shop, passport, leaderboard and talent viewer (opened by type name). The mode
// adds its preparation, its season line and its participation. Main thread only.

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/ComponentRegistry.h"
#include "platform/Ref.h"
#include "ui/framework/AnimatedScreen.h"
#include "ui/framework/RegisteredScreen.h"

class Button;
class Text;

class MapEntranceScreen : public AnimatedScreen {
 public:
  // The ticket maximum: the player module's mMaxRealmTicket plus the VIP privilege
  // RealmTicket's parameter at the player's VIP level.
  static int32_t MaxTicketCount();

  // Button handlers (bound in Init; public for the template's entry points and tests).
  virtual void OnButtonParticipate() = 0;
  void OnButtonShop();
  virtual void OnButtonProgress();
  void OnButtonLeaderboard();
  void OnButtonViewTalent();
  void OnButtonPurchaseTicket();
  void OnButtonGuide() {}
  void OnButtonBack();

  bool requestRefresh() const { return mRequestRefresh; }

 protected:
  // Registers an entrance type with the template's entry points and its Show under its
  // type name.
  template <class S>
  static void RegisterEntrance(std::string_view typeName) {
    auto registration = ComponentRegistry::Register<S>(std::string(typeName));
    UISystem::AddProperties(registration)
        .EntryPoint("OnButtonParticipate", &S::OnButtonParticipate)
        .EntryPoint("OnButtonShop", &S::OnButtonShop)
        .EntryPoint("OnButtonProgress", &S::OnButtonProgress)
        .EntryPoint("OnButtonLeaderboard", &S::OnButtonLeaderboard)
        .EntryPoint("OnButtonViewTalent", &S::OnButtonViewTalent)
        .EntryPoint("OnButtonPurchaseTicket", &S::OnButtonPurchaseTicket)
        .EntryPoint("OnButtonGuide", &S::OnButtonGuide)
        .EntryPoint("OnButtonBack", &S::OnButtonBack);
    RegisteredScreen::RegisterShow(typeName, [](const RegisteredScreen::ShowArguments&) { S::Show(); });
  }

  // The localisation keys of the title and of the participate button's label.
  MapEntranceScreen(std::string_view titleKey, std::string_view participateKey)
      : mTitleKey(titleKey), mParticipateKey(participateKey) {}

  void Init() override;
  void TransitionIn() override;

  // The ticket lines: the refill countdown (or the one refresh request once it has
  // passed) and "held/maximum". Nothing without an account.
  void RefreshTickets();

  static void ShowNotice(std::string_view key);
  static void SetLabel(const Ref<Text>& label, const std::string& text);
  static void SetInteractable(const Ref<Button>& button, bool on);

  Ref<Text> mStatus;
  Ref<Text> mTicketCount;
  Ref<Text> mRefreshTicketStatus;
  Ref<Button> mButtonParticipate;
  Ref<Button> mButtonShop;
  Ref<Button> mButtonProgress;
  Ref<Button> mButtonLeaderboard;
  Ref<Button> mButtonViewTalent;
  Ref<Button> mButtonPurchaseTicket;

 private:
  std::string_view mTitleKey;
  std::string_view mParticipateKey;
  bool mRequestRefresh = false;
};
