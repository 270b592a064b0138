#pragma once
// UISystemPurchaseTicketPopup: tickets for gold (additive scene "PurchaseTicketPopup"):
// three side-story tickets for the side-story type, one map-mode ticket for any other,
// at the price of the server's player configuration. Its callers (the side-story screen,
// the Realm, Maze and Explore entrances) open it only when the tickets are used up and
// purchases remain; the popup shows the purchases left (never below 0) and does not test
// them again. OK sends PurchaseSyncTicket (1168) with the type when the gold covers the
// price; the reply's result 0 is a purchase (a notice and SpecialChapterPurchased on the
// event bus), any other a refusal; the popup closes after either. Main thread only.
//
// Layout: "Window/Title", "Window/Name", "Window/ButtonLayout/ButtonOK" and
// ".../ButtonCancel", "Window/ButtonClose", "Background".

#include <cstdint>

#include "model/UsedTicketType.h"
#include "shop/PurchasePopup.h"

class NetReader;

class UISystemPurchaseTicketPopup : public PurchasePopup {
 public:
  static constexpr const char* kSceneName = "PurchaseTicketPopup";

  UISystemPurchaseTicketPopup();

  // Stores the ticket type and loads the scene.
  static void Show(UsedTicketType type);
  static void Register();

  void OnButtonConfirm();

  static UsedTicketType ticketType() { return mTicketType; }
  // The price, the cap, the purchases made and the tickets per purchase of the type.
  struct Terms {
    int32_t price = 0;
    int32_t cap = 0;
    int32_t purchased = 0;
    int32_t tickets = 0;
  };
  static Terms TermsOf(UsedTicketType type);

 protected:
  void Init() override;

 private:
  void HandleSyncTicketPurchase(NetReader& reader);

  static inline UsedTicketType mTicketType = UsedTicketType::RealmTicket;
  int32_t mPrice = 0;  // taken when the popup opens
};
