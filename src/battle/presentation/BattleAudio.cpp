/*
 * Moves the mixer between snapshots as battle state events arrive, and can voice a deploy line for
 * a random hero of the active team. Start must find the snapshots before the first Blend, which
 * works on them.
 */
#include "battle/presentation/BattleAudio.h"

#include <algorithm>
#include <vector>

#include "battle/BattleState.h"
#include "battle/presentation/PawnVoiceHelper.h"
#include "core/Events.h"
#include "core/VisualRandom.h"
#include "model/PawnView.h"
#include "model/TeamInstance.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "state/LocalPlayer.h"
#include "ui/framework/UIStatics.h"

// The position ties each name to its weight: "PreBattle" is slot 1, the slot preBattleBlend sets
// to 1. Reorder both together.
const std::array<std::string, 3> BattleAudio::snapshotNames = {"Battle", "PreBattle", "PostBattle"};

void BattleAudio::Register() {
  auto registration = ComponentRegistry::Register<BattleAudio>("BattleAudio");
  AddProperties(registration);
}

void BattleAudio::Start() {
  FindSnapshots(snapshotNames, mSnapshots, "BattleAudio");
  Blend(preBattleBlend, 0.0f);
  Events::Subscribe(EventEnum::BattleStateChange, this, &BattleAudio::OnBattleStateChange);
}

bool BattleAudio::PlayDeployVoiceOver() {
  AudioSource* source = UIStatics::menuAudio();
  if (!source) return false;
  std::vector<std::shared_ptr<PawnTable::Data>> rows;
  for (const int32_t id : LocalPlayer::activeTeam().mMembers) {
    // Id 0 and heroes without data are left out first, so the draw is among usable rows only.
    if (id == 0) continue;
    const auto pawn = LocalPlayer::GetPawn(id);
    if (pawn && pawn->data()) rows.push_back(pawn->data());
  }
  if (rows.empty()) return false;
  const auto pick = static_cast<std::size_t>(VisualRandom::Range(0, static_cast<int32_t>(rows.size())));
  // The clamp keeps the index valid even for a draw equal to the size: with 3 rows, 3 becomes 2.
  return PawnVoiceHelper::PlayVoiceOverClip(*this, source, *rows[std::min(pick, rows.size() - 1)],
                                            PawnVoiceOverGroup::Type::Deploy, true, 0.0f);
}

void BattleAudio::OnBattleStateChange(BattleState state) {
  // Other states leave the current blend as it is.
  if (state == BattleState::InProgress) Blend(inBattleBlend, kInBattleSeconds);
  else if (state == BattleState::EndCountdown) Blend(postBattleBlend, kPostBattleSeconds);
}

void BattleAudio::Blend(const std::array<float, 3>& weights, float seconds) {
  mBlend = weights;
  mBlendSeconds = seconds;
  BlendSnapshots(mSnapshots, weights, seconds);
}
