#pragma once
// Makes the graphic on its object a stencil: the subtree below draws only inside that
// graphic's mesh, and pointer hits outside the mask's rectangle are rejected
// (RectMask2D::MasksAllowHit). showMaskGraphic false keeps the shape out of sight.

#include "platform/Component.h"
#include "platform/RectTransform.h"

class Graphic;

class Mask : public Component {
 public:
  bool showMaskGraphic() const { return mShowMaskGraphic; }
  void SetShowMaskGraphic(bool value) { mShowMaskGraphic = value; }
  // The graphic on the same object whose mesh is the stencil shape; null when none.
  Graphic* maskGraphic() const;
  // Its RectTransform's rectangle in canvas space; empty without one.
  UIRect canvasRect() const;

 private:
  bool mShowMaskGraphic = true;
};
