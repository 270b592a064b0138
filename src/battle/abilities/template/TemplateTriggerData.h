#pragma once
// TemplateTriggerData: what a template trigger hands on when it fires: the damage,
// damage calculation, damage-taking calculation, heal effect or effect applier that
// caused the firing, or nothing. The records belong to the hook that raised them and
// live only for that call; an applier that keeps a task to the next frame copies them.

#include <memory>
#include <variant>
#include <vector>

class BattlePawn;
namespace DataStructure {
class BattleEffect;
class BattleEffectApplier;
struct BattleDamage;
struct BattleDamageCalc;
struct BattleDamageTakingCalc;
}  // namespace DataStructure

using TemplateTriggerData = std::variant<std::monostate, DataStructure::BattleDamage*, DataStructure::BattleDamageCalc*,
                                         DataStructure::BattleDamageTakingCalc*, DataStructure::BattleEffect*,
                                         DataStructure::BattleEffectApplier*>;

// A selector's pick: either one of the owner pawn's own lists (refreshed by the pawn
// every frame; not owned) or a list made for this pick. Null: no target list.
using TemplateTargetList = std::shared_ptr<const std::vector<BattlePawn*>>;
