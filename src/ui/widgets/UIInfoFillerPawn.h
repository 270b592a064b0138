#pragma once
// UIInfoFiller::Pawn: shows one hero on any card: an icon card, a portrait card, a
// detail header or a requirement slot. Built on the card's root, it finds once every
// child it knows by name (the root first, then its descendants depth first) and each
// refresh fills only those that exist, so one filler serves very different layouts.
// Refresh with null shows an empty slot. The filler is a plain object owned by its
// screen or list entry; it owns only what it adds (the glare and the frame glow).
//
// Built with tooltips on, and while a tooltips screen is open, a refresh gives the
// rating frame a one-line tooltip naming the power rating, and a Realm hero's energy
// gauge a one-line tooltip of how tired the hero is, worked out when it opens.

#include <array>
#include <memory>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "platform/Ref.h"

class Button;
class GameObject;
class Graphic;
class Image;
class PawnAttributeAggregator;
class PawnFilter;
class RawImage;
class RectTransform;
class Text;
class TooltipsTrigger;
class UIRuntimeSpriteHolder;
namespace MapModeWrapper {
class Pawn;
}
namespace Wrapper {
class Pawn;
}

namespace UIInfoFiller {

class Pawn {
 public:
  // Name colours by rarity band; the sixth is the limit-break colour of the gradient font.
  static const std::array<glm::vec4, 6> nameColors;

  // Rarity band (rarity - 1) / 2, and the frame index: band + 1 for rarity 10 and above
  // with a limit break above 0, else the band.
  static int RarityBand(int rarity) { return (rarity - 1) / 2; }
  static int FrameIndex(int rarity, int limitBreak) {
    return rarity >= 10 && limitBreak > 0 ? RarityBand(rarity) + 1 : RarityBand(rarity);
  }

  // Attribute titles are always abbreviated, whatever attributeAbbrev says.
  Pawn(GameObject* root, bool alwaysShowFrame, bool showTooltips, bool attributeAbbrev);
  ~Pawn();
  Pawn(const Pawn&) = delete;
  Pawn& operator=(const Pawn&) = delete;

  void Refresh(const std::shared_ptr<Wrapper::Pawn>& pawn, const UIRuntimeSpriteHolder& sprites);
  // Rewrites the shown hero's power rating; when the same hero's rating moved by more
  // than 0.5 the refresh effect replays.
  void RefreshPowerRatings(bool pawnChanged);
  // An empty slot that asks for a hero of the filter (null: just the empty slot).
  void RefreshRequirement(const PawnFilter* filter, const UIRuntimeSpriteHolder& sprites);
  void RefreshRequirement2(const PawnFilter* filter, const UIRuntimeSpriteHolder& sprites);
  // From now on the attribute lines come from this aggregator, kept up to date by the caller.
  void SetExternalAttributeAggregator(std::shared_ptr<PawnAttributeAggregator> aggregator);
  void noGlare(bool value) { mNoGlare = value; }
  // A pulsing glow copy of the reference image, made on first use.
  void AddMaxoutGlow(Image* reference, const UIRuntimeSpriteHolder& sprites);
  void RemoveMaxoutGlow();
  // Destroys the card's root at once.
  void Destroy();

  const std::shared_ptr<Wrapper::Pawn>& pawn() const { return mPawn; }
  GameObject* root() const { return mRoot.Get(); }
  // The measured frame scale (0 until measured) and base size.
  float frameScale() const { return mFrameScale; }
  glm::vec2 frameBaseSize() const { return mFrameBaseSize; }

  // The Realm gauge's tooltip: fallen, tired by how much, or rested.
  static std::string RealmTooltipText(const MapModeWrapper::Pawn& pawn);

 private:
  struct RaritySprites {
    int band;
    int frameIndex;
    bool limitBreakFrame;
    bool evenRarity;
  };
  // One frame, border and background set (icon or portrait) for the rarity.
  void FillRaritySet(Image* frame, Image* border, Image* bg, const std::vector<std::string>& frames,
                     const std::vector<std::string>& borders, const std::vector<std::string>& bgs,
                     const RaritySprites& r, bool restoreBase, const UIRuntimeSpriteHolder& sprites);
  void RefreshRequirementSlot(const PawnFilter* filter, const UIRuntimeSpriteHolder& sprites, bool second);
  void MeasureFrameScale(const UIRuntimeSpriteHolder& sprites);
  void SetFrameRect(Image* frame, glm::vec2 size);
  // A frame's size: the limit-break frame's sprite at the measured scale, else (when
  // restoreBase) the base size.
  void SizeFrame(Image* frame, bool limitBreakFrame, bool restoreBase, const UIRuntimeSpriteHolder& sprites);
  void SetGlare(GameObject*& glare, const std::string& path, GameObject* target, GameObject* after, bool on);
  void RefreshAttributes();
  void RefreshRealmGauge(const std::shared_ptr<MapModeWrapper::Pawn>& realm);
  void OnButtonClassIcon();

  Ref<GameObject> mRoot;
  bool mAlwaysShowFrame = false;
  bool mShowTooltips = false;
  std::shared_ptr<Wrapper::Pawn> mPawn;

  Ref<Image> mIconBg, mIconFrame, mIconBorder, mNumberTag;
  Ref<Image> mPortraitFrame, mPortraitBorder, mPortraitBg, mGlow, mNameFrame, mClassIcon, mNameBg;
  Ref<Image> mStarLevelBG, mStarIcon, mStarOverLimit, mFactionIcon, mFactionBg, mRequirementIcon;
  Ref<Text> mNumber, mTrait, mName, mAlias, mLevel, mLevelAbbrev, mClass, mStarNumber, mLimitBreak, mRating;
  Ref<RawImage> mIcon, mPortrait;
  Ref<GameObject> mStarGrid, mPlaceholder, mRatingRefreshEffect;
  Ref<Graphic> mRatingBg;
  Ref<Graphic> mRealmEnergySliderRoot;
  Ref<Image> mRealmEnergySlider, mRealmEnergySlider2;
  Ref<Text> mRealmEnergyLabel;
  Ref<GameObject> mRealmDeathMask, mRealmLackEnergyEffect;
  Ref<TooltipsTrigger> mRealmEnergyTooltip;
  Ref<Button> mClassButton;
  int mClassButtonListener = 0;
  std::vector<Ref<Text>> mAttributeTitles;
  std::vector<Ref<Text>> mAttributeValues;

  float mFrameScale = 0.0f;
  glm::vec2 mFrameBaseSize{0.0f};
  bool mFrameResized = false;
  glm::vec4 mInitialIconColor{1.0f};
  float mCachedPowerRating = 0.0f;
  std::shared_ptr<PawnAttributeAggregator> mAggregator;
  bool mExternalAggregator = false;
  bool mNoGlare = true;
  Ref<GameObject> mGlarePortrait, mGlareIcon;
  Ref<Image> mFrameGlow;
};

}  // namespace UIInfoFiller
