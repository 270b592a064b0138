#pragma once
// UIRuntimeSpriteHolder: the authored set of small run-time images the hero cards need
// and no card template carries: rarity frames, borders, backgrounds, tags and glows,
// star sprites, class and faction icons, the merchandise icon sets, the glare
// templates and the glow material.
// It is a component on an authored template; screens and panels hold it and hand it to
// the fillers. Lookups never fail: an index outside an array gives the empty sprite.
// Headless sprites carry no pixels, so the authored "spriteSizes" give the bounds of
// the sprites whose size a card measures (frames, star backgrounds); others are 0 x 0.

#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <glm/vec2.hpp>

#include "platform/Component.h"
#include "tables/MerchType.h"

class UIRuntimeSpriteHolder : public Component {
 public:
  using SpriteList = std::vector<std::string>;
  // The textures of one merchandise type; which entry a merchandise shows depends on
  // its kind (UIHelper::SetupIcon).
  struct MerchandiseIcon {
    MerchType type = MerchType::Nothing;
    SpriteList sprites;  // texture names
  };

  SpriteList pawnRarityIconBg;         // by rarity frame index
  SpriteList pawnRarityIconFrame;      // by rarity frame index
  SpriteList pawnRarityIconBorder;     // by rarity band
  SpriteList pawnRarityNumberTag;      // by rarity band
  SpriteList pawnRarityPortraitBg;     // by rarity frame index
  SpriteList pawnRarityPortraitFrame;  // by rarity frame index
  SpriteList pawnRarityPortraitBorder; // by rarity band
  SpriteList pawnRarityGlow;           // by rarity band
  SpriteList starLevelBG;              // odd or even rarity
  SpriteList starIcons;                // by rarity band
  SpriteList overlimitStars;           // over-limit level - 1
  SpriteList classIcons;               // weapon class - 1
  SpriteList factions;                 // faction - 1
  SpriteList factionsBg;               // by rarity frame index
  std::string skinFrame;               // frame of skin items
  std::string screenMaterial;          // material of the frame glow
  std::string itemGlarePortrait;       // template path of the glare over a portrait
  std::string itemGlareIcon;           // template path of the glare over an icon
  std::map<std::string, glm::vec2, std::less<>> spriteSizes;
  std::vector<MerchandiseIcon> merchandises;

  // Entry index of the list, or the empty sprite outside it.
  static const std::string& At(const SpriteList& list, int index);

  // Entry faction - 1 of factions for 1 <= faction <= count, else none.
  std::optional<std::string> GetFactionSprite(int faction) const;
  // Entry overLimit - 1 of overlimitStars for 1 to 5, else none.
  std::optional<std::string> GetStarOverLimit(int overLimit) const;
  // For rarity 1 to 10: the star background (rarity - 1) mod 2 and the star icon
  // (rarity - 1) / 2; none for other rarities.
  std::optional<std::pair<std::string, std::string>> GetStarLevelSprites(int rarity) const;
  // Texture index of the first merchandises entry of the type that has more than index
  // textures (a shorter entry of the type is passed over); null for a negative index or
  // no such entry.
  const std::string* GetMerchandiseIcon(MerchType type, int index) const;
  // The authored bounds of a sprite, 0 x 0 when it has none.
  glm::vec2 SpriteSize(std::string_view sprite) const;

  static void Register();
};
