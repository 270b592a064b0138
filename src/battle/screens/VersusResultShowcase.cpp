#include "battle/screens/VersusResultShowcase.h"
#include "battle/BattleState.h"

#include <memory>
#include <vector>

#include "battle/BattlePersistentInfo.h"
#include "battle/modes/BattleModeArena.h"
#include "battle/screens/UISystemBattleResult.h"
#include "battle/screens/UISystemBattleResultMultiTeam.h"
#include "model/PawnInstance.h"
#include "model/PawnView.h"
#include "model/XarenaAggregation.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "state/LocalPlayer.h"
#include "state/LocalXarena.h"
#include "ui/widgets/ShowcaseSetup.h"

namespace {

using DataStructure::MultiTeamBattlePawnData;

// An arena battle that never runs: it holds the server's outcome and confirms the result
// through the battle's own end handling, which opens the result screen.
class ShowcaseArena : public BattleModeArena {
 public:
  using BattleModeBase::ConfirmResult;
  void SpawnPlayerPawns() override {}
  // The end states a running battle would play after the confirmation, played at once.
  void Finish() { ChangeStateTo(BattleState::Ended); }

 protected:
  void Update() override {}
};

constexpr int16_t kSampleTier = 4;
constexpr int16_t kSampleSubTier = 2;
constexpr int32_t kSampleBotRank = 3;

// One side of a round: four heroes in slots 0 to 3, those in `fallen` dead at its end.
void AddSide(std::vector<MultiTeamBattlePawnData>& team, int32_t side, int32_t firstKind,
             std::initializer_list<int> fallen) {
  const auto& roster = LocalPlayer::pawns();
  for (int32_t slot = 0; slot < UISystemBattleResultMultiTeam::kSlots; ++slot) {
    MultiTeamBattlePawnData& entry = team.emplace_back();
    entry.mBattleInfo = {side * 10 + slot, side, slot};
    if (side == 1 && static_cast<std::size_t>(slot) < roster.size()) {
      entry.mPawn = roster[static_cast<std::size_t>(slot)];
    } else {
      auto instance = std::make_shared<DataStructure::PawnInstance>();
      instance->mKind = firstKind + slot;
      instance->mRarity = 3 + slot;
      instance->mLevel = 30 + slot * 5;
      entry.mPawn = std::make_shared<Wrapper::Pawn>(instance);
    }
    entry.mState->mAlive = 1;
    for (int f : fallen)
      if (f == slot) entry.mState->mAlive = 0;
  }
}

}  // namespace

void VersusResultShowcase::Register() {
  auto r = ComponentRegistry::Register<VersusResultShowcase>("VersusResultShowcase");
  UISystem::AddProperties(r);
}

void VersusResultShowcase::Prepare() {
  ShowcaseSetup::AddSampleRoster({});
  LocalPlayer::UpdateCharacter(ShowcaseSetup::kSampleNickname, 0);
  // Tier 4, two of three sub-tiers filled, as the world server reports a tier change.
  Receive(PlayerMessage::ArenaTierUpdate, kSampleTier, kSampleSubTier, kSampleTier, kSampleTier);
}

Routine VersusResultShowcase::Sequence() {
  // An arena battle that the server scored: one sub-tier up, 24 base, 15 performance and
  // 6 payback points. Its mode object holds the outcome; no battle runs on it.
  GameObject* arena = GameObject::Create("ShowcaseArena");
  mArena = arena;
  auto* mode = arena->AddComponent<ShowcaseArena>();
  co_await NextFrame();
  Receive(PlayerMessage::BattleArenaOffset, int16_t{1}, int32_t{24}, int32_t{15}, int32_t{6}, int16_t{4});
  BattlePersistentInfo::SetBattleInfo(BattleMode::Arena, 0);
  if (mArena.Get()) {
    mode->ConfirmResult(BattleResult::Victory);
    mode->Finish();
  }
  co_await WaitSeconds(kArenaHold);
  if (auto* result = UISystem::Get<UISystemBattleResult>()) result->Close(0.0f);
  if (GameObject* held = mArena.Get()) Destroy(held);
  co_await WaitSeconds(0.5f);

  // An Xarena match won two rounds to one against the bot of rank 3, climbing from rank
  // 40 to 37.
  DataStructure::XarenaAggregation self;
  DataStructure::XarenaAggregation target;
  target.mParticipantInfo.mRank = kSampleBotRank;
  LocalXarena::SetParticipantInfo(self, target);
  LocalXarena::SetRank(40);
  LocalXarena::SetLastRank();
  LocalXarena::SetRank(37);
  UISystemBattleResultMultiTeam::RoundTeams teams;
  AddSide(teams[0].emplace(), 1, 0, {3});
  AddSide(*teams[0], 2, 105, {0, 1, 2, 3});
  AddSide(teams[1].emplace(), 1, 0, {0, 1, 2, 3});
  AddSide(*teams[1], 2, 105, {2});
  AddSide(teams[2].emplace(), 1, 0, {});
  AddSide(*teams[2], 2, 105, {0, 1, 2, 3});
  BattlePersistentInfo::SetRound(2);
  const std::vector<BattleResult> results{BattleResult::Victory, BattleResult::Defeat, BattleResult::Victory};
  UISystemBattleResultMultiTeam::Show(results, teams);
}
