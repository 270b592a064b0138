#pragma once
// UIHelper: the display steps the hero cards share: the hero icon and half portrait
// bound into raw images, the star grid of a card and the on-screen size of a rect; and
// of merchandise, the name with its amount and the icon.
// Headless, binding a texture names it on the image ("bundle/asset") and enables the
// image at once. Static; main thread only.

#include <cstdint>
#include <string>
#include <string_view>

#include <glm/vec2.hpp>

#include "tables/PawnTable.h"

class GameObject;
class Image;
class MerchInfo;
class RawImage;
class RectTransform;
class UIRuntimeSpriteHolder;
namespace Wrapper {
class Pawn;
}

class UIHelper {
 public:
  // Colour of a value at its cap.
  static constexpr std::string_view fontColorReachCapHashcode = "29AA41FF";

  // The hero's icon: "{0}_Icon" of the row's icon asset, or "{0}_{1}_Icon" with the shown
  // skin kind; a hero without a row leaves the image disabled.
  static void SetupIcon(const Wrapper::Pawn& pawn, RawImage* image);
  // The base icon "{0}_Icon" of a hero row.
  static void SetupIcon(const PawnTable::Data& row, RawImage* image);
  // The hero's half portrait "{0}_Half" (of "{0}_{1}" with a skin kind) over the whole
  // texture; the background image is kept for animated skins, which are not rendered here.
  static void SetupHalfPortrait(const Wrapper::Pawn& pawn, RawImage* image, Image* background);
  // Stars of the grid for the hero's rarity out of 5.
  static void SetupStarGrid(const Wrapper::Pawn& pawn, GameObject* grid);
  // Up to maximum copies of "Template_0", or stars - maximum copies of "Template_1" (at most maximum)
  // above it, padded to maximum with "TemplateEmpty"; earlier copies are destroyed at
  // the end of the frame and the templates stay inactive.
  static void SetupStarGrid(int32_t stars, int32_t maximum, GameObject* grid);
  // The rect's size on screen, from its size offsets and its parents' anchor spans.
  static glm::vec2 GetActualSizeOfRectTransform(const RectTransform& rect);

  // The localised name of a merchandise followed by its amount, in the amount form of
  // its type ("Gold x 1,500", "Exp Scroll x 5", "Chest x2", a hero's name alone); the
  // empty text for a type without a name.
  static std::string GetMerchandiseName(const MerchInfo& merch);
  // The merchandise's icon: a hero's icon for heroes and hero shards, the texture of
  // the holder's icon set for the resource types, a gear's or skin's icon from its row;
  // other types leave the image as it is.
  static void SetupIcon(const MerchInfo& merch, RawImage* image, const UIRuntimeSpriteHolder& sprites);
};
