/*
 * Converts the template's list of status icons to a vector and back, keeping the order and any
 * duplicates, with each effect stored as its number.
 */
#include "battle/presentation/BattleStatusIcon.h"

#include <cstdint>

#include <nlohmann/json.hpp>

std::vector<BattleStatusIcon> ReadBattleStatusIcons(const nlohmann::ordered_json& list) {
  std::vector<BattleStatusIcon> icons;
  if (!list.is_array()) return icons;
  for (const auto& entry : list) {
    if (!entry.is_object()) continue;
    const auto effect = entry.find("effect");
    const auto icon = entry.find("icon");
    // The types are checked before reading because the JSON library's get throws on a mismatch,
    // and one bad entry would then lose the whole list.
    if (effect == entry.end() || !effect->is_number_integer() || icon == entry.end() || !icon->is_string()) continue;
    icons.push_back({static_cast<BattleEffectType>(effect->get<int32_t>()), icon->get<std::string>()});
  }
  return icons;
}

nlohmann::ordered_json WriteBattleStatusIcons(const std::vector<BattleStatusIcon>& icons) {
  nlohmann::ordered_json list = nlohmann::ordered_json::array();
  for (const BattleStatusIcon& pair : icons)
    list.push_back({{"effect", static_cast<int32_t>(pair.effect)}, {"icon", pair.icon}});
  return list;
}
