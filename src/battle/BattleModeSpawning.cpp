// The battle mode's spawning operations: the player and enemy teams from the set-up
// record, single enemies from their descriptions.

#include <algorithm>
#include <cstddef>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "battle/BattleModeBase.h"
#include "battle/BattlePawnView.h"
#include "battle/BattlePersistentInfo.h"
#include "battle/BattleStatics.h"
#include "battle/PlayerSpawn.h"
#include "battle/StageLayout.h"
#include "core/Defines.h"
#include "core/EventEnum.h"
#include "core/Events.h"
#include "model/BattlePawnProxyDesc.h"
#include "model/BattleUnitInfo.h"
#include "model/GearHelper.h"
#include "model/PawnBattleInfoAggregation.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Resources.h"
#include "platform/Template.h"
#include "platform/Transform.h"
#include "tables/BattleAttributeGroup.h"
#include "tables/GuildChapterTable.h"
#include "tables/PawnTable.h"

namespace {

constexpr const char* kPawnTemplate = "Prefabs/Battle/Pawn";
// The objectives and the battle-end report test for team 1 with a plain literal, so this value
// cannot change on its own.
constexpr int32_t kPlayerTeam = 1;
constexpr int32_t kEnemyTeam = 2;

// The hero table row of a kind, logged when missing: such a hero is left out.
bool HasHeroRow(int32_t kind) {
  if (PawnTable::Get(kind)) return true;
  Log::Error("BattleModeBase: no hero table row for kind {}; the hero is not spawned", kind);
  return false;
}

// Returns a pointer into the list, or null when the list is absent or shorter than the index asks
// for: with three entries, index 2 gives the last one and index 3 gives null. The spawners read
// null as "nothing set for this slot", so the optional lists may be shorter than the team.
template <class T>
const T* EntryOf(const std::vector<T>* list, std::size_t index) {
  return list && index < list->size() ? &(*list)[index] : nullptr;
}

}  // namespace

// Both team spawners and SpawnFromPawnProxyDesc end here. The unit is instantiated, placed, set up
// and only then announced, so listeners to PawnSpawn receive a unit whose identity and attributes
// are filled in. Null means nothing was spawned; the battle id the caller drew for it stays used.
BattlePawnView* BattleModeBase::SpawnPawn(const glm::vec3& position, const glm::quat& rotation,
                                          std::shared_ptr<const DataStructure::PawnBattleInfoAggregation> info,
                                          const DataStructure::BattleUnitInfo& battleUnitInfo,
                                          std::shared_ptr<const DataStructure::BattlePawnProxyDesc> desc,
                                          const DataStructure::BattleAttributeGroup* attributeScale, float modelScale,
                                          bool locked) {
  const std::shared_ptr<const Template> source = Resources::Load(kPawnTemplate);
  GameObject* object = source ? Instantiate(*source, position, rotation) : nullptr;
  BattlePawnView* pawn = object ? object->GetComponent<BattlePawnView>() : nullptr;
  // Covers a template that did not load, a failed instance and an instance without the view
  // component; in the last case the object already exists and has to be destroyed, or it would
  // stay in the scene.
  if (!pawn) {
    Log::Error("BattleModeBase: the pawn template \"{}\" gave no unit", kPawnTemplate);
    if (object) Object::Destroy(object);
    return nullptr;
  }
  object->transform().SetLocalPosition(position);
  object->transform().SetLocalRotation(rotation);
  pawn->Setup(info, battleUnitInfo, desc, attributeScale, modelScale, locked);

  // A guild boss starts with what the guild's earlier battles left of it.
  if (desc && desc->mIsBoss && battleUnitInfo.mTeam != kPlayerTeam &&
      BattlePersistentInfo::mode() == BattleMode::GuildChapter) {
    // With 1000 boss hit points and a progression of 300, the boss starts at 700 of 1000. Without
    // a chapter row it keeps the hit points that Setup gave it.
    if (const auto chapter = GuildChapterTable::Get(BattlePersistentInfo::chapterKind())) {
      pawn->SetHPforcefully(chapter->mBossHitPoints - BattlePersistentInfo::progression(), chapter->mBossHitPoints);
    }
  }
  // A locked unit is not announced by this call. The percentages the callers apply come after this
  // event, so a listener reading hit points during it does not see them yet.
  if (!locked) Events::Invoke<BattlePawnView*>(EventEnum::PawnSpawn, pawn);
  return pawn;
}

// The slot index ties everything together: the member, its attribute scale, its hit point fraction
// and its place in the formation. A skipped member therefore leaves a gap instead of moving the
// others up. A missing team record ends the call silently, while a missing spawn point is logged.
void BattleModeBase::SpawnPlayerPawns() {
  const StageLayout* layout = BattleStatics::stageLayout();
  const PlayerSpawn* spawn = layout ? layout->GetSpawnForTeam(kPlayerTeam) : nullptr;
  const BattlePersistentInfo::Team* team = BattlePersistentInfo::playerTeam();
  if (!team) return;
  if (!spawn) {
    Log::Error("BattleModeBase: the stage has no spawn point for team {}", kPlayerTeam);
    return;
  }
  const BattlePersistentInfo::Scales* scales = BattlePersistentInfo::playerExtraAttributeScale();
  const BattlePersistentInfo::Fractions* hp = BattlePersistentInfo::playerTeamHpPercents();
  // Members beyond PlayerTeamSize are ignored, which also bounds the index into the formation
  // table below.
  const std::size_t slots = std::min<std::size_t>(team->size(), BattlePersistentInfo::PlayerTeamSize);
  for (std::size_t i = 0; i < slots; ++i) {
    const BattlePersistentInfo::Member& member = (*team)[i];
    // The table lookup comes last so that empty slots are passed over without an error in the log.
    if (!member || member->mPawnInstance.mKind <= 0 || !HasHeroRow(member->mPawnInstance.mKind)) continue;
    // The counter is raised before use and shared by the three spawners, so units of both teams
    // draw from one sequence. From a count of 0, with slots 0 and 2 filled, the heroes get ids 1
    // and 2 but keep slots 0 and 2.
    const DataStructure::BattleUnitInfo info{++mPawnCount, kPlayerTeam, static_cast<int32_t>(i)};
    const std::optional<DataStructure::BattleAttributeGroup>* scale = EntryOf(scales, i);
    // The offset is in the spawn point's own space; TransformPoint below turns the whole formation
    // with that point.
    const glm::vec3 offset = Defines::PawnFormationUnitVector[i] * Defines::PawnFormationDefaultDistance;
    BattlePawnView* pawn = SpawnPawn(spawn->transform().TransformPoint(offset), spawn->transform().localRotation(),
                                     member, info, nullptr, scale && *scale ? &**scale : nullptr, 1.0f, false);
    // Applied after SpawnPawn because the percentage is taken of the maximum, which exists only
    // once Setup has run.
    if (pawn && EntryOf(hp, i)) pawn->SetHPpercent((*hp)[i]);
  }
}

// Works slot by slot like SpawnPlayerPawns, but the scales come from the caller; either list may
// be null or short, leaving attributes unscaled and the model at 1.0. No description is passed, so
// the guild boss step in SpawnPawn does not apply to these units.
void BattleModeBase::SpawnEnemyPawns(
    const std::vector<std::optional<DataStructure::BattleAttributeGroup>>* attributeScale,
    const std::vector<float>* modelScale) {
  const StageLayout* layout = BattleStatics::stageLayout();
  const PlayerSpawn* spawn = layout ? layout->GetSpawnForTeam(kEnemyTeam) : nullptr;
  const BattlePersistentInfo::Team* team = BattlePersistentInfo::enemyTeam();
  if (!team) return;
  if (!spawn) {
    Log::Error("BattleModeBase: the stage has no spawn point for team {}", kEnemyTeam);
    return;
  }
  const BattlePersistentInfo::Fractions* hp = BattlePersistentInfo::enemyHpPercents();
  const std::size_t slots = std::min<std::size_t>(team->size(), BattlePersistentInfo::PlayerTeamSize);
  for (std::size_t i = 0; i < slots; ++i) {
    const BattlePersistentInfo::Member& member = (*team)[i];
    if (!member || member->mPawnInstance.mKind <= 0 || !HasHeroRow(member->mPawnInstance.mKind)) continue;
    const DataStructure::BattleUnitInfo info{++mPawnCount, kEnemyTeam, static_cast<int32_t>(i)};
    const std::optional<DataStructure::BattleAttributeGroup>* scale = EntryOf(attributeScale, i);
    const float* model = EntryOf(modelScale, i);
    const glm::vec3 offset = Defines::PawnFormationUnitVector[i] * Defines::PawnFormationDefaultDistance;
    BattlePawnView* pawn =
        SpawnPawn(spawn->transform().TransformPoint(offset), spawn->transform().localRotation(), member, info, nullptr,
                  scale && *scale ? &**scale : nullptr, model ? *model : 1.0f, false);
    if (pawn && EntryOf(hp, i)) pawn->SetHPpercent((*hp)[i]);
  }
}

// Builds a hero record on the spot from the description and the kind's table row, where the team
// spawners take a finished one. A null description or a missing row gives null before any battle
// id is drawn.
BattlePawnView* BattleModeBase::SpawnFromPawnProxyDesc(std::shared_ptr<const DataStructure::BattlePawnProxyDesc> desc,
                                                       int32_t team, bool locked) {
  if (!desc) return nullptr;
  const auto row = PawnTable::Get(desc->mPawnKind);
  if (!row) {
    Log::Error("BattleModeBase: no hero table row for kind {}; the enemy {} is not spawned", desc->mPawnKind,
               desc->mID);
    return nullptr;
  }
  auto info = std::make_shared<DataStructure::PawnBattleInfoAggregation>();
  info->mPawnInstance.mKind = desc->mPawnKind;
  info->mPawnInstance.mRarity = desc->mRarity;
  info->mPawnInstance.mLevel = desc->mLevel;
  // The kind's default gear, at most one per gear slot; the rolled parameters are drawn
  // for each piece.
  const std::size_t defaults =
      std::min<std::size_t>(static_cast<std::size_t>(std::max(row->mNumDefaultGears, 0)), row->mDefaultGear.size());
  // Counts filled slots separately from the table index, so empty entries leave no holes: default
  // gear kinds 0, 5, 7 with a count of 3 put 5 in slot 0 and 7 in slot 1. A count of 2 gives only
  // the 5.
  std::size_t slot = 0;
  for (std::size_t i = 0; i < defaults && slot < info->mGearInstances.size(); ++i) {
    if (row->mDefaultGear[i] <= 0) continue;
    DataStructure::GearInstance& gear = info->mGearInstances[slot++];
    gear.mKind = row->mDefaultGear[i];
    GearHelper::RollGearParameters(gear);
  }
  info->mStrategyIndex = 0;

  // The -1 stands where the team spawners put a slot index, as this unit has no team slot.
  const DataStructure::BattleUnitInfo unit{++mPawnCount, team, -1};
  // The orientation is in degrees, turned about the vertical axis.
  const glm::quat rotation = glm::angleAxis(glm::radians(desc->mSpawnOrientation), glm::vec3(0.0f, 1.0f, 0.0f));
  BattlePawnView* pawn = SpawnPawn(desc->mSpawnPosition, rotation, info, unit, desc, nullptr, 1.0f, locked);
  // Description ids count from 1 here, so id 3 reads entry 2. Ids below 1 are kept out because the
  // subtraction would wrap to a huge unsigned index.
  if (pawn && desc->mID >= 1) {
    if (const float* hp = EntryOf(BattlePersistentInfo::enemyHpPercents(), static_cast<std::size_t>(desc->mID - 1)))
      pawn->SetHPpercent(*hp);
  }
  return pawn;
}
