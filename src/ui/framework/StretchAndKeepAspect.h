#pragma once
// Makes a picture cover its whole canvas without distortion: at the first frame the
// rectangle is resized, keeping its own aspect ratio, until it fills the canvas in one
// direction and overflows in the other. The canvas size is its AdaptiveCanvas's, else
// the canvas's pixel rectangle.

#include "platform/Component.h"

class StretchAndKeepAspect : public Component {
 protected:
  void Start() override;
};
