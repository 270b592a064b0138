/*
 * Replays a battle by matching recorded tracks to pawns as they spawn. Init decodes the replay
 * stream into a table keyed by pawn id and subscribes to spawn events; OnPawnSpawn looks each new
 * pawn up in that table and hands its track to a ReplayController. Progress compares battle time
 * with the recorded duration and offers the way out through Abort. The two static title functions
 * read the battle set-up alone and need no running mode.
 */
#include "battle/modes/BattleModeReplay.h"

#include <utility>

#include "battle/BattlePersistentInfo.h"
#include "battle/BattleStatics.h"
#include "battle/ReplayStream.h"
#include "battle/modes/BattleModeHooks.h"
#include "battle/pawn/BattlePawn.h"
#include "core/EventEnum.h"
#include "core/Events.h"
#include "core/Localization.h"
#include "core/TextFormat.h"
#include "model/AccountInfo.h"
#include "model/GuildWarBattle.h"
#include "model/ReplayType.h"
#include "net/NetReader.h"
#include "net/ServerReplication.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "state/LocalPlayer.h"

// Resets the state of any earlier run first, so a missing stream leaves a duration of 0 and an
// empty table. No pawn then gets a controller, and the end popup appears once battle time passes
// endDelay.
void BattleModeReplay::Init() {
  mReplayDuration = 0.0f;
  mEnded = false;
  mReplayInfo.clear();
  if (const std::shared_ptr<NetReader> stream = BattlePersistentInfo::GetReplayStream()) {
    NetReader reader = *stream;  // the record keeps its position for another read
    ReplayStream::Content content = ReplayStream::Read(reader);
    mReplayDuration = content.mDuration;
    // Each track is moved into a shared const object, so the table and the controller given the
    // track use one copy that neither can change.
    for (auto& [id, info] : content.mPawns)
      mReplayInfo.emplace(id, std::make_shared<const PawnReplayInfo>(std::move(info)));
    // An incomplete stream is only logged; whatever was read is still played.
    if (!content.mComplete || content.mRecordsDropped > 0)
      Log::Warning("BattleModeReplay: {0} records read, {1} of them dropped, {2}.", content.mRecordsRead,
                   content.mRecordsDropped, content.mComplete ? "stream read to its end" : "stream cut off");
  } else {
    Log::Warning("BattleModeReplay: the battle set-up holds no replay stream.");
  }
  // Pawns spawned before this subscription would get no ReplayController, so it has to be in place
  // before PostLoad spawns the enemies.
  Events::Subscribe(EventEnum::PawnSpawn, this, &BattleModeReplay::OnPawnSpawn);
  Events::Subscribe(EventEnum::PawnDeath, this, &BattleModeReplay::OnPawnDeath);
  // The limit comes from the arena settings for every replay type and is separate from
  // mReplayDuration, which decides when the popup is shown.
  mHasTimeLimit = true;
  mTimeLimit = static_cast<float>(ServerReplication::arenaModule().mBattleDuration);
}

void BattleModeReplay::OnPawnSpawn(BattlePawnView* view) {
  auto* pawn = dynamic_cast<BattlePawn*>(view);
  if (!pawn) return;
  const auto found = mReplayInfo.find(pawn->battleInfo().mID);
  if (found == mReplayInfo.end()) return;
  // A pawn object that already has a controller keeps it, so a repeated spawn event neither adds a
  // second one nor restarts the first.
  ReplayController* controller = pawn->gameObject().GetComponent<ReplayController>();
  if (controller) return;
  controller = pawn->gameObject().AddComponent<ReplayController>();
  controller->Setup(this, found->second);
}

// Battle time must exceed the sum, not just reach it: a recording of 62.5 seconds asks to leave
// after 65.5. mEnded is set before the popup opens, so later frames do not open another.
void BattleModeReplay::Progress(float /*deltaTime*/) {
  if (mEnded || mElapsedTime <= mReplayDuration + endDelay) return;
  mEnded = true;
  // The popup can outlive the mode. The weak Ref is tested before Abort uses the captured pointer,
  // so an OK pressed after the mode is gone does nothing.
  BattleModeHooks::ConfirmPopup(Localization::Get("replay_reach_end"), [this, self = Ref<BattleModeReplay>(this)] {
    if (self.Get()) Abort();
  });
}

void BattleModeReplay::Abort() { BattleStatics::ExitBattle(true, 0); }

std::string BattleModeReplay::GetReplayTitle() {
  switch (BattlePersistentInfo::replayType()) {
    case ReplayType::GuildWar:
      return Localization::Get("chapter_intro_guild_war");
    case ReplayType::Arena:
      return Localization::Get("chapter_intro_arena");
    default:
      return {};
  }
}

std::string BattleModeReplay::GetReplayName() {
  switch (BattlePersistentInfo::replayType()) {
    case ReplayType::GuildWar: {
      const auto& battle = BattlePersistentInfo::replayData();
      if (!battle) return {};
      const std::string second = battle->mHidden ? Localization::Get("guild_war_hidden_player_name")
                                                 : EscapeRichText(BattleModeHooks::Nickname(battle->mPlayer[1]));
      return TextFormat::Format(Localization::Get("chapter_intro_replay_text"),
                                EscapeRichText(BattleModeHooks::Nickname(battle->mPlayer[0])), second);
    }
    case ReplayType::Arena: {
      const DataStructure::AccountInfo* own = LocalPlayer::accountInfo();
      // The opponent fills the first place and the local player the second; without account info
      // the second name is empty.
      return TextFormat::Format(Localization::Get("chapter_intro_replay_text"),
                                EscapeRichText(BattleModeHooks::Nickname(BattlePersistentInfo::opponentID())),
                                EscapeRichText(own ? own->mNickname : std::string()));
    }
    default:
      return {};
  }
}
