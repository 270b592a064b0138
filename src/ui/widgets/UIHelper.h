#pragma once
// UIHelper: the display steps the cards share: the hero icon and half portrait bound
// into raw images, the star grid of a card and the on-screen size of a rect; of
// merchandise, the name with or without its amount, the description, the inline sprite
// tag, the icon and the amount held; the quality grids of gear and gems, the money
// tags, the VIP privilege texts, a few small text helpers and the colour codes.
// Headless, binding a texture names it on the image ("bundle/asset") and enables the
// image at once. Static; main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "tables/GearTable.h"
#include "tables/PawnTable.h"
#include "ui/widgets/UIPortraitInfo.h"

class Asset;
class GameObject;
class Graphic;
class Image;
class ScrollRect;
class Transform;
class MerchInfo;
class RawImage;
class RectTransform;
class UIRuntimeSpriteHolder;
enum class MerchType : int32_t;
enum class SystemLanguage : int32_t;
namespace Wrapper {
class Gear;
class Pawn;
}  // namespace Wrapper

class UIHelper {
 public:
  // Colour of a value at its cap, and the same on dark backgrounds.
  static constexpr std::string_view fontColorReachCapHashcode = "29AA41FF";
  static constexpr std::string_view fontColorBrighterReachCapHashcode = "64E07BFF";
  static constexpr std::string_view fontColorAchievedHashcode = "96CE2EFF";
  // A price the player cannot pay, and the same on dark backgrounds.
  static constexpr std::string_view fontColorInsufficientCurrencyHashcode = "F03020";
  static constexpr std::string_view fontColorInsufficientCurrencyHashcodeB = "FF9060";
  static constexpr std::string_view factionColor[5] = {"FF6647C8", "A3E173FF", "5AB8D2FF", "FFBF54FF", "B033FFFF"};
  static constexpr std::string_view mainAttributeColor[4] = {"E57F2AFF", "EB4747FF", "B9EB5EFF", "0ECCCCFF"};
  static constexpr std::string_view moneyColor[2] = {"EBEBEBFF", "FFF9AFFF"};

  // Binds a texture of a bundle into the image: headless, the image names it
  // ("bundle/asset") and shows at once.
  static void BindTexture(RawImage* image, const std::string& bundle, const std::string& asset);
  // The hero's icon: "{0}_Icon" of the row's icon asset, or "{0}_{1}_Icon" with the shown
  // skin kind; a hero without a row leaves the image disabled.
  static void SetupIcon(const Wrapper::Pawn& pawn, RawImage* image);
  // The base icon "{0}_Icon" of a hero row.
  static void SetupIcon(const PawnTable::Data& row, RawImage* image);
  // The hero's half portrait in its shown skin (the row overload).
  static void SetupHalfPortrait(const Wrapper::Pawn& pawn, RawImage* image, Image* background);
  // A skin whose portrait info says it is animated shows its model, rendered into the
  // image's slice of the shared portrait texture over the background's sprite
  // (PortraitRenderTexture); any other look, or an animated one past the renders that
  // fit, releases the image's render and shows the still "{0}_Half" (of "{0}_{1}" for a
  // skin kind above 0) over the whole texture.
  static void SetupHalfPortrait(const PawnTable::Data& row, int32_t skinKind, RawImage* image, Image* background);
  // ---- portraits (rects are x, y, width, height in UV units)

  // Reads the portrait information asset of a bundle; null when it has none.
  using PortraitInfoLoader =
      std::function<std::shared_ptr<const UIPortraitInfo>(const std::string& bundle, const std::string& asset)>;
  // Installed by the library that owns the asset type; null removes it.
  static void SetPortraitInfoLoader(PortraitInfoLoader loader);
  // The info "{name}_Info" of the bundle; null without it or without a loader.
  static std::shared_ptr<const UIPortraitInfo> LoadPortraitInfo(const std::string& bundle, const std::string& name);

  // The rect scaled by the info's normalizedScale about the info's centre; unchanged
  // without an info.
  static glm::vec4 FitUVRectFromPortraitInfo(const UIPortraitInfo* info, const glm::vec4& rect);
  static glm::vec4 FitUVRectForPawn(const PawnTable::Data& row, const glm::vec4& rect);
  // A skin's framing from the info of the hero it dresses in that skin.
  static glm::vec4 FitUVRectForSkin(const GearTable::Data& skinRow, const glm::vec4& rect);
  // The handbook framing fitted by the same info; the whole texture without one.
  static glm::vec4 FitUVRectForHandbookPortrait(const PawnTable::Data& row);
  // The portrait "name" of the bundle with its framing index: the image (and the shade)
  // stays disabled until its texture is bound; the small "{0}_Mini" texture is bound
  // when the whole texture would be at most 512 pixels high on screen. Null, the image
  // left disabled, without the portrait's info.
  static std::shared_ptr<const UIPortraitInfo> SetupPortrait(const std::string& bundle, const std::string& name,
                                                             int index, RawImage* image, RawImage* shade);
  // A hero's portrait in a skin (0: the base look); an animated skin with a root to hold
  // it binds its model under the root instead and leaves the image alone.
  static std::shared_ptr<const UIPortraitInfo> SetupPortrait(const PawnTable::Data& row, int32_t skinKind, int index,
                                                             RawImage* image, Transform* animatedSkinRoot,
                                                             RawImage* shade);
  // The hero's portrait in its shown skin. Without a root the picture always; with one
  // an animated skin (the base look too) binds its model, "Pawn_{id}_{skin}" or
  // "Pawn_{id}" for the base look, under the root instead.
  static std::shared_ptr<const UIPortraitInfo> SetupPortrait(const Wrapper::Pawn& pawn, int index, RawImage* image,
                                                             Transform* animatedSkinRoot, RawImage* shade);
  // Places one copy of the effect template (the asset of a finished request) over the
  // graphic, inside the graphic's canvas, for duration seconds; its particles sort just
  // above the canvas. Null (nothing placed) when the asset is no template or the graphic
  // has no canvas.
  static GameObject* PlayOneTimeEffectOnTopOfGraphic(const std::shared_ptr<Asset>& asset, const Graphic* graphic,
                                                     float duration);
  // The player character's portrait of a milestone row (small below 1024 pixels).
  static std::shared_ptr<const UIPortraitInfo> SetupCharacterPortrait(int32_t milestone, int32_t sex, RawImage* image,
                                                                      RawImage* shade);
  // An avatar below 1 is the character portrait; else its hero's portrait in its skin,
  // framing 2.
  static void SetupAvatarPortrait(int32_t milestone, int32_t sex, int32_t avatar, RawImage* image);
  // The normalised scroll position that puts the target at the alignment (0.5: the
  // middle) of the viewport, each axis clamped to 0..1.
  static glm::vec2 GetNormalizedCenterPositionOf(const ScrollRect& scroll, const RectTransform& target,
                                                 float alignmentX, float alignmentY);

  // The player character's icon of a milestone row from "icons/character": the male
  // asset for sex 1, the female one otherwise; nothing without the row.
  static void SetupCharacterIcon(int32_t milestone, int32_t sex, RawImage* image);
  // An avatar below 1 is the character icon; else the avatar row's asset from
  // "icons/avatar" (nothing without the row).
  static void SetupAvatarIcon(int32_t milestone, int32_t sex, int32_t avatar, RawImage* image);
  // Stars of the grid for the hero's rarity out of 5.
  static void SetupStarGrid(const Wrapper::Pawn& pawn, GameObject* grid);
  // Up to maximum copies of "Template_0", or stars - maximum copies of "Template_1" (at most maximum)
  // above it, padded to maximum with "TemplateEmpty"; earlier copies are destroyed at
  // the end of the frame and the templates stay inactive.
  static void SetupStarGrid(int32_t stars, int32_t maximum, GameObject* grid);
  // The rect's size on screen, from its size offsets and its parents' anchor spans.
  static glm::vec2 GetActualSizeOfRectTransform(const RectTransform& rect);
  // Sets the height of a grid layout's object to what count cells take (its padding, rows
  // and row spacing) and lays them out, so a scroll view over it reaches the last row.
  static void FitGridHeight(GameObject* layout, int count);
  // Shrinks a stretched popup window (never grows it) so that a list content shorter than
  // its viewport (the content's parent) leaves no empty band below it; the window keeps
  // minHeight at least. The window's other parts keep their insets.
  static void ShrinkWindowToContent(GameObject* window, const GameObject* content, float minHeight);

  // The localised name of a merchandise followed by its amount, in the amount form of
  // its type ("Gold x 1,500", "Exp Scroll x 5", "Chest x2", a hero's name alone); the
  // empty text for a type without a name.
  static std::string GetMerchandiseName(const MerchInfo& merch);
  // The name without its amount; fullname gives a gear its variant word, and a gear
  // without a row reads "G" and its kind.
  static std::string GetMerchandiseNameNoAmount(const MerchInfo& merch, bool fullname);
  // The localised description; colorCode (may be empty) colours a booster's values.
  static std::string GetMerchandiseDesc(const MerchInfo& merch, std::string_view colorCode);
  // The inline sprite tag of the type ("<sprite name=\"money_0\">"), or empty.
  static std::string GetResourceSpriteCode(MerchType type, int32_t data0);
  // The sprite tag followed at once by GetMerchandiseName.
  static std::string GetResourceSpriteCodeAndDesc(const MerchInfo& merch);
  // "{tag} {amount}" and "{tag}x{amount}", the amount with group separators.
  static std::string GetResourceTagRichText(MerchType type, int32_t data0, int64_t amount);
  static std::string GetResourceTagRichText1(MerchType type, int32_t data0, int64_t amount);
  // The money sprite and the amount with group separators, coloured by moneyColor
  // (types 0 and 1) with colorize, on a line of its own with twoLine.
  static std::string MoneyTagString(int32_t moneyType, int64_t amount, bool colorize, bool twoLine);
  // The merchandise's icon: a hero's icon for heroes and hero shards, the texture of
  // the holder's icon set for the resource types, a gear's, skill scroll's or skin's
  // icon from its row, a Realm artifact's from the holder; a type without an icon
  // leaves the image as it is.
  static void SetupIcon(const MerchInfo& merch, RawImage* image, const UIRuntimeSpriteHolder& sprites);
  // The icon of the hero a skin dresses in that skin; disabled without the rows.
  static void SetupSkinIcon(int32_t skinKind, RawImage* image);
  // The root's first qualityGroupNumber children show quality - 1 as a tier and the
  // filled steps of it; the gem form takes the sprites of the element's style.
  static void SetupQualityGrid(int32_t quality, GameObject* root, const UIRuntimeSpriteHolder& sprites);
  static void SetupQualityGridGem(int32_t element, int32_t quality, GameObject* root,
                                  const UIRuntimeSpriteHolder& sprites);
  // A skin's quality + 1; 0 for null or any other gear.
  static int32_t GetSkinDisplayLevel(const Wrapper::Gear* gear);
  static std::string GetDefaultSkinDesc(const PawnTable::Data& row);
  static std::string GetAttributeHelpString(int32_t attributeType);
  // The speed of typed-out texts: 1 in the Chinese languages, else 3.
  static float GetTypeSpeedScale(SystemLanguage language);
  // Whether a gear's variant word follows its name: false in the Chinese languages.
  static bool GetGearVariantPrefixOrSuffix(SystemLanguage language);
  // The amount of the merchandise the player holds; 0 for a type without a counter and
  // for a sub-index outside its counters.
  static int64_t GetResourceInStockNumber(MerchType type, int32_t data0);
  // A price row's amounts as every screen writes them, held before cost: "held / cost",
  // the held figure in the insufficient-currency colour while it is below the cost.
  // heldText and costText are the two amounts as the row shows them.
  static std::string HeldOverCost(int64_t held, int64_t cost, const std::string& heldText, const std::string& costText);
  // The text of a VIP privilege row (type, data0, data1); empty for null or a type
  // without a text.
  static std::string GetVipPrivilegeDesc(int32_t type, int32_t data0, int32_t data1);
};
