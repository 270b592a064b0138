#pragma once
// NewcomerDayEntry: one day of the newcomer login rewards on a "Day{0}" object of a
// newcomer view (the events hub's panel, the classic screen and the two classic panels
// share it). The day object holds the reward cell (a merchandise filler on the day's
// object), an optional day label "Label", an optional claim button "ButtonReceive" and
// the claimed overlay "Claimed"; a missing part is simply not drawn.
//
// NewcomerLogin: the state every newcomer view draws from, read afresh from the account
// record and the service calendar at each call (the views keep no claim state of their
// own): day p (0-based position in table order) is claimed once the claim count reaches
// its row's day number, and claimable today when p is the claim count and the last claim
// was made before today's day of service. Main thread only.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Ref.h"
#include "tables/NewComerLoginRewardTable.h"
#include "ui/widgets/UIInfoFillerMerchandise.h"

class Button;
class GameObject;
class Text;
class UIRuntimeSpriteHolder;
class NewcomerDayEntry;

namespace NewcomerLogin {

// The account's claim count and last claim day; 0 before the account record arrives.
int32_t ClaimCount();
int32_t LastClaimDay();
// Nothing claimed yet today (the last claim day is before today's day of service).
bool CanClaimToday();
// The row is claimed: its day number is at most the claim count.
bool IsClaimed(const NewComerLoginRewardTable::Data& row);
// The day at the position is the one to claim today.
bool IsClaimableAt(int32_t position);
// The seven-day banner replaces the next-day banner once more than one day is claimed.
bool ShowsSevenDayBanner();
// The name of the day object of the position: "Day{0}".
std::string DayName(int32_t position);
// "day_enum" with the localised "num_{0}" of the day number.
std::string DayLabel(int32_t dayNumber);
// The classic views' one claim button: interactable while nothing is claimed today,
// labelled "event_reward_accept" then and "event_reward_accepted" after.
void DrawClaimButton(Button* button, Text* label);
// The classic views' highlight: on the day at the claim count's position while a claim
// is open today (moved to that day's anchored position), hidden otherwise and when the
// position has no day.
void PlaceHighlight(GameObject* highlight, const std::vector<NewcomerDayEntry>& entries);
// The classic banner text: "event_newcomer_daily_text" with its four coloured parts, of
// the seven-day banner or the next-day banner.
std::string BannerText(bool seven);
// The classic views' answer to a claim: the popup box "reward_accept_complete", OK only.
void ShowClaimComplete();

}  // namespace NewcomerLogin

class NewcomerDayEntry {
 public:
  // Binds the parts of the day object; tooltips on the reward as asked.
  NewcomerDayEntry(GameObject* root, bool tooltips);

  // Fills the reward with its amount and shows the claimed overlay when claimed.
  void Refresh(const NewComerLoginRewardTable::Data& row, bool claimed, const UIRuntimeSpriteHolder* sprites);
  // Shows or hides the day's own claim button.
  void SetReceiveActived(bool shown);
  // Writes the day label of the classic views.
  void SetDayLabel(int32_t dayNumber);

  GameObject* root() const { return mRoot.Get(); }
  Button* buttonReceived() const;
  GameObject* claimedOverlay() const { return mClaimedOverlay.Get(); }

 private:
  Ref<GameObject> mRoot;
  std::unique_ptr<UIInfoFiller::Merchandise> mInfoFiller;
  Ref<GameObject> mButtonReceived;
  Ref<GameObject> mClaimedOverlay;
  Ref<Text> mLabel;
};
