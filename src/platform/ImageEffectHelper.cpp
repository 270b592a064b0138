#include "platform/ImageEffectHelper.h"

#include "platform/Graphics.h"
#include "platform/Material.h"

void ImageEffectHelper::Blit(const std::shared_ptr<RenderTexture>& source,
                             const std::shared_ptr<RenderTexture>& destination, Material& material, int pass) {
  Graphics::SetRenderTarget(destination);
  Graphics::Clear(glm::vec4(0.0f));
  DrawFullscreenQuad(source, material, pass);
}

void ImageEffectHelper::DrawFullscreenQuad(const std::shared_ptr<RenderTexture>& texture, Material& material,
                                           int pass) {
  material.SetRenderTexture("_MainTex", texture);
  Graphics::DrawFullscreenQuad(material, pass);
}
