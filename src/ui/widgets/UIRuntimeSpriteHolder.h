#pragma once
// UIRuntimeSpriteHolder: the authored set of small run-time images the hero cards need
// and no card template carries: rarity frames, borders, backgrounds, tags and glows,
// star sprites, class and faction icons, the merchandise icon sets, the glare
// templates and the glow material.
// It is a component on an authored template; screens and panels hold it and hand it to
// the fillers. Lookups never fail: an index outside an array gives the empty sprite.
// Headless sprites carry no pixels, so the authored "spriteSizes" give the bounds of
// the sprites whose size a card measures (frames, star backgrounds); others are 0 x 0.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <glm/vec2.hpp>

#include "platform/Component.h"
#include "tables/MerchType.h"

enum class SystemLanguage : int32_t;

class UIRuntimeSpriteHolder : public Component {
 public:
  using SpriteList = std::vector<std::string>;
  // The textures of one merchandise type; which entry a merchandise shows depends on
  // its kind (UIHelper::SetupIcon).
  struct MerchandiseIcon {
    MerchType type = MerchType::Nothing;
    SpriteList sprites;  // texture names
  };

  // The filled and empty quality steps of a gem element, by quality tier.
  struct QualityStyle {
    SpriteList qualityTagGem;
    SpriteList qualityFrameGem;
  };
  struct ChapterMap {
    int32_t mChapter = 0;
    std::string sprite;
  };
  struct GearSubCategoryIcon {
    int32_t category = 0;  // a GearSubCategory
    std::string sprite;
  };
  struct LocalizeImage {
    int32_t language = 0;  // a SystemLanguage
    std::string sprite;
    bool isDefault = false;
  };
  struct LocalizeImageGroup {
    int32_t group = 0;
    std::vector<LocalizeImage> images;
  };
  struct SkillRarityFrame {
    std::string NormalSkill;
    std::string UltraSkill;
  };

  SpriteList pawnRarityIconBg;            // by rarity frame index
  SpriteList pawnRarityIconFrame;         // by rarity frame index
  SpriteList pawnRarityIconBorder;        // by rarity band
  SpriteList pawnRarityIconFrameLB;       // 3 limit-break bands
  SpriteList pawnRarityNumberTag;         // by rarity band
  SpriteList pawnRarityPortraitBg;        // by rarity frame index
  SpriteList pawnRarityPortraitFrame;     // by rarity frame index
  SpriteList pawnRarityPortraitBorder;    // by rarity band
  SpriteList pawnRarityPortraitFrameLB;   // 3 limit-break bands
  SpriteList pawnRarityGlow;              // by rarity band
  SpriteList handbookPawnBg;              // faction - 1
  SpriteList handbookPawnFrame;           // faction - 1
  int qualityGroupNumber = 5;             // quality steps per tier
  SpriteList qualityTag;                  // filled step, by quality tier
  SpriteList qualityFrame;                // empty step, by quality tier
  SpriteList starLevelBG;                 // odd or even rarity
  SpriteList starIcons;                   // by rarity band
  SpriteList overlimitStars;              // over-limit level - 1
  std::vector<QualityStyle> qualityGem;   // by gem element
  SpriteList elements;                    // by gem element
  SpriteList classIcons;                  // weapon class - 1
  SpriteList guildFlags;                  // by guild icon number
  SpriteList milestoneFrames;             // 5 milestone bands
  SpriteList dailyQuestFrameByMilestone;  // 5 milestone bands
  SpriteList leaderboardRank;             // ranks 1, 2, 3 and any other
  SpriteList factions;                    // faction - 1
  SpriteList factionIconsMedium;          // faction - 1
  SpriteList factionsBg;                  // by rarity frame index
  SpriteList factionArrows;               // faction - 1
  SpriteList arenaTiers;                  // by arena tier
  SpriteList realmArtifactIcons;          // textures by Realm artifact kind
  SpriteList pawnBGSprites;               // textures by faction - 1
  std::vector<ChapterMap> expeditionMap;
  std::vector<GearSubCategoryIcon> gearIcons;
  std::vector<LocalizeImageGroup> rollingBannerSprites;
  std::vector<SkillRarityFrame> skillRarityFrame;  // skill rarity - 1
  std::string skinFrame;                           // frame of skin items
  std::string screenMaterial;                      // material of the frame glow
  std::string itemGlarePortrait;                   // template path of the glare over a portrait
  std::string itemGlareIcon;                       // template path of the glare over an icon
  std::string chapterChestAcceptable;              // a chest to claim
  std::string chapterChestLocked;                  // a chest out of reach
  std::string chapterChestOpened;                  // a claimed chest
  std::map<std::string, glm::vec2, std::less<>> spriteSizes;
  std::vector<MerchandiseIcon> merchandises;

  // Entry index of the list, or the empty sprite outside it.
  static const std::string& At(const SpriteList& list, int index);
  // The icon of a class kind (a class table row, 1 to 3): the icon of its first weapon
  // class, so a class shows the same icon as its heroes; empty outside the kinds.
  const std::string& ClassKindIcon(int32_t classKind) const;

  // Entry faction - 1 of factions (factionIconsMedium, factionArrows, pawnBGSprites) for
  // 1 <= faction <= count, else none.
  std::optional<std::string> GetFactionSprite(int faction) const;
  std::optional<std::string> GetFactionSpriteMedium(int faction) const;
  std::optional<std::string> GetFactionArrow(int faction) const;
  std::optional<std::string> GetPawnBGTexture(int faction) const;
  // The sprite of the first gearIcons entry of the category, else none.
  std::optional<std::string> GetGearSubCategoryIcon(int32_t category) const;
  // The limit-break level as 16 bits: exactly 10 gives entry 2, below 5 entry 0, any
  // other entry 1 (of pawnRarityIconFrameLB, pawnRarityPortraitFrameLB).
  std::optional<std::string> GetLimitBreakIconFrame(int32_t limitBreak) const;
  std::optional<std::string> GetLimitBreakPortraitFrame(int32_t limitBreak) const;
  // Entry flag of guildFlags, else none.
  std::optional<std::string> GetGuildFlag(int32_t flag) const;
  // In the first group of the number only: the image of the language, else the first
  // default one, else none.
  std::optional<std::string> GetRollingBannerSprite(int32_t group, SystemLanguage language) const;
  std::optional<std::string> GetRollingBannerSprite(int32_t group) const;
  // Milestone bands of three: 0-2 (and below) entry 0 ... 12 and above entry 4.
  std::optional<std::string> GetMilestoneFrame(int32_t milestone) const;
  std::optional<std::string> GetTaskFrameByMilestone(int32_t milestone) const;
  // The sprite of the first expeditionMap entry of the chapter, else none.
  std::optional<std::string> GetExpeditionMap(int32_t chapter) const;
  // The ultra or normal frame of skill rarity 1 to 5, else none.
  std::optional<std::string> GetSkillBG(int32_t rarity, bool ultra) const;
  // Entry rank - 1 for ranks 1 to 3; entry 3 for any other rank.
  std::optional<std::string> GetLeaderboardRank(int32_t rank) const;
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
