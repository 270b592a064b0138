#pragma once
// OfferLinks: what the account cache's offer, fund and festival handlers reach outside
// this library's own records: the screens above it that they tell to redraw or close,
// the two values of the popup offer screen that they set, and the queries of the shop,
// event and quest caches that the reward checks read.
//
// A screen installs its functions when it opens and empties them when it closes: an
// empty function means the screen is closed, so nothing is told. The cache caches
// install their queries at start-up; until then a check that needs one answers as if
// the cache held nothing. Main thread only.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/Hook.h"
#include "tables/MerchInfo.h"
#include "tables/QuestTable.h"
#include "tables/ShopType.h"

namespace DataStructure {
class EventEarlyAdopterInstance;
class ShopItemInfo;
}  // namespace DataStructure

class OfferLinks {
 public:
  // ---- The popup offer screen's values, written by the popup offer handlers

  // Both 0 at start-up and after logout.
  struct PopupBundle {
    // The list position the last offer added took; the tray opens the screen on it.
    int32_t mLastAddedBundleIndex;
    // The end time of the last offer in the list after an addition; the tray opens the
    // screen when it equals that offer's end time.
    int64_t mNewEndTime;
  };
  static inline PopupBundle popupBundle{};
  // Seconds before an offer's end from which its bubble is forced on.
  static constexpr int64_t kBubbleForceActiveTime = 1800;

  // ---- Screens, while open

  // The events screen.
  struct NewEvents {
    std::function<int32_t()> curFirstLevelTag;  // the open first-level tab
    std::function<void(int32_t tab)> SwitchViewer;
    std::function<void()> RefreshDailyBundle;  // of its general module
  };
  static inline NewEvents newEvents;
  static constexpr int32_t kCumulativeRechargeTab = 5;  // UICumulativeRechargeBundle

  // The recharge events screen.
  struct NewEventsRecharge {
    std::function<void()> RefreshPreferentialBundle;  // of its general module
    std::function<void()> RefreshMonthCard;
    std::function<void()> RefreshSelectableProducts;
  };
  static inline NewEventsRecharge newEventsRecharge;

  // The events hub screen.
  struct Events {
    std::function<void()> Close;
  };
  static inline Events events;

  // The festival screen: tabs Daily 0, Quest 1, Shop 2, Bundle 3. RefreshEntry acts only
  // on the current tab: the entry of that index, every entry for index 0.
  struct Festival {
    std::function<void(int32_t tab, int32_t index)> RefreshEntry;
    std::function<void()> RefreshPoint;
    std::function<void()> Close;
  };
  static inline Festival festival;

  // Widgets present whenever a screen is: the loot collector (title, items unsorted)
  // and the popup box with the OK layout.
  static inline Hook<void(const std::string& title, const std::vector<MerchInfo>& items)> showLoot{
      "OfferLinks::showLoot"};
  static inline Hook<void(const std::string& text)> showMessage{"OfferLinks::showMessage"};

  // ---- Caches beside this one, installed at start-up

  // The shop catalogue: the item of a product id, and the items of a shop type in
  // catalogue order (Count: every item).
  struct Shop {
    Hook<const DataStructure::ShopItemInfo*(const std::string& productID)> GetShopItem{"OfferLinks::shop.GetShopItem"};
    Hook<std::vector<const DataStructure::ShopItemInfo*>(ShopType type)> GetShopItems{"OfferLinks::shop.GetShopItems"};
  };
  static Shop shop;  // defined below the class: its slots need the whole class

  // The event state and quest caches and the early-stage quest screen's own check.
  struct EventState {
    Hook<bool()> isConveneAvailable{"OfferLinks::eventState.isConveneAvailable"};
    Hook<bool()> isEarlyAdopterAvailable{"OfferLinks::eventState.isEarlyAdopterAvailable"};
    Hook<const DataStructure::EventEarlyAdopterInstance*()> earlyAdopter{"OfferLinks::eventState.earlyAdopter"};
    Hook<std::optional<QuestTable::QuestProgress>(int32_t kind)> GetQuest{"OfferLinks::eventState.GetQuest"};
    Hook<bool()> CanAcceptEarlyStageQuestReward{"OfferLinks::eventState.CanAcceptEarlyStageQuestReward"};
  };
  static EventState eventState;  // defined below the class: its slots need the whole class

  // Calls a screen's function through a copy, so a screen that empties its functions
  // while one runs (closing itself) does not pull the running one away; nothing when the
  // function is empty.
  template <class... Params, class... Args>
  static void Tell(const std::function<void(Params...)>& fn, Args&&... args) {
    if (!fn) return;
    const std::function<void(Params...)> copy = fn;
    copy(std::forward<Args>(args)...);
  }
  template <class... Params, class... Args>
  static void Tell(const Hook<void(Params...)>& hook, Args&&... args) {
    Tell(hook.function(), std::forward<Args>(args)...);
  }

  // The hero rarity whose convene progress the convene event module shows; the module
  // writes it.
  static inline int32_t convenePawnRarity = 5;
};

inline OfferLinks::Shop OfferLinks::shop;
inline OfferLinks::EventState OfferLinks::eventState;
