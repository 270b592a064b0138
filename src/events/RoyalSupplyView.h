#pragma once
// RoyalSupplyView: what the royal supply screen and its panel form draw the same way,
// bound to a layout below the view's root:
//
//   CountdownTitle, Countdown        the window's state and the time left to its edge
//   Guide                            the daily supply spans in device time
//   Supply0, Supply1                 one card per supply: Desc (its description),
//                                    OutOfService (the mark shown outside the window),
//                                    Free and Bought, its two entries
//   <entry>                          Icon (optional), Button (the claim: Label, Price),
//                                    Claimed (optional)
//
// Supply 0 is the summon pack, supply 1 the silver pack sized by the account level.
// Each is taken free once per supply period (the time-line's Repeat); after that a
// second take is bought once with gold. The window is open while StartTime < server
// time <= EndTime; without the time-line the event counts as closed. The takes are read
// from LocalEvents::royalSupply(). Main thread only.

#include <array>
#include <cstdint>
#include <string>

#include "platform/DateTime.h"
#include "platform/Ref.h"

class Button;
class GameObject;
class RawImage;
class Text;
class UIRuntimeSpriteHolder;
namespace DataStructure {
class EventRoyalSupplyInstance;
}

namespace RoyalSupply {

constexpr int kSupplies = 2;

// Whether the event's window is open at the server time; closed without the time-line.
bool IsActive();
// Whether supply's free take is open: taken in another period, or not taken yet.
bool FreeTakeOpen(const DataStructure::EventRoyalSupplyInstance& takes, int supply, int32_t period);
// The gold price of supply's second take.
int32_t PurchasePrice(int supply);
// The description of supply 0 (the summon items) or 1 (the account level's silver).
std::string Description(int supply);
// One daily span, its begin and end in device time, as "HH:mm - HH:mm".
std::string SpanText(const DateTime& begin, const DateTime& end);
// The guide: the daily spans "HH:mm - HH:mm" in device time, joined by ", ".
std::string Guide();
// Asks to buy supply's second take at its price; a positive answer sends the purchase.
void ConfirmPurchase(int supply);

// One take of a supply: its root, claim button with label and price, claimed label and
// icon, each optional but the root.
class SupplyEntry {
 public:
  void Bind(GameObject* root);
  // The claim is pressable exactly when open, labelled claimKey then and claimedKey
  // after; a price above 0 shows with the gold tag. A claimed label shows exactly when
  // not open, the button's label and price exactly when open.
  void Refresh(bool open, int32_t price, const char* claimKey, const char* claimedKey);
  void SetShown(bool shown);
  void SetButtonShown(bool shown);
  void SetIcon(const std::string& texture);

 private:
  Ref<GameObject> mRoot, mButtonObject;
  Ref<Button> mButton;
  Ref<Text> mPrice, mLabel, mClaimed;
  Ref<RawImage> mIcon;
};

class View {
 public:
  struct Options {
    const char* claimKey;    // an open claim's label
    const char* claimedKey;  // a spent one's
    bool summonIcon;         // supply 0's entries show the summon icon of the sprites
  };

  void Bind(GameObject& root, const Options& options);
  // The two descriptions and the guide.
  void WriteTexts();
  // The window's state, its countdown, the claim buttons and marks, the entries.
  void DrawAll(const UIRuntimeSpriteHolder* sprites);
  void RefreshCountdown();
  void RefreshAvailability(bool active);
  void RefreshItem(const UIRuntimeSpriteHolder* sprites);
  // A take's or a purchase's reply: the box "event_royal_supply_accepted", then the entries
  // from the cache.
  void AnswerReply(const UIRuntimeSpriteHolder* sprites);
  // The clock's step: without the time-line nothing; else the buttons and marks when the
  // window opened or closed since the last draw, then the countdown.
  void Tick();

  bool eventActive() const { return mEventActive; }
  SupplyEntry& freeEntry(int supply) { return mFree[supply]; }
  SupplyEntry& boughtEntry(int supply) { return mBought[supply]; }
  // The paths of the entries' claim buttons below the root, for the owners to bind.
  static std::string FreeButtonPath(int supply);
  static std::string BoughtButtonPath(int supply);

 private:
  Options mOptions{};
  bool mEventActive = false;
  Ref<Text> mCountdownTitle, mCountdown, mGuide;
  std::array<Ref<Text>, kSupplies> mDescription;
  std::array<Ref<GameObject>, kSupplies> mOutOfService;
  std::array<SupplyEntry, kSupplies> mFree, mBought;
};

}  // namespace RoyalSupply
