#pragma once
// TooltipsTrigger: makes a widget tappable for a tooltip. It sits on the widget's object
// (added by UISystemTooltips::Register, through ExtensionFunctions::RegisterTooltips),
// holds what the tooltip shows (fixed texts or providers computed when read, menu
// options, three kind-specific parameters) and reports a tap to the tooltips screen:
// a press does nothing, a release that ends a drag does nothing, any other release
// calls onTrigger, unless none is set or taps are under external control.
//
// A trigger whose texts come from a provider is dynamic: the shown tooltip refreshes it
// every frame. Main thread only.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/TooltipsType.h"
#include "platform/Component.h"
#include "platform/PointerEventData.h"
#include "platform/Ref.h"

class RectTransform;

class TooltipsTrigger : public Component, public IPointerDownHandler, public IPointerUpHandler {
 public:
  using StringProvider = std::function<std::string()>;
  using OptionProvider = std::function<void(std::vector<std::string>& options)>;
  using MenuCallback = std::function<void(int index)>;
  using TriggerCallback = std::function<void(TooltipsTrigger& trigger)>;

  TooltipsType type() const { return mType; }
  void SetType(TooltipsType type) { mType = type; }
  // The provider's text when one is set, else the fixed text; writing sets the fixed one.
  std::string caption() const { return mCaptionProvider ? mCaptionProvider() : mCaption; }
  void SetCaption(std::string caption) { mCaption = std::move(caption); }
  std::string content() const { return mContentProvider ? mContentProvider() : mContent; }
  void SetContent(std::string content) { mContent = std::move(content); }
  // Each provider also makes the trigger dynamic.
  void SetCaptionProvider(StringProvider provider);
  void SetContentProvider(StringProvider provider);
  void SetOptionProvider(OptionProvider provider);
  void SetMenuCallback(MenuCallback callback) { mMenuCallback = std::move(callback); }
  // A new list, filled by the option provider when one is set.
  std::vector<std::string> options() const;

  int32_t param1() const { return mParam1; }
  int32_t param2() const { return mParam2; }
  int32_t param3() const { return mParam3; }
  void SetParam1(int32_t value) { mParam1 = value; }
  void SetParam2(int32_t value) { mParam2 = value; }
  void SetParam3(int32_t value) { mParam3 = value; }
  // Closes the shown tooltip 3 s of game time after it appeared.
  bool autoHide() const { return mAutoHide; }
  void SetAutoHide(bool autoHide) { mAutoHide = autoHide; }
  bool isDynamic() const { return mDynamic; }
  void SetOnTrigger(TriggerCallback callback) { mOnTrigger = std::move(callback); }
  // The widget's own rectangle, taken when the trigger woke (read now before that).
  RectTransform* cachedTransform() const;
  // The gap between the widget and its tooltip.
  float verticalOffset() const { return mVerticalOffset; }
  void SetVerticalOffset(float offset) { mVerticalOffset = offset; }
  float horizontalOffset() const { return mHorizontalOffset; }
  void SetHorizontalOffset(float offset) { mHorizontalOffset = offset; }

  // Reports a tap now, whether or not taps are under external control.
  void TriggerExternally();
  // While set, releases on the widget are ignored: only TriggerExternally opens it.
  void SetExternalControl(bool controlled) { mControlledExternally = controlled; }
  bool controlledExternally() const { return mControlledExternally; }
  // A menu option was tapped.
  void OnMenuOptionTapped(int index);

  void OnPointerDown(PointerEventData& data) override { (void)data; }
  void OnPointerUp(PointerEventData& data) override;

 protected:
  void Awake() override;

 private:
  TooltipsType mType = TooltipsType::ContentWithCaption;
  std::string mCaption;
  std::string mContent;
  StringProvider mCaptionProvider;
  StringProvider mContentProvider;
  OptionProvider mOptionProvider;
  MenuCallback mMenuCallback;
  int32_t mParam1 = 0;
  int32_t mParam2 = 0;
  int32_t mParam3 = 0;
  TriggerCallback mOnTrigger;
  Ref<RectTransform> mCachedTransform;
  bool mAutoHide = false;
  bool mControlledExternally = false;
  bool mDynamic = false;
  float mVerticalOffset = 3.0f;
  float mHorizontalOffset = 0.0f;
};
