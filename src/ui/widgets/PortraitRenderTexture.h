#pragma once
// PortraitRenderTexture: shows animated hero skins inside ordinary raw images. Each shown
// skin gets an off-screen rig (the template "Prefabs/Castle/SkinRenderRig": a camera on its
// root and a world-space canvas "Canvas/Background") holding the skin's model; all rigs
// render side by side into one shared render texture, slice i of n being 184 x 284 pixels
// at (i / n, 0, 1 / n, 1), and each target image shows its slice. Rig i stands at
// x = i * 800 under the object "_PortraitRenders" (kept across scene loads, at world
// (10000, 0, 0)) and it and its camera use render layer 13 + i, so at most 19 renders
// exist at once: a render asked for beyond that is refused (AddRender returns null, logged
// once) and the caller shows a still picture instead.
//
// The texture is rebuilt in the frame after a render is added, and in any frame after one
// is given up (Release, Discard, or its image destroyed): renders not in use are dropped
// with their rigs, and the texture is taken again from the pool of temporary textures
// at the new width. Main thread only.
//
// The skin's model is the template "Pawn_{portraitID}_{skin}" of the bundle
// "skin/pawn_{portraitID}_{skin}", named by the portrait info "{icon}_{skin}_Info" of the
// hero row's icon bundle; it is placed at the info's skinHalfPortraitLocation and its
// animator's "HalfPortrait" trigger is set when it has one. Without the info the rig
// stays empty.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/Ref.h"

class Camera;
class GameObject;
class RawImage;
class RenderTexture;

class PortraitRenderTexture : public Component {
 public:
  static constexpr int textureWidthPerPawn = 184;
  static constexpr int textureHeightPerPawn = 284;
  static constexpr int startLayer = 13;
  static constexpr float spacing = 800.0f;
  // Layers 13 to 31, one per render.
  static constexpr int kMaxRenders = 32 - startLayer;
  // The depth buffer of the shared texture, so that a model hides its own far side.
  static constexpr int kTextureDepth = 16;
  static constexpr const char* kRigTemplate = "Prefabs/Castle/SkinRenderRig";
  static constexpr const char* kObjectName = "_PortraitRenders";

  class Render {
   public:
    Camera* camera() const;
    GameObject* rig() const { return mRig.Get(); }
    int32_t pawnKind() const { return mPawnKind; }
    int32_t skinKind() const { return mSkinKind; }
    RawImage* target() const;
    const std::string& background() const { return mBackground; }
    // Set and still alive.
    bool inUse() const;
    // Gives the render up: its image stops showing the shared texture, and the next frame
    // drops the render.
    void Discard();

   private:
    friend class PortraitRenderTexture;
    Ref<GameObject> mRig;
    Ref<Camera> mCamera;
    int32_t mPawnKind = 0;
    int32_t mSkinKind = 0;
    Ref<RawImage> mTarget;
    std::string mBackground;
  };

  // Adds a render of the hero's skin into the image (replacing any render the image
  // already shows), creating the instance on first use. Null for a null image, or when
  // kMaxRenders renders are already in use.
  static std::shared_ptr<Render> AddRender(int32_t pawnKind, int32_t skinKind, RawImage* image,
                                           const std::string& backgroundSprite);
  // Gives up every render that targets the image; nothing before the instance exists.
  static void Release(RawImage* image);
  // The instance; null before the first AddRender.
  static PortraitRenderTexture* instance() { return mInstance.Get(); }

  const std::vector<std::shared_ptr<Render>>& renders() const { return mRenders; }
  // The shared texture; null while no render is in use.
  const std::shared_ptr<RenderTexture>& renderTexture() const { return mRenderTexture; }
  Camera* clearCamera() const;

  static void Register();

 protected:
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  static PortraitRenderTexture* Create();
  std::shared_ptr<Render> Add(int32_t pawnKind, int32_t skinKind, RawImage* image, const std::string& background);
  void SetUpRig(Render& render);
  void Rebuild();
  void GiveBackTexture();

  static inline Ref<PortraitRenderTexture> mInstance;
  std::vector<std::shared_ptr<Render>> mRenders;
  std::shared_ptr<RenderTexture> mRenderTexture;
  bool mRenderTextureNeedUpdate = false;
  Ref<Camera> mClearCamera;
};
