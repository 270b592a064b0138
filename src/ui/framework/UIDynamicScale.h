#pragma once
// Pulses the object's local scale (UIDynamicPulse around baseValue), on all three axes.

#include "ui/framework/UIDynamicPulse.h"

class UIDynamicScale : public UIDynamicPulse {
 public:
  UIDynamicScale() : UIDynamicPulse(1.0f) {}

  float baseValue = 0.0f;

 protected:
  void Write() override;
};
