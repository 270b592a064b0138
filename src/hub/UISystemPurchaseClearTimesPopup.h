#pragma once
// UISystemPurchaseClearTimesPopup: the confirmation, in the additive scene
// "PurchaseClearTimesPopup", in which the player buys more clears of a campaign chapter
// with a daily clear limit, paying with the account's currency 1. OK sends
// SpecialChapterClearTimesPurchase (2250) when the balance covers the price, else says
// the money is short; the reply closes the screen with a notice, raising
// SpecialChapterPurchased on success. Main thread only.

#include <cstdint>
#include <functional>
#include <string>
#include <utility>

#include "core/Hook.h"
#include "platform/Ref.h"
#include "ui/framework/AnimatedScreen.h"

class NetReader;

class UISystemPurchaseClearTimesPopup : public AnimatedScreen {
 public:
  static constexpr const char* kSceneName = "PurchaseClearTimesPopup";
  static constexpr float kCloseLinger = 2.0f;
  static constexpr int32_t kMaxPurchases = 2;
  static constexpr int32_t kClearsPerPurchase = 3;

  // Stores the chapter, the purchases already made for it and its localised name, and
  // loads the scene.
  static void Show(int32_t chapter, int32_t purchasedTimes, const std::string& chapterName);

  // The price of a purchase given the purchases already made, in currency 1. The
  // campaign cache knows no prices and answers 0 for every purchase; a developer tool
  // or a test installs a source that does here (null restores the cache).
  using PriceSource = std::function<int32_t(int32_t purchasedTimes)>;
  static void SetPriceSource(PriceSource source) { mPriceSource = std::move(source); }
  // The price of the next purchase.
  static int32_t Price();

  void OnButtonOK();
  void OnButtonCancel();

  static void Register();

 protected:
  void Init() override;

 private:
  void HandlePurchase(NetReader& reader);

  static inline int32_t mChapter = 0;
  static inline int32_t mPurchasedTimes = 0;
  static inline std::string mChapterName;
  static inline HookFor<PriceSource> mPriceSource{"UISystemPurchaseClearTimesPopup::mPriceSource",
                                                  HookFill::DeveloperTool};
};
