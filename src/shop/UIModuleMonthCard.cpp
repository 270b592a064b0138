/*
 * Draws the two month card cells and sends the claim of the daily reward. Init finds the widgets,
 * makes the two CardCells, binds their buttons and subscribes to the claim reply; PostInit and
 * each reply then run Refresh. A cell keeps its card id and widget references but no card figures,
 * so every redraw and every press reads the account's record anew. The reply handler redraws first
 * and opens the loot popup last.
 */
#include "shop/UIModuleMonthCard.h"

#include <vector>

#include "core/ExtensionFunctions.h"
#include "core/Localization.h"
#include "core/TextFormat.h"
#include "model/MonthCardData.h"
#include "net/NetReader.h"
#include "net/ServerProxyManager.h"
#include "net/ServerReplication.h"
#include "net/ServerRequest.h"
#include "net/TcpServerProxy.h"
#include "platform/Button.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Slider.h"
#include "platform/Text.h"
#include "shop/UISystemPurchaseGoldPopup.h"
#include "state/LocalPlayer.h"
#include "tables/MerchInfo.h"
#include "tables/MonthCardTable.h"
#include "ui/framework/ButtonBinding.h"
#include "ui/framework/WidgetRefs.h"
#include "ui/widgets/UISystemExpeditionLootCollector.h"

namespace {

constexpr const char* kMonthCardPanelName = "UIModuleMonthCard";
// Eight hex digits without a leading "#": the rich text format in CardCell::Refresh adds it.
constexpr const char* kMonthCardActiveColour = "00FF00FF";
constexpr const char* kMonthCardInactiveColour = "FF0000FF";

// Gathered over needed, 0 when nothing is needed.
float MonthCardRatio(int32_t gathered, int32_t needed) {
  // The cast comes before the division, as whole-number division would give 0 for 15 of 30 instead
  // of 0.5. The result is not capped: 45 of 30 gives 1.5.
  return needed <= 0 ? 0.0f : static_cast<float>(gathered) / static_cast<float>(needed);
}

}  // namespace

// Both card roots are searched with these same relative paths, so the two cells of the template
// must keep identical child names.
UIModuleMonthCard::CardCell::CardCell(GameObject* root, int32_t cardId) : mCardId(cardId) {
  mDays = WidgetRefs::At<Text>(root, "Days");
  mCondition = WidgetRefs::At<Text>(root, "Condition/Value");
  mDailyReward = WidgetRefs::At<Text>(root, "DailyReward");
  mTotalReward = WidgetRefs::At<Text>(root, "TotalReward");
  mProgressValue = WidgetRefs::At<Text>(root, "ProgressValue");
  mProgress = WidgetRefs::At<Slider>(root, "Progress");
  mButton = WidgetRefs::At<Button>(root, "ButtonReceive");
  mButtonLabel = WidgetRefs::At<Text>(root, "ButtonReceive/Label");
  mBubble = WidgetRefs::Child(root, "ButtonReceive/Bubble");
}

void UIModuleMonthCard::CardCell::Refresh() {
  const auto row = MonthCardTable::Get(mCardId);
  const DataStructure::MonthCardData* card = GetCardData(mCardId);
  if (!row || !card) return;
  const bool active = card->IsActived();
  if (active) {
    // Counts the current day as one still left: 30 days from service day 100 show 30 on day 100
    // and 1 on day 129.
    const int32_t left = row->mDays + card->mStartDay - ServerReplication::dayOfService();
    WidgetRefs::SetText(mDays, TextFormat::Format(Localization::Get("month_card_days2"), std::to_string(left)));
  } else {
    WidgetRefs::SetText(mDays, TextFormat::Format(Localization::Get("month_card_days1"), std::to_string(row->mDays)));
  }
  WidgetRefs::SetText(mCondition, std::to_string(row->mPoints));
  const auto daily = MonthCardTable::GetMerch(mCardId);
  WidgetRefs::SetText(mDailyReward,
                      TextFormat::Format(Localization::Get("month_card_daily_reward"), daily ? daily->mData1 : 0));
  // One operand is widened before the multiplication, so the product is formed in 64 bits. A card
  // of 30 days at 100 a day shows 3000.
  WidgetRefs::SetText(mTotalReward, TextFormat::Format(Localization::Get("month_card_total_reward"),
                                                       static_cast<int64_t>(row->mDays) * row->mCount));
  // Two fields share a name here: the record's mPoints is what was gathered, the table row's
  // mPoints what is needed.
  if (Slider* slider = mProgress.Get()) slider->SetValue(MonthCardRatio(card->mPoints, row->mPoints));
  WidgetRefs::SetText(
      mProgressValue,
      TextFormat::Format("{0} <color=#{1}>{2}</color> / {3}", Localization::Get("month_card_content4"),
                         active ? kMonthCardActiveColour : kMonthCardInactiveColour, card->mPoints, row->mPoints));
  // IsFinished counts here as a reward waiting to be taken, not as a card that has run out. That
  // gives three states: inactive (purchase label, button enabled), active and waiting (accept
  // label, enabled, bubble), active and taken (accepted label, disabled).
  const bool receivable = active && card->IsFinished();
  WidgetRefs::SetText(mButtonLabel, Localization::Get(!active      ? "month_card_content5"
                                                      : receivable ? "event_reward_accept"
                                                                   : "event_reward_accepted"));
  ExtensionFunctions::SetInteractable(mButton.Get(), !active || receivable);
  WidgetRefs::SetShown(mBubble, receivable);
}

void UIModuleMonthCard::CardCell::OnButtonReceived() {
  // Looked up again at the press, because the record may have changed since the cell was drawn.
  const DataStructure::MonthCardData* card = GetCardData(mCardId);
  if (!card) return;
  if (card->IsFinished()) ServerRequest::MonthCardReceived(mCardId);
  else if (!card->IsActived()) UISystemPurchaseGoldPopup::Show();
  // An active card already received today waits for the next service day.
}

// The pointer leads into the account's own list. Use it at once and do not keep it across an
// update of that list.
const DataStructure::MonthCardData* UIModuleMonthCard::GetCardData(int32_t cardId) {
  for (const DataStructure::MonthCardData& card : LocalPlayer::monthCard())
    if (card.mCardId == cardId) return &card;
  return nullptr;
}

UIModuleMonthCard::CardCell* UIModuleMonthCard::cell(int32_t cardId) {
  for (CardCell& each : mCells)
    if (each.cardId() == cardId) return &each;
  return nullptr;
}

void UIModuleMonthCard::Register() {
  auto registration = ComponentRegistry::Register<UIModuleMonthCard>(kMonthCardPanelName);
  UIModule::AddProperties(registration);
}

void UIModuleMonthCard::Init() {
  GameObject& root = gameObject();
  mNormalRoot = WidgetRefs::Child(root, "Cards/Normal");
  mSpecialRoot = WidgetRefs::Child(root, "Cards/Special");
  if (!mNormalRoot || !mSpecialRoot) Log::Error("{0}: no card cells under Cards", kMonthCardPanelName);
  // The order of the two entries matters: the button loop below pairs index 0 with the normal root
  // and index 1 with the special one.
  mCells.reserve(2);
  mCells.emplace_back(mNormalRoot.Get(), kNormalCard);
  mCells.emplace_back(mSpecialRoot.Get(), kSpecialCard);
  // The fixed captions of both cells.
  for (const Ref<GameObject>& cell : {mNormalRoot, mSpecialRoot}) {
    WidgetRefs::SetCaption(cell.Get(), "Condition/Caption", "month_card_condition");
    WidgetRefs::SetCaption(cell.Get(), "Description", "month_card_desc");
  }
  WidgetRefs::SetCaption(mNormalRoot.Get(), "Title", "month_card_name_1");
  WidgetRefs::SetCaption(mSpecialRoot.Get(), "Title", "month_card_name_2");
  for (std::size_t i = 0; i < mCells.size(); ++i) {
    // The handler holds a checked reference and an index rather than a cell's address, so a press
    // after the panel is gone does nothing.
    const Ref<UIModuleMonthCard> self(this);
    (void)ButtonBinding::Bind(
        *this, i == 0 ? mNormalRoot.Get() : mSpecialRoot.Get(), "ButtonReceive",
        [self, i] {
          if (UIModuleMonthCard* panel = self.Get()) panel->mCells[i].OnButtonReceived();
        },
        kMonthCardPanelName);
  }
  ServerProxyManager::worldServerProxy().Subscribe(PlayerMessage::MonthCardReceive, this,
                                                   &UIModuleMonthCard::HandleMonthCardReceive);
}

void UIModuleMonthCard::PostInit() { Refresh(); }

void UIModuleMonthCard::Refresh() {
  for (CardCell& cell : mCells) cell.Refresh();
}

void UIModuleMonthCard::HandleMonthCardReceive(NetReader& reader) {
  // The fields must be read in the order they were sent: the card id, then the received flag.
  const int32_t cardId = reader.ReadI32();
  const int32_t received = reader.ReadI32();
  // Redrawn before the flag is tested, so a reply that granted nothing still brings the cells up
  // to date.
  Refresh();
  if (received == 0) return;
  // The message names just the card; what the popup lists comes from the table.
  const auto reward = MonthCardTable::GetMerch(cardId);
  if (!reward) return;
  std::vector<MerchInfo> loot{*reward};
  UISystemExpeditionLootCollector::Show(Localization::Get("result_rewards"), &loot, nullptr, true);
}
