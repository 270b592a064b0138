/*
 * Keeps one subscription to the followed spline's change event, moved along by SetSpline and held
 * only while enabled; each event marks the mesh dirty.
 */
#include "ui/framework/UISplineGraphic.h"

#include "ui/framework/UISpline.h"

void UISplineGraphic::SetSpline(Ref<UISpline> spline) {
  StopListening();
  mSpline = spline;
  if (isActiveAndEnabled()) Listen();
  mMeshDirty = true;
}

void UISplineGraphic::OnEnable() { Listen(); }

void UISplineGraphic::OnDisable() { StopListening(); }

void UISplineGraphic::Listen() {
  // Dropping the old subscription first keeps a repeated call from registering the handler twice.
  StopListening();
  UISpline* spline = mSpline.Get();
  if (!spline) return;
  mListened = spline;
  mListenerId = spline->OnSplineChange.AddListener(Ref<Object>(this), [this] { OnSplineChange(); });
}

void UISplineGraphic::StopListening() {
  if (UISpline* spline = mListened.Get()) spline->OnSplineChange.RemoveListener(mListenerId);
  mListened = nullptr;
  mListenerId = 0;
}
