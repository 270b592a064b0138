#pragma once
// The icon a battle screen shows for a status effect type, and the template property that
// lists them: "statusIcons": [{"effect": <BattleEffectType number>, "icon": <sprite>}, ...].
// Entries that are not objects or lack either field are skipped.

#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "tables/BattleEffectType.h"

struct BattleStatusIcon {
  BattleEffectType effect = BattleEffectType::Nothing;
  std::string icon;
};

std::vector<BattleStatusIcon> ReadBattleStatusIcons(const nlohmann::ordered_json& list);
nlohmann::ordered_json WriteBattleStatusIcons(const std::vector<BattleStatusIcon>& icons);
