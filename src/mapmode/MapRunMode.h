#pragma once
// MapRunMode: what the map modes' run controllers (RealmMode, MazeMode) hold and do alike,
// once over their own walker, encounter and zone types: the static run state, running
// controller and talent options; the zone list with its lookups and routes; the scene's
// templates and objects; spawning the walkers and props; the walker lists; hiding and
// showing the walkers around a battle. For the Maze and Explore it also holds the run
// itself (mapmode/run/MapRunModeRun.h): begin and exit, the entrance's participate, start-up, the
// location report, the battle round trip's shared steps, the revive, the game over, the
// talents, the obtained loot, the teleport and the battle start; each mode supplies its
// differences as members named below. A controller derives from it as
//   class MazeMode : public MapRunMode<MazeMode, MazeAgent, MazeEncounter, MazeZone, MazeWrapper::Pawn>
// and names its log lines by Self::kLogOwner. Main thread only.

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "mapmode/Int2.h"
#include "mapmode/MapRunSupport.h"
#include "mapmode/MapZoneList.h"
#include "mapmode/RealmModeState.h"
#include "mapmode/RealmZoneInfo.h"
#include "model/BattleResult.h"
#include "model/TalentInstance.h"
#include "platform/Component.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/Object.h"
#include "platform/Ref.h"
#include "platform/Routine.h"
#include "tables/RealmEncounterType.h"

class NetReader;
class Object;
class UISystemBattleMenu;

template <class Self, class Agent, class Encounter, class Zone, class Hero>
class MapRunMode : public Component {
 public:
  // ---- Static state
  static Self* instance() { return mInstance.Get(); }
  static RealmModeState state() { return mState; }
  static bool inRealmMode() { return instance() != nullptr; }
  // The running controller's leader, engaged enemy walker, engaged encounter and zone;
  // null without a controller (or without one engaged).
  static Agent* player() { return instance() ? instance()->playerAgent.Get() : nullptr; }
  static Agent* enemy() { return instance() ? instance()->mEngagedEnemyAgent.Get() : nullptr; }
  static Encounter* encounter() { return instance() ? instance()->mEngagedEncounter.Get() : nullptr; }
  static Zone* realmZone() { return instance() ? instance()->zone.Get() : nullptr; }
  // The talent options last offered by the server.
  static const std::vector<DataStructure::TalentInstance>& talentOptions() { return mTalentOptions; }

  // Zone lookups over the mode's zone list; null without a controller or zone list.
  static const RealmZoneInfo* GetZone(int32_t zoneId) {
    const MapZoneList* list = zoneList();
    return list ? list->GetZone(zoneId) : nullptr;
  }
  static const RealmZoneInfo* GetZoneWithCoordinates(const Int2& coordinates) {
    const MapZoneList* list = zoneList();
    return list ? list->GetZoneWithCoordinates(coordinates) : nullptr;
  }
  static const std::vector<RealmZoneInfo>* GetAllZoneInfo() {
    const MapZoneList* list = zoneList();
    return list ? &list->GetAllZoneInfo() : nullptr;
  }
  static const RealmMapInfo* GetMapInfo() {
    const MapZoneList* list = zoneList();
    return list && list->GetMapInfo() ? &*list->GetMapInfo() : nullptr;
  }
  // Unit steps between zones over the zone list (MapRunSupport::ShortestRoute); -1 (route
  // untouched) without a controller.
  static int32_t GenerateShortestRoute(int16_t fromZone, int16_t toZone, std::vector<int16_t>& route) {
    const std::vector<RealmZoneInfo>* zones = GetAllZoneInfo();
    return zones ? MapRunSupport::ShortestRoute(*zones, fromZone, toZone, route) : -1;
  }
  // Tests: state Undefined, no talent options.
  static void ResetStatics() {
    mState = RealmModeState::Undefined;
    mTalentOptions.clear();
  }

  // ---- The Maze's and Explore's run (defined in mapmode/run/MapRunModeRun.h over Self's members:
  // kSceneName, kFromSession, kLoadBattleMessage, kBattleMode, kBattleSceneName, the text
  // keys and cooldowns, Cache, Hooks, SavedZoneInfo, SubscribeMessages, SetupZoneObjects,
  // PushOffEnemy, EnemyPawns, OnBattleReturn, OnSkillChosen, ShowTalentPicker,
  // TalentPickerOpen, kMapStaysUntilFrozen).
  // Sets the state to Undefined, leaves the castle session and loads the base scene alone.
  static void Begin();
  // Reports the party's cell once more when a controller runs, then loads the castle
  // coming from the mode with no destination.
  static void Exit();
  // The entrance's participate (the entrance and the developer dialog run it on their
  // own object): the save sync, then the load request, whose reply goes to
  // HandleLoadBattleReply while the owner lives.
  static Routine Participate(Object& owner);
  // The load reply: a body whose leading i32 is non-zero is a refusal and shows the
  // mode's popup (the castle stays); otherwise the loading screen shows and the run begins.
  static void HandleLoadBattleReply(NetReader& reader);
  // Opens the talent picker with the pending options; false when there are none.
  static bool OpenTalentPicker();

  // The party touched an enemy: refused outside Explore, while an entrance is up or within
  // the engage cooldown of the last contact; otherwise the encounter cools down, the
  // leader is pushed off (Self::PushOffEnemy) and the battle entrance opens with the
  // enemy party (Self::EnemyPawns).
  void TransitionToBattle(Encounter& encounter);
  // The battle entrance recorded a granted battle: the map turns into the battle.
  void StartMapBattle();
  // The battle has ended: fades through black and resumes exploring.
  void TransitionToExploreFromBattle(BattleResult result);
  // The leader's walker is set up again from the cache's leader; followers go.
  void RefreshPlayerParty();
  // Reports the leader's cell to the server (nothing while no zone is built).
  void UpdatePlayerLocationToServer();
  void ManuallySetGameOver();
  // A coin of the collectible template with its order.
  GameObject* SpawnCollectible(int16_t order);

  // ---- The shared message handlers (world connection)
  void HandleRealmZoneEnter(NetReader& reader);
  void HandleRealmZoneIncreaseLevel(NetReader& reader);
  void HandleRealmBattleStart(NetReader& reader);
  void HandleRealmGameOver(NetReader& reader);
  void HandleRealmTalentUnlock(NetReader& reader);
  void HandleRealmRevive(NetReader& reader);
  void HandleRealmObtainableObtain(NetReader& reader);
  void HandleRealmArtifactUse(NetReader& reader);
  // The mode's skill choice (i32 encounter id): a Cleared encounter clears, then
  // Self::OnSkillChosen.
  void HandleSelectSkill(NetReader& reader);

  // ---- Zone objects
  Agent* SpawnFollowerAgent(const std::shared_ptr<Hero>& hero) {
    GameObject* object = SpawnObject(followerAgentTemplate);
    Agent* walker = object ? object->GetComponent<Agent>() : nullptr;
    if (!walker) return nullptr;
    if (hero) walker->Setup(*hero);
    mFollowerAgents.emplace_back(walker);
    return walker;
  }
  GameObject* SpawnEnemyAgent(int32_t kind, float scale) {
    return SpawnWalker(enemyAgentTemplateRegular, kind, false, scale);
  }
  // A boss stands as a statue at twice its size.
  GameObject* SpawnBossAgent(int32_t kind) { return SpawnWalker(enemyAgentTemplateBoss, kind, true, 2.0f); }
  GameObject* SpawnTreasure() { return SpawnPropObject(treasureTemplate); }
  GameObject* SpawnFacility() { return SpawnPropObject(facilityTemplate); }
  GameObject* SpawnReviveInstrument() { return SpawnPropObject(reviveInstrumentTemplate); }
  GameObject* SpawnLargeTreasure() { return SpawnPropObject(largeTreasureTemplate); }
  // Each leaves its list (with every walker gone meanwhile) and nothing more.
  void RemoveFollowerAgent(Agent* agent) { Remove(mFollowerAgents, agent); }
  void RemoveEnemyAgent(Agent* agent) { Remove(mRealmAgents, agent); }
  // For an Enemy encounter: its walker leaves the enemy list and is destroyed at once.
  void ClearEncounter(Encounter& encounter) {
    if (encounter.instance().mType != RealmEncounterType::Enemy) return;
    Agent* walker = encounter.agent();
    if (!walker) return;
    RemoveEnemyAgent(walker);
    Object::DestroyImmediate(&walker->gameObject());
  }

  // ---- Read back by the map's parts and by tests
  const RealmZoneInfo* zoneInfo() const { return mZoneInfo; }
  const std::vector<Ref<Agent>>& realmAgents() const { return mRealmAgents; }
  const std::vector<Ref<Agent>>& followerAgents() const { return mFollowerAgents; }
  bool started() const { return mStarted; }
  bool gameOvered() const { return mGameOvered; }

  // ---- Scene settings (set by the base scene)
  Ref<Agent> playerAgent;
  // Template paths of the spawned objects.
  std::string followerAgentTemplate;
  std::string enemyAgentTemplateRegular;
  std::string enemyAgentTemplateBoss;
  std::string treasureTemplate;
  std::string facilityTemplate;
  std::string reviveInstrumentTemplate;
  std::string largeTreasureTemplate;
  std::string portalTemplate;
  std::string collectibleTemplate;
  Ref<Zone> zone;
  Ref<GameObject> mainUIRoot;
  Ref<GameObject> zoneClearAnimator;

 protected:
  void OnDestroy() override {
    if (mInstance.Get() == this || mInstance.IsNull()) mInstance = {};
  }

  // The scene settings every mode's controller has.
  static ComponentRegistration<Self>& AddSettings(ComponentRegistration<Self>& r) {
    return r.Property("playerAgent", &MapRunMode::playerAgent)
        .Property("followerAgentTemplate", &MapRunMode::followerAgentTemplate)
        .Property("enemyAgentTemplateRegular", &MapRunMode::enemyAgentTemplateRegular)
        .Property("enemyAgentTemplateBoss", &MapRunMode::enemyAgentTemplateBoss)
        .Property("treasureTemplate", &MapRunMode::treasureTemplate)
        .Property("facilityTemplate", &MapRunMode::facilityTemplate)
        .Property("reviveInstrumentTemplate", &MapRunMode::reviveInstrumentTemplate)
        .Property("largeTreasureTemplate", &MapRunMode::largeTreasureTemplate)
        .Property("portalTemplate", &MapRunMode::portalTemplate)
        .Property("collectibleTemplate", &MapRunMode::collectibleTemplate)
        .Property("zone", &MapRunMode::zone)
        .Property("mainUIRoot", &MapRunMode::mainUIRoot)
        .Property("zoneClearAnimator", &MapRunMode::zoneClearAnimator);
  }

  GameObject* SpawnObject(const std::string& templatePath) {
    return MapRunSupport::SpawnObject(Self::kLogOwner, templatePath);
  }
  GameObject* SpawnPropObject(const std::string& templatePath) {
    return MapRunSupport::SpawnPropObject(Self::kLogOwner, templatePath, zone.Get());
  }
  // Finds the battle menu and the battle transition under the HUD root.
  void FindScreens();
  // The run's start-up: the registry cleared, the zone built (BuildCurrentZone), the
  // messages subscribed, the leader on the saved cell, then OpenTheMap.
  Routine StartUp();
  // Loads the zone data and builds the saved zone; false (the run ends with a notice)
  // when the data or the saved zone is missing.
  bool BuildCurrentZone();
  bool BuildSavedZone();
  // The saved zone cannot be built: a notice, then the castle.
  void AbortWithPopup();
  void AbortRun() { AbortWithPopup(); }
  // Every updateToServerInterval of unscaled time while exploring, the cell is reported.
  void ReportLocationOnTimer();
  void RaiseStateChange();
  void SetState(RealmModeState state) { mState = state; }
  // Explore turns into the battle; false (logged) outside Explore.
  bool EnterCombat(const char* how);
  Routine TransitionToBattleProcess();
  Routine TransitionFromBattleProcess(bool lost);
  Routine GameOverProcess();
  Routine ZoneEnterProcess() { return ZoneRebuild(true); }
  Routine ZoneResetProcess() { return ZoneRebuild(false); }
  void OnZoneRebuilt(bool enter);
  // The end of every mode's start-up, once the zone stands and the leader is placed: the
  // cell reported, the battle menu hidden, the zone populated (Self::SetupZoneObjects),
  // the tooltips loaded, the party's walkers rebuilt (Self::RefreshPlayerParty), then the
  // loading screen gone, RealmModeStart raised and the map the player's (Explore).
  Routine OpenTheMap();
  // Every zone change (enter) and level reset in place, behind a fade to black: the zone's
  // encounters cleared, RealmZoneResetStart, the zone built again from the mode's saved
  // zone (Self::SavedZoneInfo, Self::BuildSavedZone), on entry the leader at the connector
  // facing the zone it came from and its cell reported, the zone populated
  // (Self::SetupZoneObjects, then Self::OnZoneRebuilt), the fade out, RealmZoneResetFinish.
  // A zone that cannot be built ends the run (Self::AbortRun).
  Routine ZoneRebuild(bool enter);
  // The zone-clear banner shows for 0.4 s.
  Routine ShowZoneClearBanner();
  // Shows the leader and the enemy walkers again (TransitionIn) or hides them with the
  // followers too; withFollowers shows the followers as well.
  void ShowWalkers(bool visible, bool withFollowers) {
    auto apply = [visible](Agent* walker) {
      if (!walker) return;
      if (visible) walker->TransitionIn();
      else walker->TransitionOut();
    };
    apply(playerAgent.Get());
    for (const Ref<Agent>& r : mRealmAgents) apply(r.Get());
    if (!visible || withFollowers)
      for (const Ref<Agent>& r : mFollowerAgents) apply(r.Get());
  }
  GameObject* transitionObject() const { return mBattleTransition.Get(); }
  // A portal on each connected side of the zone on show, west, east, north, south, each
  // spawned by the mode's SpawnPortal toward the neighbouring zone (null when the map has
  // none there) and placed on its side.
  void SpawnConnectorPortals() {
    Zone* builder = zone.Get();
    if (!builder || !mZoneInfo) return;
    struct Side {
      int32_t bit;
      Int2 cell;
      Cardinal cardinal;
    };
    const Int2 at = mZoneInfo->mCoordinates;
    const Side sides[] = {{ZoneConnection::kWest, at.west(), Cardinal::West},
                          {ZoneConnection::kEast, at.east(), Cardinal::East},
                          {ZoneConnection::kNorth, at.north(), Cardinal::North},
                          {ZoneConnection::kSouth, at.south(), Cardinal::South}};
    for (const Side& side : sides) {
      if ((mZoneInfo->mConnections & side.bit) == 0) continue;
      if (GameObject* portal = static_cast<Self*>(this)->SpawnPortal(GetZoneWithCoordinates(side.cell)))
        builder->PlacePortal(*portal, side.cardinal);
    }
  }

  static inline RealmModeState mState = RealmModeState::Undefined;
  static inline Ref<Self> mInstance;
  static inline std::vector<DataStructure::TalentInstance> mTalentOptions;

  std::vector<Ref<Agent>> mRealmAgents;
  std::vector<Ref<Agent>> mFollowerAgents;
  Ref<Encounter> mEngagedEncounter;
  Ref<Agent> mEngagedEnemyAgent;
  bool mPreBattleZoneFacilityUnlocked = false;
  float mCheckTimer = 0.0f;
  float mUpdateToServerTimer = 0.0f;
  bool mGameOvered = false;
  Ref<UISystemBattleMenu> mBattleMenu;
  Ref<GameObject> mBattleTransition;  // the battle transition screen's object
  std::shared_ptr<MapZoneList> mZoneList;
  const RealmZoneInfo* mZoneInfo = nullptr;
  bool mStarted = false;
  bool mAborting = false;
  bool mZoneBuilt = false;          // the current zone stands; only then is the party's cell reported
  float mEntranceHeldUntil = 0.0f;  // unscaled time before which no contact opens an entrance

 private:
  static const MapZoneList* zoneList() { return instance() ? instance()->mZoneList.get() : nullptr; }
  GameObject* SpawnWalker(const std::string& templatePath, int32_t kind, bool asStatue, float scale) {
    GameObject* object = SpawnObject(templatePath);
    if (!object) return nullptr;
    if (Agent* walker = object->GetComponent<Agent>()) {
      walker->Setup(kind, asStatue, scale);
      mRealmAgents.emplace_back(walker);
    }
    return object;
  }
  static void Remove(std::vector<Ref<Agent>>& list, Agent* agent) {
    std::erase_if(list, [agent](const Ref<Agent>& r) { return r.Get() == agent || r.IsNull(); });
  }
};

// Defined here rather than in the class: they need the screens' types.
#include "battle/presentation/UISystemBattleMenu.h"
#include "core/EventEnum.h"
#include "core/Events.h"
#include "platform/Log.h"
#include "platform/SceneManager.h"
#include "ui/framework/UISystemFade.h"

template <class Self, class Agent, class Encounter, class Zone, class Hero>
Routine MapRunMode<Self, Agent, Encounter, Zone, Hero>::OpenTheMap() {
  Self& self = static_cast<Self&>(*this);
  self.UpdatePlayerLocationToServer();
  if (UISystemBattleMenu* menu = mBattleMenu.Get()) menu->Hide();
  self.SetupZoneObjects();
  SceneManager::LoadScene("Tooltips", LoadSceneMode::Additive);
  co_await NextFrame();

  self.RefreshPlayerParty();
  co_await NextFrame();

  UISystemFade::RemoveLoading();
  Events::Invoke(EventEnum::RealmModeStart);
  mState = RealmModeState::Explore;
  mStarted = true;
}

template <class Self, class Agent, class Encounter, class Zone, class Hero>
Routine MapRunMode<Self, Agent, Encounter, Zone, Hero>::ZoneRebuild(bool enter) {
  Self& self = static_cast<Self&>(*this);
  MapRunSupport::FadeToBlack(transitionObject());
  co_await WaitSeconds(Self::transitionToBlackDuration);

  Encounter::ClearNonPersistent();
  std::erase_if(mRealmAgents, [](const Ref<Agent>& r) { return r.IsNull(); });
  Events::Invoke(EventEnum::RealmZoneResetStart);

  if (enter) mZoneInfo = self.SavedZoneInfo();
  Zone* builder = zone.Get();
  if (!mZoneInfo || !builder || !self.BuildSavedZone()) {
    Log::Error("{0}: the saved zone cannot be built; the run ends.", Self::kLogOwner);
    self.AbortRun();
    co_return;
  }
  if (enter) {
    if (Agent* walker = playerAgent.Get()) builder->PlacePlayerAgent(*walker, -1, -1);
    self.UpdatePlayerLocationToServer();
  }
  self.SetupZoneObjects();
  self.OnZoneRebuilt(enter);
  co_await WaitSeconds(0.5f);

  MapRunSupport::FadeOutOfBlack(transitionObject());
  co_await WaitSeconds(0.5f);
  Events::Invoke(EventEnum::RealmZoneResetFinish);
}

template <class Self, class Agent, class Encounter, class Zone, class Hero>
Routine MapRunMode<Self, Agent, Encounter, Zone, Hero>::ShowZoneClearBanner() {
  GameObject* banner = zoneClearAnimator.Get();
  if (!banner) co_return;
  banner->SetActive(true);
  MapRunSupport::TriggerTransitionIn(*banner);
  co_await WaitSeconds(0.4f);
  if (GameObject* still = zoneClearAnimator.Get()) still->SetActive(false);
}

template <class Self, class Agent, class Encounter, class Zone, class Hero>
void MapRunMode<Self, Agent, Encounter, Zone, Hero>::FindScreens() {
  GameObject* root = mainUIRoot.Get();
  if (!root) return;
  mBattleMenu = Ref<UISystemBattleMenu>(root->GetComponentAt<UISystemBattleMenu>("BattleMenu"));
  mBattleTransition = Ref<GameObject>(root->Find("BattleTransition"));
}
