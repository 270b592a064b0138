#pragma once
// UISystemBarracksFullPopup: the popup for a full hero roster, the additive scene
// "BarracksFullPopup". Its branch view offers three ways out of an over-full roster
// (expand, salvage in the workshop, merge); its expansion view buys barracks
// expansions with Money1, a slider choosing how many. Every refusal is decided here
// before anything is sent; the reply only says how many expansions were granted.
// Main thread only.

#include <cstdint>

#include "platform/Ref.h"
#include "ui/framework/AnimatedScreen.h"

class GameObject;
class NetReader;
class Slider;
class Text;

class UISystemBarracksFullPopup : public AnimatedScreen {
 public:
  static constexpr const char* kSceneName = "BarracksFullPopup";
  static constexpr float kCloseLinger = 2.0f;

  // true: the branch view; false: the expansion view alone.
  static void Show(bool fullTips);
  static bool showFullTips() { return mShowFullTips; }
  // The Money1 price of n expansions of addNum heroes each.
  static int64_t Price(int32_t expansions, int32_t addNum);

  void Refresh();
  void RefreshProgress();
  // The OK button: checks, then asks for confirmation and sends the purchase.
  void Submit();
  int32_t lastProgress() const { return mLastProgress; }

  // Public handlers the template can bind: both close the popup.
  void OnButtonClose();
  void OnBtnOkClick();

  static void Register();

 protected:
  void Init() override;
  void PostInit() override;

 private:
  void OnSliderChanged(float value);
  void Step(int delta);
  void OnButtonCancel();
  void ShowBranch(bool branch);
  void HandleBarrackExpand(NetReader& reader);

  static inline bool mShowFullTips = false;

  Ref<GameObject> mBranchRoot;
  Ref<GameObject> mExpandRoot;
  Ref<GameObject> mExpandContent;
  Ref<GameObject> mLimitInfo;
  Ref<Text> mConfirmInfo;
  Ref<Text> mExpandTimes;
  Ref<Text> mCost;
  Ref<Slider> mProgress;
  int32_t mLastProgress = 1;
};
