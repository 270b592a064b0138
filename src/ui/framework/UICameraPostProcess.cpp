/*
 * Serves screen captures on request and draws a distortion where the screen is touched.
 * CaptureCurrentScreenshot queues a texture, which FillCaptures renders during the next
 * OnRenderImage. For touches, Update records particles and writes their quads; OnRenderImage draws
 * them into an offset buffer, combines that with the previous frame's buffer and applies the
 * result to the picture. Start has to have built the mesh, materials and buffers first, which
 * mStarted records.
 */
#include "ui/framework/UICameraPostProcess.h"

#include <algorithm>
#include <cmath>

#include "platform/Camera.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/Graphics.h"
#include "platform/ImageEffectHelper.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/Material.h"
#include "platform/Mesh.h"
#include "platform/RawImage.h"
#include "platform/RenderTexture.h"
#include "platform/Screen.h"
#include "platform/Sprite.h"
#include "platform/Texture2D.h"
#include "platform/Time.h"
#include "ui/framework/UIBokehBackground.h"

namespace {

// Neutral offset: the distortion buffers hold offsets around one half.
constexpr glm::vec4 kNeutral{0.5f, 0.5f, 0.0f, 0.0f};
constexpr int kComposePass = 0;
constexpr int kFeedbackPass = 2;
// Belongs to the particle material, while the two passes above belong to the compose material.
constexpr int kParticlePass = 0;

// In the default rounding mode ties go to the even number: 960.5 becomes 960, 961.5 becomes 962.
int RoundHalfEven(float v) { return static_cast<int>(std::nearbyint(v)); }

// Sizes are raised to at least 1, so a camera without pixels still gets valid buffers.
std::shared_ptr<RenderTexture> MakeBuffer(int w, int h, const char* name) {
  auto texture = std::make_shared<RenderTexture>(std::max(w, 1), std::max(h, 1), 0);
  texture->SetName(name);
  texture->SetFilterMode(RenderTexture::FilterMode::Bilinear);
  texture->SetWrapMode(RenderTexture::WrapMode::Clamp);
  return texture;
}

// A copy of a registered picture for a material, or null when it is missing (logged
// when asked).
std::shared_ptr<Texture2D> PictureFor(const char* path, bool logMissing) {
  const Texture2D* found = logMissing ? SpriteAtlas::FindTextureOrLogMissing(path) : SpriteAtlas::FindTexture(path);
  return found ? std::make_shared<Texture2D>(*found) : nullptr;
}

}  // namespace

void UICameraPostProcess::Register() {
  (void)ComponentRegistry::Register<UICameraPostProcess>("UICameraPostProcess")
      .Property("hasTouchEffect", &UICameraPostProcess::hasTouchEffect);
}

// Returns an unfilled texture, or null without a main camera. The queue holds it weakly: the
// caller has to keep it, or the request lapses.
std::shared_ptr<RenderTexture> UICameraPostProcess::CaptureCurrentScreenshot(float scale) {
  Camera* camera = Camera::main();
  if (!camera) return nullptr;
  const int w = RoundHalfEven(camera->pixelWidth() * scale);
  const int h = RoundHalfEven(camera->pixelHeight() * scale);
  auto texture = std::make_shared<RenderTexture>(w, h, 0);
  texture->SetName("UI Screen Capture");
  mScreencapTasks.push_back(texture);
  return texture;
}

// Speaks for the whole queue, not one texture: a later request makes it false again until the next
// fill. Also true when nothing was requested.
bool UICameraPostProcess::ScreenshotReady() { return mScreencapTasks.empty(); }

void UICameraPostProcess::ClearCaptures() { mScreencapTasks.clear(); }

void UICameraPostProcess::Start() {
  Camera* camera = gameObject().GetComponent<Camera>();
  const float pixelWidth = camera ? camera->pixelWidth() : Screen::width();
  const float pixelHeight = camera ? camera->pixelHeight() : Screen::height();
  // A size of 0 gives factor 0 instead of a division by zero, which places touches at the middle.
  mInvertCameraWidth = pixelWidth > 0.0f ? 1.0f / pixelWidth : 0.0f;
  mInvertCameraHeight = pixelHeight > 0.0f ? 1.0f / pixelHeight : 0.0f;

  // Twelve quads; their corners are rewritten every frame, the rest stays.
  std::vector<glm::vec2> uv, uv2;
  std::vector<uint32_t> triangles;
  for (uint32_t k = 0; k < maxTouchParticles; ++k) {
    uv.insert(uv.end(), {{0.0f, 0.0f}, {0.0f, 1.0f}, {1.0f, 1.0f}, {1.0f, 0.0f}});
    // The corners lie at distance 1 from the quad's middle, as 0.707 squared twice is about 1.
    uv2.insert(uv2.end(), {{-0.707f, -0.707f}, {-0.707f, 0.707f}, {0.707f, 0.707f}, {0.707f, -0.707f}});
    const uint32_t b = 4 * k;
    // Two triangles sharing the diagonal from b to b + 2; the second quad gives 4, 6, 5 and 4, 7,
    // 6.
    triangles.insert(triangles.end(), {b, b + 2, b + 1, b, b + 3, b + 2});
  }
  mTouchMeshVerts.assign(4 * maxTouchParticles, glm::vec3(0.0f));
  mTouchMesh = std::make_shared<Mesh>("UI Touch Mesh");
  mTouchMesh->SetVertices(mTouchMeshVerts);
  mTouchMesh->SetUv(std::move(uv));
  mTouchMesh->SetUv2(std::move(uv2));
  mTouchMesh->SetTriangles(std::move(triangles));
  mTouchMesh->MarkDynamic();

  mComposeMaterial = std::make_shared<Material>("UI Post Process Compose", "TV/UI/Post Process Compose");
  mTouchDistortionParticleMaterial =
      std::make_shared<Material>("UI Touch Distortion Particle", "TV/UI/Touch Distortion Particle");
  const int w = static_cast<int>(pixelWidth), h = static_cast<int>(pixelHeight);
  mPreComposeTexture[0] = MakeBuffer(w, h, "UI Pre Compose");
  mPreComposeTexture[1] = MakeBuffer(w, h, "UI Pre Compose");
  mParticleTexture = MakeBuffer(w, h, "UI Particle Tex");
  FindTouchPictures(false);

  const float side = Screen::height() * touchParticleSizeRatio;
  // Clip space is 2 wide, so side / width is half the quad's extent: 100 pixels of 1000 give 0.1,
  // and the quad spans 0.2 of 2.
  mTouchMeshHalfWidth = pixelWidth > 0.0f ? side / pixelWidth : 0.0f;
  mTouchMeshHalfHeight = pixelHeight > 0.0f ? side / pixelHeight : 0.0f;
  mTouchParticles.fill(TouchParticle{});
  mStarted = true;
}

// The touch pictures come with the art, which a scene's screen may open in its own
// start: looked for then and again at the end of the first frame, logged if still missing.
void UICameraPostProcess::FindTouchPictures(bool logMissing) {
  // Fills only an empty slot, so the second call leaves a picture found earlier in place.
  if (!mTouchDistortionParticleMaterial->GetTexture("_MainTex"))
    mTouchDistortionParticleMaterial->SetTexture("_MainTex", PictureFor("Images/TouchDistortion", logMissing));
  if (!mTouchDistortionParticleMaterial->GetTexture("_LightTex"))
    mTouchDistortionParticleMaterial->SetTexture("_LightTex", PictureFor("Images/TouchLight", logMissing));
}

void UICameraPostProcess::AddTouch(glm::vec2 screenPosition) {
  // Slot 0 is overwritten, then the sort moves the new touch towards the end: creation times 9, 3,
  // 5 become 3, 5, 9. The array never grows; touches beyond its size replace earlier ones.
  mTouchParticles[0] = {Time::unscaledTime(), screenPosition, 1.0f, 1.0f, 0.0f, true};
  // The slot created longest ago goes first, so the next touch replaces it.
  for (int i = 1; i < maxTouchParticles; ++i)
    for (int j = 0; j < i; ++j)
      if (mTouchParticles[i].mCreationTime < mTouchParticles[j].mCreationTime)
        std::swap(mTouchParticles[i], mTouchParticles[j]);
}

void UICameraPostProcess::WriteTouchVertices() {
  const float sw = Screen::width(), sh = Screen::height();
  for (int k = 0; k < maxTouchParticles; ++k) {
    const TouchParticle& p = mTouchParticles[k];
    glm::vec3* v = &mTouchMeshVerts[4 * static_cast<size_t>(k)];
    if (!p.mActive) {
      // Four equal corners cover no area, so an unused quad draws nothing while the vertex count
      // stays fixed.
      v[0] = v[1] = v[2] = v[3] = glm::vec3(0.0f);
      continue;
    }
    // Maps pixels to clip space, with 0 at the screen's middle: x = 750 on a screen and camera
    // 1000 wide gives 0.5.
    const float x = mInvertCameraWidth * (p.mScreenLocation.x - sw / 2.0f) * 2.0f;
    // The subtraction is reversed because screen positions count downward and clip space upward: y
    // = 0 lands at the top.
    const float y = mInvertCameraHeight * (sh / 2.0f - p.mScreenLocation.y) * 2.0f;
    const float hw = mTouchMeshHalfWidth * p.mScale, hh = mTouchMeshHalfHeight * p.mScale;
    const float i = p.mIntensity;
    // z carries the touch's intensity to the shader, not a depth.
    v[0] = {x - hw, y - hh, i};
    v[1] = {x - hw, y + hh, i};
    v[2] = {x + hw, y + hh, i};
    v[3] = {x + hw, y - hh, i};
  }
  mTouchMesh->SetVertices(mTouchMeshVerts);
}

void UICameraPostProcess::Update() {
  if (!hasTouchEffect || !mStarted) return;
  const int touches = Input::touchCount();
  for (int t = 0; t < touches; ++t) AddTouch(Input::GetTouch(t).position);
  // The mouse counts only without touches, so a press reported both ways is not added twice.
  if (touches == 0 && Input::GetMouseButton(0)) AddTouch(Input::mousePosition());
  // Runs even without touches, to collapse the quads drawn last frame.
  WriteTouchVertices();
}

void UICameraPostProcess::FillCaptures() {
  if (mScreencapTasks.empty()) return;
  Camera* camera = gameObject().GetComponent<Camera>();
  std::vector<Ref<RawImage>> hidden;
  // Hides the backgrounds' pictures so that a capture does not contain an earlier blur. Only
  // enabled ones are noted, so one that was already off is not switched on afterwards.
  for (const Ref<UIBokehBackground>& ref : UIBokehBackground::list())
    if (UIBokehBackground* b = ref.Get())
      if (RawImage* image = b->image(); image && image->enabled()) {
        image->SetEnabled(false);
        hidden.emplace_back(image);
      }
  // Requests whose texture has been dropped by its owner are skipped.
  for (const std::weak_ptr<RenderTexture>& task : mScreencapTasks)
    if (std::shared_ptr<RenderTexture> texture = task.lock(); texture && camera)
      Graphics::RenderCamera(*camera, texture);
  for (const Ref<RawImage>& ref : hidden)
    if (RawImage* image = ref.Get()) image->SetEnabled(true);
  // Empties the queue even if a request could not be rendered, so ScreenshotReady turns true and
  // nobody waits for good.
  mScreencapTasks.clear();
}

void UICameraPostProcess::OnRenderImage(const std::shared_ptr<RenderTexture>& source,
                                        const std::shared_ptr<RenderTexture>& destination) {
  // Stands before the touch check because backgrounds need their captures even when the effect is
  // off.
  FillCaptures();
  // Without the touch effect nothing is drawn: the picture passes unchanged.
  if (!hasTouchEffect || !mStarted) return;
  if (mFirstFrame) {
    FindTouchPictures(true);
    // The feedback pass reads this buffer as the previous frame, which does not exist yet; neutral
    // offsets keep undefined contents out.
    Graphics::SetRenderTarget(mPreComposeTexture[1 - mPingpongIndex]);
    Graphics::Clear(kNeutral);
    mFirstFrame = false;
  }
  // Cleared each frame, so it holds the current touches alone; lasting traces can come only from
  // the feedback buffers.
  Graphics::SetRenderTarget(mParticleTexture);
  Graphics::Clear(kNeutral);
  Graphics::DrawMeshNow(*mTouchMesh, glm::mat4(1.0f), *mTouchDistortionParticleMaterial, kParticlePass);

  // Writes one buffer while reading the other, since a texture cannot be reliably read while it is
  // the target.
  Graphics::SetRenderTarget(mPreComposeTexture[mPingpongIndex]);
  mComposeMaterial->SetRenderTexture("_BlendTex", mPreComposeTexture[1 - mPingpongIndex]);
  ImageEffectHelper::DrawFullscreenQuad(mParticleTexture, *mComposeMaterial, kFeedbackPass);

  mComposeMaterial->SetRenderTexture("_PreComposeTex", mPreComposeTexture[mPingpongIndex]);
  // Needs the buffer just written, so it follows the feedback pass.
  ImageEffectHelper::Blit(source, destination, *mComposeMaterial, kComposePass);

  // This frame's result becomes the next one's history: index 0 writes buffer 0 and reads 1, then
  // index 1 does the reverse.
  mPingpongIndex = 1 - mPingpongIndex;
  // A particle is drawn for one frame; a finger held down is added anew by each Update.
  for (TouchParticle& p : mTouchParticles) p.mActive = false;
}

void UICameraPostProcess::OnDestroy() {
  mTouchMesh.reset();
  mComposeMaterial.reset();
  mTouchDistortionParticleMaterial.reset();
  for (auto* texture : {&mPreComposeTexture[0], &mPreComposeTexture[1], &mParticleTexture})
    if (*texture) {
      (*texture)->Release();
      // Dropping the pointer after the release leaves nothing for a second pass to release again.
      texture->reset();
    }
}
