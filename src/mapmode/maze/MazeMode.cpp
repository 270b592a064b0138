// MazeMode: statics, start-up, the frame step, the zone queries and leaving the run.
#include "mapmode/maze/MazeMode.h"

#include <utility>

#include "battle/presentation/UISystemBattleMenu.h"
#include "core/EventEnum.h"
#include "core/Events.h"
#include "core/Localization.h"
#include "hub/CastleSession.h"
#include "mapmode/MapRunSupport.h"
#include "mapmode/MapZoneList.h"
#include "mapmode/maze/MazeAgent.h"
#include "mapmode/maze/MazeEncounter.h"
#include "mapmode/maze/MazeModeHooks.h"
#include "mapmode/maze/MazeZone.h"
#include "mapmode/maze/UISystemMazeTalentPicker.h"
#include "net/NetReader.h"
#include "net/PlayerMessage.h"
#include "net/ServerProxyManager.h"
#include "net/ServerReplication.h"
#include "net/TcpServerProxy.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/SceneManager.h"
#include "platform/Time.h"
#include "state/LocalMaze.h"
#include "ui/framework/UIStatics.h"
#include "ui/framework/UISystemFade.h"
#include "ui/framework/UISystemPopupBox.h"

// ---- Statics ---------------------------------------------------------------------------

void MazeMode::Begin() {
  mState = RealmModeState::Undefined;
  CastleSession::Exit();
  SceneManager::LoadScene(std::string(kSceneName), LoadSceneMode::Single);
}

void MazeMode::Exit() {
  if (MazeMode* mode = instance()) mode->UpdatePlayerLocationToServer();
  CastleSession::Load(CastleSession::FromSessionType::Maze, CastleSession::ToDestinationType::Nothing);
}

Routine MazeMode::Participate(Object& owner) {
  ServerProxyManager::worldServerProxy().Subscribe(PlayerMessage::MazeLoadBattle, &owner,
                                                   [](NetReader& reader) { MazeMode::HandleLoadBattleReply(reader); });
  co_await LocalMaze::SyncSaveUpdate();
  LocalMaze::LoadBattle();
}

void MazeMode::HandleLoadBattleReply(NetReader& reader) {
  int32_t result = 0;
  if (reader.Remaining() >= 4) result = reader.ReadI32();
  if (result != 0) {
    Log::Warning("MazeMode: the server refused the Maze run ({0}).", result);
    if (UISystemPopupBox* popup = UISystemPopupBox::Show(Localization::Get(kLoadRefusedTextKey), true))
      popup->SetButtonLayout(1);
    return;
  }
  UISystemFade::Show();
  Begin();
}

bool MazeMode::OpenTalentPicker() {
  if (mTalentOptions.empty()) return false;
  UISystemMazeTalentPicker::Show(mTalentOptions);
  return true;
}

const RealmZoneInfo* MazeMode::GetCurZone() { return GetZone(LocalMaze::zoneId()); }

// ---- Life ------------------------------------------------------------------------------

void MazeMode::Start() { StartRoutine(StartUp()); }

Routine MazeMode::StartUp() {
  mInstance = Ref<MazeMode>(this);
  MazeEncounter::ClearAll();
  UIStatics::ResetCanvas();
  co_await NextFrame();

  if (!BuildCurrentZone()) co_return;
  SubscribeMessages();

  FindScreens();

  if (MazeAgent* walker = playerAgent.Get()) {
    const auto& save = LocalMaze::saveData();
    zone->PlacePlayerAgent(*walker, save.mPositionX, save.mPositionY);
  }

  co_await OpenTheMap();
}

bool MazeMode::BuildCurrentZone() {
  auto list = std::make_shared<MapZoneList>();
  if (!list->Load(MazeZone::kZoneDataAsset)) {
    AbortWithPopup();
    return false;
  }
  mZoneList = std::move(list);
  mZoneInfo = GetCurZone();
  MazeZone* builder = zone.Get();
  if (!mZoneInfo || !builder) {
    Log::Error("MazeMode: the current zone {0} is {1}; the run ends.", LocalMaze::zoneId(),
               mZoneInfo ? "without a zone builder" : "missing from the zone data");
    AbortWithPopup();
    return false;
  }
  builder->SetZoneList(mZoneList);
  if (!builder->Setup(LocalMaze::currentZone(), *mZoneInfo)) {
    AbortWithPopup();
    return false;
  }
  mZoneBuilt = true;
  return true;
}

// The saved zone cannot be built (no zone data, an id the data lacks): rather than a
// map without ground the run ends with a notice and the castle comes back.
void MazeMode::AbortWithPopup() {
  mZoneBuilt = false;
  if (mAborting) return;
  mAborting = true;
  UISystemFade::RemoveLoading();
  UISystemPopupBox* popup = UISystemPopupBox::Show(Localization::Get(kZoneMissingTextKey), true);
  if (!popup) {
    Exit();
    return;
  }
  popup->SetButtonLayout(1);
  // LifeProcess is safe to await after the box died.
  StartRoutine([](Routine life) -> Routine {
    co_await std::move(life);
    MazeMode::Exit();
  }(popup->LifeProcess()));
}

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
  if (mState != RealmModeState::Explore || !mStarted) return;
  mCheckTimer -= Time::deltaTime();
  if (mCheckTimer < 0.0f) {
    mCheckTimer = checkInterval;
    UpdateCheckTimeout();
  }
  mUpdateToServerTimer += Time::unscaledDeltaTime();
  if (mUpdateToServerTimer >= updateToServerInterval) {
    mUpdateToServerTimer = 0.0f;
    UpdatePlayerLocationToServer();
  }
}

void MazeMode::UpdateCheckTimeout() {
  if (mGameTimeout) return;
  if (LocalMaze::saveData().mEndTime >= ServerReplication::serverTime()) return;
  mGameTimeout = true;
  UISystemPopupBox* popup = UISystemPopupBox::Show(Localization::Get(kTimeoutTextKey), true);
  if (!popup) return;
  popup->SetButtonLayout(1);
  popup->OnOK.AddListener([] { MazeMode::Exit(); });
}

void MazeMode::UpdatePlayerLocationToServer() {
  MazeAgent* walker = playerAgent.Get();
  MazeZone* builder = zone.Get();
  if (!walker || !builder || !mZoneBuilt) return;
  const Int2 cell = builder->WorldPositionToCoordinates(walker->transform().position());
  LocalMaze::UpdateLocation(cell.x, cell.y);
}

void MazeMode::RaiseStateChange() { Events::Invoke(EventEnum::RealmStateChange, mState); }

void MazeMode::ManuallySetGameOver() { MazeModeHooks::OpenGameOver(); }

// ---- Registration ----------------------------------------------------------------------

void MazeMode::Register() {
  auto registration = ComponentRegistry::Register<MazeMode>("MazeMode");
  AddSettings(registration).Property("eventAgentTemplate", &MazeMode::eventAgentTemplate);
}
