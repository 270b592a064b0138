#pragma once
// A full-screen pass over its camera's picture: after the camera on the same object
// draws, the renderer runs the enabled passes there in component order, each reading
// the picture so far (as _MainTex) and writing the material's shader output over the
// camera's rectangle. Cameras run their passes in camera order. State only: headless,
// nothing runs.
// In templates, "material" is a resource path; SetColorMatrix makes the colour-matrix
// pass in code.
// Users: render, battle/presentation (screen tints).

#include <memory>

#include <glm/mat4x4.hpp>
#include <glm/vec4.hpp>

#include "platform/Component.h"

class Material;

class PostProcessPass : public Component {
 public:
  const std::shared_ptr<Material>& material() const { return mMaterial; }
  void SetMaterial(std::shared_ptr<Material> material) { mMaterial = std::move(material); }
  // A "Hidden/ColorMatrix" material of its own: colour' = matrix * colour + offset,
  // on RGBA in 0..1.
  void SetColorMatrix(const glm::mat4& matrix, const glm::vec4& offset = glm::vec4(0.0f));

  static void Register();

 private:
  std::shared_ptr<Material> mMaterial;
};
