#pragma once
// LocalMarketshop: the market shop's purchase records (how many of each limited good
// the account bought in the current period), the time of the next refresh and a
// loading flag. The server resets the counts at its refresh; the screen asks for a load
// once the refresh time has passed on the server clock.
//
// State is process-wide and static. The component comes with the scenes: when its
// object wakes it subscribes its handlers on the world connection; logout empties the
// records and the refresh time, so a second account never sees the first one's
// purchases. Redraws of the market shop screen and of the festival screen's shop tab
// come 0.5 s of scaled time after the message, and only for a screen that was open when
// it arrived. Main thread only.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/Hook.h"
#include "model/MarketshopInstance.h"
#include "platform/Component.h"

class NetReader;

// What the open market shop screen is told.
enum class MarketshopNotice : int32_t {
  GoodsLoaded = 0,   // redraw every good (0.5 s after a load)
  RecordAdded = 1,   // kind: the screen's entry of that good takes its new record at once
  GoodsChanged = 2,  // kind: redraw the entries of that good (0.5 s after a purchase)
};

class LocalMarketshop : public Component {
 public:
  // Seconds added to the refresh time the server gives.
  static constexpr int64_t kRefreshMargin = 60;
  static constexpr float kRedrawDelay = 0.5f;

  using Listener = std::function<void(MarketshopNotice notice, int32_t kind)>;
  // Installed while the market shop screen is open; empty otherwise.
  static inline Listener screenListener;
  // Installed while the festival screen is open: redraws the entry of the good on its
  // shop tab.
  static inline std::function<void(int32_t kind)> festivalShopListener;
  // Shows a localised text in the popup box with the OK layout. Installed by the
  // screens above this library; empty: nothing is shown.
  static inline Hook<void(const std::string& text)> messagePresenter{"LocalMarketshop::messagePresenter"};

  static const std::vector<DataStructure::MarketshopInstance>& records() { return mRecord; }
  // The first record of the good, or null.
  static const DataStructure::MarketshopInstance* GetRecord(int32_t itemKind);
  // The buy count of the first record of the good; 0 without one.
  static int64_t GetCount(int32_t itemKind);

  // Server seconds after which the screen asks for a load.
  static int64_t nextUpdateTime() { return mNextUpdateTime; }
  static void nextUpdateTime(int64_t value) { mNextUpdateTime = value; }
  // A load was asked for and has not been answered.
  static bool loading() { return mLoading; }
  static void loading(bool value) { mLoading = value; }

  // The records, the refresh time and the loading flag.
  static void Clear();

  void HandleMarketshopLoad(NetReader& reader);
  void HandleMarketshopBuy(NetReader& reader);
  void OnLogout();

  static void Register();

 protected:
  void Awake() override;

 private:
  void Present(const std::string& key);
  void RedrawLater(MarketshopNotice notice, int32_t kind);

  // Written only by the handlers above, the screen's two setters and Clear.
  static inline std::vector<DataStructure::MarketshopInstance> mRecord;
  static inline int64_t mNextUpdateTime = 0;
  static inline bool mLoading = false;
};
