#pragma once
// UISystemPromoBundle: the promotion bundles sold for an account money (additive scene
// "EventPromoBundle"), each bought once. When the screen opens it lists the BundleTable
// rows of kind 1000 or below whose sale window holds the server time (a bound below 1 is
// no bound; the end second itself still sells), those not yet bought first, each group
// by ascending kind; the list and its order stay until the screen closes. An entry shows
// the bundle's name, its rewards, its price in its money's colour and the time left of
// its window ("promo_bundle_expired" once past, nothing without an end), refreshed every
// tick; its button is usable while the merchant cache has no purchase of its kind.
//
// A tap on a bundle whose window has closed says "promo_bundle_expired"; else a
// confirmation names the price and the bundle, and OK sends BundlePurchase (161) when
// the money suffices (MerchHelper::Affordable tells the shortfall otherwise). The screen
// holds the only subscription to 161 while it is open: kind 0 is a refusal for a bundle
// that is over, any other kind re-reads the purchases of that kind's entries. Main
// thread only.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <glm/vec4.hpp>

#include "platform/Ref.h"
#include "tables/BundleTable.h"
#include "ui/framework/AnimatedScreen.h"

class Button;
class GameObject;
class NetReader;
class Image;
class Text;

class UISystemPromoBundle : public AnimatedScreen {
 public:
  static constexpr const char* kSceneName = "EventPromoBundle";
  static constexpr float kCloseLinger = 2.0f;

  // One listed bundle: its row and its entry's widgets.
  struct BundleEntry {
    std::shared_ptr<BundleTable::Data> mBundleData;
    Ref<GameObject> mRoot;
    Ref<Button> mButton;
    Ref<Text> mCaption, mCountdown, mPrice, mBought;
    Ref<Image> mPriceBack;
    glm::vec4 mPriceColor{1.0f}, mPriceBackColor{1.0f};

    // The button is usable while the bundle is not bought; a bought one shows its stamp
    // in place of its price and countdown, and a price above what the player holds is
    // drawn in the shortfall colour.
    void Refresh() const;
    bool bought() const;
    // The time left of the bundle's window at the server time.
    void RefreshCountdown(int64_t serverTime) const;
  };

  UISystemPromoBundle();
  static void Show();
  static void Register();

  // The rows listed at the server time, in the list's order: the unbought ones first,
  // ascending kind within each group.
  static std::vector<std::shared_ptr<BundleTable::Data>> Catalog(int64_t serverTime);
  // The countdown text of a bundle ending at endTime.
  static std::string CountdownText(int64_t endTime, int64_t serverTime);

  void OnButtonBundle(int32_t kind);
  const std::vector<BundleEntry>& entries() const { return mBundleEntries; }

 protected:
  float tickInterval() const override { return 0.3f; }
  void Init() override;
  void Tick(float deltaTime) override;
  Routine Preparation() override;

 private:
  void BuildEntries();
  void HandleBundlePurchase(NetReader& reader);
  void OnButtonClose();

  std::vector<BundleEntry> mBundleEntries;
  Ref<GameObject> mLayout, mTemplate;
};
