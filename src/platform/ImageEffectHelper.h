#pragma once
// Full-screen passes from code, over Graphics: Blit draws a source picture into a
// destination through a material pass, DrawFullscreenQuad draws one over the active
// target. The source goes to the material as "_MainTex" (a render texture).
// Users: ui/framework (bokeh backgrounds, the interface camera's post process).

#include <memory>

class Material;
class Mesh;
class RenderTexture;

class ImageEffectHelper {
 public:
  // Makes the destination the active target (null: the screen, or the camera's picture
  // inside an image effect), clears its colour and depth to transparent black, then
  // draws the source through the pass as DrawFullscreenQuad does; the destination stays
  // the active target.
  static void Blit(const std::shared_ptr<RenderTexture>& source, const std::shared_ptr<RenderTexture>& destination,
                   Material& material, int pass);
  // Sets the material's "_MainTex" to the texture and draws, with the identity matrix,
  // one quad covering the active target (clip space -1..1, texture coordinates 0..1).
  static void DrawFullscreenQuad(const std::shared_ptr<RenderTexture>& texture, Material& material, int pass);
  // Makes the destination the active target (null as for Blit) and clears its colour and
  // depth to transparent black.
  static void SetActiveRenderTextureAndClear(const std::shared_ptr<RenderTexture>& destination);
  // A new quad over clip space: corners (-1, -1), (-1, 1), (1, 1), (1, -1) at z = 0, texture
  // coordinates 0..1 on them, colours (u, v, 1, 1), two triangles (0, 2, 1) and (0, 3, 2).
  // For drawing through Graphics::DrawMeshNow with the identity matrix.
  static std::shared_ptr<Mesh> CreateScreenSpaceQuadMesh();
};
