#pragma once
// AttachSelfToMainCamera: when it starts, makes its object a child of the main camera
// (else of any camera), keeping its local placement, so the object rides with the view;
// then it turns itself off. Without a camera the object stays where it is.

#include "platform/Component.h"

class AttachSelfToMainCamera : public Component {
 public:
  static void Register();

 protected:
  void Start() override;
};
