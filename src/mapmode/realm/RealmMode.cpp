/*
 * Drives a Realm run from loading the base scene to leaving for the castle, as coroutines that
 * step one shared state variable. An encounter asks for a battle, the server's reply loads the
 * battle scene over the map, and the way back rebuilds the party and settles the encounter that
 * was fought. Message handlers either change that state, start a coroutine or fill the talent
 * options. SetState only stores the value; listeners hear of it when RaiseStateChange is called,
 * which lets the map be put in order first.
 */
#include "mapmode/realm/RealmMode.h"

#include <algorithm>
#include <array>
#include <exception>
#include <utility>

#include "battle/BattlePersistentInfo.h"
#include "battle/modes/BattleModeHooks.h"
#include "battle/modes/BattleModeRealm.h"
#include "battle/presentation/ModelBody.h"
#include "battle/presentation/UISystemBattleMenu.h"
#include "core/EventEnum.h"
#include "core/Events.h"
#include "core/Localization.h"
#include "core/TextFormat.h"
#include "hub/CastleSession.h"
#include "mapmode/MapRunSupport.h"
#include "mapmode/MapZoneList.h"
#include "mapmode/realm/RealmAgent.h"
#include "mapmode/realm/RealmEncounter.h"
#include "mapmode/realm/RealmModeHooks.h"
#include "mapmode/realm/RealmModeObjects.h"
#include "mapmode/realm/RealmZone.h"
#include "model/PawnBattleInfoAggregation.h"
#include "model/RealmGearView.h"
#include "model/RealmObtainable.h"
#include "model/RealmPawnView.h"
#include "model/ServerRequestBattle.h"
#include "net/NetReader.h"
#include "net/PlayerMessage.h"
#include "net/ServerProxyManager.h"
#include "net/ServerReplication.h"
#include "net/TcpServerProxy.h"
#include "platform/ComponentRegistry.h"
#include "platform/Drawing.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Resources.h"
#include "platform/SceneManager.h"
#include "platform/Template.h"
#include "platform/Time.h"
#include "state/LocalRealm.h"
#include "tables/RealmEncounterTable.h"
#include "ui/framework/UIStatics.h"
#include "ui/framework/UISystemFade.h"
#include "ui/framework/UISystemPopupBox.h"

namespace {

using DataStructure::RealmEncounterInstance;

// Runs a handler's reads under this mode's log name. False means the body could not be read, and
// the handlers then return before they touch any state of the mode.
template <class Fn>
bool ReadWhole(const char* message, Fn&& read) {
  return MapRunSupport::ReadWhole(RealmMode::kLogOwner, message, std::forward<Fn>(read));
}

}  // namespace

// ---- Statics ---------------------------------------------------------------------------

void RealmMode::Begin() {
  // The state is static and would otherwise carry the last run's value into the new scene.
  mState = RealmModeState::Undefined;
  CastleSession::Exit();
  SceneManager::LoadScene(std::string(kSceneName), LoadSceneMode::Single);
}

void RealmMode::Exit() {
  // The report has to come before the castle load, while the walker and the zone still exist to
  // take the cell from.
  if (RealmMode* mode = instance()) mode->UpdatePlayerLocationToServer();
  CastleSession::Load(CastleSession::FromSessionType::Realm, CastleSession::ToDestinationType::Nothing);
}

int32_t RealmMode::GenerateShortestRoute(const std::vector<RealmZoneInfo>& zones, int16_t fromZone, int16_t toZone,
                                         std::vector<int16_t>& route) {
  return MapRunSupport::ShortestRoute(zones, fromZone, toZone, route);
}

bool RealmMode::OpenTalentPicker() {
  if (mTalentOptions.empty()) return false;
  RealmModeHooks::OpenTalentPicker(mTalentOptions);
  return true;
}

// ---- Life ------------------------------------------------------------------------------

void RealmMode::Start() { StartRoutine(StartUp()); }

// Builds the map in a fixed order: zone first, then the message handlers, then the screens and the
// walker's saved cell, and the map opens last. If the zone cannot be built the routine stops
// before subscribing, so no server message reaches a mode that is about to leave.
Routine RealmMode::StartUp() {
  mInstance = Ref<RealmMode>(this);
  // The encounter registry is static, so it is emptied before this zone's encounters are set up.
  RealmEncounter::ClearAll();
  UIStatics::ResetCanvas();
  UISystemFade::Show();
  // Gives the fade a frame to appear before the zone is loaded and built.
  co_await NextFrame();

  if (!BuildCurrentZone()) co_return;
  SubscribeMessages();

  FindScreens();

  if (RealmAgent* walker = playerAgent.Get()) {
    const auto& location = LocalRealm::saveState().mLocation;
    // The two values are the cell's x and y, in the order UpdatePlayerLocationToServer reports
    // them.
    zone->PlacePlayerAgent(*walker, location[0], location[1]);
  }

  co_await OpenTheMap();
}

bool RealmMode::BuildCurrentZone() {
  auto list = std::make_shared<MapZoneList>();
  if (!list->Load(RealmZone::kZoneDataAsset)) {
    AbortWithPopup(kZoneMissingTextKey);
    return false;
  }
  // The list is kept because later zone changes look up their zone in it through SavedZoneInfo.
  mZoneList = std::move(list);
  const int16_t current = LocalRealm::saveState().mCurrentZone;
  mZoneInfo = mZoneList->GetZone(current);
  RealmZone* builder = zone.Get();
  // Either one missing ends the mode: without the zone's data there is nothing to build, without
  // the builder nothing to build it with.
  if (!mZoneInfo || !builder) {
    Log::Error("RealmMode: the current zone {0} is {1}; the mode ends.", current,
               mZoneInfo ? "without a zone builder" : "missing from the zone data");
    AbortWithPopup(kZoneMissingTextKey);
    return false;
  }
  builder->SetZoneList(mZoneList);
  if (!builder->Setup(LocalRealm::GetZoneInstance(current), *mZoneInfo)) {
    AbortWithPopup(kZoneMissingTextKey);
    return false;
  }
  // Set only after Setup has succeeded; until then UpdatePlayerLocationToServer reports nothing,
  // as a cell has no meaning without a built zone.
  mZoneBuilt = true;
  return true;
}

void RealmMode::AbortWithPopup(std::string_view textKey) {
  // No cell of a zone that was not built is reported, not even on leaving.
  mZoneBuilt = false;
  // A second failure while the popup is open must not open another one or leave twice.
  if (mAborting) return;
  mAborting = true;
  UISystemFade::RemoveLoading();
  // The lambda captures nothing and takes its values as parameters, because a coroutine copies its
  // parameters into its own frame, while captures would die with the temporary lambda at the first
  // wait. The text is an owned string for the same reason.
  StartRoutine([](RealmMode* self, std::string text) -> Routine {
    UISystemPopupBox* popup = UISystemPopupBox::Show(text, true);
    if (popup) popup->SetButtonLayout(1);
    co_await self->WaitPopupClosed(popup);
    RealmMode::Exit();
  }(this, Localization::Get(textKey)));
}

Routine RealmMode::WaitPopupClosed(UISystemPopupBox* popup) {
  // A popup that could not be opened counts as closed, so the caller goes on instead of waiting
  // forever.
  if (!popup) co_return;
  co_await popup->LifeProcess();
}

void RealmMode::SubscribeMessages() {
  // Called once the zone is built, since several of these handlers rebuild the zone or the party
  // and need its objects.
  TcpServerProxy& world = ServerProxyManager::worldServerProxy();
  world.Subscribe(PlayerMessage::RealmZoneEnter, this, &RealmMode::HandleZoneEnter);
  world.Subscribe(PlayerMessage::RealmZoneIncreaseLevel, this, &RealmMode::HandleZoneIncreaseLevel);
  world.Subscribe(PlayerMessage::RealmBattleStart, this, &RealmMode::HandleBattleStart);
  world.Subscribe(PlayerMessage::RealmGameOver, this, &RealmMode::HandleGameOver);
  world.Subscribe(PlayerMessage::RealmTalentUnlock, this, &RealmMode::HandleTalentUnlock);
  world.Subscribe(PlayerMessage::RealmRevive, this, &RealmMode::HandleRevive);
  world.Subscribe(PlayerMessage::RealmObtainableTrigger, this, &RealmMode::HandleObtainableTrigger);
  world.Subscribe(PlayerMessage::RealmObtainableObtain, this, &RealmMode::HandleObtainableObtain);
  world.Subscribe(PlayerMessage::RealmArtifactUse, this, &RealmMode::HandleArtifactUse);
}

// ---- Zone objects ----------------------------------------------------------------------

GameObject* RealmMode::SpawnPortal(const RealmZoneInfo* nextZone) {
  GameObject* object = SpawnPropObject(portalTemplate);
  if (object && nextZone) RealmModeObjects::SetupPortal(*object, *nextZone);
  return object;
}

GameObject* RealmMode::SpawnCollectible(int16_t order) {
  GameObject* object = SpawnPropObject(collectibleTemplate);
  if (object) RealmModeObjects::SetupCollectible(*object, order);
  return object;
}

// Chooses the map object from the encounter's type and state. Enemies and bosses give a walker
// while Idle, a chest when ClearedWithLoot and nothing in other states; other types give no object
// here.
void RealmMode::SpawnEncounterObject(const RealmEncounterInstance& instance) {
  GameObject* object = nullptr;
  if (instance.mType == RealmEncounterType::Enemy || instance.mType == RealmEncounterType::Boss) {
    const auto row = RealmEncounterTable::Get(instance.mKind);
    const RealmEncounterTable::EnemyDesc* leader = row ? row->leader() : nullptr;
    // Tested before the leader is needed, so a chest still appears when the table has no row for
    // the encounter.
    if (instance.mState == RealmEncounterState::ClearedWithLoot) {
      object = SpawnTreasure();
    } else if (instance.mState == RealmEncounterState::Idle) {
      if (!leader)
        Log::Error("RealmMode: encounter {0} has no leader in its row {1}; no walker is spawned.", instance.mID,
                   instance.mKind);
      else if (instance.mType == RealmEncounterType::Enemy)
        object = SpawnEnemyAgent(leader->mPawnKind, leader->mModelScale);
      else object = SpawnBossAgent(leader->mPawnKind);
    }
  }
  RealmAgent* walker = nullptr;
  if (object) {
    if (RealmEncounter* component = object->GetComponent<RealmEncounter>()) component->Setup(instance);
    walker = object->GetComponent<RealmAgent>();
  }
  // Called with a null object too. The room it returns is what ties a walker to its place, so it
  // must be known before the walker is configured.
  const int32_t room = zone->PlaceEncounter(object, instance.mID, instance.mType);
  if (walker) {
    walker->SetInhabitRoom(room);
    // Regular enemies patrol; a boss is given its room but no patrol.
    if (instance.mType != RealmEncounterType::Boss) walker->SetPatroling();
  }
}

void RealmMode::SetupZoneObjects() {
  RealmZone* builder = zone.Get();
  if (!builder || !mZoneInfo) return;
  const DataStructure::RealmSaveState& save = LocalRealm::saveState();
  for (const RealmEncounterInstance& instance : LocalRealm::GetEncounters(save.mCurrentZone))
    SpawnEncounterObject(instance);

  const DataStructure::RealmZoneInstance* zoneInstance = LocalRealm::GetZoneInstance(save.mCurrentZone);
  // A zone without a record counts as level 0.
  const int16_t level = zoneInstance ? zoneInstance->mZoneLevel : 0;
  if (zoneInstance && zoneInstance->mFacilityUnlocked) builder->PlaceFacility(SpawnFacility());
  // The spring and the large treasure appear only at the zone's base level. With a base level of
  // 2, a zone raised to 3 gets neither.
  const bool atBaseLevel = level == mZoneInfo->mBaseLevel;
  if (mZoneInfo->isReviveZone() && atBaseLevel)
    if (GameObject* spring = SpawnReviveInstrument()) builder->PlaceAtCenter(*spring);
  if (mZoneInfo->isTreasureZone() && atBaseLevel)
    if (GameObject* treasure = SpawnLargeTreasure()) builder->PlaceAtCenter(*treasure);

  SpawnConnectorPortals();

  // A revive zone has no coins, but its portals are already placed by this point.
  if (mZoneInfo->isReviveZone()) return;
  // A negative count from the server would turn into a huge vector size, so it is raised to 0.
  const int32_t count = std::max<int32_t>(0, ServerReplication::realmModule().mNumCollectiblePerZone);
  std::vector<GameObject*> coins(static_cast<std::size_t>(count), nullptr);
  // A set bit marks a coin that is not spawned again. With 4 coins and a status of 5 (binary
  // 0101), orders 0 and 2 stay null and 1 and 3 get a coin. The null entries keep each coin at the
  // index of its order. Orders from 32 up have no bit to test and are spawned regardless.
  for (int32_t order = 0; order < count; ++order)
    if (order >= 32 || (save.mCurrentZoneCollectibleStatus & (1 << order)) == 0)
      coins[static_cast<std::size_t>(order)] = SpawnCollectible(static_cast<int16_t>(order));
  builder->ScatterCollectibles(coins);
}

// ---- Party -----------------------------------------------------------------------------

void RealmMode::RefreshPlayerParty() {
  const LocalRealm::Party party = LocalRealm::party();
  int leader = -1;
  for (int i = 0; i < LocalRealm::kPartySize; ++i)
    if (party[i] && party[i]->alive()) {
      leader = i;
      break;
    }
  RealmAgent* walker = playerAgent.Get();
  if (leader >= 0 && walker) walker->Setup(*party[leader]);

  for (const Ref<RealmAgent>& follower : mFollowerAgents)
    if (RealmAgent* f = follower.Get()) Object::DestroyImmediate(&f->gameObject());
  // The references point at destroyed objects by now and must go before new followers are spawned.
  mFollowerAgents.clear();

  float distance = followerSpacing;
  for (int i = 0; i < LocalRealm::kPartySize; ++i) {
    if (i == leader || !party[i] || !party[i]->alive()) continue;
    if (RealmAgent* follower = SpawnFollowerAgent(party[i])) follower->SetFollowAgent(walker, distance);
    distance += followerSpacing;
  }
  RealmModeHooks::PartyDashboardRefresh();
}

void RealmMode::UpdatePlayerLocationToServer() {
  RealmAgent* walker = playerAgent.Get();
  RealmZone* builder = zone.Get();
  // Covers leaving early or after an abort, when there is no walker, no builder or no built zone
  // to measure in.
  if (!walker || !builder || !mZoneBuilt) return;
  const Int2 cell = builder->WorldPositionToCoordinates(walker->transform().position());
  LocalRealm::UpdateState(static_cast<int16_t>(cell.x), static_cast<int16_t>(cell.y));
}

void RealmMode::ManuallySetGameOver() {
  // Set here so that PeriodicChecks does not open the same screen a second time.
  mGameOvered = true;
  RealmModeHooks::OpenGameOver();
}

// ---- Per frame -------------------------------------------------------------------------

void RealmMode::Update() {
  // Outside Explore both timers stand still, so a battle neither reports a cell nor opens a screen
  // from here.
  if (mState != RealmModeState::Explore || !mStarted) return;
  PeriodicChecks();
}

// Keeps two clocks. The check timer follows game time and stops when the game is paused by its
// time scale; the report timer runs on unscaled time and goes on.
void RealmMode::PeriodicChecks() {
  mCheckTimer -= Time::deltaTime();
  if (mCheckTimer < 0.0f) {
    mCheckTimer = checkInterval;
    // The flag makes this happen once per game over, until HandleRevive clears it. Dropping the
    // old talent options means GameOverProcess offers only those that arrive afterwards.
    if (!mGameOvered && LocalRealm::gameOver()) {
      mGameOvered = true;
      mTalentOptions.clear();
      RealmModeHooks::OpenGameOver();
    }
    // Tested after the game-over check, so an ended run does not get the barracks on top of its
    // game-over screen.
    if (!mGameOvered && !RealmModeHooks::BarracksOpen() && LocalRealm::partyIsEmpty()) RealmModeHooks::OpenBarracks();
  }
  mUpdateToServerTimer += Time::unscaledDeltaTime();
  if (mUpdateToServerTimer >= updateToServerInterval) {
    mUpdateToServerTimer = 0.0f;
    UpdatePlayerLocationToServer();
  }
}

void RealmMode::SetState(RealmModeState state) { mState = state; }

void RealmMode::RaiseStateChange() { Events::Invoke(EventEnum::RealmStateChange, mState); }

// ---- To battle -------------------------------------------------------------------------

void RealmMode::TransitionToBattle(RealmEncounter& encounter) {
  if (LocalRealm::gameOver() || mState != RealmModeState::Explore) return;
  const DataStructure::RealmZoneInstance* current = LocalRealm::currentZone();
  // Remembered so that the way back can tell a facility this battle unlocked from one that was
  // already there.
  mPreBattleZoneFacilityUnlocked = current && current->mFacilityUnlocked;
  // Must precede the request, because HandleBattleStart accepts a reply only in PreCombat. It also
  // refuses a second encounter touched while this one is pending.
  SetState(RealmModeState::PreCombat);
  mEngagedEncounter = Ref<RealmEncounter>(&encounter);
  mEngagedEnemyAgent = Ref<RealmAgent>(encounter.agent());
  StartRoutine(TransitionToBattleProcess());
  ServerRequest::RealmBattleStart(encounter.instance());
}

Routine RealmMode::TransitionToBattleProcess() {
  // One deadline covers both waits below: if the wipe takes 1 second to freeze, 14 of the 15
  // remain for the reply.
  const float askedAt = Time::unscaledTime();
  const auto timedOut = [askedAt] { return Time::unscaledTime() - askedAt >= replyTimeout; };

  MapRunSupport::StartWipe(mBattleTransition.Get());
  while (!MapRunSupport::WipeFrozen(mBattleTransition.Get()) && !timedOut()) co_await NextFrame();

  // The value is named instead of taken from mState, because the reply may have arrived during the
  // wipe and moved mState on to Combat. Listeners still see PreCombat before Combat.
  Events::Invoke(EventEnum::RealmStateChange, RealmModeState::PreCombat);
  ShowWalkers(false, true);
  RealmModeHooks::MainMenuVisible(false);

  while (mState == RealmModeState::PreCombat && !timedOut()) co_await NextFrame();
  // Still PreCombat means the deadline ended the wait, not the reply.
  if (mState == RealmModeState::PreCombat) {
    RestoreMapAfterTimeout();
    co_return;
  }
  RaiseStateChange();
}

void RealmMode::RestoreMapAfterTimeout() {
  Log::Warning("RealmMode: no battle start came within {0} s; the map is live again.", replyTimeout);
  ShowWalkers(true, true);
  RealmModeHooks::MainMenuVisible(true);
  MapRunSupport::ClearWipe(mBattleTransition.Get());
  // The party may still be standing in the encounter; without the cooldown the contact could ask
  // for the same battle again at once.
  if (RealmEncounter* engaged = mEngagedEncounter.Get()) engaged->SetCooldown(encounterCooldown);
  mEngagedEncounter = {};
  mEngagedEnemyAgent = {};
  // From here on a late reply finds the state at Explore, and HandleBattleStart ignores it.
  SetState(RealmModeState::Explore);
  RaiseStateChange();
  if (UISystemPopupBox* popup = UISystemPopupBox::Show(Localization::Get(kTimeoutTextKey), true))
    popup->SetButtonLayout(1);
}

void RealmMode::HandleBattleStart(NetReader& reader) {
  std::optional<MapRunSupport::MapBattleTeams> teams = MapRunSupport::ReadBattleTeams(kLogOwner, reader);
  // The state stays PreCombat after an unreadable body, so the waiting transition runs into its
  // deadline and restores the map.
  if (!teams) return;
  if (mState != RealmModeState::PreCombat) {
    Log::Warning("RealmMode: a battle start came while no battle was asked for (state {0}); it is ignored.",
                 static_cast<int32_t>(mState));
    return;
  }

  SetState(RealmModeState::Combat);
  // Has to come before the setters below, or it would wipe what they store.
  BattlePersistentInfo::Clear();
  // The hero's skin rides into the battle in the first free gear slot.
  for (const BattlePersistentInfo::Member& member : teams->party) {
    const LocalRealm::PawnPtr pawn = LocalRealm::GetPawn(member->mPawnInstance.mID);
    if (!pawn) continue;
    const int32_t skin = pawn->GetDisplaySkinKind();
    if (skin < 1) continue;
    // A gear kind of 0 marks a free slot. Gear kinds 12, 0, 0 with skin 7 become 12, 7, 0; with no
    // free slot the skin is left out. This must be done before the party is moved away below.
    for (DataStructure::GearInstance& gear : member->mGearInstances)
      if (gear.mKind == 0) {
        gear.mKind = skin;
        break;
      }
  }
  BattlePersistentInfo::SetPlayerTeam(std::move(teams->party));
  BattlePersistentInfo::SetPlayerScale(std::move(teams->scales));
  BattlePersistentInfo::SetPlayerTalents(LocalRealm::talents());
  BattlePersistentInfo::SetEnemyTeam(std::move(teams->enemies), true);
  BattlePersistentInfo::SetBattleInfo(BattleMode::Realm, 0);
  // Loaded additively, so the map scene and this controller stay alive and can take over again
  // after the battle.
  SceneManager::LoadScene(std::string(kBattleSceneName), LoadSceneMode::Additive);
}

// ---- Back from battle ------------------------------------------------------------------

void RealmMode::TransitionToExploreFromBattle(BattleResult result) {
  (void)result;
  StartRoutine(TransitionFromBattleProcess());
}

// Restores the map behind a black screen, then shows the news one popup at a time. What the battle
// changed is read from the encounter's state and the zone's facility flag. An encounter that is
// not cleared, as after a defeat, stays on the map with its cooldown.
Routine RealmMode::TransitionFromBattleProcess() {
  MapRunSupport::FadeToBlack(mBattleTransition.Get());
  // The walkers jump and are respawned next, which must not be seen, so the fade has to finish
  // first.
  co_await WaitSeconds(transitionToBlackDuration);

  SetState(RealmModeState::Transition);
  // Pulls the party 5 metres back, out of the spot where it touched the encounter.
  if (RealmAgent* walker = playerAgent.Get()) walker->Regress(battleEndRegressDistance);
  RefreshPlayerParty();
  ShowWalkers(true, true);
  RealmModeHooks::MainMenuVisible(true);
  if (UISystemBattleMenu* menu = mBattleMenu.Get()) menu->Hide();

  const DataStructure::RealmZoneInstance* current = LocalRealm::currentZone();
  // True only when the facility was locked before the battle and is unlocked now, so the banner is
  // not repeated for later battles in the same zone.
  const bool zoneCleared = current && current->mFacilityUnlocked && !mPreBattleZoneFacilityUnlocked;
  if (zoneCleared && zone) zone->PlaceFacility(SpawnFacility());

  if (RealmEncounter* engaged = mEngagedEncounter.Get()) {
    engaged->SetCooldown(encounterCooldown);
    // A copy, so the chest can be set up from it independently of the enemy's component, which is
    // cleared afterwards.
    const RealmEncounterInstance shown = engaged->instance();
    if (shown.mState == RealmEncounterState::ClearedWithLoot) {
      if (GameObject* chest = SpawnTreasure()) {
        if (RealmEncounter* component = chest->GetComponent<RealmEncounter>()) component->Setup(shown);
        if (zone) chest->transform().SetPosition(zone->GetRoomCenterByEncounterId(shown.mID));
      }
      engaged->Clear();
    } else if (shown.mState == RealmEncounterState::Cleared) {
      engaged->Clear();
    }
  }
  mEngagedEncounter = {};
  mEngagedEnemyAgent = {};

  // The map is complete at this point, so listeners to the change find the new party and the chest
  // in place.
  SetState(RealmModeState::Explore);
  RaiseStateChange();
  MapRunSupport::FadeOutOfBlack(mBattleTransition.Get());
  co_await WaitSeconds(0.5f);

  for (const LocalRealm::PawnPtr& pawn : LocalRealm::pawns()) {
    // Each popup is awaited before the next opens, so several recruits do not stack their
    // messages.
    if (!pawn || !pawn->checkNewRecruit()) continue;
    co_await WaitPopupClosed(
        UISystemPopupBox::Show(TextFormat::Format(Localization::Get("realm_party_recruit"), pawn->name()), true));
  }
  for (const LocalRealm::GearPtr& gear : LocalRealm::gears()) {
    if (!gear || !gear->checkNewAcquisition()) continue;
    co_await WaitPopupClosed(
        UISystemPopupBox::Show(TextFormat::Format(Localization::Get("realm_gear_unlock"), gear->name()), true));
  }
  if (zoneCleared) co_await ShowZoneClearBanner();
}

// ---- Zone enter and reset --------------------------------------------------------------

void RealmMode::HandleZoneEnter(NetReader&) { StartRoutine(ZoneRebuild(true)); }

void RealmMode::HandleZoneIncreaseLevel(NetReader&) { StartRoutine(ZoneRebuild(false)); }

void RealmMode::HandleArtifactUse(NetReader& reader) {
  // Starts at a value that matches no handled type; types other than 0 are read and then ignored.
  int32_t type = -1;
  if (!ReadWhole("RealmArtifactUse", [&] { type = reader.ReadI32(); })) return;
  if (type == 0) StartRoutine(ZoneRebuild(true));  // Teleport
}

Routine RealmMode::ZoneEnterProcess() { return ZoneRebuild(true); }

Routine RealmMode::ZoneResetProcess() { return ZoneRebuild(false); }

const RealmZoneInfo* RealmMode::SavedZoneInfo() const {
  // Null before start-up has loaded the zone list, and when the list lacks the saved zone.
  return mZoneList ? mZoneList->GetZone(LocalRealm::saveState().mCurrentZone) : nullptr;
}

bool RealmMode::BuildSavedZone() {
  // mZoneInfo must already be set and belong to the saved zone, since it is dereferenced here.
  return zone && zone->Setup(LocalRealm::GetZoneInstance(LocalRealm::saveState().mCurrentZone), *mZoneInfo);
}

// ---- Game over, revive, talents, loot --------------------------------------------------

void RealmMode::HandleGameOver(NetReader&) { StartRoutine(GameOverProcess()); }

Routine RealmMode::GameOverProcess() {
  RealmModeHooks::CloseGameOver();
  if (!mTalentOptions.empty()) {
    RealmModeHooks::OpenTalentPicker(mTalentOptions);
    // The picker gets a frame to open; polled at once it could still count as closed, and the run
    // would end without the player's choice.
    co_await NextFrame();
    while (BattleModeHooks::RealmTalentPickerOpen()) co_await NextFrame();
  }
  // The save is dropped only after the talent choice, as the last step before leaving.
  LocalRealm::ClearSave();
  Exit();
}

void RealmMode::HandleRevive(NetReader&) {
  RealmModeHooks::CloseGameOver();
  // Lets a later game over open its screen again.
  mGameOvered = false;
  RefreshPlayerParty();
  // The party revives where it stands, perhaps inside an enemy, so all registered encounters hold
  // off for 3 seconds.
  for (const Ref<RealmEncounter>& entry : RealmEncounter::GetAll())
    if (RealmEncounter* e = entry.Get()) e->SetCooldown(encounterCooldown);
}

void RealmMode::HandleTalentUnlock(NetReader& reader) {
  std::vector<DataStructure::TalentInstance> options;
  if (!ReadWhole("RealmTalentUnlock", [&] {
        options =
            MapRunSupport::ReadCounted<DataStructure::TalentInstance>(kLogOwner, reader, reader.ReadI16(), "talents");
      }))
    return;
  // The options are read into a local first, so a message that fails to read leaves the earlier
  // ones as they were.
  mTalentOptions = std::move(options);
}

void RealmMode::HandleObtainableTrigger(NetReader& reader) {
  int32_t encounterId = 0;
  std::vector<DataStructure::RealmObtainable> choices, commons;
  // The body is read in its fixed order: the encounter id, the counted choices, then the counted
  // common rewards.
  const bool read = ReadWhole("RealmObtainableTrigger", [&] {
    encounterId = reader.ReadI32();
    choices =
        MapRunSupport::ReadCounted<DataStructure::RealmObtainable>(kLogOwner, reader, reader.ReadI16(), "choices");
    commons = MapRunSupport::ReadCounted<DataStructure::RealmObtainable>(kLogOwner, reader, reader.ReadI16(),
                                                                         "common rewards");
  });
  if (!read) return;
  // Raised only when the whole body has been read, so a broken message neither sets the flag nor
  // opens the picker.
  BattleModeRealm::mRecvObtainableTrigger = true;
  RealmModeHooks::OpenObtainablePicker(encounterId, choices, commons);
}

void RealmMode::HandleObtainableObtain(NetReader& reader) {
  int32_t encounterId = 0;
  if (!ReadWhole("RealmObtainableObtain", [&] { encounterId = reader.ReadI32(); })) return;
  RealmEncounter* found = RealmEncounter::Get(encounterId);
  // An encounter that still holds loot is not Cleared and stays on the map; an unknown id changes
  // nothing.
  if (found && found->instance().mState == RealmEncounterState::Cleared) found->Clear();
}

// ---- Registration ----------------------------------------------------------------------

void RealmMode::Register() {
  auto registration = ComponentRegistry::Register<RealmMode>("RealmMode");
  AddSettings(registration);
}
