#pragma once
// UISystemMarketshop: the market shop (additive scene "MerchantMarketshop"), goods of
// MarketshopTable of shop type 0 sold for gold, shown one class at a time ("Material",
// "Item", "Other" on the class tab bar), with per-goods limits counted by the server and
// a countdown to the shop's next refresh. Opened by its type name with the class tab
// (the castle's misc options and the resource panel's market shop button on Material,
// the resource panel's silver button and the summon screen's purchase button on Other);
// the tab shown last is kept for the next opening.
//
// Nothing here changes shop state. LocalMarketshop holds the purchase records, the next
// refresh time and the loading flag, handles 1121 (load) and 1122 (purchase) and tells
// the open shop through its listener, 0.5 s of game time after the message.
//
// The countdown ticks every second on unscaled time. Once the refresh time has passed on
// the server clock (and at once when the cache has never loaded) the shop sets the
// loading flag and sends one load (1121), shown as "marketshop_refresh_loading" behind
// the input blocker; a server silent for the wait's limit (15 s) closes the shop after
// "server_disconnect". A reply that leaves the refresh time passed is asked again only
// after a back-off of 5 s, doubling up to 30 s; a refresh time ahead resets it.
//
// A trade asks first ("merchant_trade_confirm" with the goods' name and amount); on OK
// goods the gold covers are bought 0.2 s later (1122 with the row's shop type, kind and
// price), others show "purchase_not_enough_money" with the gold's name. Goods priced 0 or
// less are free (see MarketshopGoodsEntry). Main thread only.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/Ref.h"
#include "shop/MarketshopGoodsEntry.h"
#include "state/LocalMarketshop.h"
#include "ui/framework/AnimatedScreen.h"
#include "ui/widgets/UIRuntimeSpriteHolder.h"

class GameObject;
class Text;
class UIModuleTabBar;

class UISystemMarketshop : public AnimatedScreen {
 public:
  static constexpr const char* kSceneName = "MerchantMarketshop";
  static constexpr float kCloseLinger = 2.0f;
  static constexpr float kTradeDelay = MarketshopGoodsEntry::kTradeDelay;
  static constexpr float kFirstRetry = 5.0f;
  static constexpr float kLongestRetry = 30.0f;

  enum class ShopListType : int32_t { Material = 0, Item = 1, Other = 2, Count = 3 };

  // The class tab shown; kept between openings.
  static inline ShopListType mListType = ShopListType::Material;

  UISystemMarketshop();

  // Opens the shop on the class tab (an index outside the tabs opens Material).
  static void Show(int32_t listType);
  static void Register();

  // Rebuilds the goods list (kind 0) or redraws the entries of one goods kind, then the
  // gold and the class tab.
  void Refresh(bool init, int32_t itemKind);
  // Gives a new purchase record to the entries of the kind (every entry for kind 0).
  void SetItemEntry(int32_t itemKind, const DataStructure::MarketshopInstance* record);
  // The class tab bar's change.
  void OnClassFilter(int32_t index);

  const std::vector<std::unique_ptr<MarketshopGoodsEntry>>& items() const { return mItems; }
  // Goods lists built since the shop opened.
  int32_t buildCount() const { return mBuildCount; }
  // Seconds before a refresh time still passed is asked for again (0: at the next tick).
  float retryIn() const { return mRetryIn; }
  // The text shown when the gold does not cover a price; empty when it does.
  static std::string UnaffordableString(int32_t price);

  bool doTooltips = true;
  Ref<UIRuntimeSpriteHolder> runtimeSprites;

 protected:
  float tickInterval() const override { return 1.0f; }
  void Init() override;
  void Tick(float deltaTime) override;
  Routine Preparation() override;
  void OnDestroy() override;

 private:
  void SetupItems();
  void RefreshCountdown();
  void RefreshGold();
  void SelectTab();
  void RequestLoad();
  Routine AwaitLoad();
  void OnButtonTrade(int32_t kind);
  void OnTradeDecision(int32_t kind);
  void OnButtonClose();
  MarketshopGoodsEntry* FindEntry(int32_t kind) const;

  // The shop whose listener the cache holds.
  static inline const UISystemMarketshop* sListenerOwner = nullptr;

  std::vector<std::unique_ptr<MarketshopGoodsEntry>> mItems;
  Ref<GameObject> mContent;
  Ref<GameObject> mTemplate;
  Ref<UIModuleTabBar> mTabBar;
  Ref<Text> mCountdown;
  Ref<Text> mGoldText;
  int32_t mBuildCount = 0;
  // A load was sent and its answer not yet looked at by the tick.
  bool mAsked = false;
  float mRetryIn = 0.0f;
  float mBackoff = kFirstRetry;
};
