#pragma once
// UIInfoFiller::Merchandise: shows one merchandise (a reward, price or item) on any cell
// built in data. Built on the cell's root, it finds once the children it knows by name
// (the root first, then its descendants depth first), and each refresh fills only those
// that exist: the rarity background and frame, the icon (a hero's in "IconPawn"), the
// shard mark and the amount with its tag. The filler is a plain object owned by its
// list entry or screen; it owns no widget.

#include "platform/Ref.h"
#include "tables/MerchInfo.h"

class GameObject;
class Image;
class RawImage;
class RectTransform;
class Text;
class UIRuntimeSpriteHolder;

namespace UIInfoFiller {

class Merchandise {
 public:
  Merchandise(GameObject* root, bool tooltips);

  // Shows the merchandise; displayAmount shows its amount where its type has one.
  void Refresh(const MerchInfo& merch, bool displayAmount, const UIRuntimeSpriteHolder& sprites);
  void SetToolTips(bool tooltips) { mTooltips = tooltips; }
  bool tooltips() const { return mTooltips; }
  // The merchandise shown last.
  const MerchInfo& info() const { return mInfo; }
  RectTransform* root() const { return mRoot.Get(); }

 private:
  Ref<RectTransform> mRoot;
  Ref<Image> mIconBg;
  Ref<Image> mIconFrame;
  Ref<RawImage> mIcon;
  Ref<RawImage> mIconPawn;
  Ref<Image> mNumberBg;
  Ref<Image> mNumberTag;
  Ref<Text> mNumber;
  Ref<Image> mShardIndicator;
  bool mTooltips = false;
  MerchInfo mInfo;
};

}  // namespace UIInfoFiller
