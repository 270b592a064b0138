// MazeMode: what the shared run asks of the Maze, its season-end check, its messages and
// its zone queries.
#include "mapmode/maze/MazeMode.h"

#include "core/Localization.h"
#include "mapmode/maze/MazeAgent.h"
#include "mapmode/maze/MazeEncounter.h"
#include "mapmode/maze/MazeZone.h"
#include "mapmode/maze/UISystemMazeTalentPicker.h"
#include "mapmode/run/MapRunModeRun.h"
#include "model/PawnView.h"
#include "net/ServerReplication.h"
#include "platform/ComponentRegistry.h"
#include "platform/Time.h"
#include "ui/framework/UISystemPopupBox.h"

// Every member of the shared run exists for the Maze's map objects and screens.
template class MapRunMode<MazeMode, MazeAgent, MazeEncounter, MazeZone, MazeWrapper::Pawn>;

// ---- What the shared run asks of the Maze ----------------------------------------------

void MazeMode::ShowTalentPicker(const std::vector<DataStructure::TalentInstance>& options) {
  UISystemMazeTalentPicker::Show(options);
}

bool MazeMode::TalentPickerOpen() { return UISystemMazeTalentPicker::IsOpen(); }

std::optional<std::vector<std::shared_ptr<Wrapper::Pawn>>> MazeMode::EnemyPawns(
    const DataStructure::MazeEnemyInfo& enemy) {
  const auto pawns = LocalMaze::GetEnemyPawns(enemy.mKind);
  // A kind without cached pawns gives nullopt, which stays distinct from a known but empty
  // line-up.
  if (!pawns) return std::nullopt;
  // The range constructor converts element by element, since a vector of one pointer type does not
  // convert to a vector of another.
  return std::vector<std::shared_ptr<Wrapper::Pawn>>(pawns->begin(), pawns->end());
}

// Looks the zone up by LocalMaze's current id on each call, so a pointer held across a zone change
// may still describe the old zone.
const RealmZoneInfo* MazeMode::GetCurZone() { return GetZone(LocalMaze::zoneId()); }

const RealmZoneInfo* MazeMode::SavedZoneInfo() const { return GetCurZone(); }

// ---- Life ------------------------------------------------------------------------------

void MazeMode::Start() { StartRoutine(StartUp()); }

// The Maze's own messages go to thin wrappers: MazeZoneEnter and MazeGameReset end in the handlers
// of RealmZoneEnter and RealmGameOver, so a change to either of those affects two messages.
void MazeMode::SubscribeMessages() {
  TcpServerProxy& world = ServerProxyManager::worldServerProxy();
  world.Subscribe(PlayerMessage::RealmZoneEnter, this, &MazeMode::HandleRealmZoneEnter);
  world.Subscribe(PlayerMessage::RealmZoneIncreaseLevel, this, &MazeMode::HandleRealmZoneIncreaseLevel);
  world.Subscribe(PlayerMessage::RealmBattleStart, this, &MazeMode::HandleRealmBattleStart);
  world.Subscribe(PlayerMessage::RealmGameOver, this, &MazeMode::HandleRealmGameOver);
  world.Subscribe(PlayerMessage::RealmTalentUnlock, this, &MazeMode::HandleRealmTalentUnlock);
  world.Subscribe(PlayerMessage::RealmRevive, this, &MazeMode::HandleRealmRevive);
  world.Subscribe(PlayerMessage::RealmObtainableObtain, this, &MazeMode::HandleRealmObtainableObtain);
  world.Subscribe(PlayerMessage::RealmArtifactUse, this, &MazeMode::HandleRealmArtifactUse);
  world.Subscribe(PlayerMessage::MazeSelectSkill, this, &MazeMode::HandleMazeSelectSkill);
  world.Subscribe(PlayerMessage::MazeZoneEnter, this, &MazeMode::HandleMazeZoneEnter);
  world.Subscribe(PlayerMessage::MazeGameReset, this, &MazeMode::HandleMazeGameReset);
}

// ---- Per frame -------------------------------------------------------------------------

void MazeMode::Update() {
  // Neither check runs outside Explore or before mStarted is set, so a season that ends during a
  // battle is noticed only once the party is back on the map.
  if (mState != RealmModeState::Explore || !mStarted) return;
  mCheckTimer -= Time::deltaTime();
  if (mCheckTimer < 0.0f) {
    // Restarts from the full interval instead of adding it, so a long frame causes one check and
    // not several: a 3 s frame takes the timer from 0.4 to -2.6, then it is set to 1.0.
    mCheckTimer = checkInterval;
    UpdateCheckTimeout();
  }
  ReportLocationOnTimer();
}

void MazeMode::UpdateCheckTimeout() {
  if (mGameTimeout) return;
  // The end time itself still counts as running: with an end of 1000, a server time of 1000
  // returns here and 1001 gives the notice.
  if (LocalMaze::saveData().mEndTime >= ServerReplication::serverTime()) return;
  // Set before the popup is asked for, so a popup that could not be shown is not tried again on
  // the next check.
  mGameTimeout = true;
  UISystemPopupBox* popup = UISystemPopupBox::Show(Localization::Get(kTimeoutTextKey), true);
  if (!popup) return;
  popup->SetButtonLayout(1);
  // The listener captures nothing, so it does not depend on this controller still existing when
  // the button is pressed.
  popup->OnOK.AddListener([] { MazeMode::Exit(); });
}

// ---- Registration ----------------------------------------------------------------------

void MazeMode::Register() {
  auto registration = ComponentRegistry::Register<MazeMode>("MazeMode");
  AddSettings(registration).Property("eventAgentTemplate", &MazeMode::eventAgentTemplate);
}
