#pragma once
// The renderer on OpenGL 3.3 core: each frame, into a framebuffer of the screen's size
// (RGBA8 colour, 24-bit depth and 8-bit stencil) cleared to black, the cameras draw
// their scenes by depth (SceneRenderer), each screen camera's canvases right after it;
// the overlay canvases (and camera canvases whose camera drew nothing on the screen)
// follow on top. The canvases' draw list goes into one dynamic vertex and index buffer
// and is drawn batch by batch.
// Blending is straight alpha (textures and vertex colours are not premultiplied). The
// context's size is the screen size (Screen::SetSize), followed when a window resizes.

#include <cstdint>
#include <memory>

#include "platform/render/CanvasDrawList.h"
#include "platform/render/RenderContext.h"
#include "platform/render/Renderer.h"
#include "platform/render/SceneRenderer.h"
#include "platform/render/TextureCache.h"

class Camera;

namespace render {

class GlRenderer final : public Renderer {
 public:
  // Needs the context current; null, with the reason, when GL cannot be set up.
  static std::unique_ptr<GlRenderer> Create(std::unique_ptr<RenderContext> context, std::string* error);
  ~GlRenderer() override;

  void Attach(Engine& engine) override;
  void Detach() override;
  void SetDrawFilter(std::function<bool()> wanted) override { mDrawFilter = std::move(wanted); }
  bool PumpEvents() override;
  bool SaveScreenshot(const std::string& path) override;
  bool ReadPixels(std::vector<uint8_t>& rgbaBottomUp) override;
  int width() const override { return mWidth; }
  int height() const override { return mHeight; }
  const RenderStats& lastFrameStats() const override { return mStats; }

  // Draws the loaded scenes now (what an attached renderer does after each step).
  void DrawFrame();
  // Whether the frame's drawing by code captures the screen (so the frame must be drawn).
  static bool CapturesScreen(const std::vector<Graphics::Command>& commands);
  const CanvasDrawList& drawList() const { return mDrawList; }

 private:
  explicit GlRenderer(std::unique_ptr<RenderContext> context);
  bool SetUp(std::string* error);
  void ResizeTargets();
  // Takes the game's windowed resolution request, when a new one came: the context
  // takes that size and the frames are drawn at it from this one on.
  void FollowResolutionRequest();
  void Submit(int64_t frame);
  // The canvas batches of the camera's canvases; with null, every batch not drawn yet.
  void DrawCanvasBatches(const Camera* camera);
  // Fills the end-of-frame captures asked for this frame with the finished picture.
  void FillCaptures();

  std::unique_ptr<RenderContext> mContext;
  Engine* mEngine = nullptr;
  std::function<bool()> mDrawFilter;
  int mObserverId = 0;
  uint64_t mResolutionRequests = 0;  // the windowed requests already followed
  int mWidth = 0;
  int mHeight = 0;
  bool mHasFrame = false;
  unsigned mFramebuffer = 0;
  unsigned mColor = 0;
  unsigned mDepthStencil = 0;
  unsigned mProgram = 0;
  int mScreenSizeLocation = -1;
  int mMaskPassLocation = -1;
  unsigned mVertexArray = 0;
  unsigned mVertexBuffer = 0;
  unsigned mIndexBuffer = 0;
  size_t mVertexCapacity = 0;  // bytes
  size_t mIndexCapacity = 0;
  std::unique_ptr<TextureCache> mTextures;
  std::unique_ptr<SceneRenderer> mScene;
  CanvasDrawList mDrawList;
  RenderStats mStats;
  std::vector<const Camera*> mDrawnCameras;  // this frame's, whose canvases are drawn
  int64_t mFrame = 0;
  int mCanvasDrawCalls = 0;
  int mCanvasTriangles = 0;
};

}  // namespace render
