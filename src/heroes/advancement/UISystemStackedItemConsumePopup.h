#pragma once
// UISystemStackedItemConsumePopup: picks how many of one stack of identical items (a
// gear stack or a resource stack) to consume, with a slider and plus and minus, as the
// additive scene "StackedItemConsumePopup". It edits the stack's chosen count in place;
// with a full checker (the opener's remaining need, which also refreshes the opener) the
// count grows only to the smallest amount that covers the need, and the full tip is
// shown once it is covered. OK reports the stack to the opener; Cancel and the close
// button restore the count chosen at opening. Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/Ref.h"
#include "ui/framework/AnimatedScreen.h"

class Slider;
class StackedItem;
class Text;
class UIRuntimeSpriteHolder;

class UISystemStackedItemConsumePopup : public AnimatedScreen {
 public:
  static constexpr const char* kSceneName = "StackedItemConsumePopup";
  static constexpr float kCloseLinger = 2.0f;
  using DecisionCallback = std::function<void(StackedItem&)>;
  // How much the opener still needs; 0 or less once the need is met.
  using FullCheckerCallback = std::function<int32_t()>;

  Ref<UIRuntimeSpriteHolder> runtimeSprites;

  UISystemStackedItemConsumePopup();
  ~UISystemStackedItemConsumePopup() override;

  // Stores the arguments and loads the scene; fullChecker may be empty. unitScale is
  // what the opener counts of one unit value (a salvage ratio, say), so that the cap
  // covers the need in the opener's own terms.
  static void Show(std::shared_ptr<StackedItem> stackedItems, std::string title, DecisionCallback onDecision,
                   FullCheckerCallback fullChecker, std::string fullTips, float unitScale = 1.0f);

  // A slider change to value (taken as a whole number).
  void onProgressValueChanged(float value);
  void OnButtonMinus();
  void OnButtonPlus();
  void OnButtonOK();
  void OnButtonCancel();

  const StackedItem* stack() const { return mStackedItems.get(); }

  static void Register();

 protected:
  void Init() override;
  void PostInit() override;
  void BackToFocus(UISystem* prev) override { (void)prev; }

 private:
  void RefreshProgress();

  static inline std::shared_ptr<StackedItem> mStackedItems;
  static inline std::string mTitle;
  static inline DecisionCallback OnDecision;
  static inline FullCheckerCallback FullChecker;
  static inline std::string FullTips;
  static inline float mUnitScale = 1.0f;

  int32_t mOriginalConsume = 0;
  Ref<Slider> mProgress;
  Ref<Text> mValue;
};
