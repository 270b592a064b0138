#pragma once
// GuideStepEndBtn: raises GuideStepEnd with its sub-step when its object is tapped. It
// uses the object's button, or adds one (and removes it again in RemoveBtnListener).

#include <cstdint>

#include "platform/Component.h"
#include "platform/Ref.h"

class Button;

class GuideStepEndBtn : public Component {
 public:
  bool isCreateBtn = false;
  int32_t mGuideStep = 0;
  Ref<Button> mButton;

  void AddBtnListener(int32_t subStep);
  void OnButtonClick();
  void RemoveBtnListener();

 private:
  int mListener = 0;  // the click listener's handle, 0 when none
};
