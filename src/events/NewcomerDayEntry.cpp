/*
 * Works out the newcomer login state from two account counters, the claim count and the last claim
 * day, and draws it on day objects. The NewcomerLogin functions read those counters anew at each
 * call, so views agree as soon as the account record changes. NewcomerDayEntry only draws what it
 * is told: the view passes in the claimed and claimable flags.
 */
#include "events/NewcomerDayEntry.h"

#include <string>

#include "core/ExtensionFunctions.h"
#include "core/Localization.h"
#include "core/TextFormat.h"
#include "model/AccountInfo.h"
#include "net/ServerReplication.h"
#include "net/StringHelper.h"
#include "platform/Button.h"
#include "platform/GameObject.h"
#include "platform/RectTransform.h"
#include "platform/Text.h"
#include "state/LocalPlayer.h"
#include "ui/framework/UISystemPopupBox.h"
#include "ui/framework/WidgetRefs.h"
#include "ui/widgets/UIRuntimeSpriteHolder.h"

namespace NewcomerLogin {

int32_t ClaimCount() {
  const DataStructure::AccountInfo* account = LocalPlayer::accountInfo();
  return account ? account->mDailyLoginClaimCount : 0;
}

int32_t LastClaimDay() {
  const DataStructure::AccountInfo* account = LocalPlayer::accountInfo();
  return account ? account->mDailyLoginLastClaimDay : 0;
}

// Before the account record arrives the last claim day is 0, so this is already true for a
// positive day of service, and position 0 then counts as claimable.
bool CanClaimToday() { return LastClaimDay() < ServerReplication::dayOfService(); }

// Compares a day number, not a position: with a claim count of 3, the rows numbered 1 to 3 are
// claimed.
bool IsClaimed(const NewComerLoginRewardTable::Data& row) { return row.mIndex <= ClaimCount(); }

// The claim count doubles as the 0-based position of the next day. With 3 days claimed, position
// 3, the fourth day, is next, but only if today's claim is still open.
bool IsClaimableAt(int32_t position) { return CanClaimToday() && position == ClaimCount(); }

bool ShowsSevenDayBanner() { return ClaimCount() > 1; }

std::string DayName(int32_t position) { return TextFormat::Format("Day{0}", position); }

// Localises twice: day number 3 looks up "num_3" first, and that word is then put into the
// "day_enum" text.
std::string DayLabel(int32_t dayNumber) {
  return TextFormat::Format(Localization::Get("day_enum"), Localization::Get(TextFormat::Format("num_{0}", dayNumber)));
}

void DrawClaimButton(Button* button, Text* label) {
  const bool open = CanClaimToday();
  ExtensionFunctions::SetInteractable(button, open);
  if (label) label->SetText(Localization::Get(open ? "event_reward_accept" : "event_reward_accepted"));
}

void PlaceHighlight(GameObject* highlight, const std::vector<NewcomerDayEntry>& entries) {
  if (!highlight) return;
  const int32_t position = ClaimCount();
  // Once every day is claimed the count equals the number of entries, for example position 7 with
  // 7 entries; the bound check then yields no day and the highlight is hidden.
  GameObject* day = CanClaimToday() && position >= 0 && position < static_cast<int32_t>(entries.size())
                        ? entries[static_cast<std::size_t>(position)].root()
                        : nullptr;
  const RectTransform* dayRect = day ? day->GetComponent<RectTransform>() : nullptr;
  RectTransform* rect = highlight->GetComponent<RectTransform>();
  if (!dayRect || !rect) {
    highlight->SetActive(false);
    return;
  }
  // An anchored position is relative to the parent and the anchors, so the highlight lands on the
  // day only while both objects share them.
  rect->SetAnchoredPosition(dayRect->anchoredPosition());
  highlight->SetActive(true);
}

std::string BannerText(bool seven) {
  struct Part {
    const char* seven;
    const char* next;
    const char* colour;
  };
  // Row order is argument order: row 0 fills the first placeholder of "event_newcomer_daily_text"
  // and row 3 the last. Keep the row count equal to the loop bound and the size of parts.
  static constexpr Part kParts[] = {
      {"event_sevenday_login", "event_nextday_login", "FFFFFF"},
      {"event_sevenday_pawn_level", "event_nextday_pawn_level", "DD56FF"},
      {"event_sevenday_pawn_title", "event_nextday_pawn_title", "FFFFFF"},
      {"event_sevenday_pawn_name", "event_nextday_pawn_name", "DD56FF"},
  };
  std::string parts[4];
  for (int i = 0; i < 4; ++i)
    parts[i] = StringHelper::ColorString(Localization::Get(seven ? kParts[i].seven : kParts[i].next), kParts[i].colour);
  return TextFormat::Format(Localization::Get("event_newcomer_daily_text"), parts[0], parts[1], parts[2], parts[3]);
}

void ShowClaimComplete() {
  if (UISystemPopupBox* box = UISystemPopupBox::Show(Localization::Get("reward_accept_complete")))
    box->SetButtonLayout(1);
}

}  // namespace NewcomerLogin

NewcomerDayEntry::NewcomerDayEntry(GameObject* root, bool tooltips)
    : mRoot(root),
      mInfoFiller(std::make_unique<UIInfoFiller::Merchandise>(root, tooltips)),
      mButtonReceived(WidgetRefs::Child(root, "ButtonReceive")),
      mClaimedOverlay(WidgetRefs::Child(root, "Claimed")),
      mLabel(WidgetRefs::At<Text>(root, "Label")) {
  WidgetRefs::SetCaption(root, "ButtonReceive/Label", "event_reward_accept");
}

void NewcomerDayEntry::Refresh(const NewComerLoginRewardTable::Data& row, bool claimed,
                               const UIRuntimeSpriteHolder* sprites) {
  // Without a reward or a sprite holder the cell keeps its earlier content, but the claimed
  // overlay below is still updated.
  if (row.mReward && sprites) mInfoFiller->Refresh(*row.mReward, true, *sprites);
  WidgetRefs::SetShown(mClaimedOverlay, claimed);
}

void NewcomerDayEntry::SetReceiveActived(bool shown) { WidgetRefs::SetShown(mButtonReceived, shown); }

void NewcomerDayEntry::SetDayLabel(int32_t dayNumber) {
  WidgetRefs::SetText(mLabel, NewcomerLogin::DayLabel(dayNumber));
}

Button* NewcomerDayEntry::buttonReceived() const {
  GameObject* button = mButtonReceived.Get();
  return button ? button->GetComponent<Button>() : nullptr;
}
