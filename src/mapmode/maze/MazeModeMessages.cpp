// MazeMode: the run's message handlers and the game-over process.
#include <vector>

#include "core/Localization.h"
#include "mapmode/MapRunSupport.h"
#include "mapmode/maze/MazeEncounter.h"
#include "mapmode/maze/MazeMode.h"
#include "mapmode/maze/MazeModeHooks.h"
#include "mapmode/maze/UISystemMazeTalentPicker.h"
#include "model/MazeEnemyInfo.h"
#include "net/NetReader.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Time.h"
#include "ui/framework/UISystemPopupBox.h"

void MazeMode::HandleRealmZoneEnter(NetReader&) { StartRoutine(ZoneEnterProcess()); }

void MazeMode::HandleMazeZoneEnter(NetReader&) { StartRoutine(ZoneEnterProcess()); }

void MazeMode::HandleRealmZoneIncreaseLevel(NetReader&) { StartRoutine(ZoneResetProcess()); }

void MazeMode::HandleRealmArtifactUse(NetReader& reader) {
  int32_t result = -1;
  if (!MapRunSupport::ReadWhole(kLogOwner, "RealmArtifactUse", [&] { result = reader.ReadI32(); })) return;
  if (result == 0) {
    StartRoutine(ZoneEnterProcess());
    return;
  }
  // The server refused the teleport: the party stays where it is, and the player is told.
  Log::Warning("MazeMode: the teleport was refused (result {0}).", result);
  if (UISystemPopupBox* popup = UISystemPopupBox::Show(Localization::Get("maze_teleport_refused"), true))
    popup->SetButtonLayout(1);
}

void MazeMode::HandleRealmTalentUnlock(NetReader& reader) {
  std::vector<DataStructure::TalentInstance> options;
  const bool read = MapRunSupport::ReadWhole(kLogOwner, "RealmTalentUnlock", [&] {
    const int16_t n = reader.ReadI16();
    // A count of 0 or below offers nothing; a positive one must fit the body.
    if (n > 0) options = MapRunSupport::ReadCounted<DataStructure::TalentInstance>(kLogOwner, reader, n, "talents");
  });
  if (!read) return;
  mTalentOptions.clear();
  mTalentOptions.insert(mTalentOptions.end(), options.begin(), options.end());
}

void MazeMode::HandleRealmRevive(NetReader&) {
  MazeModeHooks::CloseGameOver();
  mGameOvered = false;
  RefreshPlayerParty();
  for (const Ref<MazeEncounter>& entry : MazeEncounter::GetAll())
    if (MazeEncounter* e = entry.Get()) e->SetCooldown(reviveCooldown);
}

void MazeMode::HandleRealmObtainableObtain(NetReader& reader) {
  int32_t encounterId = 0;
  if (!MapRunSupport::ReadWhole(kLogOwner, "RealmObtainableObtain", [&] { encounterId = reader.ReadI32(); })) return;
  MazeEncounter* found = MazeEncounter::Get(encounterId);
  if (found && found->instance().mState == RealmEncounterState::Cleared) found->Clear();
}

void MazeMode::HandleMazeSelectSkill(NetReader& reader) {
  int32_t encounterId = 0;
  if (!MapRunSupport::ReadWhole(kLogOwner, "MazeSelectSkill", [&] { encounterId = reader.ReadI32(); })) return;
  MazeEncounter* found = MazeEncounter::Get(encounterId);
  if (found && found->instance().mState == RealmEncounterState::Cleared) found->Clear();
  SetupEventAgent();
}

void MazeMode::HandleRealmGameOver(NetReader&) { StartRoutine(GameOverProcess()); }

void MazeMode::HandleMazeGameReset(NetReader&) { StartRoutine(GameOverProcess()); }

Routine MazeMode::GameOverProcess() {
  // A closing game-over screen ends its life at once: nothing to wait for.
  MazeModeHooks::CloseGameOver();
  if (OpenTalentPicker()) {
    // The picker's scene may take a few frames to load: it is awaited for a bounded time
    // of unscaled time, and a picker that never comes does not keep the run from the
    // castle. Once it shows, the player's choice closes it.
    const float askedAt = Time::unscaledTime();
    do {
      co_await NextFrame();
    } while (!UISystemMazeTalentPicker::IsOpen() && Time::unscaledTime() - askedAt < talentPickerWait);
    while (UISystemMazeTalentPicker::IsOpen()) co_await NextFrame();
  }
  Exit();
}
