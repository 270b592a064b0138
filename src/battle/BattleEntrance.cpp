/*
 * Gathers a recorded battle from phased messages, decodes its header into BattlePersistentInfo and
 * swaps the scenes behind a fade. The replay handler moves through begin, chunk and end, sharing
 * the buffer, its used length and the gathering flag with the finish and abandon steps. The set-up
 * record must be filled before loading starts, because the loading routine takes the mode from it.
 * The wire readers at the top consume the stream strictly in order.
 */
#include "battle/BattleEntrance.h"

#include <algorithm>
#include <span>
#include <utility>

#include "battle/BattleEntranceHooks.h"
#include "battle/BattleEntranceWire.h"
#include "battle/BattlePersistentInfo.h"
#include "battle/BattleStatics.h"
#include "core/EventEnum.h"
#include "core/Events.h"
#include "core/Localization.h"
#include "model/PawnBattleInfoAggregation.h"
#include "model/WireRecord.h"
#include "net/NetReader.h"
#include "net/PlayerMessage.h"
#include "net/ServerProxyManager.h"
#include "net/TcpServerProxy.h"
#include "platform/Log.h"
#include "platform/SceneManager.h"

namespace BattleEntranceWire {

std::shared_ptr<DataStructure::PawnBattleInfoAggregation> ReadHero(NetReader& reader) {
  auto hero = std::make_shared<DataStructure::PawnBattleInfoAggregation>();
  hero->Read(reader);
  return hero;
}

BattleEntrance::Team ReadTeam(NetReader& reader) {
  // The count is checked against the record's wire size before any hero is allocated.
  WireRecord::CheckCount(reader, BattleEntrance::kTeamSize, DataStructure::PawnBattleInfoAggregation::kWireSize);
  BattleEntrance::Team team;
  team.reserve(BattleEntrance::kTeamSize);
  for (std::size_t i = 0; i < BattleEntrance::kTeamSize; ++i) team.push_back(ReadHero(reader));
  return team;
}

Talents ReadTalents(NetReader& reader) { return WireRecord::ReadI16List<DataStructure::TalentInstance>(reader); }

// Reads all 32 records whatever they hold, so the reader always ends just past the block. Only
// those with a positive kind are kept, in wire order: with 3 such records the list has 3 entries,
// yet 32 were consumed.
Talents ReadEnemyTalents(NetReader& reader) {
  Talents kept;
  for (std::size_t i = 0; i < BattleEntrance::kEnemyTalents; ++i) {
    DataStructure::TalentInstance talent;
    talent.Read(reader);
    if (talent.mKind > 0) kept.push_back(talent);
  }
  return kept;
}

}  // namespace BattleEntranceWire

namespace {

enum ReplayPhase : int16_t { kReplayMissing = -1, kReplayBegin = 0, kReplayChunk = 1, kReplayEnd = 2 };

// The header in front of the recorded part of a gathered replay.
struct ReplayHeader {
  int32_t chapter = 0;
  BattleEntrance::Team player;
  BattleEntranceWire::Talents playerTalents;
  BattleEntrance::Team enemy;
  BattleEntranceWire::Talents enemyTalents;
};

// The order of these reads is the layout of the stream, so swapping two would misread everything
// after them. On return the reader stands at the first byte of the recorded part, and FinishReplay
// stores that position.
ReplayHeader ReadReplayHeader(NetReader& reader) {
  ReplayHeader header;
  header.chapter = reader.ReadI32();
  header.player = BattleEntranceWire::ReadTeam(reader);
  header.playerTalents = BattleEntranceWire::ReadTalents(reader);
  header.enemy = BattleEntranceWire::ReadTeam(reader);
  header.enemyTalents = BattleEntranceWire::ReadEnemyTalents(reader);
  return header;
}

}  // namespace

// The buffer keeps its full size throughout; mReplayLength alone tells how many of its bytes are
// valid.
BattleEntrance::BattleEntrance() : mReplayBuffer(kReplayBufferSize) {}

void BattleEntrance::Start() { SubscribeRequests(); }

void BattleEntrance::SubscribeRequests() {
  TcpServerProxy& world = ServerProxyManager::worldServerProxy();
  world.Subscribe(PlayerMessage::BattleStart, this, &BattleEntrance::HandleBattleStart);
  world.Subscribe(PlayerMessage::BattleReplay, this, &BattleEntrance::HandleBattleReplay);
  world.Subscribe(PlayerMessage::LegionBattleStart, this, &BattleEntrance::HandleLegionBattleStart);
}

// ---- Replays

void BattleEntrance::HandleBattleReplay(NetReader& reader) {
  try {
    const int16_t phase = reader.ReadI16();
    switch (phase) {
      case kReplayMissing:
        BattleEntranceHooks::ShowPopup(Localization::Get("replay_not_exist"), 1);
        return;
      case kReplayBegin:
        // Read before the state changes, so a begin cut short here never starts a gathering. If an
        // earlier one was still open, the catch below abandons it.
        mReplayOpponent = reader.ReadI32();
        mReplayGathering = true;
        mReplayLength = 0;
        return;
      case kReplayChunk: {
        if (!mReplayGathering) {
          Log::Warning("BattleReplay: a chunk without a replay begun, ignored.");
          return;
        }
        const uint16_t length = reader.ReadU16();
        // Compared with the room left, which cannot wrap because mReplayLength never exceeds the
        // buffer size. With 1048000 bytes gathered, 576 remain: a chunk of 576 fits and one of 577
        // abandons the replay.
        if (length > kReplayBufferSize - mReplayLength) {
          Log::Error("BattleReplay: a chunk of {0} bytes after {1} would pass the {2} bytes of the replay buffer.",
                     length, mReplayLength, kReplayBufferSize);
          AbandonReplay();
          return;
        }
        // Taken before anything is copied, so a chunk shorter than its stated length throws with
        // the buffer and the length untouched.
        const std::span<const uint8_t> chunk = reader.ReadBytes(length);
        std::copy(chunk.begin(), chunk.end(), mReplayBuffer.begin() + static_cast<std::ptrdiff_t>(mReplayLength));
        mReplayLength += chunk.size();
        return;
      }
      case kReplayEnd:
        if (!mReplayGathering) {
          Log::Warning("BattleReplay: an end without a replay begun, ignored.");
          return;
        }
        FinishReplay();
        return;
      // An unknown phase is ignored and leaves a running gathering as it is.
      default:
        return;
    }
  } catch (const NetReadPastEnd& e) {
    Log::Error("BattleReplay: message cut short ({0}), the replay is abandoned.", e.what());
    // Without a gathering there is nothing to give up, so a short stray message is logged but
    // shows no popup.
    if (mReplayGathering) AbandonReplay();
  }
}

// Dropping the flag makes the remaining chunks and the end of this replay be ignored until the
// next begin. The old bytes stay in the buffer but no longer count.
void BattleEntrance::AbandonReplay() {
  mReplayGathering = false;
  mReplayLength = 0;
  BattleEntranceHooks::ShowPopup(Localization::Get("replay_not_exist"), 1);
}

void BattleEntrance::FinishReplay() {
  // Cleared first, so a repeated end message does not finish the same replay twice.
  mReplayGathering = false;
  const std::span<const uint8_t> stream(mReplayBuffer.data(), mReplayLength);
  // The reader covers only the gathered bytes, so a header running past them fails instead of
  // picking up leftovers of an earlier replay.
  NetReader reader(stream);
  ReplayHeader header;
  try {
    // Decoded into a local first: a failure here leaves the stored set-up record as it was.
    header = ReadReplayHeader(reader);
  } catch (const NetReadPastEnd& e) {
    Log::Error("BattleReplay: the replay of {0} bytes has no whole header ({1}), abandoned.", mReplayLength, e.what());
    AbandonReplay();
    return;
  }

  // Clear keeps the replay type and source that the request stored.
  BattlePersistentInfo::Clear();
  BattlePersistentInfo::SetOpponentID(mReplayOpponent);
  BattlePersistentInfo::SetPlayerTeam(std::move(header.player));
  BattlePersistentInfo::SetPlayerTalents(std::move(header.playerTalents));
  BattlePersistentInfo::SetEnemyTeam(std::move(header.enemy), true);
  BattlePersistentInfo::SetEnemyTalents(std::move(header.enemyTalents));
  BattlePersistentInfo::SetBattleInfo(BattleMode::Replay, header.chapter);
  // The record keeps its own copy, so the next replay may refill the buffer.
  BattlePersistentInfo::SetReplayStream(std::vector<uint8_t>(stream.begin(), stream.end()), reader.Position());
  // Comes last because the loading routine reads the Replay mode stored above to choose its scene.
  StartLoading();
}

// ---- Scenes

const char* BattleEntrance::ModeSceneName(BattleMode mode) {
  // Modes listed together share one scene; the null for the others makes LoadBattleScenes load
  // "Battle" alone.
  switch (mode) {
    case BattleMode::Campaign:
    case BattleMode::Xeno:
    case BattleMode::GuildChapter:
    case BattleMode::Paralogue:
    case BattleMode::ChallengeTower:
      return "BattleModeCampaign";
    case BattleMode::Arena:
    case BattleMode::TestBattle:
    case BattleMode::TestChallenge:
      return "BattleModeArena";
    case BattleMode::Challenge:
      return "BattleModeChallenge";
    case BattleMode::Ranging:
      return "BattleModeRanging";
    case BattleMode::GuildWar:
      return "BattleModeGuildWar";
    case BattleMode::Legion:
      return "BattleModeLegion";
    case BattleMode::Replay:
      return "BattleModeReplay";
    case BattleMode::Friendly:
      return "BattleModeFriendly";
    default:
      return nullptr;
  }
}

void BattleEntrance::StartLoading() {
  // A start that arrives while an earlier one is still fading replaces it.
  if (mLoading.IsRunning()) StopRoutine(mLoading);
  // The handle is kept so that a later start can stop this routine during its fade; otherwise both
  // would load the scenes.
  mLoading = StartRoutine(LoadBattleSceneProcess());
}

Routine BattleEntrance::LoadBattleSceneProcess() {
  BattleEntranceHooks::ShowFade();
  Events::Invoke(EventEnum::BattleEntrance);
  co_await WaitSeconds(kFadeSeconds);
  // The mode is looked up after the wait, so the record as it stands at the end of the fade
  // decides the scene.
  LoadBattleScenes(ModeSceneName(BattlePersistentInfo::mode()));
}

void BattleEntrance::LoadBattleScenes(const char* modeScene) {
  // The running battle and the castle session are left before any scene is requested.
  BattleStatics::ExitBattle(false, 0);
  BattleEntranceHooks::ExitCastleSession();
  // Both complete next frame in request order: the battle scene, then the mode's.
  SceneManager::LoadScene("Battle", LoadSceneMode::Single);
  // Must follow the Single load, which replaces the loaded scenes; requested first, the mode's
  // scene would be dropped by it.
  if (modeScene) SceneManager::LoadScene(modeScene, LoadSceneMode::Additive);
}
