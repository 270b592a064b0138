#pragma once
// UIRenderTextureView: shows what a camera films inside the interface. On a raw image;
// at its start it makes a render texture of width x height pixels, points the camera
// at it and shows it on the raw image, and it points the camera back at the screen when
// it goes. Used where a screen frames a 3D model of its own (a hero on its pedestal)
// amid opaque interface. Main thread only.

#include <memory>
#include <string>

#include "platform/Component.h"
#include "platform/Ref.h"

class Camera;
class RawImage;
class RenderTexture;

class UIRenderTextureView : public Component {
 public:
  static constexpr int kMaxSide = 2048;

  Ref<Camera> camera;
  int width = 512;
  int height = 512;

  const std::shared_ptr<RenderTexture>& texture() const { return mTexture; }

  // Points the camera at a new texture of the image's size (each side 1 to kMaxSide;
  // 512 for an image without a rect transform) and shows it on the image: for screens
  // whose viewer rig is made at run time. The caller keeps the texture.
  static std::shared_ptr<RenderTexture> Attach(Camera& camera, RawImage& image, int depth, const std::string& name);

  static void Register();

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  std::shared_ptr<RenderTexture> mTexture;
};
