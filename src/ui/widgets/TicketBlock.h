#pragma once
// TicketBlock: the mode tickets a screen shows and sells, for one ticket type (the Realm's,
// the Paralogue's): the count "held/maximum" (the server's maximum plus the VIP capacity
// privilege), the refill request once the account's refresh time has passed (one
// SyncTicketRefresh at a time: the reply clears it), and the purchase rules (refused while
// the free tickets are not used up, or once the VIP purchase privilege is spent; otherwise
// the ticket purchase popup, opened by type name). A member of its screen; the reply reaches
// it through the account cache's ticket refresh listener (Install), while its owner lives.
// Main thread only.

#include <cstdint>
#include <functional>
#include <string>

#include "model/UsedTicketType.h"
#include "platform/Ref.h"
#include "tables/VipPrivilegeType.h"

class Object;

class TicketBlock {
 public:
  // What differs between the ticket types.
  struct Kind {
    UsedTicketType type;
    int32_t (*held)();           // tickets left; 0 without an account
    int32_t (*purchases)();      // purchases made
    int32_t (*serverMaximum)();  // the player rules' maximum
    VipPrivilegeType capacity;   // extra capacity
    VipPrivilegeType purchase;   // purchases allowed
  };
  static const Kind Realm;
  static const Kind Paralogue;

  explicit TicketBlock(const Kind& kind) : mKind(&kind) {}
  // A listening block is called back by address: it stays where its owner put it.
  TicketBlock(const TicketBlock&) = delete;
  TicketBlock& operator=(const TicketBlock&) = delete;

  // Points the account cache's ticket refresh listener at the open blocks (start-up).
  static void Install();
  // The refresh reply arrived: every live block's pending flag clears and its owner hears.
  static void NotifyRefreshed();

  // owner's onRefreshed runs on each refresh reply while owner lives.
  void Listen(const Ref<Object>& owner, std::function<void()> onRefreshed);

  int32_t Held() const { return mKind->held(); }
  int32_t Maximum() const;
  // "held/maximum".
  std::string CountText() const;
  // The seconds to the refill, or, once it is due, the one refresh request while none is
  // pending (0 is returned). Nothing without an account (0).
  int64_t RequestRefreshIfDue();
  bool requestRefresh() const { return mRequestRefresh; }
  // The purchase button: the two refusals (notices with OK only) or the purchase popup.
  void Purchase() const;

 private:
  const Kind* mKind;
  bool mRequestRefresh = false;
};
