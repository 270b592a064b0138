/*
 * Connects a camera to a raw image through a render texture, in two ways. As a component, Start
 * builds the texture from width and height, and OnDestroy releases the camera. Attach does the
 * same wiring for objects the caller passes in, but keeps no reference and undoes nothing later.
 */
#include "ui/framework/UIRenderTextureView.h"

#include <algorithm>

#include "platform/Camera.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/RawImage.h"
#include "platform/RectTransform.h"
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
  // The camera is released only while it still films into this texture, so a target set by other
  // code in the meantime is kept.
  if (Camera* filming = camera.Get(); filming && mTexture && filming->targetTexture() == mTexture)
    filming->SetTargetTexture(nullptr);
}

std::shared_ptr<RenderTexture> UIRenderTextureView::Attach(Camera& camera, RawImage& image, int depth,
                                                           const std::string& name) {
  const RectTransform* rect = image.gameObject().GetComponent<RectTransform>();
  // The size is read once and its fraction cut off: 300.7 gives 300, and an empty rectangle gives
  // 1. Later resizing is not followed.
  const int w = rect ? std::clamp(static_cast<int>(rect->rect().width), 1, kMaxSide) : 512;
  const int h = rect ? std::clamp(static_cast<int>(rect->rect().height), 1, kMaxSide) : 512;
  auto texture = std::make_shared<RenderTexture>(w, h, depth);
  texture->SetName(name);
  camera.SetTargetTexture(texture);
  image.SetRenderTexture(texture);
  return texture;
}
