#include "battle/presentation/BattleAudio.h"

#include <vector>

#include "battle/BattleState.h"
#include "core/Events.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/Log.h"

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

void BattleAudio::OnBattleStateChange(BattleState state) {
  if (state == BattleState::InProgress) Blend(inBattleBlend, kInBattleSeconds);
  else if (state == BattleState::EndCountdown) Blend(postBattleBlend, kPostBattleSeconds);
}

void BattleAudio::Blend(const std::array<float, 3>& weights, float seconds) {
  mBlend = weights;
  mBlendSeconds = seconds;
  if (!mixer) return;
  std::vector<std::shared_ptr<AudioMixerSnapshot>> snapshots;
  std::vector<float> kept;
  for (size_t i = 0; i < mSnapshots.size(); ++i) {
    if (!mSnapshots[i]) continue;
    snapshots.push_back(mSnapshots[i]);
    kept.push_back(weights[i]);
  }
  // A blend whose only weighted snapshot is missing would be refused: keep the mix.
  bool any = false;
  for (float w : kept) any = any || w > 0.0f;
  if (any) mixer->TransitionToSnapshots(snapshots, kept, seconds);
}
