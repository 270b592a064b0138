#pragma once
// PawnPreviewCard: the compact card of a hero inside a "Window" object: "Thumbnail" (a
// hero filler with tooltips), "Title" (the hero's name), "Class", "Trait/Name/Label" and
// "Trait/Desc" (the hero's trait and its description), "BG" and "AttributePannel" (the
// base-rating chart). The background grows by as much as the trait description is taller
// than the card was built with. Children that are missing are skipped. A plain object
// owned by its screen or widget; main thread only.

#include <memory>

#include "platform/Ref.h"
#include "ui/widgets/ViewsForward.h"

class GameObject;
class RectTransform;
class Text;
class UIModulePawnAttrPannel;
class UIRuntimeSpriteHolder;

class PawnPreviewCard {
 public:
  // Finds the children and measures the background's and the description's heights as
  // built.
  explicit PawnPreviewCard(GameObject* window);
  ~PawnPreviewCard();
  PawnPreviewCard(const PawnPreviewCard&) = delete;
  PawnPreviewCard& operator=(const PawnPreviewCard&) = delete;

  // Shows the hero; without sprites the thumbnail is left unfilled (logged).
  void Fill(const std::shared_ptr<Wrapper::Pawn>& pawn, const UIRuntimeSpriteHolder* sprites);

  float backgroundBaseHeight() const { return mBackgroundBaseHeight; }
  float fitterBaseHeight() const { return mFitterBaseHeight; }
  UIModulePawnAttrPannel* attributePannel() const;

 private:
  // The description takes the height its text needs; the background grows by what that
  // is above the height the card was built with.
  void ResizeBackground();

  std::unique_ptr<UIInfoFiller::Pawn> mInfoFiller;
  float mBackgroundBaseHeight = 0.0f;
  float mFitterBaseHeight = 0.0f;
  Ref<Text> mTitle;
  Ref<Text> mClass;
  Ref<Text> mTraitName;
  Ref<Text> mTraitDesc;
  Ref<RectTransform> mBackground;
  Ref<UIModulePawnAttrPannel> mAttributePannel;
};
