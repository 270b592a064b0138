#pragma once
// A light (state only): the layers it lights.

#include "platform/Component.h"

class Light : public Component {
 public:
  int cullingMask() const { return mCullingMask; }
  void SetCullingMask(int mask) { mCullingMask = mask; }

 private:
  int mCullingMask = -1;
};
