#include "ui/widgets/UIRuntimeSpriteHolder.h"

#include <nlohmann/json.hpp>

#include "platform/ComponentRegistry.h"
#include "platform/Log.h"

const std::string& UIRuntimeSpriteHolder::At(const SpriteList& list, int index) {
  static const std::string empty;
  return index >= 0 && static_cast<std::size_t>(index) < list.size() ? list[static_cast<std::size_t>(index)] : empty;
}

std::optional<std::string> UIRuntimeSpriteHolder::GetFactionSprite(int faction) const {
  if (faction < 1 || static_cast<std::size_t>(faction) > factions.size()) return std::nullopt;
  return factions[static_cast<std::size_t>(faction - 1)];
}

std::optional<std::string> UIRuntimeSpriteHolder::GetStarOverLimit(int overLimit) const {
  if (overLimit < 1 || overLimit > 5) return std::nullopt;
  return At(overlimitStars, overLimit - 1);
}

std::optional<std::pair<std::string, std::string>> UIRuntimeSpriteHolder::GetStarLevelSprites(int rarity) const {
  if (rarity < 1 || rarity > 10) return std::nullopt;
  return std::make_pair(At(starLevelBG, (rarity - 1) % 2), At(starIcons, (rarity - 1) / 2));
}

const std::string* UIRuntimeSpriteHolder::GetMerchandiseIcon(MerchType type, int index) const {
  if (index < 0) return nullptr;
  for (const MerchandiseIcon& icon : merchandises)
    if (icon.type == type && icon.sprites.size() > static_cast<std::size_t>(index))
      return &icon.sprites[static_cast<std::size_t>(index)];
  return nullptr;
}

glm::vec2 UIRuntimeSpriteHolder::SpriteSize(std::string_view sprite) const {
  const auto it = spriteSizes.find(sprite);
  return it == spriteSizes.end() ? glm::vec2(0.0f) : it->second;
}

namespace {

using Holder = UIRuntimeSpriteHolder;

// A list of sprite names; anything else is refused with the reason.
bool ReadList(const nlohmann::ordered_json& v, Holder::SpriteList& out) {
  if (!v.is_array()) return false;
  Holder::SpriteList list;
  for (const auto& e : v) {
    if (!e.is_string()) return false;
    list.push_back(e.get<std::string>());
  }
  out = std::move(list);
  return true;
}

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
      .Property<nlohmann::ordered_json>(
          "spriteSizes",
          [](Holder& h, const nlohmann::ordered_json& v) {
            if (!v.is_object()) {
              Log::Warning("UIRuntimeSpriteHolder: spriteSizes is not an object");
              return;
            }
            h.spriteSizes.clear();
            for (const auto& [name, size] : v.items()) {
              if (size.is_array() && size.size() == 2 && size[0].is_number() && size[1].is_number())
                h.spriteSizes[name] = {size[0].get<float>(), size[1].get<float>()};
              else
                Log::Warning("UIRuntimeSpriteHolder: size of {0} is not two numbers", name);
            }
          },
          [](const Holder& h) {
            nlohmann::ordered_json j = nlohmann::ordered_json::object();
            for (const auto& [name, size] : h.spriteSizes) j[name] = {size.x, size.y};
            return j;
          })
      // A list of {"type": merchandise type number, "sprites": [texture names]}.
      .Property<nlohmann::ordered_json>(
          "merchandises",
          [](Holder& h, const nlohmann::ordered_json& v) {
            std::vector<Holder::MerchandiseIcon> icons;
            bool valid = v.is_array();
            for (const auto& e : v) {
              Holder::MerchandiseIcon icon;
              valid = valid && e.is_object() && e.contains("type") && e["type"].is_number_integer() &&
                      e.contains("sprites") && ReadList(e["sprites"], icon.sprites);
              if (!valid) break;
              icon.type = static_cast<MerchType>(e["type"].get<int32_t>());
              icons.push_back(std::move(icon));
            }
            if (!valid) return Log::Warning("UIRuntimeSpriteHolder: merchandises is not a list of icon sets");
            h.merchandises = std::move(icons);
          },
          [](const Holder& h) {
            nlohmann::ordered_json j = nlohmann::ordered_json::array();
            for (const auto& icon : h.merchandises)
              j.push_back({{"type", static_cast<int32_t>(icon.type)}, {"sprites", icon.sprites}});
            return j;
          });
}
