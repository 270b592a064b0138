#pragma once
// The main canvas of screen and widget tests: tagged "MainCanvas", scaled from a
// 1920 x 1080 reference, taking routed taps. UIStatics is left for the caller to reset.

#include "platform/Canvas.h"
#include "platform/CanvasScaler.h"
#include "platform/GameObject.h"
#include "platform/GraphicRaycaster.h"
#include "platform/RectTransform.h"

inline GameObject* CreateMainCanvas() {
  GameObject* canvas = GameObject::Create("Canvas");
  canvas->SetTag("MainCanvas");
  (void)canvas->AddComponent<RectTransform>();
  (void)canvas->AddComponent<Canvas>();
  canvas->AddComponent<CanvasScaler>()->SetReferenceResolution({1920, 1080});
  (void)canvas->AddComponent<GraphicRaycaster>();
  return canvas;
}
