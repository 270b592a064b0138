/*
 * Gives a pass its material, either a colour matrix built in code or one loaded by path through
 * the registered property.
 */
#include "platform/PostProcessPass.h"

#include "platform/ComponentRegistry.h"
#include "platform/Material.h"

void PostProcessPass::SetColorMatrix(const glm::mat4& matrix, const glm::vec4& offset) {
  // A new material each time, so a copied pass that shares the old one keeps its look.
  auto material = std::make_shared<Material>("ColorMatrix", "Hidden/ColorMatrix");
  material->SetMatrix("_ColorMatrix", matrix);
  material->SetColor("_ColorOffset", offset);
  mMaterial = std::move(material);
}

void PostProcessPass::Register() {
  ComponentRegistry::Register<PostProcessPass>("PostProcessPass")
      .Property<std::string>(
          "material",
          [](PostProcessPass& p, const std::string& path) {
            // An empty path leaves the current material in place.
            if (!path.empty()) p.SetMaterial(Material::Load(path));
          },
          [](const PostProcessPass&) { return std::string(); })
      .CopiesState(
          [](const PostProcessPass& from, PostProcessPass& to, const auto&) { to.SetMaterial(from.material()); });
}
