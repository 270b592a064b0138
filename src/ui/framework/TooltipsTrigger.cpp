/*
 * Supplies what a tooltip shows and passes taps on through mOnTrigger and mMenuCallback. An unset
 * tap or menu callback is skipped, and an unset option provider gives an empty list.
 */
#include "ui/framework/TooltipsTrigger.h"

#include "platform/GameObject.h"
#include "platform/RectTransform.h"

void TooltipsTrigger::Awake() { mCachedTransform = gameObject().GetComponent<RectTransform>(); }

RectTransform* TooltipsTrigger::cachedTransform() const {
  // Null before Awake, or when the object had no rectangle then; the lookup is repeated at each
  // such call.
  if (RectTransform* cached = mCachedTransform.Get()) return cached;
  return gameObject().GetComponent<RectTransform>();
}

void TooltipsTrigger::SetCaptionProvider(StringProvider provider) {
  mCaptionProvider = std::move(provider);
  // Nothing resets this, so the trigger stays dynamic even if an empty provider is set later.
  mDynamic = true;
}

void TooltipsTrigger::SetContentProvider(StringProvider provider) {
  mContentProvider = std::move(provider);
  mDynamic = true;
}

void TooltipsTrigger::SetOptionProvider(OptionProvider provider) {
  mOptionProvider = std::move(provider);
  mDynamic = true;
}

std::vector<std::string> TooltipsTrigger::options() const {
  std::vector<std::string> list;
  if (mOptionProvider) mOptionProvider(list);
  return list;
}

void TooltipsTrigger::TriggerExternally() {
  if (mOnTrigger) mOnTrigger(*this);
}

void TooltipsTrigger::OnMenuOptionTapped(int index) {
  if (mMenuCallback) mMenuCallback(index);
}

void TooltipsTrigger::OnPointerUp(PointerEventData& data) {
  if (data.dragging || mControlledExternally || !mOnTrigger) return;
  mOnTrigger(*this);
}
