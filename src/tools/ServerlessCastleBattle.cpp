// The offline client's battle start: the battle set-up record made from the test
// subjects (PvP) or from one test team and a campaign chapter's monsters (PvE), then
// the ordinary battle scene with the serverless mode beside it.

#include <memory>

#include "battle/BattlePersistentInfo.h"
#include "battle/BattleStatics.h"
#include "core/EventEnum.h"
#include "core/Events.h"
#include "model/BattleMode.h"
#include "model/GearView.h"
#include "model/LoadoutView.h"
#include "model/PawnBattleInfoAggregation.h"
#include "model/PawnView.h"
#include "model/TalentInstance.h"
#include "platform/Log.h"
#include "platform/SceneManager.h"
#include "state/LocalPlayer.h"
#include "tables/ChapterCategory.h"
#include "tables/ChapterLayoutTable.h"
#include "tables/ChapterMonsterTable.h"
#include "tools/ChapterEnemyDesc.h"
#include "tools/ServerlessCastle.h"

namespace {

constexpr int32_t kCastleDestinationNothing = 0;

}  // namespace

// The chapter is validated for PvE only, because TestPvP takes the arena chapter and ignores
// mChapter.
void ServerlessCastle::OnButtonBattle() {
  if (!mConfigCorrect) {
    Notice("战斗配置未读取或不正确.");
    return;
  }
  if (mMode == TestMode::PvP) {
    TestPvP();
  } else if (mMode == TestMode::PvE) {
    if (ChapterLayoutTable::IsValidChapter(mChapter, ChapterCategory::Campaign)) TestPvE();
    else Notice("无效的关卡编号");
  }
}

// Records first to last, grouped into teams of four, each member's gear taken from the
// hero's main loadout.
std::vector<std::shared_ptr<DataStructure::PawnBattleInfoAggregation>> ServerlessCastle::MakeTeam(
    std::size_t first) const {
  // With teams of four, first = 0 takes records 0 to 3 and first = 4 takes 4 to 7. Too few records
  // give a shorter or empty team.
  BattlePersistentInfo::Team team;
  for (std::size_t i = first; i < first + BattlePersistentInfo::PlayerTeamSize && i < mPawnInstances.size(); ++i) {
    auto member = std::make_shared<DataStructure::PawnBattleInfoAggregation>();
    member->mPawnInstance = mPawnInstances[i];
    // A hero the local player does not have, or one without a main loadout, still joins the team,
    // just without gear.
    if (const PawnPtr pawn = LocalPlayer::GetPawn(mPawnInstances[i].mID))
      if (const auto loadout = pawn->mainLoadout()) {
        const auto& slots = loadout->instance().mGears;
        // Bounded by both slot arrays. A slot id of 0 or less, or one with no gear record, leaves
        // the member's default entry; a found record is copied.
        for (std::size_t slot = 0; slot < slots.size() && slot < member->mGearInstances.size(); ++slot)
          if (const DataStructure::GearInstance* gear = slots[slot] > 0 ? GetGearInstance(slots[slot]) : nullptr)
            member->mGearInstances[slot] = *gear;
      }
    team.push_back(std::move(member));
  }
  return team;
}

void ServerlessCastle::TestPvP() {
  const int32_t chapter = ChapterLayoutTable::GetArenaChapter();
  // The set-up record is shared by all battles, so it is cleared before anything of the new battle
  // is written.
  BattlePersistentInfo::Clear();
  BattlePersistentInfo::SetPlayerTeam(MakeTeam(0));
  BattlePersistentInfo::SetEnemyTeam(MakeTeam(BattlePersistentInfo::PlayerTeamSize), true);
  BattlePersistentInfo::SetPlayerTalents(BattlePersistentInfo::Talents{});
  BattlePersistentInfo::SetEnemyTalents(BattlePersistentInfo::Talents{});
  BattlePersistentInfo::SetOpponentID(-1);
  BattlePersistentInfo::SetBattleInfo(BattleMode::Friendly, chapter);
  EnterBattle();
}

void ServerlessCastle::TestPvE() {
  BattlePersistentInfo::Clear();
  BattlePersistentInfo::SetPlayerTeam(MakeTeam(0));
  BattlePersistentInfo::SetPlayerTalents(BattlePersistentInfo::Talents{});
  const auto monsters = ChapterMonsterTable::GetMonsters(mChapter);
  // Leaves before EnterBattle, so no scene changes; the next attempt begins with Clear again.
  if (!monsters || monsters->empty()) {
    Notice("缺少怪物数据.");
    return;
  }
  // Counts only the monsters added: for the rows A, null, B the indices are A = 0 and B = 1,
  // without a gap.
  int32_t index = 0;
  for (const auto& monster : *monsters) {
    if (!monster) continue;
    BattlePersistentInfo::AddEnemyProxy(
        ChapterEnemyDesc::CreateBattleDescFrom(*monster, index++, ChapterEnemyDesc::AttributeScale::FromRow));
  }
  Log::Info("Test PVE, Mode = {0}, Chapter = {1}", "Campaign", mChapter);
  BattlePersistentInfo::SetBattleInfo(BattleMode::Campaign, mChapter);
  EnterBattle();
}

// Call it last, once the set-up record is complete. The Single load replaces the loaded scenes, so
// the additive mode scene must be requested after it or it would be dropped with them.
void ServerlessCastle::EnterBattle() {
  Events::Invoke(EventEnum::BattleEntrance);
  BattleStatics::ExitBattle(false, kCastleDestinationNothing);
  (void)SceneManager::LoadScene("Battle", LoadSceneMode::Single);
  (void)SceneManager::LoadScene("BattleModeServerless", LoadSceneMode::Additive);
}
