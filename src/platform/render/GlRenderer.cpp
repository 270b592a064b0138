/*
 * Draws a frame at the end of each engine step and hands it to the context. Attach registers the
 * step observer, which follows size requests and then either draws the frame or runs just the
 * commands that feed render textures. DrawFrame builds the canvas draw list, and Submit uploads it
 * once and lets the scene renderer call back after a camera, so that camera's canvas batches land
 * between scenes. The GL objects belong to the one context, which has to be current before they
 * are touched; the public entry points that issue GL calls make it so themselves.
 */
#include "platform/render/GlRenderer.h"

#include <algorithm>
#include <cstddef>
#include <string>

#include <epoxy/gl.h>

#include "platform/Camera.h"
#include "platform/Drawing.h"
#include "platform/Engine.h"
#include "platform/Files.h"
#include "platform/Graphics.h"
#include "platform/Log.h"
#include "platform/RenderTexture.h"
#include "platform/Screen.h"
#include "platform/ScreenCapture.h"
#include "platform/Stopwatch.h"
#include "platform/Texture2D.h"
#include "platform/Time.h"
#include "platform/render/SceneShaders.h"

namespace render {

namespace {

// Every this many frames the texture copies unseen for long are released.
constexpr int64_t kTextureSweepFrames = 60;

// Positions are in pixels from the bottom left. On a screen 800 wide, x = 0 becomes -1, 400
// becomes 0 and 800 becomes 1 in clip space.
const char* const kVertexShader = R"(#version 330 core
uniform vec2 uScreenSize;
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
out vec2 vUv;
out vec4 vColor;
void main() {
  vUv = aUv;
  vColor = aColor;
  gl_Position = vec4(aPosition / uScreenSize * 2.0 - 1.0, 0.0, 1.0);
}
)";

// A mask's shape leaves out its texture's transparent texels, so a round picture masks
// a round area.
const char* const kFragmentShader = R"(#version 330 core
uniform sampler2D uTexture;
uniform int uMaskPass;
in vec2 vUv;
in vec4 vColor;
out vec4 fragColor;
void main() {
  vec4 texel = texture(uTexture, vUv);
  if (uMaskPass != 0 && texel.a <= 0.001) discard;
  fragColor = texel * vColor;
}
)";

// Grows a buffer object to hold `bytes` (doubling, so steady frames keep it), then
// writes the data.
void GlUpload(GLenum target, size_t& capacity, const void* data, size_t bytes) {
  // The target's buffer must be bound already. With a capacity of 1000 bytes, 1200 bytes
  // reallocate to 2000, while 5000 bytes take exactly 5000. Reallocating drops the old contents,
  // which does no harm because the data is written again from offset 0.
  if (bytes > capacity) {
    capacity = std::max(bytes, capacity * 2);
    glBufferData(target, static_cast<GLsizeiptr>(capacity), nullptr, GL_STREAM_DRAW);
  }
  if (bytes) glBufferSubData(target, 0, static_cast<GLsizeiptr>(bytes), data);
}

}  // namespace

// Takes over the context. When SetUp fails midway the half-built renderer is destroyed here, and
// its destructor copes because GL ignores deletes of name 0 and the unset pointers reset to
// nothing.
std::unique_ptr<GlRenderer> GlRenderer::Create(std::unique_ptr<RenderContext> context, std::string* error) {
  std::unique_ptr<GlRenderer> out(new GlRenderer(std::move(context)));
  if (!out->SetUp(error)) return nullptr;
  return out;
}

// Requests made before the renderer existed were not made to it.
GlRenderer::GlRenderer(std::unique_ptr<RenderContext> context)
    : mContext(std::move(context)), mResolutionRequests(Screen::windowedResolutionRequests()) {}

GlRenderer::~GlRenderer() {
  Detach();
  mContext->MakeCurrent();
  // The scene renderer was given a reference to the texture cache, so it goes first. Both go while
  // the context is current, and mContext itself outlives this body.
  mScene.reset();
  mTextures.reset();
  glDeleteBuffers(1, &mVertexBuffer);
  glDeleteBuffers(1, &mIndexBuffer);
  glDeleteVertexArrays(1, &mVertexArray);
  glDeleteProgram(mProgram);
  glDeleteFramebuffers(1, &mFramebuffer);
  glDeleteRenderbuffers(1, &mColor);
  glDeleteRenderbuffers(1, &mDepthStencil);
}

bool GlRenderer::SetUp(std::string* error) {
  mContext->MakeCurrent();
  // epoxy gives the version as ten times the major plus the minor, so 3.3 is 33.
  if (epoxy_gl_version() < 33) {
    if (error) *error = "OpenGL 3.3 is not available (the context offers " + std::to_string(epoxy_gl_version()) + ")";
    return false;
  }
  GLuint vs = CompileShader(GL_VERTEX_SHADER, kVertexShader, error);
  GLuint fs = vs ? CompileShader(GL_FRAGMENT_SHADER, kFragmentShader, error) : 0;
  if (!fs) {
    glDeleteShader(vs);
    return false;
  }
  mProgram = glCreateProgram();
  glAttachShader(mProgram, vs);
  glAttachShader(mProgram, fs);
  glLinkProgram(mProgram);
  // Attached shaders are only marked for deletion here; they go with the program.
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint linked = 0;
  glGetProgramiv(mProgram, GL_LINK_STATUS, &linked);
  if (!linked) {
    if (error) *error = "shader program link failed";
    return false;
  }
  glUseProgram(mProgram);
  mScreenSizeLocation = glGetUniformLocation(mProgram, "uScreenSize");
  mMaskPassLocation = glGetUniformLocation(mProgram, "uMaskPass");
  glUniform1i(glGetUniformLocation(mProgram, "uTexture"), 0);

  glGenVertexArrays(1, &mVertexArray);
  glBindVertexArray(mVertexArray);
  glGenBuffers(1, &mVertexBuffer);
  glGenBuffers(1, &mIndexBuffer);
  glBindBuffer(GL_ARRAY_BUFFER, mVertexBuffer);
  // The index buffer binding is part of the vertex array's state, so the vertex array must be
  // bound before it. The vertex buffer is instead remembered by each glVertexAttribPointer call
  // below.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, mIndexBuffer);
  const auto stride = static_cast<GLsizei>(sizeof(ScreenVertex));
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(ScreenVertex, x)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(ScreenVertex, u)));
  glEnableVertexAttribArray(2);
  // Normalised bytes: a colour channel of 255 reaches the shader as 1.0.
  glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, reinterpret_cast<void*>(offsetof(ScreenVertex, r)));

  glGenFramebuffers(1, &mFramebuffer);
  glGenRenderbuffers(1, &mColor);
  glGenRenderbuffers(1, &mDepthStencil);
  mTextures = std::make_unique<TextureCache>();
  mScene = SceneRenderer::Create(*mTextures, error);
  if (!mScene) return false;
  ResizeTargets();
  // ResizeTargets leaves mFramebuffer bound, so this checks the frame's own framebuffer.
  if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
    if (error) *error = "the frame's framebuffer is incomplete";
    return false;
  }
  return true;
}

void GlRenderer::ResizeTargets() {
  // A context size of 0 is raised to 1, so the storage and the shader's division by the screen
  // size stay valid. The GL context must be current here.
  mWidth = std::max(mContext->width(), 1);
  mHeight = std::max(mContext->height(), 1);
  glBindRenderbuffer(GL_RENDERBUFFER, mColor);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, mWidth, mHeight);
  glBindRenderbuffer(GL_RENDERBUFFER, mDepthStencil);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, mWidth, mHeight);
  glBindFramebuffer(GL_FRAMEBUFFER, mFramebuffer);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, mColor);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, mDepthStencil);
  mHasFrame = false;  // the new storage holds no frame
  Screen::SetSize({static_cast<float>(mWidth), static_cast<float>(mHeight)});
}

void GlRenderer::FollowResolutionRequest() {
  // The request count is compared rather than the size, so a request is acted on once. It is noted
  // before the full-screen test, so one overridden by full screen is not taken up later.
  if (Screen::windowedResolutionRequests() == mResolutionRequests) return;
  mResolutionRequests = Screen::windowedResolutionRequests();
  if (Screen::fullScreen()) return;  // a full-screen request came after it
  // The size the renderbuffers take, as the run option's.
  constexpr int kLargest = 8192;
  const Screen::Resolution r = Screen::currentResolution();
  // A request for 10000 x 0 becomes 8192 x 1.
  const int width = std::clamp(r.width, 1, kLargest), height = std::clamp(r.height, 1, kLargest);
  if (width == mWidth && height == mHeight) return;
  mContext->MakeCurrent();
  mContext->Resize(width, height);
  // The context has the last word: the targets follow the size it reports, not the one asked for.
  // If it reports no change yet, PumpEvents compares the sizes again.
  if (mContext->width() != mWidth || mContext->height() != mHeight) ResizeTargets();
}

void GlRenderer::Attach(Engine& engine) {
  // Dropping the earlier observer first keeps a second Attach from drawing twice per step. The
  // observer captures this, which is why the destructor detaches too.
  Detach();
  mEngine = &engine;
  // The screen is this renderer's size again (an engine torn down resets it).
  Screen::SetSize({static_cast<float>(mWidth), static_cast<float>(mHeight)});
  mObserverId = engine.AddEndOfStepObserver([this] {
    FollowResolutionRequest();
    if (!mDrawFilter || mDrawFilter() || CapturesScreen(Graphics::pending())) {
      DrawFrame();
    } else if (!Graphics::pending().empty()) {
      // A frame not drawn still runs the draws into render textures, which later
      // frames show; what would only reach the screen is skipped.
      mContext->MakeCurrent();
      mScene->RunCommands(Graphics::pending(), false, mFramebuffer, mWidth, mHeight, Time::frameCount());
    }
  });
  Drawing::SetActive(true);
}

// A RenderCamera command whose camera has no target texture reads the screen, so it forces a draw
// even when the draw filter says no. Commands without a live camera do not count.
bool GlRenderer::CapturesScreen(const std::vector<Graphics::Command>& commands) {
  for (const Graphics::Command& c : commands)
    if (c.kind == Graphics::CommandKind::RenderCamera && c.camera.Get() && !c.camera.Get()->targetTexture())
      return true;
  return false;
}

void GlRenderer::Detach() {
  if (!mEngine) return;
  // The engine may be gone already; its observers went with it.
  if (Engine::HasCurrent() && &Engine::Current() == mEngine) mEngine->RemoveEndOfStepObserver(mObserverId);
  mEngine = nullptr;
  mObserverId = 0;
  Drawing::SetActive(false);
}

bool GlRenderer::PumpEvents() {
  mContext->MakeCurrent();
  const bool open = mContext->PumpEvents();
  // Window size changes are picked up here, before the next step draws. New storage needs the
  // current context, hence MakeCurrent above.
  if (mContext->width() != mWidth || mContext->height() != mHeight) ResizeTargets();
  return open;
}

void GlRenderer::DrawFrame() {
  Stopwatch watch = Stopwatch::StartNew();
  const int64_t frame = Time::frameCount();
  mContext->MakeCurrent();
  mDrawList.Build(mWidth, mHeight);
  // Drawing by code: into render textures before the frame, captures and camera
  // effects over it after.
  mScene->RunCommands(Graphics::pending(), false, mFramebuffer, mWidth, mHeight, frame);
  // Runs after the render-texture commands, so the scenes and canvases can show what those have
  // just drawn.
  Submit(frame);
  mScene->RunCommands(Graphics::pending(), true, mFramebuffer, mWidth, mHeight, frame);
  FillCaptures();
  // Runs on frames 0, 60, 120 and so on, after the drawing, so this frame's uses have been passed
  // to the caches before they are swept.
  if (frame % kTextureSweepFrames == 0) {
    mTextures->ReleaseUnused(frame);
    mScene->ReleaseUnused(frame);
  }
  mContext->Present(mFramebuffer);
  mHasFrame = true;
  mStats.frame = frame;
  // Time spent on this side only: the GPU may still be working on the frame, though a capture's
  // read-back waits for it.
  mStats.cpuMilliseconds = watch.ElapsedSeconds() * 1000.0;
}

void GlRenderer::Submit(int64_t frame) {
  glBindFramebuffer(GL_FRAMEBUFFER, mFramebuffer);
  glViewport(0, 0, mWidth, mHeight);
  // glClear obeys the scissor, colour mask and stencil mask, so these are opened first; otherwise
  // a leftover clip would keep part of the last frame.
  glDisable(GL_SCISSOR_TEST);
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  glStencilMask(0xFF);
  glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
  glClearStencil(0);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);

  // Bound before the index buffer, whose binding would otherwise be recorded in whichever vertex
  // array was last in use.
  glBindVertexArray(mVertexArray);
  const std::vector<ScreenVertex>& vertices = mDrawList.vertices();
  const std::vector<uint32_t>& indices = mDrawList.indices();
  glBindBuffer(GL_ARRAY_BUFFER, mVertexBuffer);
  GlUpload(GL_ARRAY_BUFFER, mVertexCapacity, vertices.data(), vertices.size() * sizeof(ScreenVertex));
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, mIndexBuffer);
  GlUpload(GL_ELEMENT_ARRAY_BUFFER, mIndexCapacity, indices.data(), indices.size() * sizeof(uint32_t));

  // Each screen camera's canvases right after its scene, the rest on top in list order.
  mCanvasDrawCalls = 0;
  mCanvasTriangles = 0;
  // The list holds bare camera pointers, valid for this frame's drawing only, and decides what the
  // last pass below still has to draw.
  mDrawnCameras.clear();
  mFrame = frame;
  const SceneFrameStats scene = mScene->Draw(
      mFramebuffer, mWidth, mHeight, frame,
      [](const Camera& camera, void* self) {
        // The lambda captures nothing and gets the renderer back through the pointer passed as the
        // last argument. The camera is noted before its batches are drawn, so the final pass
        // leaves them out.
        auto* r = static_cast<GlRenderer*>(self);
        r->mDrawnCameras.push_back(&camera);
        r->DrawCanvasBatches(&camera);
      },
      this);
  DrawCanvasBatches(nullptr);
  // Summed after the last pass, because the canvas counters grow with each DrawCanvasBatches call
  // of the frame.
  mStats.drawCalls = scene.drawCalls + mCanvasDrawCalls;
  mStats.triangles = scene.triangles + mCanvasTriangles;
}

void GlRenderer::DrawCanvasBatches(const Camera* camera) {
  // Splits the batches so that none is drawn twice. If camera A drew and B did not, A's batches go
  // with A's call, and the null call takes those of B and those without a camera.
  auto wanted = [&](const DrawBatch& b) {
    if (camera) return b.camera == camera;
    return !b.camera || std::find(mDrawnCameras.begin(), mDrawnCameras.end(), b.camera) == mDrawnCameras.end();
  };
  // The canvases' masks start from a clear stencil (the scenes' shadows mark it).
  glDisable(GL_SCISSOR_TEST);
  glStencilMask(0xFF);
  glClear(GL_STENCIL_BUFFER_BIT);
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  // Calls come between scene draws, which use GL state of their own, so the state the canvases
  // rely on is set anew each time.
  glUseProgram(mProgram);
  glUniform2f(mScreenSizeLocation, static_cast<float>(mWidth), static_cast<float>(mHeight));
  glBindVertexArray(mVertexArray);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  // Alpha is blended with a source factor of one, so an opaque frame stays opaque: 0.5 over 1.0
  // gives 0.5 + 0.5 = 1.0, where the colour factors would give 0.75.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glEnable(GL_SCISSOR_TEST);
  glEnable(GL_STENCIL_TEST);
  glActiveTexture(GL_TEXTURE0);

  // The last batch whose state is fully set in GL; null makes the next batch set everything.
  // Matching clip, stencil, colour mask and texture are then not set again.
  const DrawBatch* previous = nullptr;
  for (const DrawBatch& b : mDrawList.batches()) {
    if (!wanted(b)) continue;
    if (!previous || !(previous->clip == b.clip)) glScissor(b.clip.x, b.clip.y, b.clip.width, b.clip.height);
    if (!previous || previous->stencilRef != b.stencilRef || previous->stencilOp != b.stencilOp) {
      // A batch touches only pixels whose stencil equals its reference. One with reference 0 and
      // Increment turns 0 into 1 where it draws; one with reference 1 then shows just there, and
      // Decrement with reference 1 brings the pixels back to 0.
      glStencilFunc(GL_EQUAL, b.stencilRef, 0xFF);
      const GLenum pass = b.stencilOp == StencilOp::Increment   ? GL_INCR
                          : b.stencilOp == StencilOp::Decrement ? GL_DECR
                                                                : GL_KEEP;
      glStencilOp(GL_KEEP, GL_KEEP, pass);
      // Mask batches discard transparent texels, since a discarded fragment leaves the stencil
      // unchanged.
      glUniform1i(mMaskPassLocation, b.stencilOp == StencilOp::Keep ? 0 : 1);
    }
    if (!previous || previous->colorWrite != b.colorWrite) {
      const GLboolean write = b.colorWrite ? GL_TRUE : GL_FALSE;
      glColorMask(write, write, write, write);
    }
    if (b.renderTexture) {
      // A camera's picture; nothing until a camera has drawn into it.
      const unsigned picture = mScene->PictureOf(*b.renderTexture);
      if (!picture) {
        // The clip, stencil and colour mask may already be this skipped batch's, so comparing the
        // next batch with the earlier one would miss changes.
        previous = nullptr;
        continue;
      }
      glBindTexture(GL_TEXTURE_2D, picture);
    } else if (!previous || previous->texture != b.texture || previous->renderTexture) {
      glBindTexture(GL_TEXTURE_2D, mTextures->Resolve(b.texture, mFrame));
    }
    // The offset is in bytes into the bound index buffer: a first index of 6 gives 24.
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(b.indexCount), GL_UNSIGNED_INT,
                   reinterpret_cast<void*>(static_cast<uintptr_t>(b.firstIndex) * sizeof(uint32_t)));
    ++mCanvasDrawCalls;
    mCanvasTriangles += static_cast<int>(b.indexCount / 3);
    previous = &b;
  }
  // Reopens the masks and tests, so the next camera's scene is not clipped by the last canvas
  // batch.
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  glDisable(GL_STENCIL_TEST);
  glDisable(GL_SCISSOR_TEST);
}

void GlRenderer::FillCaptures() {
  for (const std::shared_ptr<Texture2D>& capture : ScreenCapture::TakePending()) {
    // glReadPixels writes the screen's width x height x 4 bytes straight into the capture's
    // pixels, so the sizes must match or it would write past a smaller picture.
    if (capture->width() != mWidth || capture->height() != mHeight) {
      Log::Warning("Screen capture of {0} x {1} not filled: the screen is {2} x {3} now", capture->width(),
                   capture->height(), mWidth, mHeight);
      continue;
    }
    std::vector<uint8_t>& pixels = capture->mutablePixels();
    glBindFramebuffer(GL_READ_FRAMEBUFFER, mFramebuffer);
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glReadPixels(0, 0, mWidth, mHeight, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    capture->MarkChanged();
  }
}

// Returns false and leaves the vector alone until a frame is drawn, also after a resize. Rows run
// from the bottom up; 1920 x 1080 gives 8294400 bytes. Four-byte pixels with a pack alignment of 4
// leave no padding between rows.
bool GlRenderer::ReadPixels(std::vector<uint8_t>& rgbaBottomUp) {
  if (!mHasFrame) return false;
  mContext->MakeCurrent();
  rgbaBottomUp.resize(static_cast<size_t>(mWidth) * static_cast<size_t>(mHeight) * 4);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, mFramebuffer);
  glPixelStorei(GL_PACK_ALIGNMENT, 4);
  glReadPixels(0, 0, mWidth, mHeight, GL_RGBA, GL_UNSIGNED_BYTE, rgbaBottomUp.data());
  return true;
}

bool GlRenderer::SaveScreenshot(const std::string& path) {
  std::vector<uint8_t> pixels;
  if (!ReadPixels(pixels)) {
    Log::Warning("Screenshot {0} not written: nothing was drawn yet", path);
    return false;
  }
  const std::string png = Texture2D::EncodePng(mWidth, mHeight, pixels.data());
  if (png.empty()) {
    Log::Warning("Screenshot {0} not written: the frame could not be encoded", path);
    return false;
  }
  // Files writes beside the target and renames, so a reader never sees half a picture.
  return Files::WriteBytes(path, {reinterpret_cast<const uint8_t*>(png.data()), png.size()});
}

}  // namespace render
