/*
 * Lists the rivals the player can attack, shows the day's tickets and offers more for sale.
 * Opening the panel or tapping refresh asks the server for rivals and starts a cooldown; the reply
 * replaces mRivals, and RefreshRows spreads it over a fixed set of rows made in InitPanel. A
 * tapped row hands its own copy of the rival back to Challenge, which checks the tickets before
 * passing it on. Tick runs the cooldown down once a second. Code that changes mRivals or
 * mCooldownLeft must also call the matching refresh method, or the widgets keep the old state.
 */
#include "modes/xarena/UIModuleXarenaChallenge.h"

#include <string>
#include <utility>
#include <vector>

#include "core/Defines.h"
#include "core/ExtensionFunctions.h"
#include "core/Localization.h"
#include "core/TextFormat.h"
#include "model/AccountInfo.h"
#include "modes/xarena/UISystemXarena.h"
#include "modes/xarena/XarenaChallengeRules.h"
#include "modes/xarena/XarenaParticipantCard.h"
#include "net/ServerProxyManager.h"
#include "net/ServerReplication.h"
#include "net/ServerRequest.h"
#include "net/TcpServerProxy.h"
#include "platform/Button.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/Text.h"
#include "state/LocalPlayer.h"
#include "state/LocalXarena.h"
#include "ui/framework/UISystemPopupBox.h"
#include "ui/framework/WidgetRefs.h"
#include "ui/widgets/UIRuntimeSpriteHolder.h"

namespace {

using WidgetRefs::At;
using WidgetRefs::SetCaption;
using WidgetRefs::SetText;

// For notices that need no answer: no listener is attached, unlike the purchase box, which uses
// layout 2 and acts on OnOK. A null box is skipped.
void OkOnly(const char* key) {
  if (UISystemPopupBox* box = UISystemPopupBox::Show(Localization::Get(key))) box->SetButtonLayout(1);
}

}  // namespace

// ---- Rival row -----------------------------------------------------------------------------

UIModuleXarenaChallenge::RivalEntry::RivalEntry(UIModuleXarenaChallenge& owner, GameObject& root)
    : mOwner(owner), mRoot(&root) {
  // The card's parts sit on the row's player card "Player".
  const XarenaParticipantCard::Paths paths{"RankFrame",    "RankFrame/Rank", "Player/Nickname", "Player/Milestone",
                                           "Player/Level", "Player/Avatar",  "RatingBg/Rating"};
  mCard = std::make_unique<XarenaParticipantCard>(root, paths, owner.runtimeSprites);
  mButtonChallenge = At<Button>(root, "ButtonChallenge");
  SetCaption(root, "ButtonChallenge/Label", "xarena_challenge_button");
  SetCaption(root, "RatingBg/Caption", "xarena_rating");
  // The handler captures this, so an entry must keep its address while its row can be tapped; the
  // panel holds entries by unique_ptr.
  if (Button* button = mButtonChallenge.Get())
    button->onClick().AddListener(Ref<Object>(&root), [this] { OnButtonChallenge(); });
}

// Defined here, where XarenaParticipantCard is a complete type, as deleting it through the
// unique_ptr requires.
UIModuleXarenaChallenge::RivalEntry::~RivalEntry() = default;

GameObject* UIModuleXarenaChallenge::RivalEntry::root() const { return mRoot.Get(); }

void UIModuleXarenaChallenge::RivalEntry::Refresh(const DataStructure::XarenaParticipant& rival) {
  // The row keeps a copy, so a later tap challenges the rival it shows without looking into the
  // panel's mRivals.
  mData = rival;
  if (GameObject* root = mRoot.Get()) {
    root->SetActive(true);
    // A rival row tells no online status: neither the row's own nor its player card's.
    std::vector<GameObject*> statuses;
    ExtensionFunctions::FindAllInHierarchy(root, "Status", statuses);
    for (GameObject* status : statuses) WidgetRefs::SetShown(status, false);
  }
  mCard->Show(rival);
}

void UIModuleXarenaChallenge::RivalEntry::OnButtonChallenge() { mOwner.Challenge(mData); }

// ---- Panel ---------------------------------------------------------------------------------

UIModuleXarenaChallenge::UIModuleXarenaChallenge() = default;
UIModuleXarenaChallenge::~UIModuleXarenaChallenge() = default;

void UIModuleXarenaChallenge::Register() {
  auto r = ComponentRegistry::Register<UIModuleXarenaChallenge>("UIModuleXarenaChallenge");
  UIModule::AddProperties(r);
  r.Property("runtimeSprites", &UIModuleXarenaChallenge::runtimeSprites);
}

// Null for an index out of range and also for a slot whose row was not made.
UIModuleXarenaChallenge::RivalEntry* UIModuleXarenaChallenge::entry(int index) const {
  if (index < 0 || index >= kRows) return nullptr;
  return mRivalEntrys[static_cast<std::size_t>(index)].get();
}

void UIModuleXarenaChallenge::InitPanel() {
  GameObject& root = gameObject();
  SetCaption(root, "Window/Title", "xarena_challenge_title");
  SetCaption(root, "Window/Tickets/Caption", "xarena_tickets");
  mTicketText = At<Text>(root, "Window/Tickets/Number");
  mButtonAdd = At<Button>(root, "Window/Tickets/ButtonAdd");
  mButtonRefresh = At<Button>(root, "Window/ButtonRefresh");
  mRefreshLabel = At<Text>(root, "Window/ButtonRefresh/Label");
  const Ref<Object> self(this);
  if (Button* add = mButtonAdd.Get()) add->onClick().AddListener(self, [this] { OnButtonPurchase(); });
  if (Button* refresh = mButtonRefresh.Get()) refresh->onClick().AddListener(self, [this] { OnButtonRefresh(); });
  GameObject* layout = root.Find("Window/Content/Scroll/Viewport/Content");
  GameObject* rowTemplate = layout ? layout->Find("Template") : nullptr;
  WidgetRefs::SetShown(rowTemplate, false);
  // Rows start hidden and wait for RefreshRows; i = 0 makes "Rival1". If a row can't be made the
  // loop ends, and the slots left null are skipped by RefreshRows.
  for (int i = 0; i < kRows; ++i) {
    GameObject* row = AddRow(layout, rowTemplate, "Rival" + std::to_string(i + 1));
    if (!row) break;
    row->SetActive(false);
    mRivalEntrys[static_cast<std::size_t>(i)] = std::make_unique<RivalEntry>(*this, *row);
  }
  RefreshRefreshButton();
  RefreshTickets();
}

void UIModuleXarenaChallenge::Opened() {
  // Reopening during the cooldown sends nothing and shows the rivals already held. Otherwise the
  // old list stays on screen until the reply arrives.
  if (mCooldownLeft < 1) {
    ServerRequest::RequestXarenaRefreshRivals();
    mCooldownLeft = ServerReplication::xarenaModule().mGetRivalsInterval;
  }
  RefreshRows();
  RefreshRefreshButton();
  RefreshTickets();
}

void UIModuleXarenaChallenge::Init() {
  // Subscribed as the panel is made, so that a reply finds its handler whether or not
  // the panel was ever opened.
  ServerProxyManager::worldServerProxy().Subscribe(PlayerMessage::XarenaGetRivals, this,
                                                   &UIModuleXarenaChallenge::HandleXarenaGetRivals);
}

void UIModuleXarenaChallenge::Tick(float deltaTime) {
  if (!initialized()) return;
  // Counts whole seconds out of frame times. At most one step is taken per call, so after a long
  // frame the surplus is worked off over the next calls.
  mTicks += deltaTime;
  if (mTicks <= 1.0f) return;
  if (mCooldownLeft > 0) {
    --mCooldownLeft;
    RefreshRefreshButton();
  }
  RefreshTickets();
  // Subtracting instead of zeroing keeps the remainder: 0.9 + 0.12 = 1.02 triggers a step and
  // leaves 0.02 for the next second.
  mTicks -= 1.0f;
}

void UIModuleXarenaChallenge::RefreshRefreshButton() {
  // The label and the button use the same test, so the button can be tapped exactly when no
  // countdown is shown.
  SetText(mRefreshLabel, mCooldownLeft < 1
                             ? Localization::Get("xarena_refresh")
                             : TextFormat::Format(Localization::Get("xarena_refresh_cooldown"), mCooldownLeft));
  ExtensionFunctions::SetInteractable(mButtonRefresh.Get(), mCooldownLeft < 1);
}

void UIModuleXarenaChallenge::RefreshTickets() {
  SetText(mTicketText, TextFormat::Format(Localization::Get("xarena_tickets_num"), LocalXarena::GetLeftTickets(),
                                          ServerReplication::xarenaModule().mFreeChallengeTimesPerDay));
}

void UIModuleXarenaChallenge::RefreshRows() {
  for (std::size_t i = 0; i < mRivalEntrys.size(); ++i) {
    RivalEntry* row = mRivalEntrys[i].get();
    if (!row) continue;
    // Rivals beyond the number of rows are not shown, and rows beyond the number of rivals are
    // hidden: with 3 rivals, the row at index 3 and those after it go.
    if (i < mRivals.size()) row->Refresh(mRivals[i]);
    else WidgetRefs::SetShown(row->root(), false);
  }
}

// An unreadable or refused reply leaves the current list alone. A reply that comes before
// InitPanel has made the rows is still stored in mRivals, and Opened draws it later.
void UIModuleXarenaChallenge::HandleXarenaGetRivals(NetReader& reader) {
  const auto reply = XarenaChallengeRules::ReadRivals(reader);
  if (!reply) return;
  if (reply->refused) return OkOnly("xarena_refresh_rivals_too_fast");
  mRivals = XarenaChallengeRules::DistinctRanks(reply->rivals);
  RefreshRows();
}

void UIModuleXarenaChallenge::OnButtonRefresh() {
  if (mCooldownLeft >= 1) return;
  ServerRequest::RequestXarenaRefreshRivals();
  // The cooldown starts with the request, not with the reply, so a refused request has to wait it
  // out too.
  mCooldownLeft = ServerReplication::xarenaModule().mGetRivalsInterval;
  RefreshRefreshButton();
}

void UIModuleXarenaChallenge::Challenge(const DataStructure::XarenaParticipant& rival) {
  // Tickets are checked at the tap, before either route. A set onChallenge takes the rival instead
  // of the screen; without both, nothing happens.
  if (LocalXarena::GetLeftTickets() < 1) return OkOnly("xarena_challenge_times_out");
  if (onChallenge) return onChallenge(rival);
  if (UISystemXarena* screen = UISystemXarena::Get()) screen->ShowAttackSetting(rival);
}

void UIModuleXarenaChallenge::OnButtonPurchase() {
  const DataStructure::AccountInfo* account = LocalPlayer::accountInfo();
  // Without account data the balance counts as 0, so the decision is made as for a player with no
  // money.
  const int64_t money1 = account ? account->mMoney[1] : 0;
  const auto decision =
      XarenaChallengeRules::DecidePurchase(LocalXarena::Info(), ServerReplication::dayOfService(), money1);
  // Both refusals return from inside the switch; only Confirm goes on to the question below.
  switch (decision.step) {
    case XarenaChallengeRules::PurchaseStep::LimitReached:
      return OkOnly("xarena_purchase_ticket_tips_2");
    case XarenaChallengeRules::PurchaseStep::NotEnoughMoney:
      return OkOnly("purchase_not_enough_currency");
    case XarenaChallengeRules::PurchaseStep::Confirm:
      break;
  }
  UISystemPopupBox* box = UISystemPopupBox::Show(TextFormat::Format(
      Localization::Get("xarena_purchase_ticket_tips_1"), decision.price, Defines::XarenaPurchaseTicktsAddTimes));
  if (!box) return;
  box->SetButtonLayout(2);
  // The purchase is requested only from OnOK, so dismissing the box buys nothing. The request
  // carries no price; decision.price is for the text.
  box->OnOK.AddListener([] { ServerRequest::RequestXarenaPurchaseTicket(); });
}
