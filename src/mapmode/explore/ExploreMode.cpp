// ExploreMode: statics, start-up, the frame step, the zone queries and leaving the run.
#include "mapmode/explore/ExploreMode.h"

#include "core/Localization.h"
#include "hub/CastleSession.h"
#include "net/NetReader.h"
#include "net/PlayerMessage.h"
#include "net/ServerProxyManager.h"
#include "net/TcpServerProxy.h"
#include "platform/ComponentRegistry.h"
#include "platform/Log.h"
#include "platform/SceneManager.h"
#include "state/LocalExplore.h"
#include "ui/framework/UISystemFade.h"
#include "ui/framework/UISystemPopupBox.h"

// ---- Statics ---------------------------------------------------------------------------

void ExploreMode::Begin() {
  mState = RealmModeState::Undefined;
  CastleSession::Exit();
  SceneManager::LoadScene(std::string(kSceneName), LoadSceneMode::Single);
}

void ExploreMode::Exit() {
  if (ExploreMode* mode = instance()) mode->UpdatePlayerLocationToServer();
  CastleSession::Load(CastleSession::FromSessionType::Explore, CastleSession::ToDestinationType::Nothing);
}

Routine ExploreMode::Participate(Object& owner) {
  ServerProxyManager::worldServerProxy().Subscribe(
      PlayerMessage::ExploreLoadBattle, &owner, [](NetReader& reader) { ExploreMode::HandleLoadBattleReply(reader); });
  co_await LocalExplore::SyncSaveUpdate();
  LocalExplore::LoadBattle();
}

void ExploreMode::HandleLoadBattleReply(NetReader& reader) {
  int32_t result = 0;
  if (reader.Remaining() >= 4) result = reader.ReadI32();
  if (result != 0) {
    Log::Warning("ExploreMode: the server refused the Explore run ({0}).", result);
    if (UISystemPopupBox* popup = UISystemPopupBox::Show(Localization::Get(kLoadRefusedTextKey), true))
      popup->SetButtonLayout(1);
    return;
  }
  UISystemFade::Show();
  Begin();
}

bool ExploreMode::OpenTalentPicker() { return false; }

// ---- Life ------------------------------------------------------------------------------

void ExploreMode::Start() { StartRoutine(StartUp()); }

Routine ExploreMode::StartUp() {
  mInstance = Ref<ExploreMode>(this);
  co_return;
}

void ExploreMode::SubscribeMessages() {}

void ExploreMode::Update() {}

void ExploreMode::UpdatePlayerLocationToServer() {}

void ExploreMode::ManuallySetGameOver() {}

// ---- The run (filled in by the battle, population and message parts) ------------------

void ExploreMode::TransitionToBattle(ExploreEncounter&) {}
void ExploreMode::ExploreBattleStart() {}
void ExploreMode::TransitionToExploreFromBattle(BattleResult) {}
void ExploreMode::RefreshPlayerParty() {}
void ExploreMode::SetupZoneObjects() {}
GameObject* ExploreMode::SpawnCollectible(int16_t) { return nullptr; }
GameObject* ExploreMode::SpawnPortal(const RealmZoneInfo*) { return nullptr; }

void ExploreMode::HandleRealmZoneEnter(NetReader&) {}
void ExploreMode::HandleRealmZoneIncreaseLevel(NetReader&) {}
void ExploreMode::HandleRealmBattleStart(NetReader&) {}
void ExploreMode::HandleRealmGameOver(NetReader&) {}
void ExploreMode::HandleRealmObtainableTrigger(NetReader&) {}
void ExploreMode::HandleRealmTalentUnlock(NetReader&) {}
void ExploreMode::HandleRealmRevive(NetReader&) {}
void ExploreMode::HandleRealmObtainableObtain(NetReader&) {}
void ExploreMode::HandleRealmArtifactUse(NetReader&) {}
void ExploreMode::HandleExploreSelectSkill(NetReader&) {}
void ExploreMode::HandleExploreZoneEnter(NetReader&) {}
void ExploreMode::HandleExploreGameReset(NetReader&) {}

// ---- Registration ----------------------------------------------------------------------

void ExploreMode::Register() {
  auto registration = ComponentRegistry::Register<ExploreMode>("ExploreMode");
  AddSettings(registration);
}
