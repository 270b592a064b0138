#pragma once
// UISystemSummonPopup: the pull-rate popup (additive scene "SummonPopup"): a window of
// ten rate rows over the blurred popup background. Nothing fills the rows yet
// (RefreshRates does nothing) and the confirm button does nothing; the close button
// closes the popup. Main thread only.

#include <array>

#include "platform/Ref.h"
#include "ui/framework/AnimatedScreen.h"

class Animator;
class Button;
class GameObject;
class Text;
class UIBokehBackground;

class UISystemSummonPopup : public AnimatedScreen {
 public:
  static constexpr const char* kSceneName = "SummonPopup";
  static constexpr int kRateRows = 10;
  static constexpr float kCloseLinger = 2.0f;

  static void Show();
  void RefreshRates() {}
  void OnButtonClose();
  const std::array<Ref<Text>, kRateRows>& rateEntries() const { return mRateEntries; }

  static void Register();

 protected:
  void Init() override;
  void TransitionIn() override;
  void TransitionOut() override;

 private:
  Ref<GameObject> mPullRateLayout;
  Ref<GameObject> mPullRateTemplate;
  Ref<Button> mButtonConfirm;
  Ref<UIBokehBackground> mBackground;
  std::array<Ref<Text>, kRateRows> mRateEntries;
};
