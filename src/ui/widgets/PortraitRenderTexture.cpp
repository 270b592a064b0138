/*
 * Shows animated hero portraits in UI images by drawing them all into one shared texture, side by
 * side. AddRender creates the single owner object on first use and gives the image a rig with its
 * own camera, into which the skin model loads later. Adding and releasing only change the list of
 * renders; the next Update rebuilds the texture and deals out slices, layers and positions again.
 * A render counts as in use while its target image resolves, and clearing that target is what
 * retires it.
 */
#include "ui/widgets/PortraitRenderTexture.h"

#include <algorithm>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "core/ABM.h"
#include "core/ExtensionFunctions.h"
#include "core/TextFormat.h"
#include "platform/Animator.h"
#include "platform/Camera.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/Light.h"
#include "platform/Log.h"
#include "platform/RawImage.h"
#include "platform/RenderTexture.h"
#include "platform/Resources.h"
#include "platform/SceneManager.h"
#include "platform/Template.h"
#include "platform/TemplateAsset.h"
#include "platform/TextParse.h"
#include "tables/PawnTable.h"
#include "ui/widgets/UIHelper.h"

namespace {

// The rigs are children of the object placed here, so their local positions count from this point.
constexpr glm::vec3 kInstancePosition{10000.0f, 0.0f, 0.0f};
constexpr const char* kHalfPortraitTrigger = "HalfPortrait";

}  // namespace

// ---- Render

Camera* PortraitRenderTexture::Render::camera() const { return mCamera.Get(); }

RawImage* PortraitRenderTexture::Render::target() const { return mTarget.Get(); }

Camera* PortraitRenderTexture::clearCamera() const { return mClearCamera.Get(); }

bool PortraitRenderTexture::Render::inUse() const { return mTarget.Get() != nullptr; }

// Only detaches the image; the rig stays until Rebuild finds the render unused. A second call
// finds no image and does nothing, so callers need not check first.
void PortraitRenderTexture::Render::Discard() {
  RawImage* image = mTarget.Get();
  mTarget = nullptr;
  // The image may already show something else; only the shared texture is taken away.
  const PortraitRenderTexture* owner = PortraitRenderTexture::instance();
  if (image && owner && owner->renderTexture() && image->renderTexture() == owner->renderTexture())
    image->SetRenderTexture(nullptr);
}

// ---- PortraitRenderTexture

void PortraitRenderTexture::Register() { ComponentRegistry::Register<PortraitRenderTexture>("PortraitRenderTexture"); }

PortraitRenderTexture* PortraitRenderTexture::Create() {
  GameObject* object = GameObject::Create(kObjectName);
  // The object outlives scene changes, and with it the list of renders.
  SceneManager::KeepAcrossScenes(object);
  object->transform().SetPosition(kInstancePosition);
  static_cast<void>(object->AddComponent<Camera>());
  PortraitRenderTexture* self = object->AddComponent<PortraitRenderTexture>();
  mInstance = self;
  return self;
}

void PortraitRenderTexture::Start() {
  Camera* camera = gameObject().GetComponent<Camera>();
  if (!camera) camera = gameObject().AddComponent<Camera>();
  // It draws nothing: it only clears the shared texture to transparent black, below the
  // rigs' cameras.
  camera->SetCullingMask(0);
  camera->SetClearFlags(CameraClearFlags::SolidColor);
  camera->SetBackgroundColor({0.0f, 0.0f, 0.0f, 0.0f});
  camera->SetDepth(-2.0f);
  // The first Rebuild may come before or after this. If before, the texture exists and is taken
  // here; if after, Rebuild finds mClearCamera set and assigns the texture itself.
  camera->SetTargetTexture(mRenderTexture);
  camera->SetEnabled(mRenderTexture != nullptr);
  mClearCamera = camera;
}

std::shared_ptr<PortraitRenderTexture::Render> PortraitRenderTexture::AddRender(int32_t pawnKind, int32_t skinKind,
                                                                                RawImage* image,
                                                                                const std::string& backgroundSprite) {
  // Checked before the owner is created, so a null image has no side effect.
  if (!image) return nullptr;
  PortraitRenderTexture* self = mInstance.Get();
  if (!self) self = Create();
  return self->Add(pawnKind, skinKind, image, backgroundSprite);
}

// Never creates the owner. The image loses the shared texture at once, while the rig is destroyed
// in the next Update.
void PortraitRenderTexture::Release(RawImage* image) {
  PortraitRenderTexture* self = mInstance.Get();
  if (!self || !image) return;
  for (const auto& render : self->mRenders)
    if (render->mTarget.Get() == image) render->Discard();
}

std::shared_ptr<PortraitRenderTexture::Render> PortraitRenderTexture::Add(int32_t pawnKind, int32_t skinKind,
                                                                          RawImage* image,
                                                                          const std::string& background) {
  // One image shows one render at a time.
  for (const auto& render : mRenders)
    if (render->mTarget.Get() == image) render->Discard();
  // Counted after the image's former render was discarded, so an image can change its hero even at
  // the limit. Discarded renders stay in the list until the next Rebuild, hence the count of those
  // in use and not the list's size.
  const auto inUse = std::count_if(mRenders.begin(), mRenders.end(), [](const auto& r) { return r->inUse(); });
  if (inUse >= kMaxRenders) {
    // Static, so the warning is written once per run, however many requests are refused.
    static bool logged = false;
    if (!logged)
      Log::Warning("PortraitRenderTexture: {0} animated portraits are already shown; hero {1} skin {2} is not animated",
                   kMaxRenders, pawnKind, skinKind);
    logged = true;
    return nullptr;
  }
  auto render = std::make_shared<Render>();
  render->mPawnKind = pawnKind;
  render->mSkinKind = skinKind;
  render->mTarget = image;
  render->mBackground = background;
  // A render whose rig does not load is still kept and takes a slice, which holds just the
  // transparent clear colour.
  SetUpRig(*render);
  image->SetEnabled(false);
  image->SetEnabled(true);
  mRenders.push_back(render);
  // Deferred to Update, so several portraits added in one frame cost one rebuild.
  mRenderTextureNeedUpdate = true;
  return render;
}

void PortraitRenderTexture::SetUpRig(Render& render) {
  const std::shared_ptr<const Template> source = Resources::Load(kRigTemplate);
  GameObject* rig = source ? Instantiate(source, &gameObject()) : nullptr;
  if (!rig) {
    Log::Warning("PortraitRenderTexture: the rig {0} does not load; hero {1} skin {2} shows nothing", kRigTemplate,
                 render.mPawnKind, render.mSkinKind);
    return;
  }
  render.mRig = rig;
  render.mCamera = rig->GetComponent<Camera>();
  // Set before the table lookups, so a hero without a row or portrait info still shows the
  // background.
  if (GameObject* background = rig->Find("Canvas/Background"))
    if (Image* image = background->GetComponent<Image>()) image->SetSprite(render.mBackground);

  const auto row = PawnTable::Get(render.mPawnKind);
  if (!row) return;
  const auto info = UIHelper::LoadPortraitInfo(
      row->mIconBundleName, TextFormat::Format("{0}_{1}", row->mIconBundleAssetName, render.mSkinKind));
  if (!info) return;
  // Portrait 12 with skin 3 gives the model "Pawn_12_3", looked up in the bundle "skin/pawn_12_3".
  const std::string model = TextFormat::Format("Pawn_{0}_{1}", info->portraitID, render.mSkinKind);
  const glm::vec3 location = info->skinHalfPortraitLocation;
  // The model can arrive after the rig was destroyed. The callback therefore holds a reference it
  // resolves again, and not the render or a bare pointer; the location is copied because info ends
  // with this function.
  Ref<GameObject> rigRef(rig);
  ABM::RequestFinishCallback callback;
  callback.mOwner = rig;
  callback.mFunction = [rigRef, location](const std::shared_ptr<Asset>& asset) {
    GameObject* owner = rigRef.Get();
    const auto source = std::dynamic_pointer_cast<TemplateAsset>(asset);
    if (!owner || !source || !source->get()) return;
    GameObject* made = Instantiate(*source->get(), owner, false);
    if (!made) return;
    // Rebuild may already have dealt out the layers; the late model takes the rig's current one,
    // as the rig's camera draws no other.
    ExtensionFunctions::SetLayer(made, owner->layer());
    made->transform().SetLocalPosition(location);
    // A model whose animator lacks the trigger keeps its default state.
    if (Animator* animator = made->GetComponent<Animator>(); animator && animator->HasParameter(kHalfPortraitTrigger))
      animator->SetTrigger(kHalfPortraitTrigger);
  };
  if (!ABM::Prepare<TemplateAsset>("skin/" + TextParse::AsciiLower(model), model, std::move(callback)))
    Log::Warning("PortraitRenderTexture: no bundle holds the skin model {0}", model);
}

void PortraitRenderTexture::Update() {
  if (mRenderTextureNeedUpdate) {
    mRenderTextureNeedUpdate = false;
    Rebuild();
    return;
  }
  // Catches renders retired by Release or Discard and those whose image no longer resolves, none
  // of which sets the update flag.
  if (std::any_of(mRenders.begin(), mRenders.end(), [](const auto& r) { return !r->inUse(); })) Rebuild();
}

void PortraitRenderTexture::GiveBackTexture() {
  if (!mRenderTexture) return;
  // The clear camera lets go first, so it does not go on clearing a temporary texture that may be
  // handed out again.
  if (Camera* camera = mClearCamera.Get()) {
    camera->SetTargetTexture(nullptr);
    camera->SetEnabled(false);
  }
  RenderTexture::ReleaseTemporary(std::move(mRenderTexture));
  // Set explicitly, because other code tests this pointer to learn whether a texture is held.
  mRenderTexture = nullptr;
}

void PortraitRenderTexture::Rebuild() {
  std::vector<std::shared_ptr<Render>> kept;
  for (auto& render : mRenders) {
    if (render->inUse()) {
      kept.push_back(std::move(render));
    } else {
      render->Discard();
      // Rigs of retired renders go before the texture is given back, so their cameras do not keep
      // drawing into it.
      if (GameObject* rig = render->mRig.Get()) Object::DestroyImmediate(rig);
    }
  }
  mRenders = std::move(kept);
  GiveBackTexture();

  const int n = static_cast<int>(mRenders.size());
  // With nothing to show, no texture is held and the clear camera stays off.
  if (n == 0) return;
  mRenderTexture = RenderTexture::GetTemporary(n * textureWidthPerPawn, textureHeightPerPawn, kTextureDepth);
  if (Camera* camera = mClearCamera.Get()) {
    camera->SetTargetTexture(mRenderTexture);
    camera->SetEnabled(true);
  }
  for (int i = 0; i < n; ++i) {
    Render& render = *mRenders[static_cast<std::size_t>(i)];
    // With three renders each slice is a third wide, starting at 0, 1/3 and 2/3. The image's UV
    // rectangle and the camera's viewport use the same slice, so each image shows what its own
    // camera drew.
    const float width = 1.0f / static_cast<float>(n);
    const glm::vec4 slice{static_cast<float>(i) * width, 0.0f, width, 1.0f};
    // Follows the position in the list, so a rig's layer can change when an earlier render goes.
    // The highest one must stay below 31 for the shift into an int mask, and the layers used must
    // not hold other objects, which the cameras would draw too.
    const int layer = startLayer + i;
    if (RawImage* image = render.mTarget.Get()) {
      image->SetRenderTexture(mRenderTexture);
      image->SetUvRect(slice);
    }
    if (Camera* camera = render.mCamera.Get()) {
      // The camera sits on the rig's root, so this moves the whole rig, model included, and keeps
      // neighbours apart.
      camera->transform().SetLocalPosition({static_cast<float>(i) * spacing, 0.0f, 0.0f});
      camera->SetTargetTexture(mRenderTexture);
      camera->SetRect(slice);
      camera->SetCullingMask(1 << layer);
    }
    if (GameObject* rig = render.mRig.Get()) {
      ExtensionFunctions::SetLayer(rig, layer);
      // The rig's own lights light its slice only.
      for (Light* light : rig->GetComponentsInChildren<Light>(true)) light->SetCullingMask(1 << layer);
    }
  }
}

void PortraitRenderTexture::OnDestroy() {
  // Done while the texture is still held: Discard takes it off an image only after comparing it
  // with the owner's, which GiveBackTexture clears.
  for (const auto& render : mRenders) render->Discard();
  mRenders.clear();
  GiveBackTexture();
}
