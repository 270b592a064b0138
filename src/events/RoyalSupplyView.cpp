/*
 * Draws the royal supply event's cards and sends its extra purchases. View::Bind must come first,
 * then WriteTexts for the fixed texts and DrawAll for the state; Tick afterwards keeps the
 * countdown and the in-service state current. Each card has a free take and a bought take, both
 * derived from the account's take record and the time-line's repeat number. Purchases go through a
 * confirmation box, and AnswerReply redraws the takes after a reply.
 */
#include "events/RoyalSupplyView.h"

#include <vector>

#include "core/ExtensionFunctions.h"
#include "core/Localization.h"
#include "core/TextFormat.h"
#include "model/AccountInfo.h"
#include "model/EventRoyalSupplyInstance.h"
#include "net/ServerReplication.h"
#include "net/ServerRequest.h"
#include "net/StringHelper.h"
#include "net/Timelines.h"
#include "platform/Button.h"
#include "platform/GameObject.h"
#include "platform/RawImage.h"
#include "platform/Text.h"
#include "state/LocalEvents.h"
#include "state/LocalPlayer.h"
#include "tables/AccountLevelTable.h"
#include "tables/EventRoyalSupplyTable.h"
#include "tables/MerchType.h"
#include "ui/framework/UISystemPopupBox.h"
#include "ui/framework/WidgetRefs.h"
#include "ui/widgets/UIHelper.h"
#include "ui/widgets/UIRuntimeSpriteHolder.h"

namespace RoyalSupply {

namespace {

// Money kinds passed to UIHelper::MoneyTagString: the amount in the second card's description uses
// 0, the prices use 1.
constexpr int32_t kRoyalSupplySilver = 0, kRoyalSupplyGold = 1;

std::string SupplyPath(int supply) { return "Supply" + std::to_string(supply); }

}  // namespace

bool IsActive() {
  const auto timeline = Timelines::Get(TimelineType::EventRoyalSupply);
  if (!timeline) return false;
  const int64_t now = ServerReplication::serverTime();
  // The start is exclusive and the end inclusive: with a window from 100 to 200, the event is
  // inactive at 100, active from 101 to 200 and over at 201. RefreshCountdown uses the same strict
  // start, so title and buttons switch together.
  return timeline->mStartTime < now && now <= timeline->mEndTime;
}

// A count only means something within its own period. In period 4, a record of period 3 with count
// 2 leaves the free take open, while a record of period 4 with count 1 closes it. The supply index
// is not checked and must lie within the record's arrays.
bool FreeTakeOpen(const DataStructure::EventRoyalSupplyInstance& takes, int supply, int32_t period) {
  return takes.mSupplyPeriod[supply] != period || takes.mSupplyCount[supply] == 0;
}

int32_t PurchasePrice(int supply) {
  const EventRoyalSupplyTable::Info& info = EventRoyalSupplyTable::GetInfo();
  return supply == 0 ? info.mSummonPackPrice : info.mMoneyPackPrice;
}

std::string Description(int supply) {
  if (supply == 0)
    return TextFormat::Format(Localization::Get("event_royal_supply_desc_0"),
                              EventRoyalSupplyTable::GetInfo().mSummonPack);
  const DataStructure::AccountInfo* account = LocalPlayer::accountInfo();
  const auto level = account ? AccountLevelTable::Get(account->mLevel) : nullptr;
  // The amount depends on the account's level; without an account or a row for that level the text
  // shows 0.
  const int32_t silver = level ? level->mRoyalSupplyMoneyPack : 0;
  return TextFormat::Format(Localization::Get("event_royal_supply_desc_1"),
                            UIHelper::MoneyTagString(kRoyalSupplySilver, silver, true, false));
}

std::string SpanText(const DateTime& begin, const DateTime& end) {
  return TextFormat::Format("{0} - {1}", TextFormat::Date(begin, "HH:mm"), TextFormat::Date(end, "HH:mm"));
}

std::string Guide() {
  std::string spans;
  for (const auto& span : EventRoyalSupplyTable::GetSpanList()) {
    if (!span) continue;
    // The separator goes before every span but the first that is written, so skipped null spans
    // leave no stray comma.
    if (!spans.empty()) spans += ", ";
    spans += SpanText(span->mBeginLocalDateTime, span->mEndLocalDateTime);
  }
  return TextFormat::Format(Localization::Get("event_royal_supply_desc"), spans);
}

// Only opens the question; the request is sent from the decision callback, and declining sends
// nothing.
void ConfirmPurchase(int supply) {
  const std::string price = UIHelper::MoneyTagString(kRoyalSupplyGold, PurchasePrice(supply), true, false);
  UISystemPopupBox* box =
      UISystemPopupBox::Show(TextFormat::Format(Localization::Get("event_royal_supply_purchase_confirm"), price));
  if (!box) return;
  const auto index = static_cast<int16_t>(supply);
  // The callback runs after this function has returned, so it holds the index by value. It is
  // bound to the box rather than to a view, so it needs nothing from the screen that asked.
  box->SetButtonLayout(2)->OnDecision.AddListener(Ref<Object>(box), [index](bool decision) {
    if (decision) ServerRequest::EventRoyalSupplyPurchase(index);
  });
}

// ---- SupplyEntry -------------------------------------------------------------------------

void SupplyEntry::Bind(GameObject* root) {
  mRoot = Ref<GameObject>(root);
  mButtonObject = WidgetRefs::Child(root, "Button");
  mButton = WidgetRefs::At<Button>(root, "Button");
  mLabel = WidgetRefs::At<Text>(root, "Button/Label");
  mPrice = WidgetRefs::At<Text>(root, "Button/Price");
  mClaimed = WidgetRefs::At<Text>(root, "Claimed");
  mIcon = WidgetRefs::At<RawImage>(root, "Icon");
}

// Draws one take as open or claimed. The button, label, price and claimed text are each optional.
void SupplyEntry::Refresh(bool open, int32_t price, const char* claimKey, const char* claimedKey) {
  if (Button* button = mButton.Get()) ExtensionFunctions::SetInteractable(button, open);
  WidgetRefs::SetText(mLabel, Localization::Get(open ? claimKey : claimedKey));
  // A free take passes 0, which leaves the price label's text untouched instead of showing a price
  // of 0.
  if (price > 0) WidgetRefs::SetText(mPrice, UIHelper::MoneyTagString(kRoyalSupplyGold, price, true, false));
  // Where a separate claimed text exists, it and the button's label and price are shown in turn.
  // Without one, the button's label stays visible and carries the claimed wording itself.
  if (Text* claimed = mClaimed.Get()) {
    claimed->SetText(Localization::Get(claimedKey));
    claimed->SetEnabled(!open);
    if (Text* label = mLabel.Get()) label->SetEnabled(open);
    if (Text* priceLabel = mPrice.Get()) priceLabel->SetEnabled(open);
  }
}

void SupplyEntry::SetShown(bool shown) { WidgetRefs::SetShown(mRoot, shown); }

void SupplyEntry::SetButtonShown(bool shown) { WidgetRefs::SetShown(mButtonObject, shown); }

void SupplyEntry::SetIcon(const std::string& texture) {
  if (RawImage* icon = mIcon.Get()) {
    icon->SetTexture(texture);
    // An empty texture name disables the image, so a missing icon leaves nothing drawn in its
    // place.
    icon->SetEnabled(!texture.empty());
  }
}

// ---- View --------------------------------------------------------------------------------

std::string View::FreeButtonPath(int supply) { return SupplyPath(supply) + "/Free/Button"; }

std::string View::BoughtButtonPath(int supply) { return SupplyPath(supply) + "/Bought/Button"; }

// Looks up the parts of both cards by path, such as "Supply0/Free/Button". The options are stored
// here and read by each later RefreshItem, so binding has to precede drawing.
void View::Bind(GameObject& root, const Options& options) {
  mOptions = options;
  mCountdownTitle = WidgetRefs::At<Text>(root, "CountdownTitle");
  mCountdown = WidgetRefs::At<Text>(root, "Countdown");
  mGuide = WidgetRefs::At<Text>(root, "Guide");
  for (int i = 0; i < kSupplies; ++i) {
    const std::string card = SupplyPath(i);
    mDescription[i] = WidgetRefs::At<Text>(root, card + "/Desc");
    mOutOfService[i] = WidgetRefs::Child(root, card + "/OutOfService");
    WidgetRefs::SetCaption(root, card + "/OutOfService/Caption", "event_royal_supply_out_of_service");
    WidgetRefs::SetCaption(root, card + "/Free/Tag", "event_royal_supply_free");
    WidgetRefs::SetCaption(root, card + "/Bought/Tag", "event_royal_supply_extra");
    mFree[i].Bind(root.Find(card + "/Free"));
    mBought[i].Bind(root.Find(card + "/Bought"));
  }
}

void View::WriteTexts() {
  for (int i = 0; i < kSupplies; ++i) WidgetRefs::SetText(mDescription[i], Description(i));
  WidgetRefs::SetText(mGuide, Guide());
}

void View::DrawAll(const UIRuntimeSpriteHolder* sprites) {
  // Remembered so that Tick redraws the buttons only when the state differs from what was last
  // drawn.
  mEventActive = IsActive();
  RefreshCountdown();
  RefreshAvailability(mEventActive);
  RefreshItem(sprites);
}

void View::RefreshCountdown() {
  const auto timeline = Timelines::Get(TimelineType::EventRoyalSupply);
  const int64_t now = ServerReplication::serverTime();
  const int64_t start = timeline ? timeline->mStartTime : 0, end = timeline ? timeline->mEndTime : 0;
  // Stays true after the end as well, so a finished event keeps the remaining-time title with a
  // countdown of zero.
  const bool started = timeline && start < now;
  WidgetRefs::SetText(mCountdownTitle,
                      Localization::Get(started ? "event_royal_supply_remain_time" : "event_royal_supply_next_time"));
  // Without the time-line there is nothing to count down to.
  const int64_t left = !timeline ? 0 : started ? end - now : start - now;
  // Once the end has passed the difference is negative: end 200 at time 230 gives -30, which is
  // shown as 0.
  WidgetRefs::SetText(mCountdown, StringHelper::TimeSpanString(left > 0 ? left : 0));
}

void View::RefreshAvailability(bool active) {
  for (int i = 0; i < kSupplies; ++i) {
    WidgetRefs::SetShown(mOutOfService[i], !active);
    mFree[i].SetButtonShown(active);
    mBought[i].SetButtonShown(active);
  }
}

void View::RefreshItem(const UIRuntimeSpriteHolder* sprites) {
  const auto timeline = Timelines::Get(TimelineType::EventRoyalSupply);
  // The repeat number identifies the current period. Without a time-line it is 0, so takes
  // recorded under another number count as open.
  const int32_t period = timeline ? timeline->mRepeat : 0;
  const DataStructure::EventRoyalSupplyInstance& takes = LocalEvents::royalSupply();
  for (int i = 0; i < kSupplies; ++i) {
    const bool freeOpen = FreeTakeOpen(takes, i, period);
    mFree[i].Refresh(freeOpen, 0, mOptions.claimKey, mOptions.claimedKey);
    // Only the first card takes its icon from the sprite holder, and both of its takes share it; a
    // lookup without result clears the icon.
    if (i == 0 && mOptions.summonIcon && sprites) {
      const std::string* icon = sprites->GetMerchandiseIcon(MerchType::Summon, 0);
      mFree[i].SetIcon(icon ? *icon : std::string());
      mBought[i].SetIcon(icon ? *icon : std::string());
    }
    // The bought take appears only after the free one is used. Within the current period, count 0
    // shows the free take alone, count 1 offers the purchase, and count 2 shows both as claimed.
    mBought[i].SetShown(!freeOpen);
    if (!freeOpen)
      mBought[i].Refresh(takes.mSupplyCount[i] == 1, PurchasePrice(i), mOptions.claimKey, mOptions.claimedKey);
  }
}

void View::AnswerReply(const UIRuntimeSpriteHolder* sprites) {
  if (UISystemPopupBox* box = UISystemPopupBox::Show(Localization::Get("event_royal_supply_accepted")))
    box->SetButtonLayout(1);
  // Only the takes are redrawn, as a reply changes neither the time-line nor the descriptions. The
  // take record must be updated before this call, because it is read here.
  RefreshItem(sprites);
}

void View::Tick() {
  // Without a time-line the last drawn countdown and buttons stay as they are.
  if (!Timelines::Get(TimelineType::EventRoyalSupply)) return;
  const bool active = IsActive();
  // The countdown is rewritten on each tick, but the buttons and notices only when the event opens
  // or closes. The takes are not redrawn here.
  if (active != mEventActive) {
    mEventActive = active;
    RefreshAvailability(active);
  }
  RefreshCountdown();
}

}  // namespace RoyalSupply
