/*
 * Binds hero, character and avatar pictures into raw images, rebuilds star grids and sizes layouts
 * to their content. The still pictures all end in BindTexture, which sets the texture path and
 * enables the image. Hero pictures hide the image first, so a missing row leaves it hidden,
 * whereas character and avatar icons leave it as it was. A half portrait may go to
 * PortraitRenderTexture instead, and star grids are compared with the wanted stars before anything
 * is rebuilt.
 */
#include "ui/widgets/UIHelper.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "core/TextFormat.h"
#include "model/PawnView.h"
#include "platform/GameObject.h"
#include "platform/GridLayoutGroup.h"
#include "platform/Image.h"
#include "platform/RawImage.h"
#include "platform/RectTransform.h"
#include "platform/Template.h"
#include "tables/AvatarTable.h"
#include "tables/MilestoneTable.h"
#include "ui/widgets/PortraitRenderTexture.h"
#include "ui/widgets/UIRuntimeSpriteHolder.h"

void UIHelper::BindTexture(RawImage* image, const std::string& bundle, const std::string& asset) {
  if (!image) return;
  // Composed in a kept buffer (main thread only): list entries refilled while scrolling
  // do not allocate for their portraits.
  static thread_local std::string path;
  path.assign(bundle).append("/").append(asset);
  image->SetTexture(path);
  image->SetEnabled(true);
}

namespace {

// A kind of 0 or below is the base look and adds no number: asset "Hero" gives "Hero", and with
// kind 12 "Hero_12". Callers append "_Icon" or "_Half".
std::string PortraitName(const PawnTable::Data& row, int32_t skinKind) {
  return skinKind > 0 ? TextFormat::Format("{0}_{1}", row.mIconBundleAssetName, skinKind) : row.mIconBundleAssetName;
}

}  // namespace

void UIHelper::SetupIcon(const Wrapper::Pawn& pawn, RawImage* image) {
  if (!image) return;
  // Hidden before the row is checked, so that a reused image does not keep showing the previous
  // hero.
  image->SetEnabled(false);
  const auto& row = pawn.data();
  if (!row) return;
  BindTexture(image, row->mIconBundleName, PortraitName(*row, pawn.GetDisplaySkinKind()) + "_Icon");
}

void UIHelper::SetupIcon(const PawnTable::Data& row, RawImage* image) {
  if (!image) return;
  image->SetEnabled(false);
  BindTexture(image, row.mIconBundleName, row.mIconBundleAssetName + "_Icon");
}

void UIHelper::SetupHalfPortrait(const Wrapper::Pawn& pawn, RawImage* image, Image* background) {
  if (!image) return;
  image->SetEnabled(false);
  const auto& row = pawn.data();
  if (!row) return;
  SetupHalfPortrait(*row, pawn.GetDisplaySkinKind(), image, background);
}

void UIHelper::SetupHalfPortrait(const PawnTable::Data& row, int32_t skinKind, RawImage* image, Image* background) {
  if (!image) return;
  image->SetEnabled(false);
  const std::string name = PortraitName(row, skinKind < 1 ? 0 : skinKind);
  if (skinKind >= 1) {
    const auto info = LoadPortraitInfo(row.mIconBundleName, name);
    // The order matters: a render is requested only once the info says the skin is animated, and a
    // refused request falls through to the still picture.
    if (info && info->animatedSkin &&
        PortraitRenderTexture::AddRender(row.mKind, skinKind, image, background ? background->sprite() : std::string()))
      return;
  }
  // A still picture: with no animated skin, or when no more animated portraits fit.
  PortraitRenderTexture::Release(image);
  // An image that showed a render before may still be framed on its slice of the shared texture,
  // so the whole texture is selected again.
  image->SetUvRect({0.0f, 0.0f, 1.0f, 1.0f});
  BindTexture(image, row.mIconBundleName, name + "_Half");
}

void UIHelper::SetupCharacterIcon(int32_t milestone, int32_t sex, RawImage* image) {
  if (!image) return;
  const auto row = MilestoneTable::Get(static_cast<int16_t>(milestone));
  if (!row) return;
  BindTexture(image, "icons/character", sex == 1 ? row->mMaleIconAssetName : row->mFemaleIconAssetName);
}

void UIHelper::SetupAvatarIcon(int32_t milestone, int32_t sex, int32_t avatar, RawImage* image) {
  if (avatar < 1) return SetupCharacterIcon(milestone, sex, image);
  if (!image) return;
  // A missing avatar row does not fall back to the character icon; the image keeps its state.
  if (const auto row = AvatarTable::Get(avatar)) BindTexture(image, "icons/avatar", row->mAssetName);
}

void UIHelper::SetupStarGrid(const Wrapper::Pawn& pawn, GameObject* grid) { SetupStarGrid(pawn.rarity(), 5, grid); }

namespace {

// Whether the object is an active copy of the template (named after it, "(Clone)" added).
bool IsStarCloneOf(const GameObject& object, const GameObject* source) {
  // A hidden copy never counts as a match, so it forces a rebuild.
  if (!source || !object.activeSelf()) return false;
  const std::string_view name = object.name(), base = source->name(), suffix = "(Clone)";
  return name.size() == base.size() + suffix.size() && name.starts_with(base) && name.ends_with(suffix);
}

// Whether the grid already holds the stars wanted: filled copies of source, then copies
// of empty up to maximum (when there is an empty template), and nothing else.
bool StarsMatch(const GameObject& grid, const GameObject* normal, const GameObject* over, const GameObject* empty,
                const GameObject* source, int32_t filled, int32_t maximum) {
  // Counts the children that are not templates, in order. With 3 filled of 5 and an empty
  // template, children 0 to 2 must be copies of source and 3 to 4 copies of empty; a sixth has no
  // wanted template and fails the match.
  int32_t k = 0;
  for (int i = 0; i < grid.childCount(); ++i) {
    const GameObject* child = grid.GetChild(i);
    if (!child || child == normal || child == over || child == empty) continue;
    if (!child->IsAlive()) return false;
    const GameObject* wanted = k < filled ? source : (empty && k < maximum ? empty : nullptr);
    if (!IsStarCloneOf(*child, wanted)) return false;
    ++k;
  }
  return k == (empty ? std::max(filled, maximum) : filled) && (source || filled == 0);
}

}  // namespace

void UIHelper::SetupStarGrid(int32_t stars, int32_t maximum, GameObject* grid) {
  if (!grid) return;
  GameObject* normal = grid->Find("Template_0");
  GameObject* over = grid->Find("Template_1");
  GameObject* empty = grid->Find("TemplateEmpty");
  if (normal) normal->SetActive(false);
  if (over) over->SetActive(false);

  // Stars above the maximum switch to the second template and show just the excess. 7 of 5 gives 2
  // copies of "Template_1" and 3 empty ones; 12 of 5 is clamped to 5 copies.
  const bool overMaximum = stars > maximum;
  // At most one row of stars, whatever count a record carries.
  const int32_t n = std::clamp(overMaximum ? stars - maximum : stars, 0, std::max(0, maximum));
  GameObject* source = overMaximum ? over : normal;
  if (StarsMatch(*grid, normal, over, empty, source, n, maximum)) {
    if (empty) empty->SetActive(false);
    return;  // the same stars again (a list refilling its entries): nothing to rebuild
  }
  // Gathered before any is destroyed, so the walk by index does not depend on when Destroy takes a
  // child out of the grid.
  std::vector<GameObject*> old;
  for (int i = 0; i < grid->childCount(); ++i) {
    GameObject* child = grid->GetChild(i);
    if (child != normal && child != over && child != empty) old.push_back(child);
  }
  for (GameObject* child : old) Object::Destroy(child);

  // The filled templates were switched off above, so each copy has to be switched on. If the
  // template is missing, no filled stars appear, but the empty ones still start at n.
  if (source)
    for (int32_t i = 0; i < n; ++i) Instantiate(*source, grid)->SetActive(true);
  if (empty) {
    for (int32_t i = n; i < maximum; ++i) Instantiate(*empty, grid)->SetActive(true);
    empty->SetActive(false);
  }
}

void UIHelper::FitGridHeight(GameObject* layout, int count) {
  auto* grid = layout ? layout->GetComponent<GridLayoutGroup>() : nullptr;
  auto* rect = layout ? layout->GetComponent<RectTransform>() : nullptr;
  if (!grid || !rect) return;
  const glm::vec4 padding = grid->padding();
  const glm::vec2 inner{rect->rect().width - padding.x - padding.y, 0.0f};
  // Seven cells in three columns make 3 rows; with cells 100 high, spacing 10 and padding 5 above
  // and below, the height is 10 + 300 + 20 = 330.
  const int rows = count <= 0 ? 0 : grid->GridSize(count, inner).y;
  const float height = padding.z + padding.w + static_cast<float>(rows) * grid->cellSize().y +
                       static_cast<float>(std::max(rows - 1, 0)) * grid->spacing().y;
  rect->SetSizeDelta({rect->sizeDelta().x, height});
  grid->Rebuild();
}

void UIHelper::ShrinkWindowToContent(GameObject* window, const GameObject* content, float minHeight) {
  auto* windowRect = window ? window->GetComponent<RectTransform>() : nullptr;
  const auto* contentRect = content ? content->GetComponent<RectTransform>() : nullptr;
  const GameObject* viewport = content ? content->parent() : nullptr;
  const auto* viewportRect = viewport ? viewport->GetComponent<RectTransform>() : nullptr;
  if (!windowRect || !contentRect || !viewportRect) return;
  // With a viewport 600 high and content of 450, 150 is spare, so a window of 800 becomes 650, or
  // minHeight if that is larger.
  const float spare = viewportRect->rect().height - contentRect->rect().height;
  if (spare <= 0.0f) return;
  const float height = windowRect->rect().height;
  windowRect->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, std::max(minHeight, height - spare));
}

glm::vec2 UIHelper::GetActualSizeOfRectTransform(const RectTransform& rect) {
  glm::vec2 size(0.0f);
  glm::vec2 factor(1.0f);
  for (const RectTransform* r = &rect; r; r = r->parentRect()) {
    size += factor * r->sizeDelta();
    const glm::vec2 span = r->anchorMax() - r->anchorMin();
    // Anchors that coincide on both axes mean the size no longer depends on the parent, so the
    // climb ends. A fully stretched rect with offset -20 in a fixed parent 400 wide gives 380.
    if (span.x == 0.0f && span.y == 0.0f) break;
    factor = span;
  }
  return size;
}
