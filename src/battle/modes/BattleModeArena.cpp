/*
 * Runs on callbacks that Init sets up: unit deaths become kill reports, unit spawns get a
 * recorder, and the server's message fills the outcome that outcome() hands out.
 */
#include "battle/modes/BattleModeArena.h"

#include "battle/BattlePawnView.h"
#include "battle/pawn/BattlePawnRecorder.h"
#include "core/EventEnum.h"
#include "core/Events.h"
#include "net/NetReader.h"
#include "net/PlayerMessage.h"
#include "net/ServerProxyManager.h"
#include "net/ServerReplication.h"
#include "net/ServerRequest.h"
#include "platform/Log.h"

void BattleModeArena::Init() {
  mHasTimeLimit = true;
  mTimeLimit = static_cast<float>(ServerReplication::arenaModule().mBattleDuration);
  ServerProxyManager::worldServerProxy().Subscribe(PlayerMessage::BattleArenaOffset, this,
                                                   &BattleModeArena::HandleBattleArenaOffset);
  Events::Subscribe(EventEnum::PawnDeath, this, &BattleModeArena::OnPawnDeath);
  // The server keeps a replay of these battles: every spawned unit records its keyframes.
  Events::Subscribe(EventEnum::PawnSpawn, this, &BattleModeArena::OnPawnSpawn);
}

void BattleModeArena::OnPawnDeath(BattlePawnView* pawn) {
  // Team 1 is left out, and so is a unit that is being revived, since its death is not final.
  if (!pawn || pawn->reviving() || pawn->battleInfo().mTeam == 1) return;
  const PawnTable::Data* hero = pawn->heroData();
  // The report identifies the unit by its hero row's kind, so without a row there is nothing to
  // send.
  if (!hero) {
    Log::Warning("BattleModeArena: unit {0} has no hero row, no kill report", pawn->battleInfo().mID);
    return;
  }
  ServerRequest::BattleKill(hero->mKind, pawn->position(), pawn->currentAttributes().mMaxHitpoints,
                            pawn->battleStats().mDamageTaken);
}

void BattleModeArena::HandleBattleArenaOffset(NetReader& reader) {
  Outcome outcome;
  // The reads must keep this order and these widths, because the reader moves on with each one.
  outcome.mSubtierOffset = reader.ReadI16();
  outcome.mBasePoint = reader.ReadI32();
  outcome.mPerformancePoint = reader.ReadI32();
  outcome.mPaybackPoint = reader.ReadI32();
  outcome.mNumKills = reader.ReadI16();
  mOutcome = outcome;
}

// A unit that spawned before Init subscribed gets no recorder from here.
void BattleModeArena::OnPawnSpawn(BattlePawnView* pawn) { BattlePawnRecorder::AttachTo(pawn); }
