#pragma once
// The 3-D half of a frame: every enabled camera, lowest depth first, clears its
// rectangle of its target (the screen's framebuffer or its render texture's) and draws
// the renderers on the layers of its culling mask: meshes (a MeshFilter's mesh under a
// MeshRenderer, or a SkinnedMeshRenderer skinned on the CPU), then, blended and sorted
// back to front, shadows, particles and lines. Its post-process passes then run over
// its rectangle; then, for a camera drawing on the screen, the caller's afterCamera
// (the renderer draws that camera's canvases there). Overlay canvases are drawn
// afterwards, on top, by the canvas pass.
//
// Sub-mesh i draws with material i; materials past the last sub-mesh draw the last
// sub-mesh again (a mesh with a lit material and a projected-shadow one draws both). A
// mesh renderer without a mesh draws only its blob-shadow materials, as a soft disc
// filling the unit square of its object's ground plane. A
// null material, or one whose shader the set does not hold, draws lit in white (the
// unknown shader logged once). A camera is lit by one directional Light: of the enabled
// ones whose culling mask holds all the camera's layers, the one with the fewest layers
// (else the first enabled one); ambient and fog come from RenderSettings.
//
// Reads the engine's objects on the main thread and changes none. Needs the GL context
// current; keeps GL names out of this header.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/Graphics.h"

class Camera;
class RenderTexture;

namespace render {

class TextureCache;

struct SceneFrameStats {
  int drawCalls = 0;
  int triangles = 0;
};

class SceneRenderer {
 public:
  // Null, with the reason, when its shaders do not build.
  static std::unique_ptr<SceneRenderer> Create(TextureCache& textures, std::string* error);
  ~SceneRenderer();
  SceneRenderer(const SceneRenderer&) = delete;
  SceneRenderer& operator=(const SceneRenderer&) = delete;

  // Draws the cameras into their targets; the screen is framebuffer `screenFbo` of
  // width x height with a depth and stencil buffer. Leaves the stencil dirty.
  // afterCamera(camera, context), when given, runs after each camera that drew on the
  // screen, with the screen's framebuffer bound and any GL state left.
  using AfterCamera = void (*)(const Camera& camera, void* context);
  SceneFrameStats Draw(unsigned screenFbo, int width, int height, int64_t frame, AfterCamera afterCamera = nullptr,
                       void* context = nullptr);
  // The frame's drawing by code (Graphics::pending()), in two halves. Before the frame
  // (after=false): the draws into render textures and the cameras rendered into their
  // textures. After the frame is on the screen (after=true): the captures of cameras
  // drawing on the screen (the finished frame, scaled into the texture), then each
  // camera's image effects over the screen, their source a copy of the frame so far.
  void RunCommands(const std::vector<Graphics::Command>& commands, bool after, unsigned screenFbo, int width,
                   int height, int64_t frame);
  // The GL texture holding the render texture's last picture; 0 when it has none yet.
  unsigned PictureOf(const RenderTexture& texture) const;
  // Frees the GPU copies of meshes and render textures unseen for a while.
  void ReleaseUnused(int64_t frame);

 private:
  struct State;
  explicit SceneRenderer(std::unique_ptr<State> state);
  std::unique_ptr<State> mState;
};

}  // namespace render
