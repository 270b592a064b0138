#pragma once
// The Maze's and Explore's run, written once over MapRunMode's Self (see MapRunMode.h for
// what Self supplies). Included by those modes' sources only, which instantiate the whole
// controller explicitly (template class MapRunMode<...>;) so that every member exists
// for the map objects and screens that call it.

#include <memory>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "battle/BattleEntrance.h"
#include "battle/BattlePersistentInfo.h"
#include "battle/presentation/UISystemBattleMenu.h"
#include "battle/screens/UISystemBattleEntrance2.h"
#include "core/EventEnum.h"
#include "core/Events.h"
#include "core/Localization.h"
#include "hub/CastleSession.h"
#include "mapmode/MapRunMode.h"
#include "mapmode/MapRunSupport.h"
#include "mapmode/MapZoneList.h"
#include "mapmode/realm/RealmCollectible.h"
#include "model/BattleResult.h"
#include "model/PawnView.h"
#include "model/RealmEncounterState.h"
#include "net/NetReader.h"
#include "net/ServerProxyManager.h"
#include "net/TcpServerProxy.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Object.h"
#include "platform/SceneManager.h"
#include "platform/Time.h"
#include "state/LocalPlayer.h"
#include "ui/framework/UIStatics.h"
#include "ui/framework/UISystem.h"
#include "ui/framework/UISystemFade.h"
#include "ui/framework/UISystemPopupBox.h"

#define MAP_RUN_MODE_TEMPLATE template <class Self, class Agent, class Encounter, class Zone, class Hero>
#define MAP_RUN_MODE MapRunMode<Self, Agent, Encounter, Zone, Hero>

// ---- Statics ---------------------------------------------------------------------------

MAP_RUN_MODE_TEMPLATE
void MAP_RUN_MODE::Begin() {
  mState = RealmModeState::Undefined;
  CastleSession::Exit();
  SceneManager::LoadScene(std::string(Self::kSceneName), LoadSceneMode::Single);
}

MAP_RUN_MODE_TEMPLATE
void MAP_RUN_MODE::Exit() {
  if (Self* mode = instance()) mode->UpdatePlayerLocationToServer();
  CastleSession::Load(Self::kFromSession, CastleSession::ToDestinationType::Nothing);
}

MAP_RUN_MODE_TEMPLATE
Routine MAP_RUN_MODE::Participate(Object& owner) {
  ServerProxyManager::worldServerProxy().Subscribe(Self::kLoadBattleMessage, &owner,
                                                   [](NetReader& reader) { Self::HandleLoadBattleReply(reader); });
  co_await Self::Cache::SyncSaveUpdate();
  Self::Cache::LoadBattle();
}

MAP_RUN_MODE_TEMPLATE
void MAP_RUN_MODE::HandleLoadBattleReply(NetReader& reader) {
  int32_t result = 0;
  if (reader.Remaining() >= 4) result = reader.ReadI32();
  if (result != 0) {
    Log::Warning("{0}: the server refused the run ({1}).", Self::kLogOwner, result);
    if (UISystemPopupBox* popup = UISystemPopupBox::Show(Localization::Get(Self::kLoadRefusedTextKey), true))
      popup->SetButtonLayout(1);
    return;
  }
  UISystemFade::Show();
  Begin();
}

MAP_RUN_MODE_TEMPLATE
bool MAP_RUN_MODE::OpenTalentPicker() {
  if (mTalentOptions.empty()) return false;
  Self::ShowTalentPicker(mTalentOptions);
  return true;
}

// ---- Start-up and the frame ------------------------------------------------------------

MAP_RUN_MODE_TEMPLATE
Routine MAP_RUN_MODE::StartUp() {
  Self& self = static_cast<Self&>(*this);
  mInstance = Ref<Self>(&self);
  Encounter::ClearAll();
  UIStatics::ResetCanvas();
  co_await NextFrame();

  if (!BuildCurrentZone()) co_return;
  self.SubscribeMessages();

  FindScreens();

  if (Agent* walker = playerAgent.Get()) {
    const auto& save = Self::Cache::saveData();
    zone->PlacePlayerAgent(*walker, save.mPositionX, save.mPositionY);
  }

  co_await OpenTheMap();
}

MAP_RUN_MODE_TEMPLATE
bool MAP_RUN_MODE::BuildCurrentZone() {
  auto list = std::make_shared<MapZoneList>();
  if (!list->Load(Zone::kZoneDataAsset)) {
    AbortWithPopup();
    return false;
  }
  mZoneList = std::move(list);
  mZoneInfo = static_cast<Self&>(*this).SavedZoneInfo();
  Zone* builder = zone.Get();
  if (!mZoneInfo || !builder) {
    Log::Error("{0}: the current zone {1} is {2}; the run ends.", Self::kLogOwner, Self::Cache::saveData().mZoneId,
               mZoneInfo ? "without a zone builder" : "missing from the zone data");
    AbortWithPopup();
    return false;
  }
  builder->SetZoneList(mZoneList);
  if (!BuildSavedZone()) {
    AbortWithPopup();
    return false;
  }
  mZoneBuilt = true;
  return true;
}

MAP_RUN_MODE_TEMPLATE
bool MAP_RUN_MODE::BuildSavedZone() { return zone && mZoneInfo && zone->Setup(Self::Cache::currentZone(), *mZoneInfo); }

// The saved zone cannot be built (no zone data, an id the data lacks): rather than a
// map without ground the run ends with a notice and the castle comes back.
MAP_RUN_MODE_TEMPLATE
void MAP_RUN_MODE::AbortWithPopup() {
  mZoneBuilt = false;
  if (mAborting) return;
  mAborting = true;
  UISystemFade::RemoveLoading();
  UISystemPopupBox* popup = UISystemPopupBox::Show(Localization::Get(Self::kZoneMissingTextKey), true);
  if (!popup) {
    Exit();
    return;
  }
  popup->SetButtonLayout(1);
  // LifeProcess is safe to await after the box died.
  this->StartRoutine([](Routine life) -> Routine {
    co_await std::move(life);
    Self::Exit();
  }(popup->LifeProcess()));
}

MAP_RUN_MODE_TEMPLATE
void MAP_RUN_MODE::ReportLocationOnTimer() {
  mUpdateToServerTimer += Time::unscaledDeltaTime();
  if (mUpdateToServerTimer < Self::updateToServerInterval) return;
  mUpdateToServerTimer = 0.0f;
  UpdatePlayerLocationToServer();
}

MAP_RUN_MODE_TEMPLATE
void MAP_RUN_MODE::UpdatePlayerLocationToServer() {
  Agent* walker = playerAgent.Get();
  Zone* builder = zone.Get();
  if (!walker || !builder || !mZoneBuilt) return;
  const Int2 cell = builder->WorldPositionToCoordinates(walker->transform().position());
  Self::Cache::UpdateLocation(cell.x, cell.y);
}

MAP_RUN_MODE_TEMPLATE
void MAP_RUN_MODE::RaiseStateChange() { Events::Invoke(EventEnum::RealmStateChange, mState); }

MAP_RUN_MODE_TEMPLATE
void MAP_RUN_MODE::ManuallySetGameOver() { Self::Hooks::OpenGameOver(); }

MAP_RUN_MODE_TEMPLATE
void MAP_RUN_MODE::OnZoneRebuilt(bool enter) {
  if (enter) Self::Hooks::MainMenuRefresh();
}

MAP_RUN_MODE_TEMPLATE
void MAP_RUN_MODE::RefreshPlayerParty() {
  Agent* walker = playerAgent.Get();
  if (walker)
    if (const auto leader = Self::Cache::GetExploreLeader()) walker->Setup(*leader);
  for (const Ref<Agent>& follower : mFollowerAgents)
    if (Agent* f = follower.Get()) Object::DestroyImmediate(&f->gameObject());
  mFollowerAgents.clear();
  Self::Hooks::PartyDashboardRefresh();
}

MAP_RUN_MODE_TEMPLATE
GameObject* MAP_RUN_MODE::SpawnCollectible(int16_t order) {
  GameObject* object = SpawnPropObject(collectibleTemplate);
  if (RealmCollectible* coin = object ? object->template GetComponent<RealmCollectible>() : nullptr) coin->Setup(order);
  return object;
}

// ---- To battle -------------------------------------------------------------------------

MAP_RUN_MODE_TEMPLATE
void MAP_RUN_MODE::TransitionToBattle(Encounter& encounter) {
  if (Self::Cache::gameOver() || mState != RealmModeState::Explore) return;
  // One entrance at a time: the push off an enemy can carry the leader into another
  // enemy's trigger while the entrance is loading or up. The engage cooldown holds for
  // the whole run, not for the one encounter alone.
  if (Time::unscaledTime() < mEntranceHeldUntil) return;
  if (const auto* open = UISystem::Get<UISystemBattleEntrance2>(); open && !open->closing()) return;
  mEntranceHeldUntil = Time::unscaledTime() + Self::engageCooldown;
  const auto* current = Self::Cache::currentZone();
  mPreBattleZoneFacilityUnlocked = current && current->mFacilityUnlocked;
  mEngagedEncounter = Ref<Encounter>(&encounter);
  mEngagedEnemyAgent = Ref<Agent>(encounter.agent());
  encounter.SetCooldown(Self::engageCooldown);
  if (Agent* walker = playerAgent.Get()) static_cast<Self&>(*this).PushOffEnemy(*walker, encounter);

  UISystemBattleEntrance2::Show(Self::kBattleMode, 0, 0);
  const std::optional<std::vector<UISystemBattleEntrance2::PawnPtr>> enemies = Self::EnemyPawns(encounter.instance());
  if (!enemies) {
    Log::Error("{0}: enemy {1} has no party {2}; the entrance shows no enemies.", Self::kLogOwner,
               encounter.instance().mID, encounter.instance().mKind);
    return;
  }
  UISystemBattleEntrance2::SetEnemyPawns(*enemies);
}

MAP_RUN_MODE_TEMPLATE
bool MAP_RUN_MODE::EnterCombat(const char* how) {
  // A second start while a battle is on (a repeated message) would load a second battle
  // over the first and hide the map for good.
  if (mState != RealmModeState::Explore) {
    Log::Warning("{0}: a {1} came while the run was not exploring (state {2}); it is ignored.", Self::kLogOwner, how,
                 static_cast<int32_t>(mState));
    return false;
  }
  SetState(RealmModeState::PreCombat);
  this->StartRoutine(TransitionToBattleProcess());
  SetState(RealmModeState::Combat);
  return true;
}

MAP_RUN_MODE_TEMPLATE
void MAP_RUN_MODE::StartMapBattle() {
  if (!EnterCombat("battle start")) return;
  Log::Info("{0}: the battle is fought on the map (scene {1})", Self::kLogOwner, Self::kBattleSceneName);
  SceneManager::LoadScene(std::string(Self::kBattleSceneName), LoadSceneMode::Additive);
}

MAP_RUN_MODE_TEMPLATE
void MAP_RUN_MODE::HandleRealmBattleStart(NetReader& reader) {
  std::optional<MapRunSupport::MapBattleTeams> teams = MapRunSupport::ReadBattleTeams(Self::kLogOwner, reader);
  if (!teams || !EnterCombat("RealmBattleStart")) return;
  BattlePersistentInfo::Clear();
  BattlePersistentInfo::SetPlayerTeam(std::move(teams->party));
  BattlePersistentInfo::SetPlayerScale(std::move(teams->scales));
  BattlePersistentInfo::SetEnemyTeam(std::move(teams->enemies), true);
  const auto* current = Self::Cache::currentZone();
  BattlePersistentInfo::SetBattleInfo(Self::kBattleMode, current ? current->mZone : 0);
  SceneManager::LoadScene(std::string(Self::kBattleSceneName), LoadSceneMode::Additive);
}

// The map goes (walkers and main menu) either 0.3 s into the wipe or, for a mode whose
// map stays until the screen has frozen, once it has; then the battle runs.
MAP_RUN_MODE_TEMPLATE
Routine MAP_RUN_MODE::TransitionToBattleProcess() {
  MapRunSupport::StartWipe(transitionObject());
  if constexpr (Self::kMapStaysUntilFrozen) {
    while (!MapRunSupport::WipeFrozen(transitionObject())) co_await NextFrame();
  } else {
    co_await WaitSeconds(0.3f);
  }

  Events::Invoke(EventEnum::RealmStateChange, RealmModeState::PreCombat);
  ShowWalkers(false, false);
  Self::Hooks::MainMenuVisible(false);

  while (!MapRunSupport::WipeFrozen(transitionObject())) co_await NextFrame();
  while (mState == RealmModeState::PreCombat) co_await NextFrame();
  RaiseStateChange();
}

// ---- Back from battle ------------------------------------------------------------------

MAP_RUN_MODE_TEMPLATE
void MAP_RUN_MODE::TransitionToExploreFromBattle(BattleResult result) {
  this->StartRoutine(TransitionFromBattleProcess(result == BattleResult::Defeat));
}

MAP_RUN_MODE_TEMPLATE
Routine MAP_RUN_MODE::TransitionFromBattleProcess(bool lost) {
  Self& self = static_cast<Self&>(*this);
  MapRunSupport::FadeToBlack(transitionObject());
  co_await WaitSeconds(Self::transitionToBlackDuration);

  SetState(RealmModeState::Transition);
  Agent* walker = playerAgent.Get();
  if (walker) walker->Regress(Self::battleEndRegressDistance);
  RefreshPlayerParty();
  ShowWalkers(true, false);
  Self::Hooks::MainMenuVisible(true);
  if (UISystemBattleMenu* menu = mBattleMenu.Get()) menu->Hide();
  if (BattleEntrance* entrance = this->gameObject().template GetComponent<BattleEntrance>())
    entrance->SubscribeRequests();

  const auto* current = Self::Cache::currentZone();
  const bool zoneCleared = current && current->mFacilityUnlocked && !mPreBattleZoneFacilityUnlocked;
  if (zoneCleared && zone)
    if (GameObject* facility = SpawnFacility()) zone->PlaceFacility(facility);

  if (Encounter* engaged = mEngagedEncounter.Get()) {
    engaged->SetCooldown(Self::battleEndCooldown);
    // A copy: clearing the encounter ends the record it hands out.
    const auto shown = engaged->instance();
    self.OnBattleReturn(*engaged, shown, walker);
  }
  mEngagedEncounter = {};

  SetState(RealmModeState::Explore);
  RaiseStateChange();
  MapRunSupport::FadeOutOfBlack(transitionObject());
  co_await WaitSeconds(0.5f);

  if (zoneCleared) co_await ShowZoneClearBanner();
  // A defeat that felled the whole team leaves nothing to explore with: the run's end
  // offers the team's revive or giving the run up. No hero at all is no team to end.
  if (!lost) co_return;
  bool anyHero = false;
  for (const auto& hero : LocalPlayer::pawnsInActiveTeam()) {
    if (!hero) continue;
    anyHero = true;
    if (Self::Cache::IsPawnAlive(hero->id())) co_return;
  }
  if (anyHero) ManuallySetGameOver();
}

// ---- Messages --------------------------------------------------------------------------

MAP_RUN_MODE_TEMPLATE
void MAP_RUN_MODE::HandleRealmZoneEnter(NetReader&) { this->StartRoutine(ZoneEnterProcess()); }

MAP_RUN_MODE_TEMPLATE
void MAP_RUN_MODE::HandleRealmZoneIncreaseLevel(NetReader&) { this->StartRoutine(ZoneResetProcess()); }

MAP_RUN_MODE_TEMPLATE
void MAP_RUN_MODE::HandleRealmArtifactUse(NetReader& reader) {
  int32_t result = -1;
  if (!MapRunSupport::ReadWhole(Self::kLogOwner, "RealmArtifactUse", [&] { result = reader.ReadI32(); })) return;
  if (result == 0) {
    this->StartRoutine(ZoneEnterProcess());
    return;
  }
  // The server refused the teleport: the party stays where it is, and the player is told.
  Log::Warning("{0}: the teleport was refused (result {1}).", Self::kLogOwner, result);
  if (UISystemPopupBox* popup = UISystemPopupBox::Show(Localization::Get(Self::kTeleportRefusedTextKey), true))
    popup->SetButtonLayout(1);
}

MAP_RUN_MODE_TEMPLATE
void MAP_RUN_MODE::HandleRealmTalentUnlock(NetReader& reader) {
  std::vector<DataStructure::TalentInstance> options;
  const bool read = MapRunSupport::ReadWhole(Self::kLogOwner, "RealmTalentUnlock", [&] {
    const int16_t n = reader.ReadI16();
    // A count of 0 or below offers nothing; a positive one must fit the body.
    if (n > 0)
      options = MapRunSupport::ReadCounted<DataStructure::TalentInstance>(Self::kLogOwner, reader, n, "talents");
  });
  if (!read) return;
  mTalentOptions.clear();
  mTalentOptions.insert(mTalentOptions.end(), options.begin(), options.end());
}

MAP_RUN_MODE_TEMPLATE
void MAP_RUN_MODE::HandleRealmRevive(NetReader&) {
  Self::Hooks::CloseGameOver();
  mGameOvered = false;
  RefreshPlayerParty();
  for (const Ref<Encounter>& entry : Encounter::GetAll())
    if (Encounter* e = entry.Get()) e->SetCooldown(Self::reviveCooldown);
}

MAP_RUN_MODE_TEMPLATE
void MAP_RUN_MODE::HandleRealmObtainableObtain(NetReader& reader) {
  int32_t encounterId = 0;
  if (!MapRunSupport::ReadWhole(Self::kLogOwner, "RealmObtainableObtain", [&] { encounterId = reader.ReadI32(); }))
    return;
  Encounter* found = Encounter::Get(encounterId);
  if (found && found->instance().mState == RealmEncounterState::Cleared) found->Clear();
}

MAP_RUN_MODE_TEMPLATE
void MAP_RUN_MODE::HandleSelectSkill(NetReader& reader) {
  int32_t encounterId = 0;
  if (!MapRunSupport::ReadWhole(Self::kLogOwner, "SelectSkill", [&] { encounterId = reader.ReadI32(); })) return;
  Encounter* found = Encounter::Get(encounterId);
  if (found && found->instance().mState == RealmEncounterState::Cleared) found->Clear();
  static_cast<Self&>(*this).OnSkillChosen();
}

MAP_RUN_MODE_TEMPLATE
void MAP_RUN_MODE::HandleRealmGameOver(NetReader&) { this->StartRoutine(GameOverProcess()); }

MAP_RUN_MODE_TEMPLATE
Routine MAP_RUN_MODE::GameOverProcess() {
  // A closing game-over screen ends its life at once: nothing to wait for.
  Self::Hooks::CloseGameOver();
  if (OpenTalentPicker()) {
    // The picker's scene may take a few frames to load: it is awaited for a bounded time
    // of unscaled time, and a picker that never comes does not keep the run from the
    // castle. Once it shows, the player's choice closes it.
    const float askedAt = Time::unscaledTime();
    do {
      co_await NextFrame();
    } while (!Self::TalentPickerOpen() && Time::unscaledTime() - askedAt < Self::talentPickerWait);
    while (Self::TalentPickerOpen()) co_await NextFrame();
  }
  Exit();
}

#undef MAP_RUN_MODE
#undef MAP_RUN_MODE_TEMPLATE

// ---- The battle side's hooks ------------------------------------------------------------

#include "battle/modes/BattleModeHooks.h"
#include "model/RealmEncounterInstance.h"

// Chains the battle hooks every map mode answers for its own battle mode (installed after
// the modes before it): the mode answers Mode::kBattleMode with its engaged encounter (in
// the shape every map battle reads) and its return to the map, and hands every other
// mode on.
template <class Mode>
void InstallMapRunBattleHooks() {
  auto encounterBefore = BattleModeHooks::mapEncounter.function();
  BattleModeHooks::mapEncounter =
      [encounterBefore](BattleMode mode) -> std::optional<DataStructure::RealmEncounterInstance> {
    if (mode != Mode::kBattleMode) return encounterBefore ? encounterBefore(mode) : std::nullopt;
    const auto* engaged = Mode::encounter();
    if (!engaged) return std::nullopt;
    const auto& enemy = engaged->instance();
    DataStructure::RealmEncounterInstance e;
    e.mID = enemy.mID;
    e.mZone = enemy.mZone;
    e.mType = enemy.mType;
    e.mKind = enemy.mKind;
    e.mFlags = enemy.mFlags;
    e.mState = enemy.mState;
    e.mWorth = enemy.mWorth;
    e.mLevel = enemy.mLevel;
    return e;
  };
  auto returnBefore = BattleModeHooks::transitionToExploreFromBattle.function();
  BattleModeHooks::transitionToExploreFromBattle = [returnBefore](BattleMode mode, BattleResult result) {
    if (mode != Mode::kBattleMode) {
      if (returnBefore) returnBefore(mode, result);
      return;
    }
    if (Mode* running = Mode::instance()) running->TransitionToExploreFromBattle(result);
    else Log::Warning("{0}: a battle ended without a running map; nothing returns to it.", Mode::kLogOwner);
  };
}
