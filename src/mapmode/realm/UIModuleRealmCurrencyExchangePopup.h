#pragma once
// UIModuleRealmCurrencyExchangePopup: the panel inside the season passport that turns
// gold (Money1) into season currency, 10 season currency for each gold, 1 to 2000 gold
// at a time chosen on a slider. It stays in the passport between openings and keeps its
// slider value. Main thread only.

#include <cstdint>

#include "platform/Ref.h"
#include "ui/framework/UIModule.h"

class Animator;
class NetReader;
class Slider;
class Text;
class UISystemRealmPassport;

class UIModuleRealmCurrencyExchangePopup : public UIModule {
 public:
  static constexpr int32_t kMinCost = 1;
  static constexpr int32_t kMaxCost = 2000;
  static constexpr int32_t kExchangeRate = 10;
  // The slider step of the plus and minus buttons, in gold.
  static constexpr int32_t buttonAdjustCost = 1;
  static constexpr float kCloseDelay = 0.5f;

  void SetOwner(UISystemRealmPassport* owner);
  // Season currency bought for the cost.
  static int32_t GetAmount(int32_t cost) { return cost * kExchangeRate; }
  // Clamps the cost to [1, 2000] and shows it with what it buys.
  void SetCost(int32_t cost);
  int32_t cost() const { return mCost; }

  void Init() override;
  void TransitionIn() override;
  void TransitionOut() override;
  void OnButtonConfirm();

  static void Register();

 private:
  void OnSliderChanged(float value);
  void HandleCurrencyExchange(NetReader& reader);

  Ref<UISystemRealmPassport> mOwner;
  Ref<Slider> mSlider;
  Ref<Text> mAmountLabel;
  Ref<Text> mCostLabel;
  Ref<Animator> mAnimator;
  int32_t mCost = kMinCost;
  bool mInitialized = false;
  int mTransitionSerial = 0;  // a later opening cancels an earlier closing's deactivation
};
