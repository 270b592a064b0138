/*
 * Reads ticket counts live through the functions of a Kind and links the blocks on open screens to
 * the refresh reply. Install hands NotifyRefreshed to the account cache; Listen adds a block's
 * callback to one list shared by all blocks. RequestRefreshIfDue sends a request and marks the
 * block as pending, and the reply runs the list, which clears the mark. A block has to listen
 * before it requests, since nothing else clears its mark and it would send no further request.
 */
#include "ui/widgets/TicketBlock.h"

#include <utility>
#include <vector>

#include "core/Localization.h"
#include "core/TextFormat.h"
#include "model/AccountInfo.h"
#include "net/ServerReplication.h"
#include "net/ServerRequest.h"
#include "platform/Object.h"
#include "state/LocalPlayer.h"
#include "state/LocalVip.h"
#include "tables/VipPrivilegeTable.h"
#include "ui/framework/RegisteredScreen.h"
#include "ui/framework/UISystemPopupBox.h"

namespace {

struct Listener {
  Ref<Object> owner;
  std::function<void()> onRefreshed;
};
std::vector<Listener>& Listeners() {
  static std::vector<Listener> listeners;
  return listeners;
}

// The count is named by a member pointer, so the null account is handled once here for both ticket
// types.
int32_t Field(int16_t DataStructure::AccountInfo::*field) {
  const DataStructure::AccountInfo* account = LocalPlayer::accountInfo();
  return account ? int32_t{account->*field} : 0;
}

void Notice(const char* key) {
  if (UISystemPopupBox* box = UISystemPopupBox::Show(Localization::Get(key))) box->SetButtonLayout(1);
}

}  // namespace

const TicketBlock::Kind TicketBlock::Realm{UsedTicketType::RealmTicket,
                                           [] { return Field(&DataStructure::AccountInfo::mRealmTicketCount); },
                                           [] { return Field(&DataStructure::AccountInfo::mRealmTicketPurchaseCount); },
                                           [] { return int32_t{ServerReplication::playerModule().mMaxRealmTicket}; },
                                           VipPrivilegeType::RealmTicket,
                                           VipPrivilegeType::RealmPurchase};

const TicketBlock::Kind TicketBlock::Paralogue{
    UsedTicketType::ParalogueTicket,
    [] { return Field(&DataStructure::AccountInfo::mParalogueTicketCount); },
    [] { return Field(&DataStructure::AccountInfo::mParalogueTicketPurchaseCount); },
    [] { return int32_t{ServerReplication::playerModule().mMaxParalogueTicket}; },
    VipPrivilegeType::ParalogueTicket,
    VipPrivilegeType::ParaloguePurchase};

void TicketBlock::Install() { LocalPlayer::SetTicketRefreshListener(&TicketBlock::NotifyRefreshed); }

void TicketBlock::NotifyRefreshed() {
  auto& listeners = Listeners();
  std::erase_if(listeners, [](const Listener& l) { return !l.owner.Get(); });
  // A listener may open or close screens: run over a copy.
  const std::vector<Listener> live = listeners;
  // The owner is tested again because an earlier callback in this loop may have destroyed it after
  // the sweep.
  for (const Listener& l : live)
    if (l.owner.Get() && l.onRefreshed) l.onRefreshed();
}

void TicketBlock::Listen(const Ref<Object>& owner, std::function<void()> onRefreshed) {
  // Screens that closed before any reply leave their entries: swept here too.
  std::erase_if(Listeners(), [](const Listener& l) { return !l.owner.Get(); });
  // The entry captures this block's address, which is why the owner must not outlive the block.
  // The flag is cleared before the callback runs, so the callback can itself call
  // RequestRefreshIfDue and get a new request sent.
  Listeners().push_back({owner, [this, onRefreshed = std::move(onRefreshed)] {
                           mRequestRefresh = false;
                           if (onRefreshed) onRefreshed();
                         }});
}

int32_t TicketBlock::Maximum() const {
  return mKind->serverMaximum() + VipPrivilegeTable::GetPrivilegeParam1(LocalVip::Level(), mKind->capacity);
}

std::string TicketBlock::CountText() const { return TextFormat::Format("{0}/{1}", Held(), Maximum()); }

int64_t TicketBlock::RequestRefreshIfDue() {
  const DataStructure::AccountInfo* account = LocalPlayer::accountInfo();
  if (!account) return 0;
  const int64_t now = ServerReplication::serverTime();
  // With a refresh time of 1000, a call at 940 returns 60 and sends nothing; at 1000 the refill
  // counts as due.
  if (now < account->mRefreshTicketTimeStamp) return account->mRefreshTicketTimeStamp - now;
  if (!mRequestRefresh) {
    // Set before sending, so that a reply handled inside the call would still leave the flag
    // cleared.
    mRequestRefresh = true;
    ServerRequest::SyncTicketRefresh();
  }
  return 0;
}

void TicketBlock::Purchase() const {
  const DataStructure::AccountInfo* account = LocalPlayer::accountInfo();
  // The record holds one bit per ticket type: a type with value 2 is tested with the mask 4.
  const int32_t usedUpBit = 1 << static_cast<int32_t>(mKind->type);
  if (!account || (account->mUsedTicketRecord & usedUpBit) == 0) return Notice("purchase_ticket_not_usedout");
  // Reaching the allowance already refuses: with 3 purchases allowed, the third goes through and a
  // fourth does not.
  if (mKind->purchases() >= VipPrivilegeTable::GetPrivilegeParam1(LocalVip::Level(), mKind->purchase))
    return Notice("purchase_ticket_over_purchase");
  RegisteredScreen::OpenScene("UISystemPurchaseTicketPopup", "PurchaseTicketPopup",
                              {static_cast<int32_t>(mKind->type), 0, 0});
}
