#pragma once
// UVAnimation: scrolls a texture by `velocity` texture units per second of scaled time.
// On a raw image it moves the image's UV rectangle; otherwise it moves the "_MainTex_ST"
// offset of its renderer's first material, which it first replaces by a private copy so
// that the shared material (and every other object using it) stays still. Without a raw
// image or a renderer with a material it does nothing.
// Template: {"type": "UVAnimation", "properties": {"velocity": [0.02, 0]}}.
// Users: scenes (flowing water, drifting clouds).

#include <memory>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "platform/Component.h"
#include "platform/Ref.h"

class Material;
class RawImage;

class UVAnimation : public Component {
 public:
  glm::vec2 velocity{0.0f};

  // The private material copy being scrolled; null until the first frame, or on a raw image.
  const std::shared_ptr<Material>& material() const { return mMaterial; }
  // Scale x, y and offset x, y written to the copy's "_MainTex_ST".
  const glm::vec4& uvRect() const { return mUVRect; }

  static void Register();

 protected:
  void Start() override;
  void Update() override;

 private:
  std::shared_ptr<Material> mMaterial;
  Ref<RawImage> mImage;
  glm::vec4 mImageUVRect{0.0f, 0.0f, 1.0f, 1.0f};
  glm::vec4 mUVRect{1.0f, 1.0f, 0.0f, 0.0f};
};
