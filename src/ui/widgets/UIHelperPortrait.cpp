// The portrait side of UIHelper: portrait framing from the portrait info assets, the
// hero, character and avatar portraits, and scrolling an entry into view.

#include <algorithm>
#include <cctype>
#include <string>

#include <glm/common.hpp>

#include "core/ABM.h"
#include "core/Hook.h"
#include "core/TextFormat.h"
#include "model/GearHelper.h"
#include "model/PawnView.h"
#include "platform/Canvas.h"
#include "platform/GameObject.h"
#include "platform/Graphic.h"
#include "platform/Log.h"
#include "platform/ParticleSystem.h"
#include "platform/RawImage.h"
#include "platform/RectTransform.h"
#include "platform/ScrollRect.h"
#include "platform/Template.h"
#include "platform/TemplateAsset.h"
#include "tables/AvatarTable.h"
#include "tables/MilestoneTable.h"
#include "ui/widgets/UIHelper.h"

namespace {

// Shade pictures sit a little off the portrait.
constexpr glm::vec2 kShadeOffset{0.005f, 0.0032f};

// Set through SetPortraitInfoLoader and read by LoadPortraitInfo; while it is empty, no portrait
// information can be loaded.
HookFor<UIHelper::PortraitInfoLoader> gPortraitLoaderHook{"UIHelper::SetPortraitInfoLoader"};
HookFor<UIHelper::PortraitInfoLoader>& PortraitLoader() { return gPortraitLoaderHook; }

std::shared_ptr<const UIPortraitInfo> LoadPortraitInfo(const std::string& bundle, const std::string& name) {
  return UIHelper::LoadPortraitInfo(bundle, name);
}

// A skin kind above zero is appended to the asset name, so asset "Hero" with skin 3 gives
// "Hero_3"; zero or less keeps the plain name.
std::string PortraitNameOf(const PawnTable::Data& row, int32_t skinKind) {
  return skinKind > 0 ? TextFormat::Format("{0}_{1}", row.mIconBundleAssetName, skinKind) : row.mIconBundleAssetName;
}

// The height of the image's rect together with its children's, in its own space.
float BoundsHeight(const RawImage& image) {
  const RectTransform* rect = image.gameObject().GetComponent<RectTransform>();
  if (!rect) return 0.0f;
  float low = rect->rect().y, high = rect->rect().y + rect->rect().height;
  const GameObject& object = image.gameObject();
  for (int i = 0; i < object.childCount(); ++i) {
    const GameObject* child = object.GetChild(i);
    const RectTransform* c = child ? child->GetComponent<RectTransform>() : nullptr;
    if (!c) continue;
    // The child's rect is relative to its own pivot, so its local position is added first. With an
    // own rect from -50 to 50 and a child at y 60 whose rect runs from -10 to 10, the child spans
    // 50 to 70 and the result is 120. Only direct children count, and their scale is not applied.
    const float y = child->transform().localPosition().y + c->rect().y;
    low = std::min(low, y);
    high = std::max(high, y + c->rect().height);
  }
  return high - low;
}

// An index outside the info's list, negative ones included, frames the whole texture instead of
// failing.
glm::vec4 Framing(const UIPortraitInfo& info, int index) {
  return index >= 0 && static_cast<std::size_t>(index) < info.portraitRect.size()
             ? info.portraitRect[static_cast<std::size_t>(index)]
             : glm::vec4(0.0f, 0.0f, 1.0f, 1.0f);
}

// Binds the portrait (small or whole by its height on screen) and the shade.
std::shared_ptr<const UIPortraitInfo> BindPortrait(const std::string& bundle, const std::string& name, int index,
                                                   RawImage* image, RawImage* shade, float smallLimit,
                                                   bool smallAtLimit) {
  // Without an image the shade is not touched either.
  if (!image) return nullptr;
  // Both pictures are hidden before the load, so a missing info leaves no stale portrait on
  // screen.
  image->SetEnabled(false);
  if (shade) shade->SetEnabled(false);
  const float height = BoundsHeight(*image);
  // Read before SetUvRect below replaces it: the size choice uses the framing the image arrives
  // with.
  const float uvHeight = image->uvRect().w;
  const auto info = LoadPortraitInfo(bundle, name);
  if (!info) return nullptr;
  const glm::vec4 framing = Framing(*info, index);
  image->SetUvRect(framing);
  // The on-screen height of the whole texture; a zero UV height reads as a large one.
  const float ratio = uvHeight > 0.0f ? height / uvHeight : smallLimit + 1.0f;
  // A height of 256 showing half the texture gives a ratio of 512. With a limit of 512 that counts
  // as small when smallAtLimit is set, and the "_Mini" picture is bound; otherwise the whole one
  // is.
  const bool small = smallAtLimit ? ratio <= smallLimit : ratio < smallLimit;
  UIHelper::BindTexture(image, bundle, small ? name + "_Mini" : name);
  if (shade) {
    // The shade keeps the portrait's framing size and moves only its origin: (0.1, 0.2) becomes
    // (0.105, 0.2032). It takes the whole picture even when the portrait takes the small one.
    shade->SetUvRect({framing.x + kShadeOffset.x, framing.y + kShadeOffset.y, framing.z, framing.w});
    UIHelper::BindTexture(shade, bundle, name);
  }
  return info;
}

std::string Lower(std::string text) {
  // The lambda takes unsigned char because std::tolower is undefined for most negative values,
  // which a plain char can hold.
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
  return text;
}

}  // namespace

void UIHelper::SetPortraitInfoLoader(PortraitInfoLoader loader) { PortraitLoader() = std::move(loader); }

// Asks the loader for the asset name with "_Info" added. With no loader set it returns null, which
// callers have to handle, and only the first such call logs the warning.
std::shared_ptr<const UIPortraitInfo> UIHelper::LoadPortraitInfo(const std::string& bundle, const std::string& name) {
  if (!PortraitLoader()) {
    static bool logged = false;
    if (!logged) Log::Warning("UIHelper: no portrait information loader; portraits are not shown");
    logged = true;
    return nullptr;
  }
  return PortraitLoader()(bundle, name + "_Info");
}

// Scales the rect about its middle, then moves it by the distance of the info's centre from 0.5.
// The whole texture (0, 0, 1, 1) with scale 0.5 and centre (0.6, 0.5) becomes (0.35, 0.25, 0.5,
// 0.5). The move itself is not scaled. A null info returns the rect unchanged.
glm::vec4 UIHelper::FitUVRectFromPortraitInfo(const UIPortraitInfo* info, const glm::vec4& rect) {
  if (!info) return rect;
  const float s = info->normalizedScale;
  const glm::vec2 c = info->center;
  const float w = rect.z, h = rect.w;
  // The offsets are summed first, so that a centred info of scale 1 leaves the rect
  // exactly as it was.
  return {rect.x + ((c.x - 0.5f) + (w - w * s) * 0.5f), rect.y + ((c.y - 0.5f) + (h - h * s) * 0.5f), w * s, h * s};
}

glm::vec4 UIHelper::FitUVRectForPawn(const PawnTable::Data& row, const glm::vec4& rect) {
  // The temporary shared_ptr lives until the end of the full expression, so the raw pointer stays
  // valid during the call.
  return FitUVRectFromPortraitInfo(LoadPortraitInfo(row.mIconBundleName, row.mIconBundleAssetName).get(), rect);
}

glm::vec4 UIHelper::FitUVRectForSkin(const GearTable::Data& skinRow, const glm::vec4& rect) {
  // The information is stored under the hero's bundle and name, so the skin's hero has to be found
  // first.
  const auto hero = GearHelper::GetPawnDataForSkin(skinRow.mKind);
  if (!hero) return rect;
  return FitUVRectFromPortraitInfo(LoadPortraitInfo(hero->mIconBundleName, PortraitNameOf(*hero, skinRow.mKind)).get(),
                                   rect);
}

glm::vec4 UIHelper::FitUVRectForHandbookPortrait(const PawnTable::Data& row) {
  const auto info = LoadPortraitInfo(row.mIconBundleName, row.mIconBundleAssetName);
  // The rect to fit comes from the info itself, so without one the whole texture is the fallback.
  if (!info) return {0.0f, 0.0f, 1.0f, 1.0f};
  return FitUVRectFromPortraitInfo(info.get(), info->handbookPortraitRect);
}

std::shared_ptr<const UIPortraitInfo> UIHelper::SetupPortrait(const std::string& bundle, const std::string& name,
                                                              int index, RawImage* image, RawImage* shade) {
  // A ratio of exactly 512 still takes the small picture here.
  return BindPortrait(bundle, name, index, image, shade, 512.0f, true);
}

std::shared_ptr<const UIPortraitInfo> UIHelper::SetupPortrait(const PawnTable::Data& row, int32_t skinKind, int index,
                                                              RawImage* image, Transform* animatedSkinRoot,
                                                              RawImage* shade) {
  const std::string name = PortraitNameOf(row, skinKind);
  // Without a skin, or without a root to hold a model, the flat picture is bound.
  if (skinKind == 0 || !animatedSkinRoot) return SetupPortrait(row.mIconBundleName, name, index, image, shade);
  const auto info = LoadPortraitInfo(row.mIconBundleName, name);
  if (!info) return nullptr;
  if (!info->animatedSkin) return SetupPortrait(row.mIconBundleName, name, index, image, shade);
  // A portraitID of 12 with skin 3 gives the model "Pawn_12_3" in the bundle "skin/pawn_12_3";
  // only the bundle name is lowered. This path does not touch image or shade.
  const std::string model = TextFormat::Format("Pawn_{0}_{1}", info->portraitID, skinKind);
  ABM::Bind("skin/" + Lower(model), model, animatedSkinRoot, info->skinPawnPageLocation);
  return info;
}

std::shared_ptr<const UIPortraitInfo> UIHelper::SetupPortrait(const Wrapper::Pawn& pawn, int index, RawImage* image,
                                                              Transform* animatedSkinRoot, RawImage* shade) {
  const auto& row = pawn.data();
  // A pawn without table data hides both pictures, so a reused slot does not keep the last
  // portrait.
  if (!row) {
    if (image) image->SetEnabled(false);
    if (shade) shade->SetEnabled(false);
    return nullptr;
  }
  const int32_t skinKind = pawn.GetDisplaySkinKind();
  const std::string name = PortraitNameOf(*row, skinKind);
  // Unlike the overload that takes a table row, skin kind 0 goes on to the animated check, so the
  // default look can be a model too, named "Pawn_12" without a suffix.
  if (!animatedSkinRoot) return SetupPortrait(row->mIconBundleName, name, index, image, shade);
  const auto info = LoadPortraitInfo(row->mIconBundleName, name);
  if (!info) return nullptr;
  if (!info->animatedSkin) return SetupPortrait(row->mIconBundleName, name, index, image, shade);
  const std::string model = skinKind > 0 ? TextFormat::Format("Pawn_{0}_{1}", info->portraitID, skinKind)
                                         : TextFormat::Format("Pawn_{0}", info->portraitID);
  ABM::Bind("skin/" + Lower(model), model, animatedSkinRoot, info->skinPawnPageLocation);
  return info;
}

GameObject* UIHelper::PlayOneTimeEffectOnTopOfGraphic(const std::shared_ptr<Asset>& asset, const Graphic* graphic,
                                                      float duration) {
  const auto effect = std::dynamic_pointer_cast<TemplateAsset>(asset);
  if (!effect || !effect->get() || !graphic) return nullptr;
  Canvas* canvas = graphic->canvas();
  if (!canvas) return nullptr;
  Transform& space = canvas->transform();
  // The effect is made under the canvas and not under the graphic, so the graphic's world position
  // is converted to the canvas's local space.
  const glm::vec3 local = space.InverseTransformPoint(graphic->transform().position());
  GameObject* made = Instantiate(*effect->get(), &canvas->gameObject(), false);
  if (!made) return nullptr;
  made->transform().SetLocalPosition(local);
  // One above the canvas's own order, so that the particles draw over it: order 10 gives 11.
  const int order = canvas->sortingOrder() + 1;
  for (ParticleSystem* particles : made->GetComponentsInChildren<ParticleSystem>(true)) particles->sortingOrder = order;
  // Destruction is scheduled at once, so callers must not use the returned pointer after the
  // duration has passed. A negative duration counts as zero.
  Object::Destroy(made, std::max(0.0f, duration));
  return made;
}

std::shared_ptr<const UIPortraitInfo> UIHelper::SetupCharacterPortrait(int32_t milestone, int32_t sex, RawImage* image,
                                                                       RawImage* shade) {
  // The id is narrowed to 16 bits for the table key and has to fit that range. An unknown
  // milestone leaves the image as it was.
  const auto row = MilestoneTable::Get(static_cast<int16_t>(milestone));
  if (!row) return nullptr;
  const bool male = sex == 1;
  // A sex other than 1 takes the female names. The limit is exclusive here, so a ratio of exactly
  // 1024 takes the whole picture.
  return BindPortrait(male ? row->mMalefPortraitBundleName : row->mFemalePortraitBundleName,
                      male ? row->mMalePortraitAssertName : row->mFemalePortraitAssertName, 0, image, shade, 1024.0f,
                      false);
}

void UIHelper::SetupAvatarPortrait(int32_t milestone, int32_t sex, int32_t avatar, RawImage* image) {
  if (avatar < 1) {
    SetupCharacterPortrait(milestone, sex, image, nullptr);
    return;
  }
  const auto row = AvatarTable::Get(avatar);
  const auto hero = row ? PawnTable::Get(row->mReferencePawn) : nullptr;
  // A hero can only come from a row, so this check also covers the use of row below.
  if (!hero) return;
  // Framing 2 is the third entry of the info's list; a shorter list shows the whole texture.
  SetupPortrait(hero->mIconBundleName, PortraitNameOf(*hero, row->mSKinKind), 2, image, nullptr);
}

// Gives the 0 to 1 scroll position that puts the target at the wanted place in the viewport, with
// alignment 0.5 centring it. For a viewport of 100, content of 400, pivot 0 and a target centre at
// 200, lo is 50 and hi is 350: alignment 0.5 gives 150 / 300 = 0.5, and alignment 1 gives 200 /
// 300, about 0.667.
glm::vec2 UIHelper::GetNormalizedCenterPositionOf(const ScrollRect& scroll, const RectTransform& target,
                                                  float alignmentX, float alignmentY) {
  const RectTransform* viewport = scroll.viewport();
  const RectTransform* content = scroll.content();
  if (!viewport || !content) return {0.0f, 0.0f};
  const glm::vec2 v = viewport->rect().size();
  const glm::vec2 c = content->rect().size();
  const glm::vec2 p = content->pivot();
  // The target's centre relative to the content's pivot, through their canvas positions.
  // (canvas offsets scaled back by the content's scale).
  const RectTransform::Placement placement = content->CanvasPlacement();
  // The lower bound keeps content scaled to zero from causing a division by zero.
  const glm::vec2 scale = glm::max(placement.scale, glm::vec2(1e-6f));
  const glm::vec2 b = (target.CanvasRect().center() - placement.pivot) / scale;
  const glm::vec2 o{-c.x * p.x, -c.y * p.y};
  // Measured from the pivot, lo and hi are the content points in the middle of the viewport at the
  // two ends of the scroll range.
  const glm::vec2 lo = v * 0.5f + o;
  const glm::vec2 hi = c + o - v * 0.5f;
  const glm::vec2 alignment{alignmentX, alignmentY};
  glm::vec2 out;
  for (int axis = 0; axis < 2; ++axis) {
    const float span = hi[axis] - lo[axis];
    // Content as large as the viewport has no range to divide by and gets 0. Smaller content makes
    // the span negative; the clamp still holds the result between 0 and 1.
    out[axis] =
        span == 0.0f ? 0.0f : std::clamp(((alignment[axis] - 0.5f) * v[axis] + b[axis] - lo[axis]) / span, 0.0f, 1.0f);
  }
  return out;
}
