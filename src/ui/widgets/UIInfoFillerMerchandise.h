#pragma once
// UIInfoFiller::Merchandise: shows one merchandise (a reward, price or item) on any cell
// built in data. Built on the cell's root, it finds once the children it knows by name
// (the root first, then its descendants depth first), and each refresh fills only those
// that exist: the name and description, the rarity background and frame (skill frames
// for skill scrolls, the skin frame for skins), the icon (a hero's in "IconPawn", a
// skill's in "IconSkill"), the suit icon, the shard mark, the amount with its tag, the
// inline amount "IconNumber", a faction emblem and, when asked, a tooltip naming and
// describing the merchandise. The filler is a plain object owned by its list entry or
// screen; it owns only the emblem it adds.

#include <cstdint>
#include <memory>
#include <string>

#include "platform/Ref.h"
#include "tables/MerchInfo.h"

class GameObject;
class Graphic;
class Image;
class RawImage;
class RectTransform;
class StackedItem;
class Text;
class UIRuntimeSpriteHolder;

namespace UIInfoFiller {

class Merchandise {
 public:
  Merchandise(GameObject* root, bool tooltips);

  // Shows the merchandise; displayAmount shows its amount where its type has one.
  void Refresh(const MerchInfo& merch, bool displayAmount, const UIRuntimeSpriteHolder& sprites);
  // The stack's merchandise with the stack's count, whatever displayAmount says; null
  // changes nothing.
  void Refresh(const StackedItem* item, bool displayAmount, const UIRuntimeSpriteHolder& sprites);
  // "chosen / held" while amount is 1 or more, the held amount alone below.
  void SetSelectedAmount(int32_t amount);
  void SetToolTips(bool tooltips) { mTooltips = tooltips; }
  bool tooltips() const { return mTooltips; }
  // The tooltip's texts for the merchandise shown.
  std::string TooltipCaption() const;
  std::string TooltipContent() const;
  // An emblem of faction 1 to 5 on a background of the rarity in the cell's upper-left
  // corner, made once and reused; other factions change nothing.
  void AddFactionIcon(int32_t faction, int32_t rarity, const UIRuntimeSpriteHolder& sprites);
  // Shows the count in "Number" at the template's font size, smaller when it would be
  // wider than the label's plate (never below kMinNumberFontSize).
  void SetNumber(std::string text);
  static constexpr int kMinNumberFontSize = 8;
  // Destroys the cell at the end of the frame.
  void Destroy();
  // The merchandise shown last.
  const MerchInfo& info() const { return *mInfo; }
  RectTransform* root() const;

 private:
  Ref<RectTransform> mRoot;
  Ref<Graphic> mGraphic;
  Ref<Text> mName;
  Ref<Text> mDesc;
  Ref<Image> mIconBg;
  Ref<Image> mIconFrame;
  Ref<RawImage> mIcon;
  Ref<RawImage> mIconPawn;
  Ref<RawImage> mIconSkill;
  Ref<Image> mIconBGSkill;
  Ref<RawImage> mSuitIcon;
  Ref<Image> mNumberBg;
  Ref<Image> mNumberTag;
  Ref<Text> mNumber;
  int mNumberFontSize = 0;  // the template's size of "Number"
  Ref<Text> mIconNumber;
  Ref<Image> mShardIndicator;
  Ref<Image> mFactionIcon;
  bool mTooltips = false;
  // Shared with the tooltip providers, which may outlive the filler.
  std::shared_ptr<MerchInfo> mInfo = std::make_shared<MerchInfo>();
};

}  // namespace UIInfoFiller
