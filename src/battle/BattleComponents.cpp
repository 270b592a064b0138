/*
 * Ties the battle's component types to the text names that scene data uses for them, and the
 * tunable fields of some types to property names through member pointers. The strings are the
 * contract with that data: a C++ class or member can be renamed freely as long as its string stays
 * the same.
 */
#include "battle/BattleComponents.h"

#include "battle/BattleEntrance.h"
#include "battle/BattleLootPickup.h"
#include "battle/BattlePreLoader.h"
#include "battle/BattleStatics.h"
#include "battle/EnemyDescModifier.h"
#include "battle/PlayerSpawn.h"
#include "battle/SkirmishZone.h"
#include "battle/StageDescModifier.h"
#include "battle/StageLayout.h"
#include "battle/StageProgression.h"
#include "battle/StageProgressionJointWidthModifier.h"
#include "battle/StageScrolling.h"
#include "platform/ComponentRegistry.h"

void RegisterBattleComponents() {
  ComponentRegistry::Register<BattleStatics>("BattleStatics");
  ComponentRegistry::Register<BattlePreLoader>("BattlePreLoader");
  ComponentRegistry::Register<BattleEntrance>("BattleEntrance");
  ComponentRegistry::Register<BattleLootPickup>("BattleLootPickup");
  ComponentRegistry::Register<StageLayout>("StageLayout");
  // The property calls chain on what Register returns, so they belong to the type registered at
  // the start of the statement.
  ComponentRegistry::Register<PlayerSpawn>("PlayerSpawn").Property("team", &PlayerSpawn::team);
  ComponentRegistry::Register<StageDescModifier>("StageDescModifier")
      .Property("overrideOpenEnded", &StageDescModifier::overrideOpenEnded)
      .Property("openEnded", &StageDescModifier::openEnded);
  ComponentRegistry::Register<EnemyDescModifier>("EnemyDescModifier")
      .Property("detectRadius", &EnemyDescModifier::detectRadius)
      .Property("modifyScale", &EnemyDescModifier::modifyScale)
      .Property("scale", &EnemyDescModifier::scale)
      .Property("defineAppearanceLevel", &EnemyDescModifier::defineAppearanceLevel)
      .Property("levelRepeat", &EnemyDescModifier::levelRepeat)
      .Property("appearOnLevels", &EnemyDescModifier::appearOnLevels);
  // The property names leave out the m prefix of the members: "widthRatio" in the data fills
  // mWidthRatio.
  ComponentRegistry::Register<StageProgressionJointWidthModifier>("StageProgressionJointWidthModifier")
      .Property("widthRatio", &StageProgressionJointWidthModifier::mWidthRatio)
      .Property("pathWidthRatio", &StageProgressionJointWidthModifier::mPathWidthRatio);
  ComponentRegistry::Register<StageScrolling>("StageScrolling");
  // Here too the data name differs from the member: "pathWidth" fills mPathWidth and "openEnded"
  // fills mOpenEnded.
  ComponentRegistry::Register<StageProgression>("StageProgression")
      .Property("pathWidth", &StageProgression::mPathWidth)
      .Property("openEnded", &StageProgression::mOpenEnded);
  ComponentRegistry::Register<SkirmishZone>("SkirmishZone").Property("radius", &SkirmishZone::radius);
}
