/*
 * Turns a tap on an object into a GuideStepEnd event: AddBtnListener hooks the click, and
 * RemoveBtnListener unhooks it.
 */
#include "ui/guidance/GuideStepEndBtn.h"

#include "core/Events.h"
#include "platform/Button.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"

void GuideStepEndBtn::AddBtnListener(int32_t subStep) {
  mGuideStep = subStep;
  Button* button = gameObject().GetComponent<Button>();
  if (!button) {
    button = gameObject().AddComponent<Button>();
    isCreateBtn = true;
  }
  mButton = button;
  // The callback holds a Ref instead of this, so a click after the component is gone does nothing.
  Ref<GuideStepEndBtn> self(this);
  mListener = button->onClick().AddListener(self, [self] {
    if (GuideStepEndBtn* b = self.Get()) b->OnButtonClick();
  });
}

void GuideStepEndBtn::OnButtonClick() { Events::Invoke(EventEnum::GuideStepEnd, static_cast<int>(mGuideStep)); }

void GuideStepEndBtn::RemoveBtnListener() {
  Button* button = mButton.Get();
  if (!button) return;
  if (mListener != 0) button->onClick().RemoveListener(mListener);
  mListener = 0;
  // An added button is destroyed; the object's own stays and is left enabled.
  if (isCreateBtn) Object::DestroyImmediate(button);
  else if (!button->enabled()) button->SetEnabled(true);
  mButton = {};
}
