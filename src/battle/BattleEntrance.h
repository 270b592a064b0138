#pragma once
// BattleEntrance: turns the world server's battle starts into the battle set-up record
// (BattlePersistentInfo) and loads the battle scenes. It handles BattleStart (170, every
// ordinary battle), LegionBattleStart (2202) and BattleReplay (178, a recorded Arena or
// guild-war battle in chunks). It is a component placed with the long-lived managers of
// the entrance scene, so it exists before any battle and outlives the battle scenes; it
// subscribes its handlers when it starts.
//
// A start message is read whole into locals first and stored only once it has been read
// without fault: a count the message cannot hold, an index out of range or a body cut
// short rejects it, logged, and leaves the previous record and the scenes as they were;
// a rejected 170 whose mode was read is raised as a failed start (NetErrorCode Failed)
// for those waiting on the battle.
//
// Replays gather the chunks of 178 into a 1 MiB buffer allocated once: phase 0 begins
// (discarding anything gathered before), phase 1 appends a chunk, phase 2 reads the
// header, stores the record and loads the scenes. Chunk and end phases without a begin
// are ignored; a chunk that would overflow the buffer abandons the replay.
// Main thread only.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "model/BattleMode.h"
#include "platform/Component.h"
#include "platform/Routine.h"

class NetReader;
namespace DataStructure {
class PawnBattleInfoAggregation;
}  // namespace DataStructure

class BattleEntrance : public Component {
 public:
  using Team = std::vector<std::shared_ptr<DataStructure::PawnBattleInfoAggregation>>;

  static constexpr std::size_t kReplayBufferSize = 1048576;
  // Heroes per team and enemy talent records in a start message.
  static constexpr std::size_t kTeamSize = 4;
  static constexpr std::size_t kEnemyTalents = 32;
  // Proxies a Legion start may carry, one per enemy dead flag.
  static constexpr std::size_t kLegionProxies = 4;
  static constexpr float kFadeSeconds = 0.2f;

  BattleEntrance();

  // Binds 170, 178 and 2202 on the world server connection to this entrance's
  // handlers. The map modes call it again when they come back from a battle.
  void SubscribeRequests();

  void HandleBattleStart(NetReader& reader);
  void HandleLegionBattleStart(NetReader& reader);
  void HandleBattleReplay(NetReader& reader);

  // The Legion catalog's extra attribute scale for each hero, by the base class of its
  // kind (none for a kind without a hero row or a class the catalog does not scale),
  // stored in the set-up record; nothing for an unknown catalog.
  static void SetLegionPlayerScale(int32_t catalog, const Team& pawns);

  // The fade, then the battle scene alone and the stored mode's scene beside it.
  Routine LoadBattleSceneProcess();
  // Leaves any running battle (without the castle) and the castle session, and loads the
  // battle scene alone and the mode's scene (none: no scene) beside it.
  static void LoadBattleScenes(const char* modeScene);
  // The scene a mode adds to "Battle"; null for modes that bring none.
  static const char* ModeSceneName(BattleMode mode);

  bool replayGathering() const { return mReplayGathering; }
  std::size_t replayLength() const { return mReplayLength; }

 protected:
  void Start() override;

 private:
  void StartLoading();
  void AbandonReplay();
  void FinishReplay();

  std::vector<uint8_t> mReplayBuffer;
  std::size_t mReplayLength = 0;
  bool mReplayGathering = false;
  int32_t mReplayOpponent = 0;
  RoutineHandle mLoading;
};
