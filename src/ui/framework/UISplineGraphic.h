#pragma once
// UISplineGraphic: the base of the picture graphics built along a UISpline. It holds the
// spline, listens to its OnSplineChange while enabled and marks the mesh dirty on every
// change, so that the subclass rebuilds it at its next OnPopulateMesh.

#include "platform/Image.h"
#include "platform/Ref.h"

class UISpline;

class UISplineGraphic : public Image {
 public:
  UISpline* spline() const { return mSpline.Get(); }
  const Ref<UISpline>& splineRef() const { return mSpline; }
  // Follows the new spline (listening to it while enabled).
  void SetSpline(Ref<UISpline> spline);

  // Whether the spline changed since the mesh was last built.
  bool meshDirty() const { return mMeshDirty; }
  void OnSplineChange() { mMeshDirty = true; }

 protected:
  void OnEnable() override;
  void OnDisable() override;

  mutable bool mMeshDirty = true;

 private:
  void Listen();
  void StopListening();

  Ref<UISpline> mSpline;
  Ref<UISpline> mListened;  // the spline the handler is subscribed to
  int mListenerId = 0;
};
