#pragma once
// BattleAudio: the battle scene's master audio. While the battle scene lives it is
// the current MasterAudio, so menu sounds and mixer groups resolve through it. It
// blends its mixer between three snapshots as the battle goes:
//
//   start             "PreBattle" at once
//   InProgress        "Battle" over 2 s
//   EndCountdown      "PostBattle" over 1 s
//
// A snapshot the mixer lacks is left out of the blend (logged once at start).

#include <array>
#include <memory>
#include <string>

#include "core/MasterAudio.h"
#include "platform/AudioMixer.h"

enum class BattleState : int32_t;

class BattleAudio : public MasterAudio {
 public:
  static const std::array<std::string, 3> snapshotNames;  // "Battle", "PreBattle", "PostBattle"
  // Weights of the three snapshots, in snapshotNames order.
  static constexpr std::array<float, 3> preBattleBlend = {0, 1, 0};
  static constexpr std::array<float, 3> inBattleBlend = {1, 0, 0};
  static constexpr std::array<float, 3> postBattleBlend = {0, 0, 1};
  static constexpr float kInBattleSeconds = 2.0f;
  static constexpr float kPostBattleSeconds = 1.0f;

  void OnBattleStateChange(BattleState state);
  // One hero of the player's active team, picked at visual random, says its deploy line
  // on the menu audio source (unless voice-overs are off). Nothing without a menu source
  // or a known hero in the team; false then. Nothing in the battle calls it yet.
  bool PlayDeployVoiceOver();

  // The blend asked for last (snapshot weights in snapshotNames order) and its seconds,
  // for traces of the battle's presentation.
  const std::array<float, 3>& blend() const { return mBlend; }
  float blendSeconds() const { return mBlendSeconds; }

  static void Register();

 protected:
  void Start() override;

 private:
  void Blend(const std::array<float, 3>& weights, float seconds);

  std::array<std::shared_ptr<AudioMixerSnapshot>, 3> mSnapshots;
  std::array<float, 3> mBlend{};
  float mBlendSeconds = 0.0f;
};
