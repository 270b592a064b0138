#include "ui/framework/UIRenderTextureView.h"

#include <algorithm>

#include "platform/Camera.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/RawImage.h"
#include "platform/RenderTexture.h"

void UIRenderTextureView::Register() {
  (void)ComponentRegistry::Register<UIRenderTextureView>("UIRenderTextureView")
      .Property("camera", &UIRenderTextureView::camera)
      .Property("width", &UIRenderTextureView::width)
      .Property("height", &UIRenderTextureView::height);
}

void UIRenderTextureView::Start() {
  RawImage* image = gameObject().GetComponent<RawImage>();
  Camera* filming = camera.Get();
  if (!image || !filming) {
    Log::Warning("UIRenderTextureView: {0} needs a raw image and a camera", gameObject().name());
    return;
  }
  const int w = std::clamp(width, 1, kMaxSide), h = std::clamp(height, 1, kMaxSide);
  mTexture = std::make_shared<RenderTexture>(w, h, 24);
  mTexture->SetName(gameObject().name());
  filming->SetTargetTexture(mTexture);
  image->SetRenderTexture(mTexture);
}

void UIRenderTextureView::OnDestroy() {
  if (Camera* filming = camera.Get(); filming && mTexture && filming->targetTexture() == mTexture)
    filming->SetTargetTexture(nullptr);
}
