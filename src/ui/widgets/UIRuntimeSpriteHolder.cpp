/*
 * Answers sprite lookups from lists filled by authored JSON, and registers how those lists are
 * read and written back. Lookups by position turn a game value into an index and go through
 * EntryOf, which copies the name or gives none, or through At, which gives a reference or the
 * empty sprite; others scan records for a key. Register ties the fields to named properties. List
 * setters parse into a local value and replace the field only when the whole list is well formed,
 * while spriteSizes drops bad entries singly. Lookups leave the holder unchanged.
 */
#include "ui/widgets/UIRuntimeSpriteHolder.h"

#include <type_traits>
#include <utility>

#include <nlohmann/json.hpp>

#include "core/Localization.h"
#include "model/PawnHelper.h"
#include "platform/ComponentRegistry.h"
#include "platform/Log.h"
#include "ui/widgets/LeaderboardStanding.h"

namespace {

// Entry index of the list; none outside it.
std::optional<std::string> EntryOf(const UIRuntimeSpriteHolder::SpriteList& list, int64_t index) {
  // The sign is tested before the cast to unsigned. The 64-bit index lets callers pass faction - 1
  // without overflow even for the smallest int, and faction 0 becomes -1 and gives none.
  if (index < 0 || static_cast<uint64_t>(index) >= list.size()) return std::nullopt;
  return list[static_cast<std::size_t>(index)];
}

// Level 4 gives 0, 5 and 9 give 1, 10 gives 2, and 11 gives 1 again, because only the exact value
// 10 reaches the last band. The narrowing comes first, so 65546 (65536 + 10) also counts as 10.
int LimitBreakBand(int32_t limitBreak) {
  const auto level = static_cast<int16_t>(limitBreak);
  return level == 10 ? 2 : level < 5 ? 0 : 1;
}

// Both ends are clamped before the division: 2 gives 0, 7 gives 7 / 3 = 2, 11 gives 3, and 40
// gives 4. Without the lower test, -3 would give -1 and the callers would find no frame.
int MilestoneBand(int32_t milestone) { return milestone < 3 ? 0 : milestone >= 12 ? 4 : milestone / 3; }

}  // namespace

// Returns a reference to the list element itself or to one static empty string, so nothing is
// copied and the fallback never dangles. A reference to an element is good only until that list is
// next assigned.
const std::string& UIRuntimeSpriteHolder::At(const SpriteList& list, int index) {
  static const std::string empty;
  return index >= 0 && static_cast<std::size_t>(index) < list.size() ? list[static_cast<std::size_t>(index)] : empty;
}

// A kind outside 1 to the table's size is sent to At as index -1, which yields the empty sprite.
// The first sub-category of the row serves directly as the icon index: sub-category 4 is weapon
// class 5, whose icon is entry 4.
const std::string& UIRuntimeSpriteHolder::ClassKindIcon(int32_t classKind) const {
  const auto& perClass = PawnHelper::EquippableGearPerClass;
  if (classKind < 1 || static_cast<std::size_t>(classKind) > perClass.size()) return At(classIcons, -1);
  // Weapon class = weapon sub-category + 1, and the icons are indexed by weapon class - 1.
  return At(classIcons, static_cast<int>(perClass[static_cast<std::size_t>(classKind) - 1].front()));
}

// The four faction lookups differ only in their list, so a faction can have a sprite in one and
// none in another when the authored lists differ in length.
std::optional<std::string> UIRuntimeSpriteHolder::GetFactionSprite(int faction) const {
  return EntryOf(factions, int64_t{faction} - 1);
}
std::optional<std::string> UIRuntimeSpriteHolder::GetFactionSpriteMedium(int faction) const {
  return EntryOf(factionIconsMedium, int64_t{faction} - 1);
}
std::optional<std::string> UIRuntimeSpriteHolder::GetFactionArrow(int faction) const {
  return EntryOf(factionArrows, int64_t{faction} - 1);
}
std::optional<std::string> UIRuntimeSpriteHolder::GetPawnBGTexture(int faction) const {
  return EntryOf(pawnBGSprites, int64_t{faction} - 1);
}

// Linear scan in authored order. A matching record whose sprite name is empty still counts as
// found, so the result then holds an empty string and not none.
std::optional<std::string> UIRuntimeSpriteHolder::GetGearSubCategoryIcon(int32_t category) const {
  for (const GearSubCategoryIcon& icon : gearIcons)
    if (icon.category == category) return icon.sprite;
  return std::nullopt;
}

std::optional<std::string> UIRuntimeSpriteHolder::GetLimitBreakIconFrame(int32_t limitBreak) const {
  return EntryOf(pawnRarityIconFrameLB, LimitBreakBand(limitBreak));
}
std::optional<std::string> UIRuntimeSpriteHolder::GetLimitBreakPortraitFrame(int32_t limitBreak) const {
  return EntryOf(pawnRarityPortraitFrameLB, LimitBreakBand(limitBreak));
}

std::optional<std::string> UIRuntimeSpriteHolder::GetGuildFlag(int32_t flag) const { return EntryOf(guildFlags, flag); }

// The first group with the number settles the result: a later group with the same number is not
// consulted, even when the first one has no usable image.
std::optional<std::string> UIRuntimeSpriteHolder::GetRollingBannerSprite(int32_t group, SystemLanguage language) const {
  for (const LocalizeImageGroup& g : rollingBannerSprites) {
    if (g.group != group) continue;
    // The language gets a full pass of its own before the defaults are looked at; in a single
    // pass, a default image listed ahead of the right language would win.
    for (const LocalizeImage& image : g.images)
      if (image.language == static_cast<int32_t>(language)) return image.sprite;
    for (const LocalizeImage& image : g.images)
      if (image.isDefault) return image.sprite;
    return std::nullopt;
  }
  return std::nullopt;
}
// Reads the current language at each call, so a name obtained earlier does not follow a later
// change of language.
std::optional<std::string> UIRuntimeSpriteHolder::GetRollingBannerSprite(int32_t group) const {
  return GetRollingBannerSprite(group, Localization::language());
}

std::optional<std::string> UIRuntimeSpriteHolder::GetMilestoneFrame(int32_t milestone) const {
  return EntryOf(milestoneFrames, MilestoneBand(milestone));
}
std::optional<std::string> UIRuntimeSpriteHolder::GetTaskFrameByMilestone(int32_t milestone) const {
  return EntryOf(dailyQuestFrameByMilestone, MilestoneBand(milestone));
}

std::optional<std::string> UIRuntimeSpriteHolder::GetExpeditionMap(int32_t chapter) const {
  for (const ChapterMap& map : expeditionMap)
    if (map.mChapter == chapter) return map.sprite;
  return std::nullopt;
}

std::optional<std::string> UIRuntimeSpriteHolder::GetSkillBG(int32_t rarity, bool ultra) const {
  // The lower bound is tested before the cast to size_t. Rarity 3 reads entry 2; a list of only
  // two frames gives none for it, and rarity 6 gives none however long the list is.
  if (rarity < 1 || rarity > 5 || static_cast<std::size_t>(rarity) > skillRarityFrame.size()) return std::nullopt;
  const SkillRarityFrame& frame = skillRarityFrame[static_cast<std::size_t>(rarity - 1)];
  return ultra ? frame.UltraSkill : frame.NormalSkill;
}

// Medal ranks use the entries before index kMedals, and a medal of 0 selects the entry at kMedals
// itself, the shared one for the remaining ranks. A list that ends before that entry gives none.
std::optional<std::string> UIRuntimeSpriteHolder::GetLeaderboardRank(int32_t rank) const {
  const int32_t medal = LeaderboardStanding::MedalOf(rank);
  return EntryOf(leaderboardRank, medal != 0 ? medal - 1 : LeaderboardStanding::kMedals);
}

// The range test decides between a result and none. Inside the range the entry comes from At, so a
// list that is too short gives an empty name, not none.
std::optional<std::string> UIRuntimeSpriteHolder::GetStarOverLimit(int overLimit) const {
  if (overLimit < 1 || overLimit > 5) return std::nullopt;
  return At(overlimitStars, overLimit - 1);
}

// Two consecutive rarities share an icon and differ in background: 7 gives background 6 % 2 = 0
// and icon 6 / 2 = 3, and 8 gives background 1 and icon 3. Either name can be empty when its list
// is short.
std::optional<std::pair<std::string, std::string>> UIRuntimeSpriteHolder::GetStarLevelSprites(int rarity) const {
  if (rarity < 1 || rarity > 10) return std::nullopt;
  return std::make_pair(At(starLevelBG, (rarity - 1) % 2), At(starIcons, (rarity - 1) / 2));
}

// The pointer leads into the holder's own list, so it must not be kept across a new assignment of
// merchandises. With two records of a type holding 2 and 4 sprites, index 2 skips the first record
// and gives the third sprite of the second.
const std::string* UIRuntimeSpriteHolder::GetMerchandiseIcon(MerchType type, int index) const {
  if (index < 0) return nullptr;
  for (const MerchandiseIcon& icon : merchandises)
    if (icon.type == type && icon.sprites.size() > static_cast<std::size_t>(index))
      return &icon.sprites[static_cast<std::size_t>(index)];
  return nullptr;
}

glm::vec2 UIRuntimeSpriteHolder::SpriteSize(std::string_view sprite) const {
  // The map's std::less<> comparator lets find take the string_view directly, without building a
  // temporary string.
  const auto it = spriteSizes.find(sprite);
  return it == spriteSizes.end() ? glm::vec2(0.0f) : it->second;
}

namespace {

using Holder = UIRuntimeSpriteHolder;

// A list of sprite names; anything else is refused with the reason.
bool ReadList(const nlohmann::ordered_json& v, Holder::SpriteList& out) {
  // Fills a local list and moves it to the target only at the end, so a refused value leaves the
  // target untouched. An empty array is accepted and empties the target.
  if (!v.is_array()) return false;
  Holder::SpriteList list;
  for (const auto& e : v) {
    if (!e.is_string()) return false;
    list.push_back(e.get<std::string>());
  }
  out = std::move(list);
  return true;
}

using Json = nlohmann::ordered_json;

// The contains test has to precede e[key], because operator[] on a const JSON object requires the
// key to exist. A number written with a fraction, such as 3.0, is not an integer here and is
// refused.
bool ReadInt(const Json& e, const char* key, int32_t& out) {
  if (!e.is_object() || !e.contains(key) || !e[key].is_number_integer()) return false;
  out = e[key].get<int32_t>();
  return true;
}
bool ReadString(const Json& e, const char* key, std::string& out) {
  if (!e.is_object() || !e.contains(key) || !e[key].is_string()) return false;
  out = e[key].get<std::string>();
  return true;
}

// A list of authored records; a malformed one refuses the whole list, which keeps its
// earlier value.
template <auto Field, class Read, class Write>
void AddObjects(ComponentRegistration<Holder>& r, const char* name, Read read, Write write) {
  using Entry = typename std::remove_reference_t<decltype(std::declval<Holder&>().*Field)>::value_type;
  // Registers a setter built on read and a getter built on write, which must agree on the keys.
  // Both lambdas outlive this call, and name is held as a bare pointer, so it has to be lasting
  // text such as a string literal.
  r.Property<Json>(
      name,
      [name, read](Holder& h, const Json& v) {
        // Records collect here until all of them have been read. Dropping just a bad one would
        // shift those after it, and lists such as skillRarityFrame are looked up by position.
        std::vector<Entry> entries;
        bool valid = v.is_array();
        // A value that is not an array is replaced by an empty one, so the loop makes no round and
        // valid stays false for the test below.
        for (const Json& e : valid ? v : Json::array()) {
          // A fresh entry for each record keeps the defaults for keys that read does not set and
          // lets nothing carry over from the record before.
          Entry entry;
          if (!(valid = read(e, entry))) break;
          entries.push_back(std::move(entry));
        }
        if (!valid) return Log::Warning("UIRuntimeSpriteHolder: {0} is not a list of its records", name);
        (h.*Field) = std::move(entries);
      },
      [write](const Holder& h) {
        // Starts as an array so that an empty list is written as [], which the setter accepts; a
        // null value would be refused.
        Json j = Json::array();
        for (const Entry& e : h.*Field) j.push_back(write(e));
        return j;
      });
}

// The field is a template argument, so each list gets its own pair of accessors, and the setter
// captures only the name for its warning.
template <Holder::SpriteList Holder::*Field>
void AddList(ComponentRegistration<Holder>& r, const char* name) {
  r.Property<nlohmann::ordered_json>(
      name,
      [name](Holder& h, const nlohmann::ordered_json& v) {
        if (!ReadList(v, h.*Field)) Log::Warning("UIRuntimeSpriteHolder: {0} is not a list of sprite names", name);
      },
      [](const Holder& h) { return nlohmann::ordered_json(h.*Field); });
}

}  // namespace

// Each string is the name its field is registered under and appears again in the warnings, so it
// has to stay in step with the authored data.
void UIRuntimeSpriteHolder::Register() {
  auto r = ComponentRegistry::Register<Holder>("UIRuntimeSpriteHolder");
  AddList<&Holder::pawnRarityIconBg>(r, "pawnRarityIconBg");
  AddList<&Holder::pawnRarityIconFrame>(r, "pawnRarityIconFrame");
  AddList<&Holder::pawnRarityIconBorder>(r, "pawnRarityIconBorder");
  AddList<&Holder::pawnRarityNumberTag>(r, "pawnRarityNumberTag");
  AddList<&Holder::pawnRarityPortraitBg>(r, "pawnRarityPortraitBg");
  AddList<&Holder::pawnRarityPortraitFrame>(r, "pawnRarityPortraitFrame");
  AddList<&Holder::pawnRarityPortraitBorder>(r, "pawnRarityPortraitBorder");
  AddList<&Holder::pawnRarityGlow>(r, "pawnRarityGlow");
  AddList<&Holder::starLevelBG>(r, "starLevelBG");
  AddList<&Holder::starIcons>(r, "starIcons");
  AddList<&Holder::overlimitStars>(r, "overlimitStars");
  AddList<&Holder::classIcons>(r, "classIcons");
  AddList<&Holder::factions>(r, "factions");
  AddList<&Holder::factionsBg>(r, "factionsBg");
  r.Property("skinFrame", &Holder::skinFrame)
      .Property("screenMaterial", &Holder::screenMaterial)
      .Property("itemGlarePortrait", &Holder::itemGlarePortrait)
      .Property("itemGlareIcon", &Holder::itemGlareIcon)
      .Property("chapterChestAcceptable", &Holder::chapterChestAcceptable)
      .Property("chapterChestLocked", &Holder::chapterChestLocked)
      .Property("chapterChestOpened", &Holder::chapterChestOpened)
      .Property<nlohmann::ordered_json>(
          "spriteSizes",
          [](Holder& h, const nlohmann::ordered_json& v) {
            if (!v.is_object()) {
              Log::Warning("UIRuntimeSpriteHolder: spriteSizes is not an object");
              return;
            }
            // The old sizes go before the new ones are read, so an assigned object replaces the
            // map and does not merge into it. A value that is not an object has already returned
            // above and leaves the map as it was.
            h.spriteSizes.clear();
            for (const auto& [name, size] : v.items()) {
              // Each size is judged alone: a bad one is reported and left out, SpriteSize then
              // gives 0 x 0 for that name, and the rest are still stored.
              if (size.is_array() && size.size() == 2 && size[0].is_number() && size[1].is_number())
                h.spriteSizes[name] = {size[0].get<float>(), size[1].get<float>()};
              else Log::Warning("UIRuntimeSpriteHolder: size of {0} is not two numbers", name);
            }
          },
          [](const Holder& h) {
            nlohmann::ordered_json j = nlohmann::ordered_json::object();
            for (const auto& [name, size] : h.spriteSizes) j[name] = {size.x, size.y};
            return j;
          });
  AddList<&Holder::pawnRarityIconFrameLB>(r, "pawnRarityIconFrameLB");
  AddList<&Holder::pawnRarityPortraitFrameLB>(r, "pawnRarityPortraitFrameLB");
  AddList<&Holder::handbookPawnBg>(r, "handbookPawnBg");
  AddList<&Holder::handbookPawnFrame>(r, "handbookPawnFrame");
  AddList<&Holder::qualityTag>(r, "qualityTag");
  AddList<&Holder::qualityFrame>(r, "qualityFrame");
  AddList<&Holder::elements>(r, "elements");
  AddList<&Holder::guildFlags>(r, "guildFlags");
  AddList<&Holder::milestoneFrames>(r, "milestoneFrames");
  AddList<&Holder::dailyQuestFrameByMilestone>(r, "dailyQuestFrameByMilestone");
  AddList<&Holder::leaderboardRank>(r, "leaderboardRank");
  AddList<&Holder::factionIconsMedium>(r, "factionIconsMedium");
  AddList<&Holder::factionArrows>(r, "factionArrows");
  AddList<&Holder::arenaTiers>(r, "arenaTiers");
  AddList<&Holder::realmArtifactIcons>(r, "realmArtifactIcons");
  AddList<&Holder::pawnBGSprites>(r, "pawnBGSprites");
  r.Property("qualityGroupNumber", &Holder::qualityGroupNumber);
  // {"type": merchandise type number, "sprites": [texture names]}
  AddObjects<&Holder::merchandises>(
      r, "merchandises",
      [](const Json& e, Holder::MerchandiseIcon& icon) {
        int32_t type = 0;
        // ReadInt comes first and proves that e is an object holding the type; contains then
        // guards the e["sprites"] access. An empty sprites array is valid, but GetMerchandiseIcon
        // passes over such a record.
        if (!ReadInt(e, "type", type) || !e.contains("sprites") || !ReadList(e["sprites"], icon.sprites)) return false;
        icon.type = static_cast<MerchType>(type);
        return true;
      },
      [](const Holder::MerchandiseIcon& icon) {
        return Json{{"type", static_cast<int32_t>(icon.type)}, {"sprites", icon.sprites}};
      });
  // {"qualityTagGem": [sprites], "qualityFrameGem": [sprites]}
  AddObjects<&Holder::qualityGem>(
      r, "qualityGem",
      [](const Json& e, Holder::QualityStyle& style) {
        // Both lists are required, though either may be empty.
        return e.contains("qualityTagGem") && ReadList(e["qualityTagGem"], style.qualityTagGem) &&
               e.contains("qualityFrameGem") && ReadList(e["qualityFrameGem"], style.qualityFrameGem);
      },
      [](const Holder::QualityStyle& style) {
        return Json{{"qualityTagGem", style.qualityTagGem}, {"qualityFrameGem", style.qualityFrameGem}};
      });
  AddObjects<&Holder::expeditionMap>(
      r, "expeditionMap",
      [](const Json& e, Holder::ChapterMap& map) {
        return ReadInt(e, "mChapter", map.mChapter) && ReadString(e, "sprite", map.sprite);
      },
      [](const Holder::ChapterMap& map) {
        return Json{{"mChapter", map.mChapter}, {"sprite", map.sprite}};
      });
  AddObjects<&Holder::gearIcons>(
      r, "gearIcons",
      [](const Json& e, Holder::GearSubCategoryIcon& icon) {
        return ReadInt(e, "category", icon.category) && ReadString(e, "sprite", icon.sprite);
      },
      [](const Holder::GearSubCategoryIcon& icon) {
        return Json{{"category", icon.category}, {"sprite", icon.sprite}};
      });
  // {"group": n, "images": [{"language": n, "sprite": name, "isDefault": flag}]}
  AddObjects<&Holder::rollingBannerSprites>(
      r, "rollingBannerSprites",
      [](const Json& e, Holder::LocalizeImageGroup& g) {
        // An empty images array is accepted, and lookups of that group then give none.
        if (!ReadInt(e, "group", g.group) || !e.contains("images") || !e["images"].is_array()) return false;
        for (const Json& i : e["images"]) {
          Holder::LocalizeImage image;
          // One bad image refuses its group, and through AddObjects the whole rollingBannerSprites
          // value.
          if (!ReadInt(i, "language", image.language) || !ReadString(i, "sprite", image.sprite)) return false;
          // The flag is optional and counts as false when absent, whereas language and sprite are
          // required.
          image.isDefault = i.is_object() && i.value("isDefault", false);
          g.images.push_back(std::move(image));
        }
        return true;
      },
      [](const Holder::LocalizeImageGroup& g) {
        Json images = Json::array();
        for (const auto& i : g.images)
          images.push_back({{"language", i.language}, {"sprite", i.sprite}, {"isDefault", i.isDefault}});
        return Json{{"group", g.group}, {"images", images}};
      });
  AddObjects<&Holder::skillRarityFrame>(
      r, "skillRarityFrame",
      [](const Json& e, Holder::SkillRarityFrame& f) {
        return ReadString(e, "NormalSkill", f.NormalSkill) && ReadString(e, "UltraSkill", f.UltraSkill);
      },
      [](const Holder::SkillRarityFrame& f) {
        return Json{{"NormalSkill", f.NormalSkill}, {"UltraSkill", f.UltraSkill}};
      });
}
