/*
 * Runs full-screen passes as a fixed order of Graphics calls: choose and clear the target, bind
 * the source to the material, then draw one quad. The helpers keep no state of their own, so what
 * lasts after a call is the active target and the material's texture. The mesh builder touches
 * neither.
 */
#include "platform/ImageEffectHelper.h"

#include "platform/Graphics.h"
#include "platform/Material.h"
#include "platform/Mesh.h"

void ImageEffectHelper::Blit(const std::shared_ptr<RenderTexture>& source,
                             const std::shared_ptr<RenderTexture>& destination, Material& material, int pass) {
  // The target comes first because both the clear and the quad act on whichever target is active.
  SetActiveRenderTextureAndClear(destination);
  DrawFullscreenQuad(source, material, pass);
}

void ImageEffectHelper::DrawFullscreenQuad(const std::shared_ptr<RenderTexture>& texture, Material& material,
                                           int pass) {
  material.SetRenderTexture("_MainTex", texture);
  Graphics::DrawFullscreenQuad(material, pass);
}

void ImageEffectHelper::SetActiveRenderTextureAndClear(const std::shared_ptr<RenderTexture>& destination) {
  Graphics::SetRenderTarget(destination);
  Graphics::Clear(glm::vec4(0.0f));
}

std::shared_ptr<Mesh> ImageEffectHelper::CreateScreenSpaceQuadMesh() {
  auto mesh = std::make_shared<Mesh>("Screen Space Quad");
  mesh->SetVertices({{-1.0f, -1.0f, 0.0f}, {-1.0f, 1.0f, 0.0f}, {1.0f, 1.0f, 0.0f}, {1.0f, -1.0f, 0.0f}});
  mesh->SetUv({{0.0f, 0.0f}, {0.0f, 1.0f}, {1.0f, 1.0f}, {1.0f, 0.0f}});
  mesh->SetColors(
      {Color32{0, 0, 255, 255}, Color32{0, 255, 255, 255}, Color32{255, 255, 255, 255}, Color32{255, 0, 255, 255}});
  // Both triangles run counter-clockwise seen from +z and share the diagonal from corner 0 to
  // corner 2.
  mesh->SetTriangles({0, 2, 1, 0, 3, 2});
  return mesh;
}
