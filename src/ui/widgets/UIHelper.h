#pragma once
// UIHelper: the display steps the hero cards share: the hero icon and half portrait
// bound into raw images, the star grid of a card and the on-screen size of a rect.
// Headless, binding a texture names it on the image ("bundle/asset") and enables the
// image at once. Static; main thread only.

#include <cstdint>
#include <string_view>

#include <glm/vec2.hpp>

#include "tables/PawnTable.h"

class GameObject;
class Image;
class RawImage;
class RectTransform;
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
};
